// The sound manager: starting the library or going silent, volumes and the
// settings, the file callbacks over the file manager, and what the three
// play operations do, heard in the loopback mix. Fixtures: see
// sound_manager_fixture.h.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "sound_manager_fixture.h"

using namespace Engine;
using SoundTest::kSilence;
using SoundTest::loadSound;
using SoundTest::renderAway;
using SoundTest::renderPeak;

namespace
{

using sound_tests_manager = SoundTest::cSoundManagerTest;

// Splits at each newline. A newline at the very end adds no empty last line: "a\nb" and "a\nb\n"
// both give two lines, and an empty text gives none.
std::vector<std::string> linesOf(const std::string& _text)
{
    std::vector<std::string> lines;
    std::istringstream in(_text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The error trail an operation leaves, or "no error".
template <class F>
std::string errorOf(F _operation)
{
    // Only a String is caught. An exception of any other type, such as the const char* a second
    // manager throws, passes through to the calling test.
    try
    {
        _operation();
    }
    catch (const String& _trail)
    {
        return _trail;
    }
    return "no error";
}

// The text stops at the quote that opens the source file's path, so it can only be compared with
// the beginning of a trail line, not with the whole of it.
const char* const kLoadStatement =
    "sound_id = SQUALL_Sample_LoadFile(const_cast<char*>(_name.c_str()), 1, 0) \"";

}  // namespace

// The expected values follow ten times the square root, cut to a whole number: 50 gives 70.7 and
// so 70. The fast root comes out slightly low for some exact squares, so 4 gives 19 and not 20,
// while 25 and 100 come out even. Nothing is clamped at the top: 150 gives 122.
TEST(sound_tests_volume, the_square_root_curve_through_the_fast_square_root)
{
    const std::pair<UInt, Int> cases[] = {{0, 0},   {1, 9},     {4, 19},   {9, 29},  {16, 39},
                                          {25, 50}, {36, 59},   {49, 69},  {50, 70}, {64, 79},
                                          {81, 89}, {100, 100}, {150, 122}};
    for (const auto& [volume, library] : cases)
    {
        SCOPED_TRACE(volume);
        EXPECT_EQ(cSoundManager::toLibraryVolume(volume), library);
    }
}

TEST_F(sound_tests_manager, without_a_device_it_is_silent_and_writes_no_settings)
{
    // Preset before the manager is made, because its constructor is what would read it. The value
    // differs from 100, so the volume checks below would show it if it had been taken over.
    settings->preset(u"Sound", u"Music", u"40");
    startWithoutDevice();
    EXPECT_TRUE(sound->isSoundOff());
    EXPECT_TRUE(settings->lookups.empty());
    EXPECT_EQ(sound->getMusicVolume(), 100u);
    EXPECT_EQ(sound->getSoundVolume(), 100u);

    // Any name, even one the data folder lacks, loads as sample 0.
    EXPECT_EQ(sound->loadResource("Sounds/missing.ogg"), 0);
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    EXPECT_EQ(chime->getSoundId(), 0);
    EXPECT_EQ(sound->playSound(chime.get(), true, true), nullptr);
    EXPECT_EQ(sound->playMusic(chime.get(), true, true), nullptr);
    sound->playSoundImmediately(chime.get());
    // The volume is changed so that the manager would have something new to store when it goes;
    // the empty list of changes at the end then means that it held back.
    sound->setSoundVolume(30);
    EXPECT_EQ(sound->getSoundVolume(), 30u);
    sound->pause(true);
    EXPECT_TRUE(sound->isPaused());
    chime.reset();

    // Stored volumes are written when the manager is destroyed, so the settings can only be
    // checked after this.
    sound.reset();
    EXPECT_TRUE(settings->changes.empty());
    EXPECT_EQ(settings->valueOf(u"Sound", u"Sound"), "(none)");
}

TEST_F(sound_tests_manager, reads_the_volumes_from_the_settings_and_writes_them_back)
{
    settings->preset(u"Sound", u"Music", u"36");
    settings->preset(u"Sound", u"Sound", u"81");
    start();
    EXPECT_FALSE(sound->isSoundOff());
    // The order counts here: the music volume is looked up first, then the sound volume.
    EXPECT_EQ(settings->lookups, (std::vector<std::string>{"Sound/Music", "Sound/Sound"}));
    EXPECT_EQ(sound->getMusicVolume(), 36u);
    EXPECT_EQ(sound->getSoundVolume(), 81u);

    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    // The play calls return a raw pointer that the caller must delete, hence the unique_ptr around
    // each of them.
    std::unique_ptr<cChannel> music(sound->playMusic(chime.get(), true, true));
    std::unique_ptr<cChannel> effect(sound->playSound(chime.get(), true, true));
    // The library gets the volume after the square root curve, not the one from the settings: 36
    // becomes 59 and 81 becomes 89.
    EXPECT_EQ(libraryVolume(*music), 59);
    EXPECT_EQ(libraryVolume(*effect), 89);

    // A group volume reaches the channels already playing.
    sound->setMusicVolume(1);
    sound->setSoundVolume(25);
    EXPECT_EQ(libraryVolume(*music), 9);
    EXPECT_EQ(libraryVolume(*effect), 50);
    music.reset();
    effect.reset();
    chime.reset();

    // Set with no channel left. The 64 is written when the manager goes, together with the 25 set
    // earlier, and both are stored as entered, not as the library's values.
    sound->setMusicVolume(64);
    sound.reset();
    EXPECT_EQ(settings->valueOf(u"Sound", u"Music"), "64");
    EXPECT_EQ(settings->valueOf(u"Sound", u"Sound"), "25");
}

TEST_F(sound_tests_manager, with_no_sound_section_both_volumes_are_full)
{
    start();
    EXPECT_EQ(sound->getMusicVolume(), 100u);
    EXPECT_EQ(sound->getSoundVolume(), 100u);
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> music(sound->playMusic(chime.get(), true, true));
    EXPECT_EQ(libraryVolume(*music), 100);
    // A volume above 100 is kept as it is.
    sound->setSoundVolume(150);
    EXPECT_EQ(sound->getSoundVolume(), 150u);
}

TEST_F(sound_tests_manager, loads_loose_and_packed_sounds_and_they_play)
{
    start();
    // Names are matched in any letter case; Loop.ogg lies in sounds.pack.
    for (const char* name : {"Sounds/chime.ogg", "sounds/loop.ogg", "SOUNDS/TONE.WAV"})
    {
        SCOPED_TRACE(name);
        SoundTest::tSoundPtr sample = loadSound(name);
        EXPECT_GT(sample->getSoundId(), 0);
        std::unique_ptr<cChannel> channel(sound->playSound(sample.get(), true, true));
        ASSERT_NE(channel, nullptr);
        EXPECT_TRUE(channel->isPlaying());
        EXPECT_GT(renderPeak(2048), 4000);
        // Deleting the channel ends its sound. A stretch of the mix is then thrown away before
        // silence is measured, so that the next name in the loop starts from a quiet mix and its
        // peak is its own.
        channel.reset();
        renderAway(1024);
        EXPECT_LT(renderPeak(2048), kSilence);
    }
}

TEST_F(sound_tests_manager, a_missing_sound_fails_with_the_file_manager_error_and_every_guard)
{
    start();
    std::vector<std::string> trail =
        linesOf(errorOf([] { SoundTest::tSoundPtr s = loadSound("Sounds/missing.ogg"); }));
    // The file manager's error and its own guard lines come first.
    ASSERT_GE(trail.size(), 5u);
    EXPECT_EQ(trail[0], "File \"Sounds/missing.ogg\" not found.");
    // The guard lines run from the innermost call outwards, and the last four are fixed: with
    // seven lines they start at index 3. The size check above also keeps this subtraction from
    // wrapping below zero.
    const std::size_t mine = trail.size() - 4;
    EXPECT_EQ(trail[mine], "unsigned int cSoundManager::fileOpen (const char* Name)");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(trail[mine + 1].rfind(kLoadStatement, 0), 0u) << trail[mine + 1];
    EXPECT_NE(trail[mine + 1].find("sound_manager.cpp\" "), std::string::npos) << trail[mine + 1];
    EXPECT_EQ(trail[mine + 2], "int cSoundManager::loadResource(const String& _name)");
    EXPECT_EQ(trail[mine + 3], "cSound::cSound(const String& name)");
}

TEST_F(sound_tests_manager, a_file_that_is_no_sound_fails_to_load)
{
    start();
    // This calls the manager directly and not through cSound, so the trail ends with the guard of
    // loadResource. The file itself opens; it is its content that is refused.
    EXPECT_EQ(errorOf([this] { sound->loadResource("Sounds/bad.ogg"); }),
              "Error loading sound file \"Sounds/bad.ogg\"\n"
              "int cSoundManager::loadResource(const String& _name)");
    // The manager goes on.
    EXPECT_GT(sound->loadResource("Sounds/chime.ogg"), 0);
}

TEST_F(sound_tests_manager, file_callbacks_hand_out_new_handles_and_serve_the_file)
{
    start();
    unsigned int first = cSoundManager::fileOpen("Sounds/tone.wav");
    unsigned int second = cSoundManager::fileOpen("sounds/LOOP.ogg");
    EXPECT_GE(first, 2u);
    EXPECT_EQ(second, first + 1);
    // Closed before the third file is opened, to show that a freed number is not handed out again:
    // if the first two handles are 2 and 3, the next is 4.
    cSoundManager::fileClose(first);
    unsigned int third = cSoundManager::fileOpen("Sounds/tone.wav");
    EXPECT_EQ(third, second + 1);

    std::vector<std::uint8_t> tone = SoundTest::fixture("tone_mono16.wav");
    // Mode 2 with position 0 answers the file's size. The read below still gets the first 16
    // bytes, so asking for the size does not move the read position.
    EXPECT_EQ(cSoundManager::fileSeek(third, 0, 2), int(tone.size()));
    // Any other seek answers 0 and leaves the file where it is.
    EXPECT_EQ(cSoundManager::fileSeek(third, 100, 0), 0);
    char head[16] = {};
    ASSERT_EQ(cSoundManager::fileRead(third, head, 16), 16);
    EXPECT_EQ(0, std::memcmp(head, tone.data(), 16));
    // A negative size reads nothing and answers 0 instead of failing.
    EXPECT_EQ(cSoundManager::fileRead(third, head, -5), 0);

    // The manager deletes the files still open when it goes (LeakSanitizer
    // would report them otherwise).
    sound.reset();
}

TEST_F(sound_tests_manager, a_handle_that_is_not_open_is_refused)
{
    start();
    // The handle was valid once, so the refusals below concern a closed file and not a number that
    // was never given out.
    unsigned int handle = cSoundManager::fileOpen("Sounds/chime.ogg");
    cSoundManager::fileClose(handle);
    char buffer[4];
    EXPECT_EQ(errorOf([&] { cSoundManager::fileRead(handle, buffer, 4); }),
              "Invalid handle.\nint cSoundManager::fileRead (unsigned int Handle, void* Buffer, "
              "int Size)");
    EXPECT_EQ(errorOf([&] { cSoundManager::fileSeek(handle, 0, 2); }),
              "Invalid handle.\nint cSoundManager::fileSeek (unsigned int Handle, int Position, "
              "int SeekMode)");
    EXPECT_EQ(errorOf([&] { cSoundManager::fileClose(handle); }),
              "Invalid handle.\nvoid cSoundManager::fileClose (unsigned int Handle)");
}

TEST_F(sound_tests_manager, while_paused_sounds_are_refused_and_music_comes_paused)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    sound->pause(true);
    // Pauses are not counted: after two of them, the single resume below is enough.
    sound->pause(true);
    EXPECT_TRUE(sound->isPaused());

    EXPECT_EQ(sound->playSound(chime.get(), true, true), nullptr);
    sound->playSoundImmediately(chime.get());
    std::unique_ptr<cChannel> started(sound->playMusic(chime.get(), true, true));
    std::unique_ptr<cChannel> waiting(sound->playMusic(chime.get(), true, false));
    ASSERT_NE(started, nullptr);
    ASSERT_NE(waiting, nullptr);
    // Music asked to start during a pause comes back paused, while music asked not to start is
    // neither paused nor playing.
    EXPECT_TRUE(started->isPaused());
    EXPECT_FALSE(waiting->isPaused());
    EXPECT_FALSE(waiting->isPlaying());
    EXPECT_EQ(started->getGroup(), 2);
    EXPECT_LT(renderPeak(2048), kSilence);

    // Resuming all output leaves the music paused by itself.
    sound->pause(false);
    EXPECT_FALSE(sound->isPaused());
    EXPECT_LT(renderPeak(2048), kSilence);
    started->play();
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_manager, pause_holds_what_plays_and_resume_brings_it_back)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> music(sound->playMusic(chime.get(), true, true));
    EXPECT_GT(renderPeak(2048), 4000);
    sound->pause(true);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    // Pausing all output leaves the channel's own state alone: it still reports that it plays
    // although nothing is heard.
    EXPECT_TRUE(music->isPlaying());
    sound->pause(false);
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_manager, a_sound_asked_not_to_start_is_started_and_held)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    // The last argument asks for no start. Unlike music, which then is not paused, a sound comes
    // back paused and play() lets it go on.
    std::unique_ptr<cChannel> channel(sound->playSound(chime.get(), false, false));
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPaused());
    EXPECT_EQ(channel->getGroup(), 1);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    channel->play();
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_manager, a_sound_played_at_once_needs_no_channel)
{
    start();
    SoundTest::tSoundPtr tone = loadSound("Sounds/tone.wav");
    sound->playSoundImmediately(tone.get());
    // The one reference is that of the loaded sound itself; no channel is left holding the
    // resource.
    EXPECT_EQ(tone->getRefCount(), 1);
    EXPECT_GT(renderPeak(2048), 4000);
    // It plays once: after its half second the mix is quiet again.
    renderAway(44100);
    EXPECT_LT(renderPeak(2048), kSilence);
}

