# Motor de informes: piezas sin ventana, impresión a PDF con datos y barras, vista previa.
castrovel_prueba(prueba_informes_nucleo LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaInformesNucleo.cpp)
