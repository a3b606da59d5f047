target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/resource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_manager.cpp
)
