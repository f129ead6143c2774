# Intercambio: el cliente FTP contra un servidor FTP de prueba en la interfaz local.
castrovel_prueba(prueba_ftp LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaFtp.cpp)
# Intercambio: importación de la nómina desde los dos formatos de archivo.
castrovel_prueba(prueba_importacion_nomina LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaImportacionNomina.cpp)
# Intercambio: el archivo de texto de la declaración.
castrovel_prueba(prueba_archivo_ddjj LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaArchivoDDJJ.cpp)
# Intercambio: envío de la declaración por FTP y copia con "Guardar como".
castrovel_prueba(prueba_envio_ddjj LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaEnvioDDJJ.cpp)
# Intercambio: la contraseña del FTP en un llavero de verdad (bus de sesión y gnome-keyring propios
# de la prueba) y la herramienta claveftp.
find_package(Qt6 REQUIRED COMPONENTS DBus)
castrovel_prueba(prueba_llavero LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaLlavero.cpp)
target_link_libraries(prueba_llavero PRIVATE Qt6::DBus)
add_dependencies(prueba_llavero claveftp)
