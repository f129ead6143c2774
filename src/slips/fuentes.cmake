target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NumeroBarra.cpp)
