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
# "auto" is the distribution's engine in the multiarch folder of the machine
# this build is for.
set(QUILO_MULTIARCH "${CMAKE_LIBRARY_ARCHITECTURE}")
if(NOT QUILO_MULTIARCH)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-multiarch OUTPUT_VARIABLE QUILO_MULTIARCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/EngineSetting.cpp PROPERTIES
  COMPILE_DEFINITIONS QUILO_MULTIARCH="${QUILO_MULTIARCH}")
