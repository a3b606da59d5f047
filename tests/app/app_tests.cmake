# The engine object, its window and main loop, the logic step, the system
# stand-ins under them and the game layer's start, without a display.
korvane_add_tests(app_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_events_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/legacy_title_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/system_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_start_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/entry_point_test.cpp
  LIBS cafe_app engine game PkgConfig::SDL2)
target_include_directories(app_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core)
# The start opens the game's own profile screens.
add_dependencies(app_tests game_data)

# The built program itself, run on a virtual X server of each test. These
# start the whole game (and an X server) and wait on real windows. They run
# one at a time (the lock program_tests), since one of them claims the lock a
# player's copy would; the other tests run beside them, which they bear as
# they bear any busy machine: they wait for events, never for a fixed time.
pkg_check_modules(X11TEST REQUIRED IMPORTED_TARGET x11 xtst)
find_package(PNG REQUIRED)
korvane_add_tests(app_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/game_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_shown_again_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_mode_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/warped_pointer_and_title_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/game_start_screens_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/balance_panel_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/payment_text_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tutorial_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exit_question_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/exit_question_screens_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tooltip_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/hud_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/staff_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/recipes_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/devtools_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frontend_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/damaged_files_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/empty_data_file_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests)
target_include_directories(app_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                 ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(app_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>"
  KORVANE_DEVTOOLS_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe_devtools>,${CMAKE_BINARY_DIR}>")
add_dependencies(app_run_tests cafe cafe_devtools game_data)

# A new player's whole game, from the logos to a second start: minutes of
# play at twice the game's speed, compared with golden images of its own.
korvane_add_tests(play_through_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/play_through_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2 PNG::PNG
  PROPERTIES RESOURCE_LOCK program_tests TIMEOUT 900)
target_include_directories(play_through_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                          ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(play_through_run_tests PRIVATE
  KORVANE_UI_FIXTURE_FOLDER="app"
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(play_through_run_tests cafe game_data)

# A new player's first two days played by a scripted player who follows
# every tip and serves every order: days of the game's minutes at a speed the
# player keeps up with.
korvane_add_tests(first_day_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/first_day_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests TIMEOUT 600)
target_include_directories(first_day_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                       ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(first_day_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(first_day_run_tests cafe game_data)

# The developer's build of the program, for the program tests only: the
# player's program with the one file that starts the cheat keyboard compiled
# with KORVANE_DEVTOOLS. Its startDevTools and stopDevTools stand in the
# program's own objects, so the linker never takes the archive's
# devtools_session.o, which defines nothing else.
add_executable(cafe_devtools
  $<TARGET_OBJECTS:cafe_main>
  ${CMAKE_SOURCE_DIR}/game/devtools/devtools_session.cpp)
target_compile_definitions(cafe_devtools PRIVATE KORVANE_DEVTOOLS=1)
# The shared precompiled header was made without the definition.
set_target_properties(cafe_devtools PROPERTIES DISABLE_PRECOMPILE_HEADERS ON)
target_link_libraries(cafe_devtools PRIVATE cafe_app game)
add_dependencies(cafe_devtools game_data)
if(NOT KORVANE_SANITIZE)
  set_target_properties(cafe_devtools PROPERTIES ENABLE_EXPORTS ON)
endif()

# The game's music in the built program, recorded by OpenAL's wave writer and
# compared with the track as sox decodes it. One at a time, as the other
# program tests; the band's track alone lasts 24 s.
korvane_add_tests(music_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/music_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests TIMEOUT 600)
target_include_directories(music_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                   ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(music_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(music_run_tests cafe game_data)

# The crash report on a small program of its own, built without the
# sanitizers (their handlers would keep the fatal signals) and with its
# symbols exported, as the game is, so that the report names its functions.
add_executable(crash_victim
  ${CMAKE_CURRENT_LIST_DIR}/crash_victim.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/system/crash_report.cpp
  ${CMAKE_SOURCE_DIR}/engine/platform/system/termination.cpp)
target_include_directories(crash_victim PRIVATE ${CMAKE_SOURCE_DIR}/engine)
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
  get_target_property(options crash_victim ${property})
  if(options)
    list(FILTER options EXCLUDE REGEX "sanitize")
    set_target_properties(crash_victim PROPERTIES ${property} "${options}")
  endif()
endforeach()
set_target_properties(crash_victim PROPERTIES ENABLE_EXPORTS ON DISABLE_PRECOMPILE_HEADERS ON)
korvane_add_tests(crash_report_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crash_report_test.cpp)
target_compile_definitions(crash_report_tests PRIVATE
  KORVANE_CRASH_VICTIM="$<PATH:RELATIVE_PATH,$<TARGET_FILE:crash_victim>,${CMAKE_BINARY_DIR}>")
add_dependencies(crash_report_tests crash_victim)

# The upgrade ribbon in the built program, reached between days. One at a
# time, as the other program tests.
korvane_add_tests(ribbon_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ribbon_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests)
target_include_directories(ribbon_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                    ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(ribbon_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(ribbon_run_tests cafe game_data)

# The awards in the built program: a day's award panel and the awards room
# from the pause menu, with the day's time faster than the real time
# (KORVANE_GAME_SPEED); and the panel, the results and the new-star dialog
# over the café of a one-client day, at the game's own speed and sped up.
# One at a time, as the other program tests.
korvane_add_tests(awards_run_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/awards_run_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/award_panel_run_test.cpp
  LIBS engine PkgConfig::X11TEST PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests TIMEOUT 1200)
target_include_directories(awards_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/core
                                                    ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(awards_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(awards_run_tests cafe game_data)
