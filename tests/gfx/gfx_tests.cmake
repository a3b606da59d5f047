find_package(OpenGL REQUIRED)
korvane_add_tests(gfx_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/null_device_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gfx_helpers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/texture_loader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gl_device_test.cpp
  LIBS platform_gfx PkgConfig::SDL2)
# A program of its own: each one's OpenGL tests use one virtual X server.
# The lost picture of a window is read from the X server.
find_package(PkgConfig REQUIRED)
pkg_check_modules(GFX_TEST_X11 REQUIRED IMPORTED_TARGET x11)
korvane_add_tests(gfx_window_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/gl_window_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gl_still_frame_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gl_lost_picture_test.cpp
  LIBS platform_gfx PkgConfig::SDL2 OpenGL::GL PkgConfig::GFX_TEST_X11)
