# Capas que reemplazan a la plataforma original: todos los .cpp de la carpeta van a la interfaz.
file(GLOB _fuentes_plataforma CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(castrovel_ui PRIVATE ${_fuentes_plataforma})

# Motor de informes (modelos propios, fórmulas, datos, vista previa, impresión y PDF) y recursos
# de fuentes. Los modelos y la fuente de barras los arma reports/.
target_sources(castrovel_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControlInforme.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeBarras.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeComposicion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeDatos.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeDibujo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeFormula.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeHoja.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeLector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformePlantilla.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeSalida.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeValor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InformeVistaPrevia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecursosFuente.cpp)
