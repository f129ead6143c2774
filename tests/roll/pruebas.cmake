# Nómina: reglas de los aportes sin ventanas.
castrovel_prueba(prueba_reglas_aportes LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaReglasAportes.cpp)
