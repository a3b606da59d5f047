# The graphics device layer: one device interface with an OpenGL backend and a
# Null backend for tests, and the texture loader over the image decoders.
find_package(OpenGL REQUIRED)

add_library(platform_gfx STATIC
  ${CMAKE_CURRENT_LIST_DIR}/gfx_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_matrix.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_fvf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_objects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device_core_pipeline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/null_gfx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_gfx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_gfx_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_gfx_still.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_states.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_draw_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_adapter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_system.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_window.cpp
)
target_include_directories(platform_gfx PUBLIC ${CMAKE_SOURCE_DIR}/engine)
# The shown picture is read back from the X server (window_picture.cpp).
if(NOT TARGET PkgConfig::X11)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
endif()
# SDL, like every library under the platform, is private: no header of the
# device layer that an area includes names it, so an area that reaches for it
# does not compile.
target_link_libraries(platform_gfx PUBLIC engine_base platform_image
                      PRIVATE PkgConfig::SDL2 OpenGL::GL PkgConfig::X11)
