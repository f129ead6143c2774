target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegistroEmpresas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsultasBuscadores.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Empresas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuscarEmpresa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuscarRubro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuscarSucursal.cpp)
