# Key names, the key scan of the capture timers, and the key tables loaded
# from the key lists of Quilo.ini.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyNames.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyLists.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyLists.cpp)

# The capture of a key dialog's boxes.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyCapture.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyCapture.cpp)

# The player controls and game keys dialogs.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyDialogs.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyDialogs.cpp)
