# Input: SDL events to UI pointers and bindings, key bindings from content/ and settings.
target_sources(cw_engine_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyBindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlInput.cpp
)
target_link_libraries(cw_engine_platform PUBLIC cw_engine_ui nlohmann_json::nlohmann_json)
