korvane_add_tests(services_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/timer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/delayed_tasks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/property_table_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/constants_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/text_table_test.cpp
  LIBS engine)
