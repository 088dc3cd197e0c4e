# Menu control logic and the menu bar's item lists.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.h
  ${CMAKE_CURRENT_LIST_DIR}/MenuModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuLists.h)

# The drop-down menu control that draws MenuModel.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.h
  ${CMAKE_CURRENT_LIST_DIR}/CustomMenu.cpp)
# Menu bar and commands.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuCommands.cpp)
