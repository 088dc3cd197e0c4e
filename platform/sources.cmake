# Clock and timers, the pass timer of long loops, key state and the event
# filter that feeds it, pointer, screen, pictures with block copies, files
# replaced whole or read without blocking or a line at a time, folder
# entries, the font, the window system asked of Qt, the sound device (ALSA),
# the engine's loader and the walk that opens only what no one else could
# have chosen.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Colors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoreLibrary.h
  ${CMAKE_CURRENT_LIST_DIR}/CoreLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DoEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gamepads.h
  ${CMAKE_CURRENT_LIST_DIR}/Gamepads.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Fonts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputFilter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeySnapshot.h
  ${CMAKE_CURRENT_LIST_DIR}/KeyState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Libretro.h
  ${CMAKE_CURRENT_LIST_DIR}/LineFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NativePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PassTimer.h
  ${CMAKE_CURRENT_LIST_DIR}/PassTimer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlatformArguments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegularFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Region.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundDevice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrustedPath.h
  ${CMAKE_CURRENT_LIST_DIR}/TrustedPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerHub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VirtualKeys.cpp)
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp)
# An engine's shared library is opened at run time.
target_link_libraries(quilo_logic PUBLIC ${CMAKE_DL_LIBS})
find_package(ALSA REQUIRED)
target_link_libraries(quilo_logic PRIVATE ALSA::ALSA)
find_package(SDL2 REQUIRED)
target_link_libraries(quilo_logic PRIVATE SDL2::SDL2)
