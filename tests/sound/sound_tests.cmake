korvane_add_tests(sound_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/audio_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/wav_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ogg_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_library_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sound_manager_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/channel_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/demo_sounds_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/made_by_tools_test.cpp
  LIBS engine)
# The demo sounds are checked as the build wrote them.
add_dependencies(sound_tests game_sounds)
