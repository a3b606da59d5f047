# The day harness: a whole demo day served by the staff, without a screen, on
# the game's own data (tests/level/day_harness_world.h), played twice; and days
# with the player's clicks (tests/level/day_player.h): a client at the bar
# table served a drink and later a dessert, and fifty days of random clicks.
# Days of several thousand frames under the sanitizers take minutes.
korvane_add_game_world_tests(day_harness_tests
  SOURCES
    day_harness_test.cpp
    day_plan_test.cpp
    day_player_test.cpp
  LIBS game
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/clients
  PROPERTIES TIMEOUT 1500)

# The harness's day left at 90 s and continued in the next level, played
# twice from one seed: the same saved bytes and the same day both times.
korvane_add_game_world_tests(day_saved_tests
  SOURCES
    day_saved_test.cpp
  LIBS game
  INCLUDES ${CMAKE_SOURCE_DIR}/tests/clients
  PROPERTIES TIMEOUT 1500)

# The same day in the built program on a virtual X server, from the profile
# selection to the end of the program (tests/app/game_day_run_test.cpp), and
# a brand-new player's first day from the first screen
# (tests/app/new_player_day_run_test.cpp), and a day that earns the café's
# first star through its results and new-star dialog
# (tests/app/day_dialogs_run_test.cpp): the day's time runs faster than
# the real time (KORVANE_GAME_SPEED), a day of some minutes takes seconds.
# One at a time, as the other program tests.
pkg_check_modules(DAY_RUN_X11 REQUIRED IMPORTED_TARGET x11 xtst)
korvane_add_tests(day_run_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/tests/app/game_day_run_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/app/new_player_day_run_test.cpp
    ${CMAKE_SOURCE_DIR}/tests/app/day_dialogs_run_test.cpp
  LIBS engine PkgConfig::DAY_RUN_X11 PkgConfig::SDL2
  PROPERTIES RESOURCE_LOCK program_tests TIMEOUT 1200)
target_include_directories(day_run_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/app
  ${CMAKE_SOURCE_DIR}/tests/core ${CMAKE_SOURCE_DIR}/tests/gfx)
target_compile_definitions(day_run_tests PRIVATE
  KORVANE_GAME_EXECUTABLE="$<PATH:RELATIVE_PATH,$<TARGET_FILE:cafe>,${CMAKE_BINARY_DIR}>")
add_dependencies(day_run_tests cafe game_data)
