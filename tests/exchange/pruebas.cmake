# Intercambio: importación de la nómina desde los dos formatos de archivo.
castrovel_prueba(prueba_importacion_nomina LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaImportacionNomina.cpp)
