# The main window, the message window and the composition.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuiloWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomWiring.cpp)
