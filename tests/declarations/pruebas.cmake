# Declaraciones juradas: la ventana de declaraciones con su resumen, altas y bajas.
castrovel_prueba(prueba_ventana_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaDDJJ.cpp)
castrovel_prueba(prueba_indices_resumen LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaIndicesResumen.cpp)
# Copia de una declaración, actualización de sueldos y depuración, manejadas como un usuario.
castrovel_prueba(prueba_copia_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaCopiaDDJJ.cpp)
castrovel_prueba(prueba_ventana_sueldos LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaSueldos.cpp)
castrovel_prueba(prueba_ventana_depurar LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaDepurar.cpp)
# Los comandos de la ventana de declaraciones: boletas, envío (servidor FTP de prueba), copia,
# sueldos, informes a PDF y archivo de texto.
castrovel_prueba(prueba_comandos_ddjj LIB ui FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaComandosDDJJ.cpp ${CMAKE_CURRENT_LIST_DIR}/../informes/Herramientas.cpp)
target_include_directories(prueba_comandos_ddjj PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/../informes ${CMAKE_CURRENT_LIST_DIR}/../exchange)
add_dependencies(prueba_comandos_ddjj informes_programa)
# La importación de la nómina desde la ventana de declaraciones, con su diálogo.
castrovel_prueba(prueba_importar_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaImportarDDJJ.cpp)
