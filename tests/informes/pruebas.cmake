# Motor de informes: piezas sin ventana, impresión a PDF con datos y barras, vista previa.
castrovel_prueba(prueba_informes_nucleo LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaInformesNucleo.cpp)
castrovel_prueba(prueba_informes_impresion LIB ui FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaImpresionInforme.cpp ${CMAKE_CURRENT_LIST_DIR}/Herramientas.cpp)
# Las pruebas usan el modelo de muestra y la fuente de barras de la carpeta del programa.
add_dependencies(prueba_informes_impresion informes_programa)
castrovel_prueba(prueba_informes_vista LIB ui FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaVistaPrevia.cpp ${CMAKE_CURRENT_LIST_DIR}/Herramientas.cpp)
add_dependencies(prueba_informes_vista informes_programa)
