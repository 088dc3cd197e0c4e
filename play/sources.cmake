# Real play: the engine behind running mode, its picture and its sound.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CoreGame.h
  ${CMAKE_CURRENT_LIST_DIR}/CoreGame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EngineSetting.h
  ${CMAKE_CURRENT_LIST_DIR}/EngineSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSound.h
  ${CMAKE_CURRENT_LIST_DIR}/GameSound.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundRate.h
  ${CMAKE_CURRENT_LIST_DIR}/SoundRate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WavFile.h
  ${CMAKE_CURRENT_LIST_DIR}/WavFile.cpp)
