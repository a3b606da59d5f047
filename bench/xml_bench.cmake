# Layout documents through the engine against bare expat; prints the ratio.
#
# The reference is Debian's 16-bit build of expat (libexpatw), UTF-16 out. The
# engine links the 8-bit build, which has the same names, so the reference
# gets a copy of the 16-bit archive with every name it defines prefixed; the
# benchmark's source reaches them through the three calls it makes.
find_library(KORVANE_EXPATW_STATIC_LIBRARY NAMES libexpatw.a REQUIRED)
set(KORVANE_BENCH_EXPATW "${CMAKE_CURRENT_BINARY_DIR}/libbench_expatw.a")
add_custom_command(
  OUTPUT "${KORVANE_BENCH_EXPATW}"
  COMMAND ${CMAKE_COMMAND} "-DINPUT=${KORVANE_EXPATW_STATIC_LIBRARY}" "-DOUTPUT=${KORVANE_BENCH_EXPATW}"
          "-DPREFIX=bench_w_" "-DNM=${CMAKE_NM}" "-DOBJCOPY=${CMAKE_OBJCOPY}"
          -P "${CMAKE_CURRENT_LIST_DIR}/xml_bench_prefix.cmake"
  DEPENDS "${KORVANE_EXPATW_STATIC_LIBRARY}" "${CMAKE_CURRENT_LIST_DIR}/xml_bench_prefix.cmake"
  VERBATIM)
add_custom_target(bench_expatw DEPENDS "${KORVANE_BENCH_EXPATW}")

add_executable(xml_bench ${CMAKE_CURRENT_LIST_DIR}/xml_bench.cpp)
add_dependencies(xml_bench bench_expatw)
target_link_libraries(xml_bench PRIVATE engine benchmark::benchmark "${KORVANE_BENCH_EXPATW}")
target_include_directories(xml_bench PRIVATE ${KORVANE_EXPAT_INCLUDE_DIR})
target_compile_definitions(xml_bench PRIVATE
  XML_ParserCreate=bench_w_XML_ParserCreate
  XML_Parse=bench_w_XML_Parse
  XML_ParserFree=bench_w_XML_ParserFree)
