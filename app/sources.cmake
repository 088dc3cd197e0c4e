# The main window, the message window, the composition, and running mode's
# wiring on the main window.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuiloWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StateWiring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetWiring.cpp)
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaverWiring.cpp)
