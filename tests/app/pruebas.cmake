castrovel_prueba(prueba_ventana_principal LIB ui FUENTES ${CMAKE_CURRENT_LIST_DIR}/PruebaVentanaPrincipal.cpp)
# El programa de verdad bajo Xvfb: arranca, se cierra con el teclado y deja la base sana.
add_test(NAME prueba_arranque_real COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/arranque_real.sh ${CASTROVEL_DIR})
set_tests_properties(prueba_arranque_real PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 120)
