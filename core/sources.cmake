# What every subsystem shares: the configuration file, the settings table and
# the folders, the shared state, commands and their router, the message log,
# the loaded ROM, the slot of the game behind running mode, frame geometry and
# the border animation.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AppPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BorderAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandRouter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Game.h
  ${CMAKE_CURRENT_LIST_DIR}/GameSlot.h
  ${CMAKE_CURRENT_LIST_DIR}/GameSlot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkedGame.h
  ${CMAKE_CURRENT_LIST_DIR}/NetPlay.h
  ${CMAKE_CURRENT_LIST_DIR}/MessageLog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TypedSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SharedState.cpp)

# A copy started from the bin folder it is installed to keeps its settings in
# the per-user folder; only the file that decides needs to know that folder.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/AppPath.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "QUILO_INSTALL_BINDIR=\"${CMAKE_INSTALL_FULL_BINDIR}\"")
