# Boletas: número de pago y texto del código de barras sin ventanas.
castrovel_prueba(prueba_numero_barra LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaNumeroBarra.cpp)
# Sentencias de las boletas y la ventana (impresa a PDF con los modelos de la carpeta del programa).
castrovel_prueba(prueba_registro_boletas LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaRegistroBoletas.cpp)
castrovel_prueba(prueba_ventana_boletas LIB ui FUENTES
  ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaBoletas.cpp ${CMAKE_CURRENT_LIST_DIR}/../informes/Herramientas.cpp)
target_include_directories(prueba_ventana_boletas PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../informes)
add_dependencies(prueba_ventana_boletas informes_programa)
