target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MDIMenuPpal.cpp)
