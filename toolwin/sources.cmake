target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowRegistry.cpp)
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowDrag.cpp)
