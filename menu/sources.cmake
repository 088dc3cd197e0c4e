# Menu control logic, the menu bar's item lists with their commands, the
# commands the menus own, and the keyboard poll of the shortcuts.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuLists.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuRows.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardPoll.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardPoll.cpp)

# The drop-down menu control that draws MenuModel, what screen readers see
# of it, and the menu bar.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.h
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuAccessible.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuAccessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuBar.cpp)
