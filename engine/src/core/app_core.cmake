# The engine object with its window and main loop, the logic step, and the
# view registry as the logic step sees it.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_registry.cpp
)
target_link_libraries(engine PUBLIC platform_gfx)
