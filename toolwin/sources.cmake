target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowRegistry.cpp)
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ToolWindowDrag.cpp)

# The animated pointer's counter and shape.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PointerAnimation.cpp)
