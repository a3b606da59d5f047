# The demo sounds: synthesised and encoded to Ogg Vorbis at build time into
# Data/Sounds.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)

add_executable(sound_maker
  ${CMAKE_CURRENT_LIST_DIR}/sounds/sound_maker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/sound_track.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/effect_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/voice_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/delivery_band_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/jingle_sounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/game_music.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sounds/ogg_writer.cpp)
target_link_libraries(sound_maker PRIVATE PkgConfig::VORBISENC tool_arguments)
# A build tool: it lands beside the other tools, not in bin/ beside the game.
set_target_properties(sound_maker PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")

set(KORVANE_SOUNDS_OUT "${KORVANE_DATA_OUT}/Sounds")
set(KORVANE_SOUND_FILES
  "${KORVANE_SOUNDS_OUT}/click.ogg"
  "${KORVANE_SOUNDS_OUT}/hover.ogg"
  "${KORVANE_SOUNDS_OUT}/chime.ogg"
  "${KORVANE_SOUNDS_OUT}/music_loop.ogg"
  "${KORVANE_SOUNDS_OUT}/chatting_woman1.ogg"
  "${KORVANE_SOUNDS_OUT}/chatting_woman2.ogg"
  "${KORVANE_SOUNDS_OUT}/chatting_man1.ogg"
  "${KORVANE_SOUNDS_OUT}/chatting_man2.ogg"
  "${KORVANE_SOUNDS_OUT}/machine_work.ogg"
  "${KORVANE_SOUNDS_OUT}/prepare_coffee.ogg"
  "${KORVANE_SOUNDS_OUT}/ready_coffee.ogg"
  "${KORVANE_SOUNDS_OUT}/box_work.ogg"
  "${KORVANE_SOUNDS_OUT}/cashier_money.ogg"
  "${KORVANE_SOUNDS_OUT}/new_day.ogg"
  "${KORVANE_SOUNDS_OUT}/take_unit.ogg"
  "${KORVANE_SOUNDS_OUT}/put_unit.ogg"
  "${KORVANE_SOUNDS_OUT}/throw_in_trash.ogg"
  "${KORVANE_SOUNDS_OUT}/personell_drag_woman.ogg"
  "${KORVANE_SOUNDS_OUT}/personell_drag_man.ogg"
  "${KORVANE_SOUNDS_OUT}/add_unit.ogg"
  "${KORVANE_SOUNDS_OUT}/click_empty_unit.ogg"
  "${KORVANE_SOUNDS_OUT}/icemachine_filling.ogg"
  "${KORVANE_SOUNDS_OUT}/unit_add_cream.ogg"
  "${KORVANE_SOUNDS_OUT}/unit_add_flurries.ogg"
  "${KORVANE_SOUNDS_OUT}/unit_add_sirup.ogg"
  "${KORVANE_SOUNDS_OUT}/client_make_order_woman1.ogg"
  "${KORVANE_SOUNDS_OUT}/client_make_order_woman2.ogg"
  "${KORVANE_SOUNDS_OUT}/client_make_order_man1.ogg"
  "${KORVANE_SOUNDS_OUT}/client_make_order_man2.ogg"
  "${KORVANE_SOUNDS_OUT}/client_make_order_man3.ogg"
  "${KORVANE_SOUNDS_OUT}/client_leaving_mood_bad_woman1.ogg"
  "${KORVANE_SOUNDS_OUT}/client_leaving_mood_bad_woman2.ogg"
  "${KORVANE_SOUNDS_OUT}/client_leaving_mood_bad_man1.ogg"
  "${KORVANE_SOUNDS_OUT}/client_leaving_mood_bad_man2.ogg"
  "${KORVANE_SOUNDS_OUT}/client_leaving_mood_bad_man3.ogg"
  "${KORVANE_SOUNDS_OUT}/ok_sound.ogg"
  "${KORVANE_SOUNDS_OUT}/cheat_beep.ogg"
  "${KORVANE_SOUNDS_OUT}/barista_say_hello_woman1.ogg"
  "${KORVANE_SOUNDS_OUT}/barista_say_hello_woman2.ogg"
  "${KORVANE_SOUNDS_OUT}/barista_say_hello_man1.ogg"
  "${KORVANE_SOUNDS_OUT}/what_you_want_woman.ogg"
  "${KORVANE_SOUNDS_OUT}/what_you_want_man.ogg"
  "${KORVANE_SOUNDS_OUT}/take_order_woman.ogg"
  "${KORVANE_SOUNDS_OUT}/take_order_man.ogg"
  "${KORVANE_SOUNDS_OUT}/mistake_order_woman.ogg"
  "${KORVANE_SOUNDS_OUT}/mistake_order_man.ogg"
  "${KORVANE_SOUNDS_OUT}/phone_ring.ogg"
  "${KORVANE_SOUNDS_OUT}/courier_basicle_arrived.ogg"
  "${KORVANE_SOUNDS_OUT}/courier_vehicle_arrived.ogg"
  "${KORVANE_SOUNDS_OUT}/musicbox_2.ogg"
  "${KORVANE_SOUNDS_OUT}/musicbox_3.ogg"
  "${KORVANE_SOUNDS_OUT}/musicbox_4.ogg"
  "${KORVANE_SOUNDS_OUT}/barista_say_hello_man2.ogg")
# The jingles and interface sounds.
foreach(jingle fanfare_bonus end_of_level_good end_of_level_bad end_of_the_day upgrade_buy new_star
    balance_task_complete client_vip_enters show_dialog hide_dialog)
  list(APPEND KORVANE_SOUND_FILES "${KORVANE_SOUNDS_OUT}/${jingle}.ogg")
endforeach()
# The café's tunes, each in its two renditions.
foreach(track 0 1 2)
  list(APPEND KORVANE_SOUND_FILES "${KORVANE_SOUNDS_OUT}/music_hifi_${track}.ogg"
    "${KORVANE_SOUNDS_OUT}/music_radio_${track}.ogg")
endforeach()
# A client's replies, each in the five client voices.
foreach(reply client_order_declined_ click_client_ client_order_accept_frustrated_ client_thanks_
    client_say_hello_ client_another_order_ client_want_order_)
  foreach(voice woman1 woman2 man1 man2 man3)
    list(APPEND KORVANE_SOUND_FILES "${KORVANE_SOUNDS_OUT}/${reply}${voice}.ogg")
  endforeach()
endforeach()
add_custom_command(
  OUTPUT ${KORVANE_SOUND_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${KORVANE_SOUNDS_OUT}"
  COMMAND sound_maker "${KORVANE_SOUNDS_OUT}"
  DEPENDS sound_maker
  COMMENT "Synthesising the demo sounds"
  VERBATIM)
add_custom_target(game_sounds DEPENDS ${KORVANE_SOUND_FILES})
add_dependencies(game_data game_sounds)
