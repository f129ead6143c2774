castrovel_prueba(prueba_copia_seguridad LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaCopiaSeguridad.cpp)
castrovel_prueba(prueba_ventana_backup LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaBackup.cpp)
