# Intercambio: el cliente FTP contra un servidor FTP de prueba en la interfaz local.
castrovel_prueba(prueba_ftp LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaFtp.cpp)
# Intercambio: importación de la nómina desde los dos formatos de archivo.
castrovel_prueba(prueba_importacion_nomina LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaImportacionNomina.cpp)

# Intercambio: informes de la declaración (filas de RPTEMPLEADOS y fórmulas; impresión a PDF).
castrovel_prueba(prueba_registro_informes_ddjj LIB core FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaRegistroInformesDDJJ.cpp ${CMAKE_CURRENT_LIST_DIR}/DatosInformesDDJJ.cpp)
castrovel_prueba(prueba_impresion_informes_ddjj LIB ui FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaImpresionDDJJ.cpp ${CMAKE_CURRENT_LIST_DIR}/DatosInformesDDJJ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../informes/Herramientas.cpp)
# Imprime con los modelos de la carpeta del programa.
add_dependencies(prueba_impresion_informes_ddjj informes_programa)
