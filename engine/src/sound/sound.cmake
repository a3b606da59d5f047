# The sound manager, its channels and the sound resource, over the sound
# library's stand-in in engine/platform/audio.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/sound_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound.cpp
)
# The platform folder is added before the engine target exists, so the link
# is made here.
target_link_libraries(engine PUBLIC platform_audio)
