# Precompiled headers. Most of a translation unit's compile time goes on
# parsing the standard library (C++20's <algorithm>, <memory> and <string>
# alone are over a megabyte), Boost's smart pointers and, in the tests,
# GoogleTest: every source file of every library and program parsed them
# again. Three headers are precompiled once each and reused by every target:
# the standard library's for the engine, the program, the tools and the fuzz
# drivers; that and Boost's smart pointers for the game's folders; and one
# with GoogleTest too for the test programs. Only headers from outside the
# tree go in, so that a header of our own still names what it uses (the layer
# check reads those lines) and an edit of one of ours rebuilds only what
# includes it. Boost stays out of the engine's header: a folder that the
# layer table does not let use Boost cannot use it without an include line,
# which the layer check refuses; the engine's one Boost user (the tween
# area's signals) includes it itself.
#
# A precompiled header is only used where the compiler's options match the
# ones it was made with; the owners below are made in this folder, with the
# options every target gets, and -Winvalid-pch (added by CMake, an error with
# KORVANE_WERROR) reports a target whose options drift from them.

set(KORVANE_PCH_COMMON
  <algorithm> <array> <cassert> <cmath> <cstddef> <cstdint> <cstdlib> <cstring>
  <deque> <functional> <iomanip> <iterator> <limits> <list> <map> <memory>
  <optional> <set> <sstream> <string> <string_view> <unordered_map>
  <unordered_set> <utility> <variant> <vector>)
set(KORVANE_PCH_GAME ${KORVANE_PCH_COMMON}
  <boost/enable_shared_from_this.hpp> <boost/make_shared.hpp>
  <boost/shared_ptr.hpp> <boost/weak_ptr.hpp>)
set(KORVANE_PCH_TESTS ${KORVANE_PCH_GAME} <filesystem> <fstream> <gtest/gtest.h>)

# SDL's flags define _REENTRANT, which the C library's headers read: every
# target defines it, so that one header serves the targets that link SDL and
# those that do not (with glibc it changes nothing else).
add_compile_definitions(_REENTRANT)

# An owner is an object library of one empty source: it makes the header and
# nothing links it. Boost lives in the system's include folder and is not
# linked: the BOOST_ALL_NO_LIB its target defines would make the header
# unusable for a target without it. The test header links GoogleTest for its
# GTEST_HAS_PTHREAD, which every test program has too.
set(_pch_stub "${CMAKE_BINARY_DIR}/korvane_pch_stub.cpp")
file(CONFIGURE OUTPUT "${_pch_stub}" CONTENT "// Holds the precompiled header.\n")

add_library(korvane_pch OBJECT "${_pch_stub}")
target_precompile_headers(korvane_pch PRIVATE ${KORVANE_PCH_COMMON})

find_package(Boost 1.74 REQUIRED)
add_library(korvane_pch_game OBJECT "${_pch_stub}")
target_link_libraries(korvane_pch_game PRIVATE Boost::headers)
target_precompile_headers(korvane_pch_game PRIVATE ${KORVANE_PCH_GAME})

if(KORVANE_TESTS)
  add_library(korvane_pch_tests OBJECT "${_pch_stub}")
    target_link_libraries(korvane_pch_tests PRIVATE GTest::gtest)
  target_precompile_headers(korvane_pch_tests PRIVATE ${KORVANE_PCH_TESTS})
endif()

# Every C++ target under a folder reuses one of the three: the test header
# where the target links GoogleTest itself, the game's for a library of game/.
function(korvane_reuse_precompiled_headers folder)
  string(FIND "${folder}/" "${CMAKE_SOURCE_DIR}/game/" _in_game)
  get_property(_targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(_target IN LISTS _targets)
    get_target_property(_type ${_target} TYPE)
    if(NOT _type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR _target MATCHES "^korvane_pch")
      continue()
    endif()
    get_target_property(_links ${_target} LINK_LIBRARIES)
    if(TARGET korvane_pch_tests AND "GTest::gtest" IN_LIST _links)
      set_target_properties(${_target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM korvane_pch_tests)
    elseif(_in_game EQUAL 0)
      set_target_properties(${_target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM korvane_pch_game)
    else()
      set_target_properties(${_target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM korvane_pch)
    endif()
  endforeach()
  get_property(_folders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(_sub IN LISTS _folders)
    korvane_reuse_precompiled_headers("${_sub}")
  endforeach()
endfunction()
