# The flock, the tint and the GUI options line.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptions.h
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Flock.h
  ${CMAKE_CURRENT_LIST_DIR}/Flock.cpp)
