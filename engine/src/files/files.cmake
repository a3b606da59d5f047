# Disk files, pack archives, the file manager and strings on files.
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
find_package(ZLIB REQUIRED)

target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/real_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/atomic_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pack_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/zip_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/disk_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_manager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_manager_write.cpp
  ${CMAKE_CURRENT_LIST_DIR}/string_io.cpp
)
target_link_libraries(engine PUBLIC PkgConfig::MINIZIP ZLIB::ZLIB)