TEST_F(sound_tests_manager, a_channel_holds_its_resource_until_it_is_deleted)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> first(sound->playSound(chime.get(), true, true));
    std::unique_ptr<cChannel> second(sound->playMusic(chime.get(), true, false));
    // One reference for the loaded sound and one for each channel, including the music channel
    // that was never started.
    EXPECT_EQ(chime->getRefCount(), 3);
    first.reset();
    second.reset();
    EXPECT_EQ(chime->getRefCount(), 1);
}

TEST_F(sound_tests_manager, there_is_one_sound_manager_at_a_time)
{
    EXPECT_EQ(getSoundManager(), nullptr);
    start();
    EXPECT_EQ(getSoundManager(), sound.get());
    // errorOf does not fit here, as it catches a String and this error is a plain C string.
    try
    {
        cSoundManager second;
        FAIL() << "a second sound manager was made";
    }
    catch (const char* _error)
    {
        EXPECT_STREQ(_error, "Object already exist.");
    }
    // The first one still plays.
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    // The failed constructor must leave the first manager registered and its library running,
    // which an audible sound shows.
    std::unique_ptr<cChannel> channel(sound->playSound(chime.get(), true, true));
    EXPECT_GT(renderPeak(2048), 4000);
    // Channel, sound and manager are released in this order by hand, because the last check needs
    // the manager gone before TearDown would do it.
    channel.reset();
    chime.reset();
    sound.reset();
    EXPECT_EQ(getSoundManager(), nullptr);
}
