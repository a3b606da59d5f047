// Synthesises the game's demo sounds (effect_sounds.cpp, voice_sounds.cpp) and
// encodes them to Ogg Vorbis (ogg_writer.cpp):
//   click.ogg       a short tick for buttons
//   hover.ogg       a softer, higher tick for a pointer entering a button
//   chime.ogg       a bell-like chime
//   music_loop.ogg  eight seconds of music that loops without a seam
//   chatting_woman1.ogg, chatting_woman2.ogg, chatting_man1.ogg,
//   chatting_man2.ogg
//                   a short murmur of syllables in four voices, for
//                   characters that start to chat
//   machine_work.ogg  a drink machine's gurgling hum
//   prepare_coffee.ogg  a drink machine starting: a click and a rising
//                   grind
//   ready_coffee.ogg  a drink machine's cup ready: a hiss and a soft ding
//   box_work.ogg    a rustle of a box being opened
//   cashier_money.ogg  the till's two bright rings as a client pays
//   new_day.ogg     three rising notes that open a day
//   take_unit.ogg   a short rising pop as something is picked up
//   put_unit.ogg    a short falling pop as something is put down
//   throw_in_trash.ogg  a rustle and a dull thud into the bin
//   add_unit.ogg    a double knock as a box is loaded from the cart
//   click_empty_unit.ogg  a dry tap on an empty shelf
//   icemachine_filling.ogg  ice rattling into a cup
//   unit_add_cream.ogg, unit_add_flurries.ogg, unit_add_sirup.ogg
//                   the hiss, sprinkle and pour of an ingredient added
//   personell_drag_woman.ogg, personell_drag_man.ogg
//                   a short swish and a soft landing as a staff member the
//                   player carried is put down, in a higher and a lower voice
//   client_make_order_woman1.ogg, client_make_order_woman2.ogg,
//   client_make_order_man1.ogg, client_make_order_man2.ogg,
//   client_make_order_man3.ogg
//                   a client telling its order: three syllables whose last
//                   one rises, in five voices
//   client_leaving_mood_bad_woman1.ogg, client_leaving_mood_bad_woman2.ogg,
//   client_leaving_mood_bad_man1.ogg, client_leaving_mood_bad_man2.ogg,
//   client_leaving_mood_bad_man3.ogg
//                   a client leaving unhappy: a sigh-like syllable falling
//                   after a first one, in five voices
//   client_order_declined_<voice>.ogg, click_client_<voice>.ogg,
//   client_order_accept_frustrated_<voice>.ogg, client_thanks_<voice>.ogg
//                   a client's replies, each in the five client voices
//                   (woman1, woman2, man1, man2, man3): a falling "uh-uh"
//                   that declines, a short rising "hm?" at a click, a low
//                   sigh that accepts without joy, and a bright two-note
//                   thanks
//   client_say_hello_<voice>.ogg
//                   a client greeting back: a rising "hel-lo", in the five
//                   client voices
//   barista_say_hello_woman1.ogg, barista_say_hello_woman2.ogg,
//   barista_say_hello_man1.ogg
//                   a staff member greeting a client: a bright falling
//                   "hel-lo", in the staff's three voices
//   what_you_want_woman.ogg, what_you_want_man.ogg
//                   a staff member asking for the order: three syllables,
//                   the last one rising
//   take_order_woman.ogg, take_order_man.ogg
//                   a staff member taking the order: a settled "o-kay"
//   mistake_order_woman.ogg, mistake_order_man.ogg
//                   a staff member who cannot make the order: a low,
//                   falling "uh-oh"
//   ok_sound.ogg    two quick rising pings as an order is taken
//   cheat_beep.ogg  the developer keyboard's signal: 5 ms of 1000 Hz
//   phone_ring.ogg  the wifi's phone: two rings of two alternating tones
//   courier_basicle_arrived.ogg  a bicycle bell rung twice
//   courier_vehicle_arrived.ogg  a small engine running off and two toots
//                   of the horn
//   musicbox_2.ogg, musicbox_3.ogg, musicbox_4.ogg
//                   the band's tracks of the musician's three levels: a
//                   bass and a picked pattern over four chords (with a
//                   beat from the second on), 24, 30 and 20 seconds long,
//                   the last bar fading out
//   client_another_order_<voice>.ogg, client_want_order_<voice>.ogg
//                   a client asking for more (four syllables, the last one
//                   high) and one wanting to order (three, rising), in the
//                   five client voices
//   barista_say_hello_man2.ogg  the staff's greeting in the second man's voice
//   fanfare_bonus.ogg  a quick rising arpeggio into a held major chord
//   end_of_level_good.ogg, end_of_level_bad.ogg
//                   a bright fanfare; a falling minor phrase
//   end_of_the_day.ogg  four chime notes, as a clock strikes
//   upgrade_buy.ogg, new_star.ogg, balance_task_complete.ogg
//                   three quick rising notes; four high sparkling ones; a
//                   rising fifth
//   client_vip_enters.ogg  a short herald's call
//   show_dialog.ogg, hide_dialog.ogg  a rising and a falling flick
//   music_hifi_<i>.ogg, music_radio_<i>.ogg (i from 0 to 2)
//                   the café's three tunes, each 40 s and looping without a
//                   seam, clean and as heard from a small radio
//                   (game_music.h)
// Usage: sound_maker <output folder>
// Everything is computed, nothing random, so every build writes the same files.

