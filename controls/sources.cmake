# The progress bar's logic, which needs no widget.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PercentBarModel.cpp)
# The shared drawn controls, and the names screen readers give them.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Accessible.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CloseImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FaceLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MagnifiedText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PercentBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureStore.cpp)
