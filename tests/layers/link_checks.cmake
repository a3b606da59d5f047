# The layers at link time. Each library below is linked whole
# (--whole-archive) into a small program with nothing but the libraries its
# row may use: a call into a library above it, even through a declaration
# written by hand without any include, leaves an undefined symbol and stops
# the build of the test tree. The programs are linked, never run.
#
# A row lists the project's libraries the library may use. The platform rows
# also name what their neighbours need to link (system stands on gfx, gfx on
# image). What the library under check links itself is walked through at
# configure time: a project library outside its row stops the configuration,
# so the link line never holds more than the row allows.

set(_link_check_main ${CMAKE_CURRENT_LIST_DIR}/link_check_main.cpp)

# The project's libraries a target links, directly or through others (their
# own link lists, private ones included: a static library's private links
# still reach the link line). Imported targets (the packages) are left out.
function(_korvane_linked_libraries target out)
  set(seen "")
  set(todo ${target})
  while(todo)
    list(POP_FRONT todo current)
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    if(NOT links)
      continue()
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT TARGET "${link}" OR link IN_LIST seen)
        continue()
      endif()
      get_target_property(imported ${link} IMPORTED)
      if(imported)
        continue()
      endif()
      list(APPEND seen ${link})
      list(APPEND todo ${link})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# link_check_<library>: the library whole, and the libraries of its row.
function(korvane_link_check library)
  set(row ${ARGN})
  foreach(linked IN LISTS library row)
    _korvane_linked_libraries(${linked} reached)
    foreach(reached_library IN LISTS reached)
      if(NOT reached_library STREQUAL library AND NOT reached_library IN_LIST row)
        message(FATAL_ERROR "${linked} links ${reached_library}, which the row of ${library} "
                            "may not use (tests/layers/link_checks.cmake)")
      endif()
    endforeach()
  endforeach()
  add_executable(link_check_${library} ${_link_check_main})
  target_link_libraries(link_check_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>"
                        ${row})
endfunction()

set(_platform platform_audio platform_image platform_text platform_gfx platform_system
              platform_input)
korvane_link_check(engine_base)
korvane_link_check(platform_audio engine_base)
korvane_link_check(platform_image engine_base)
korvane_link_check(platform_text engine_base)
korvane_link_check(platform_gfx engine_base platform_image)
korvane_link_check(platform_system engine_base platform_gfx platform_image)
korvane_link_check(platform_input engine_base platform_system platform_gfx platform_image)

# The engine's areas, from the bottom up: each row is the one below and it.
set(_row engine_base ${_platform})
korvane_link_check(engine_files ${_row})
list(APPEND _row engine_files)
korvane_link_check(engine_resources ${_row})
list(APPEND _row engine_resources)
korvane_link_check(engine_core ${_row})
list(APPEND _row engine_core)
korvane_link_check(engine_sound ${_row})
korvane_link_check(engine_particles ${_row})
korvane_link_check(engine_input ${_row})
korvane_link_check(engine_graphics ${_row} engine_particles)
korvane_link_check(engine_ui ${_row} engine_particles engine_sound engine_input engine_graphics)
list(APPEND _row engine_particles engine_sound engine_input engine_graphics engine_ui)
korvane_link_check(engine_profiles ${_row})
korvane_link_check(engine_tween ${_row})
list(APPEND _row engine_profiles engine_tween)
korvane_link_check(engine ${_row})
list(APPEND _row engine)

# The game's layers below the café: floor on the engine alone, effects on the
# engine and floor.
korvane_link_check(game_floor ${_row})
korvane_link_check(game_effects ${_row} game_floor)

# The unit base on the engine, floor and effects: what it asks of the kinds
# and the level goes through units/kind_hooks.h.
korvane_link_check(game_units ${_row} game_floor game_effects)

# The café folders, the front end and the developer's tools use each other:
# a program with one of them whole would drag in its neighbours' objects,
# and their calls reach past the row being checked. Their rows are checked
# on their archives' symbols instead (layer_links.h, in layer_tests).
