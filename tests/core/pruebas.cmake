castrovel_prueba(prueba_arranque LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaArranque.cpp)
castrovel_prueba(prueba_controles LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaControles.cpp)
castrovel_prueba(prueba_moneda LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaMoneda.cpp)
castrovel_prueba(prueba_espanol LIB core FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaEspanol.cpp)
