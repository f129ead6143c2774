# Nómina: reglas de los aportes sin ventanas.
castrovel_prueba(prueba_reglas_aportes LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaReglasAportes.cpp)
# Nómina: sentencias sin ventanas, la ventana de la nómina y su buscador.
castrovel_prueba(prueba_registro_empleados LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaRegistroEmpleados.cpp)
castrovel_prueba(prueba_ventana_empleados LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaEmpleados.cpp)
