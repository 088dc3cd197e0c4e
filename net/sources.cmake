# Network play's messages and one side's rollback, free of sockets and widgets.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Wire.h
  ${CMAKE_CURRENT_LIST_DIR}/Wire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rollback.h
  ${CMAKE_CURRENT_LIST_DIR}/Rollback.cpp)
