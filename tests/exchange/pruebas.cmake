# Intercambio: el cliente FTP contra un servidor FTP de prueba en la interfaz local.
castrovel_prueba(prueba_ftp LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaFtp.cpp)
