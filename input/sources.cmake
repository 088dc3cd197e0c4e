# Key names, the key scan of the capture timers, and the key tables loaded
# from the key lists of Quilo.ini.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyNames.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyLists.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyLists.cpp)
