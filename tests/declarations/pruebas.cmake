# Declaraciones juradas: la ventana de declaraciones con su resumen, altas y bajas.
castrovel_prueba(prueba_ventana_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaDDJJ.cpp)
