korvane_add_tests(files_tests
  SOURCES
    real_file_test.cpp
    zip_file_test.cpp
    string_io_test.cpp
    atomic_file_test.cpp
    file_manager_test.cpp
    file_manager_write_test.cpp
  LIBS engine)
