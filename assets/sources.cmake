# The program's pictures, compiled into the widgets library as Qt resources
# (":/images/<name>.png"). For a static library Qt builds them into an object
# library that is linked straight into every executable using quilo_widgets,
# so they are registered at start-up without any init call.
set(quilo_asset_names
  logo border1 border2 border3 border4 border5 close grip icon
  chicken0 chicken1 chicken2 chicken3 chicken4 chicken5 chicken6 chicken7
  button0 button1 button2 button3 button4 button5
  backdrop pointer1 pointer2 pointer3 pointer4 controller about)
set(quilo_asset_files ${quilo_asset_names})
list(TRANSFORM quilo_asset_files PREPEND ${CMAKE_CURRENT_LIST_DIR}/images/)
list(TRANSFORM quilo_asset_files APPEND .png)
qt_add_resources(quilo_widgets "quilo_assets"
  PREFIX "/"
  BASE ${CMAKE_CURRENT_LIST_DIR}
  FILES ${quilo_asset_files})

# The tool that draws the pictures; not part of a normal build.
# `cmake --build <dir> --target redraw_assets` redraws them into assets/images.
add_executable(quilo_drawassets EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/generator/DrawAssets.cpp)
target_link_libraries(quilo_drawassets PRIVATE Qt6::Gui)
add_custom_target(redraw_assets
  COMMAND quilo_drawassets ${CMAKE_CURRENT_LIST_DIR}/images
  COMMENT "Drawing the program's pictures into assets/images"
  VERBATIM)