#include <cstdio>
#include <string>

#include "delivery_band_sounds.h"
#include "effect_sounds.h"
#include "game_music.h"
#include "jingle_sounds.h"
#include "ogg_writer.h"
#include "tool_arguments/output_folder.h"
#include "voice_sounds.h"

using namespace SoundMaker;

int main(int argc, char** argv)
{
    std::string folder;
    int exit_code = 0;
    if (!Tools::readOutputFolder(argc, argv, "sound_maker", folder, exit_code))
        return exit_code;
    struct sOutput
    {
        const char* name;
        sTrack (*make)();
    };
    const sOutput outputs[] = {
        {"click.ogg", makeClick},
        {"hover.ogg", makeHover},
        {"chime.ogg", makeChime},
        {"music_loop.ogg", makeMusicLoop},
        {"chatting_woman1.ogg", makeChattingWoman1},
        {"chatting_woman2.ogg", makeChattingWoman2},
        {"chatting_man1.ogg", makeChattingMan1},
        {"chatting_man2.ogg", makeChattingMan2},
        {"machine_work.ogg", makeMachineWork},
        {"prepare_coffee.ogg", makePrepareCoffee},
        {"ready_coffee.ogg", makeReadyCoffee},
        {"box_work.ogg", makeBoxWork},
        {"cashier_money.ogg", makeCashierMoney},
        {"new_day.ogg", makeNewDay},
        {"take_unit.ogg", makeTakeUnit},
        {"put_unit.ogg", makePutUnit},
        {"throw_in_trash.ogg", makeThrowInTrash},
        {"personell_drag_woman.ogg", makePersonellDragWoman},
        {"personell_drag_man.ogg", makePersonellDragMan},
        {"add_unit.ogg", makeAddUnit},
        {"click_empty_unit.ogg", makeClickEmptyUnit},
        {"icemachine_filling.ogg", makeIcemachineFilling},
        {"unit_add_cream.ogg", makeUnitAddCream},
        {"unit_add_flurries.ogg", makeUnitAddFlurries},
        {"unit_add_sirup.ogg", makeUnitAddSirup},
        {"ok_sound.ogg", makeOkSound},
        {"cheat_beep.ogg", makeCheatBeep},
        {"phone_ring.ogg", makePhoneRing},
        {"courier_basicle_arrived.ogg", makeCourierBasicleArrived},
        {"courier_vehicle_arrived.ogg", makeCourierVehicleArrived},
        {"musicbox_2.ogg", makeMusicbox2},
        {"musicbox_3.ogg", makeMusicbox3},
        {"musicbox_4.ogg", makeMusicbox4},
    };
    for (const sOutput& out : outputs)
    {
        const std::string path = folder + "/" + out.name;
        if (!writeOgg(path, out.make()))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const sVoiceFamily& family : voiceFamilies())
        for (const sClientVoice& voice : kClientVoices)
        {
            const std::string path = folder + "/" + family.family + voice.name + ".ogg";
            if (!writeOgg(path, family.make(voice)))
            {
                std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    for (const sStaffPhrase& phrase : staffPhrases())
    {
        const std::string path = folder + "/" + phrase.name + ".ogg";
        if (!writeOgg(path, makeClientReply(voiceNamed(phrase.voice), phrase.pitches)))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (const sJingle& jingle : jingles())
    {
        const std::string path = folder + "/" + jingle.name + ".ogg";
        if (!writeOgg(path, makeJingle(jingle)))
        {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    for (int i = 0; i < kGameMusicTracks; ++i)
        for (const bool radio : {false, true})
        {
            const std::string path = folder + "/music_" + (radio ? "radio_" : "hifi_") +
                                     std::to_string(i) + ".ogg";
            if (!writeOgg(path, makeGameMusic(i, radio)))
            {
                std::fprintf(stderr, "sound_maker: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    return 0;
}
