castrovel_prueba(prueba_ventana_principal LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaPrincipal.cpp)
