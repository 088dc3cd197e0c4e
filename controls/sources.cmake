# The shared drawn controls.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CloseImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureStore.cpp)
