# Screenshots: the JPEG writer, the capture on the Null device, and the
# capture read back from the OpenGL backend under a virtual X server of its
# own. The files are decoded by libjpeg itself, not by the engine's reader.
find_package(JPEG REQUIRED)
korvane_add_tests(screenshot_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_encoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screenshot_gl_test.cpp
  LIBS engine JPEG::JPEG PkgConfig::SDL2)
