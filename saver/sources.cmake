# The flock, the tint and the GUI options line.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptions.h
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Flock.h
  ${CMAKE_CURRENT_LIST_DIR}/Flock.cpp)

# The saver's view on the main window and the options dialog.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaverView.h
  ${CMAKE_CURRENT_LIST_DIR}/SaverView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptionsForm.h
  ${CMAKE_CURRENT_LIST_DIR}/GuiOptionsForm.cpp)
