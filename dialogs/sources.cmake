# Directories, sound, timing, stats, viewers, about, information, modem/LAN.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderQuestions.h
  ${CMAKE_CURRENT_LIST_DIR}/FolderQuestions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatsFilter.h
  ${CMAKE_CURRENT_LIST_DIR}/StatsFilter.cpp)

target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/Widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DirectoriesForm.h
  ${CMAKE_CURRENT_LIST_DIR}/DirectoriesForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/SettingsWindows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Viewers.h
  ${CMAKE_CURRENT_LIST_DIR}/Viewers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextWindows.h
  ${CMAKE_CURRENT_LIST_DIR}/TextWindows.cpp)
