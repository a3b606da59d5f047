# The input object: devices read once per logic step, handler bindings,
# queues filled by the window, key names, cursor and exclusive modes.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_bindings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_cursor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_input.cpp
)
target_link_libraries(engine PUBLIC platform_input)
