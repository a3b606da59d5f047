# XML documents. The parser is Debian's 16-bit build of expat (libexpatw):
# its characters are UTF-16 units, which the sources that include expat.h
# select by defining XML_UNICODE themselves.
find_library(KORVANE_EXPATW_LIBRARY NAMES expatw REQUIRED)
find_path(KORVANE_EXPAT_INCLUDE_DIR NAMES expat.h REQUIRED)

target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/xml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_parse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_values.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_binary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xml_file.cpp
)
target_include_directories(engine PRIVATE ${KORVANE_EXPAT_INCLUDE_DIR})
target_link_libraries(engine PUBLIC ${KORVANE_EXPATW_LIBRARY})
