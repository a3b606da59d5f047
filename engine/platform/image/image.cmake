# Image decoders: PNG, JPEG, TGA, BMP, DDS, JNG and MNG to A8R8G8B8 pixels;
# and the JPEG writer of the screenshots.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_library(KORVANE_MNG_LIBRARY mng REQUIRED)
find_path(KORVANE_MNG_INCLUDE libmng.h REQUIRED)

add_library(platform_image STATIC
  ${CMAKE_CURRENT_LIST_DIR}/image_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tga_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bmp_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dds_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mng_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mng_limits.cpp
)
target_include_directories(platform_image PUBLIC ${CMAKE_SOURCE_DIR}/engine
                           PRIVATE ${KORVANE_MNG_INCLUDE})
target_link_libraries(platform_image PUBLIC engine_base PRIVATE PNG::PNG JPEG::JPEG ${KORVANE_MNG_LIBRARY})
