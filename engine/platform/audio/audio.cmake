# The sound library's stand-in: OpenAL Soft mixes, libvorbisfile decodes OGG,
# WAV is read by our own code. The engine's sound library (engine/src/sound)
# links it.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

add_library(platform_audio STATIC
  ${CMAKE_CURRENT_LIST_DIR}/sound_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sample_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/channel_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/audio_output.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wav_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_reader.cpp
)
target_include_directories(platform_audio PUBLIC ${CMAKE_SOURCE_DIR}/engine)
target_link_libraries(platform_audio PUBLIC engine_base PRIVATE PkgConfig::OPENAL PkgConfig::VORBISFILE)
