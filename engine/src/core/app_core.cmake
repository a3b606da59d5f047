# The engine object with its window and main loop and the logic step.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/engine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/engine_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/logic.cpp
)
target_link_libraries(engine PUBLIC platform_gfx)
