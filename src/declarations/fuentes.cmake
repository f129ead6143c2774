# Ventana de declaraciones; copia de una declaración, actualización de sueldos y depuración.
target_sources(castrovel_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RegistroDDJJ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroCopia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroSueldos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistroDepuracion.cpp)
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DDJJ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BuscarDDJJ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CopiarDDJJ.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DDJJ_Sueldos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Depurar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EmpresaTecleada.cpp)
