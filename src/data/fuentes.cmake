target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Conexion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sentencia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Registros.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Espanol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Esquema.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BloqueoBase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rutinas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Configuracion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IndicesInforme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CopiaSeguridad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Compactacion.cpp)
