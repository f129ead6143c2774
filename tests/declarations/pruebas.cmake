# Declaraciones juradas: la ventana de declaraciones con su resumen, altas y bajas.
castrovel_prueba(prueba_ventana_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaDDJJ.cpp)
castrovel_prueba(prueba_indices_resumen LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaIndicesResumen.cpp)
