# Registro de empresas: sentencias y reglas sin ventanas, la ventana de empresas y los buscadores.
castrovel_prueba(prueba_registro_empresas LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaRegistroEmpresas.cpp)
castrovel_prueba(prueba_ventana_empresas LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaEmpresas.cpp)
castrovel_prueba(prueba_buscadores_empresas LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaBuscadoresEmpresas.cpp)
