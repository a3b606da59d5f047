# The graphics object over the device layer of engine/platform/gfx, the
# resource manager and the texture and shader resources.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/resource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_report.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directx_error.cpp
  ${CMAKE_CURRENT_LIST_DIR}/texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_mask.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sys_font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_render_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_pyro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pyro_device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sprite_batch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/chunk_pass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/unit_render.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pick_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shadow_pass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_host.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_logic.cpp
)
# The platform folder is added before the engine target exists, so the link
# is made here.
target_link_libraries(engine PUBLIC platform_gfx platform_image platform_text)
