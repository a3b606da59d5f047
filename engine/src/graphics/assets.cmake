# The binary file formats of bitmap fonts, meshes and animations: parsing,
# validation and the sampling of animations, as plain records that the font,
# mesh and animation resources wrap; and those resources.
target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/font_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/anim_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animation.cpp
)
