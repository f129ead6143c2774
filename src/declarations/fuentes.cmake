target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegistroDDJJ.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DDJJ.cpp)
