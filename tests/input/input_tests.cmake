korvane_add_tests(input_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/input_devices_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_bindings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_names_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/input_cursor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sdl_events_test.cpp
  LIBS engine PkgConfig::SDL2)
