target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NumeroBarra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroBoletas.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Boletas.cpp)
