# Capas que reemplazan a la plataforma original: todos los .cpp de la carpeta van a la interfaz.
file(GLOB _fuentes_plataforma CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(castrovel_ui PRIVATE ${_fuentes_plataforma})
