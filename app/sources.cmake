target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ConfigFile.h
  ${CMAKE_CURRENT_LIST_DIR}/ConfigFile.cpp)
# Main window frame logic.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BorderAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameGeometry.cpp)
# Main window.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloseImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuiloWindow.cpp)
# Message log.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageLog.cpp)
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageForm.cpp)
