target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MsgBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Moneda.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Formatos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Validaciones.cpp)
