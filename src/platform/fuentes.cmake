# Capas que reemplazan a la plataforma original: todos los .cpp de la carpeta van a la interfaz,
# entre ellos el motor de informes (modelos propios, fórmulas, datos, vista previa, impresión y PDF)
# y los recursos de fuentes. Los modelos y la fuente de barras los arma reports/.
file(GLOB _fuentes_plataforma CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(castrovel_ui PRIVATE ${_fuentes_plataforma})
