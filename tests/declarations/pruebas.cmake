# Copia de una declaración, actualización de sueldos y depuración, manejadas como un usuario.
castrovel_prueba(prueba_copia_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaCopiaDDJJ.cpp)
castrovel_prueba(prueba_ventana_sueldos LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaSueldos.cpp)
castrovel_prueba(prueba_ventana_depurar LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaDepurar.cpp)
