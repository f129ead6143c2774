target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FTP_Class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportacionNomina.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchivoDDJJ.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EnvioDDJJ.cpp)
# Diálogo de la importación de la nómina (archivo y formato).
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Importar.cpp)

# Informes de la declaración jurada: filas de RPTEMPLEADOS y fórmulas (núcleo), impresión (interfaz).
target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegistroInformesDDJJ.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InformesDDJJ.cpp)
