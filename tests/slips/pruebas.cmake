# Boletas: número de pago y texto del código de barras sin ventanas.
castrovel_prueba(prueba_numero_barra LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaNumeroBarra.cpp)
