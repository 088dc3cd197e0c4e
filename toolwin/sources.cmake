target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowRegistry.cpp)
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowDrag.cpp)

# The animated pointer: its counter and shape, and its window.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PointerAnimation.cpp)
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MouseForm.cpp)
