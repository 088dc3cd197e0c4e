# Menu control logic, the menu bar's item lists with their commands, and the
# commands the menus own.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuLists.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuRows.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuCommands.cpp)

# The drop-down menu control that draws MenuModel, and the menu bar.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.h
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBar.cpp)
