# Capas de la plataforma: eventos de ventanas y controles, campo con máscara, mensajes y diálogos.
castrovel_prueba(prueba_plataforma_eventos LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaEventos.cpp)
castrovel_prueba(prueba_plataforma_mascara LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaMascara.cpp)
castrovel_prueba(prueba_plataforma_costuras LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaCosturas.cpp)
