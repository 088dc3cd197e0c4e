# The run loop, its game's pacing, joypads and picture, and the slot bar's model.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FitPicture.h
  ${CMAKE_CURRENT_LIST_DIR}/FitPicture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamePacing.h
  ${CMAKE_CURRENT_LIST_DIR}/GamePacing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GamepadInput.h
  ${CMAKE_CURRENT_LIST_DIR}/GamepadInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JoypadReader.h
  ${CMAKE_CURRENT_LIST_DIR}/JoypadReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PadMap.h
  ${CMAKE_CURRENT_LIST_DIR}/PadMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PadPlayers.h
  ${CMAKE_CURRENT_LIST_DIR}/PadPlayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RunLoop.h
  ${CMAKE_CURRENT_LIST_DIR}/RunLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveBarModel.h
  ${CMAKE_CURRENT_LIST_DIR}/SaveBarModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveStates.h
  ${CMAKE_CURRENT_LIST_DIR}/SaveStates.cpp)

# The slot bar on the main window.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SaveBar.h
  ${CMAKE_CURRENT_LIST_DIR}/SaveBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveSlots.h
  ${CMAKE_CURRENT_LIST_DIR}/SaveSlots.cpp)

# Numbered capture files and the recording states.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Capture.h
  ${CMAKE_CURRENT_LIST_DIR}/Capture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Recorder.h
  ${CMAKE_CURRENT_LIST_DIR}/Recorder.cpp)
