# Imágenes propias de la ventana principal y de "Acerca de": se dibujan al compilar y van como
# recursos (":/app/fondo.png", ":/app/acercade.png").
add_executable(dibujarimagenes ${CMAKE_CURRENT_LIST_DIR}/imagenes/DibujarImagenes.cpp)
target_link_libraries(dibujarimagenes PRIVATE Qt6::Gui)

set(_imagenes_app ${CMAKE_CURRENT_BINARY_DIR}/imagenes_app)
add_custom_command(
  OUTPUT ${_imagenes_app}/fondo.png ${_imagenes_app}/acercade.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_imagenes_app}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:dibujarimagenes> ${_imagenes_app}/fondo.png ${_imagenes_app}/acercade.png
  DEPENDS dibujarimagenes
  COMMENT "Dibujando las imágenes del programa")
qt_add_resources(castrovel_ui imagenes_app
  PREFIX /app
  BASE ${_imagenes_app}
  FILES ${_imagenes_app}/fondo.png ${_imagenes_app}/acercade.png)
