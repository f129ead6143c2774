castrovel_prueba(prueba_arranque LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaArranque.cpp)
castrovel_prueba(prueba_controles LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaControles.cpp)
castrovel_prueba(prueba_moneda LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaMoneda.cpp)
castrovel_prueba(prueba_espanol LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaEspanol.cpp)
castrovel_prueba(prueba_conexion LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaConexion.cpp)
castrovel_prueba(prueba_intercalacion LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaIntercalacion.cpp)

# Otra copia del programa (sin ventanas) para las pruebas que necesitan un segundo proceso.
add_executable(castrovel_copia_prueba ${CMAKE_CURRENT_LIST_DIR}/CopiaDelPrograma.cpp)
target_link_libraries(castrovel_copia_prueba PRIVATE castrovel_core)
foreach(prueba prueba_arranque prueba_copia_seguridad)
  add_dependencies(${prueba} castrovel_copia_prueba)
  target_compile_definitions(${prueba} PRIVATE CASTROVEL_COPIA_PRUEBA="$<TARGET_FILE:castrovel_copia_prueba>")
endforeach()
