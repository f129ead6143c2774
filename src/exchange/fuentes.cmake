target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FTP_Class.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportacionNomina.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ArchivoDDJJ.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EnvioDDJJ.cpp)
