target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReglasAportes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroEmpleados.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Empleados.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuscarEmpleado.cpp)
