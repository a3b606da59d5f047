# Our stand-in for the keyboard, mouse and joystick devices: device objects
# with buffered events and immediate states, fed from SDL events (or from a
# test script), and the cursor and mouse settings they need.
add_library(platform_input STATIC
  ${CMAKE_CURRENT_LIST_DIR}/input_hub.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_maps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_backend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_events.cpp
  ${CMAKE_CURRENT_LIST_DIR}/event_pump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyboard_layout.cpp
)
target_include_directories(platform_input PUBLIC ${CMAKE_SOURCE_DIR}/engine)
# The keyboard layout is asked of the X server's keyboard extension.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(platform_input PUBLIC engine_base
                      PRIVATE platform_system PkgConfig::SDL2 PkgConfig::X11)
