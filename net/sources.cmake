# Network play: the messages two Quilos exchange, one side's rollback free
# of sockets and widgets, and the session over Qt Network's sockets.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(quilo_logic PUBLIC Qt6::Network)
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Wire.h
  ${CMAKE_CURRENT_LIST_DIR}/Wire.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rollback.h
  ${CMAKE_CURRENT_LIST_DIR}/Rollback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetAddress.h
  ${CMAKE_CURRENT_LIST_DIR}/NetAddress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetSession.h
  ${CMAKE_CURRENT_LIST_DIR}/NetSession.cpp)
