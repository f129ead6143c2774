target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MDIMenuPpal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VentanasDelMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Acercade.cpp)

include(${CMAKE_CURRENT_LIST_DIR}/imagenes.cmake)
target_sources(castrovel_ui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Backup.cpp)
