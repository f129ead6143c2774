# Grilla de planilla. Sólo necesita castrovel_ui y Qt Test.
add_executable(prueba_grilla ${CMAKE_CURRENT_LIST_DIR}/PruebaGrilla.cpp)
target_link_libraries(prueba_grilla PRIVATE castrovel_ui Qt6::Test)
add_test(NAME prueba_grilla COMMAND prueba_grilla)
set_tests_properties(prueba_grilla PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
  TIMEOUT 300)
