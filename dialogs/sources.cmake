target_sources(quilo_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/FolderSettings.cpp)
