# The particle kit: effect files, emitters and their drawing through the
# device the graphics object hands it. It reads its files through the
# engine's XML and file manager, so it is a part of the engine library.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pyro_effect_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pyro_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pyro_emitter.cpp
)
