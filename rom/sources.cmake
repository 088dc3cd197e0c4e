# ROM header and loading, the ROM browser's lists and organiser, ROM
# information, patch codes.
target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CodeMask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OrganizedModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Organizer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PatchCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomBrowser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomInfo.cpp)
# The ROM browser, ROM information and patch-code windows.
target_sources(quilo_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OpenFileForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomInformationForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomPatchForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RomWindowLook.cpp)
