korvane_add_tests(xml_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/xml_document_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_values_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_overlay_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_copy_forecast_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_binary_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/xml_utf8_test.cpp
  LIBS engine)
