# Texture atlases, the resource log and report, and pixel masks, on the Null
# device with ImageMagick-made fixtures and the atlas page the build packs.
korvane_add_tests(atlas_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/atlas_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resource_log_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pixel_mask_test.cpp
  LIBS engine)
# The packed page is checked as the build made it.
add_dependencies(atlas_tests game_data)
