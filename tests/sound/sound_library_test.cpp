// The sound library's stand-in on OpenAL Soft: samples read through the file
// callbacks, channels heard in the mix of a loopback device.
//
// Fixtures: see wav_reader_test.cpp and ogg_reader_test.cpp for how each
// file was made. loop_mono.ogg lasts 2 s (22050 Hz), chime_stereo.ogg 1 s
// (44100 Hz), tone_mono16.wav 0.5 s (22050 Hz), tone_stereo8.wav 0.25 s.

#include <gtest/gtest.h>

#include <stdexcept>

#include "audio_test_support.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_library.h"

using namespace Platform::Audio;
using SoundTest::kSilence;
using SoundTest::renderAway;
using SoundTest::renderPeak;
using SoundTest::sMemoryFiles;

namespace
{

// Frames of mix per second, so rendering kOutputRate / 10 = 4410 frames moves time on by 100 ms.
constexpr int kOutputRate = 44100;

// Gives each test a freshly started library on the loopback device, reading its files from memory.
// Time in the mix passes only when a test renders, which is why positions can be compared exactly
// between renders.
class cLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sMemoryFiles& files = sMemoryFiles::get();
        files.reset();
        // "missing.ogg" is deliberately not in this list, so a test can ask for a file whose open
        // fails.
        for (const char* name : {"loop_mono.ogg", "chime_stereo.ogg", "tone_mono16.wav",
                                 "tone_stereo8.wav", "not_a_sound.ogg", "header_only.wav"})
            files.files[name] = SoundTest::fixture(name);
        // The output has to be chosen before SQUALL_Init, which opens it; renderLoopbackMix works
        // on a loopback output only.
        selectLoopbackOutput();
        sInitParameters parameters;
        parameters.sampleRate = kOutputRate;
        ASSERT_EQ(SQUALL_Init(&parameters), SE_OK);
        ASSERT_EQ(SQUALL_SetFileCallbacks(sMemoryFiles::fileOpen, sMemoryFiles::fileSeek,
                                          sMemoryFiles::fileRead, sMemoryFiles::fileClose),
                  SE_OK);
    }
    void TearDown() override
    {
        // The library is freed before the default device is selected again, so the loopback choice
        // does not outlast the test.
        SQUALL_Free();
        selectOutputDevice(nullptr);
    }

    // Returns a sample id above zero, or the library's error code in its place.
    int load(const char* _name)
    {
        return SQUALL_Sample_LoadFile(const_cast<char*>(_name), 1, nullptr);
    }

    // Plays at the file's own frequency, so at normal speed, and with the pan in the middle (50).
    // PlayEx takes the group before the start flag, the reverse of this helper. For an unloaded
    // sample the frequency lookup fails as well, and the result is negative.
    int play(int _sample, bool _loop = true, bool _start = true, int _group = 1, int _volume = 100)
    {
        return SQUALL_Sample_PlayEx(_sample, _loop, _group, _start, 0, _volume,
                                    SQUALL_Sample_GetFileFrequency(_sample), 50);
    }
};

// The test names carry the suite's prefix.
using sound_tests_mix = cLibraryTest;

}  // namespace

TEST_F(sound_tests_mix, loads_samples_through_the_callbacks)
{
    struct sCase
    {
        const char* file;
        int frequency;
    };
    const sCase cases[] = {
        {"tone_mono16.wav", 22050},
        {"chime_stereo.ogg", 44100},
        {"tone_stereo8.wav", 11025},
    };
    // Starting from 0 makes the first check demand a positive id; after that each id must be
    // larger than the one before.
    int last_id = 0;
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The log is emptied for each file so that the indexes below count from this load's own
        // open.
        sMemoryFiles::get().calls.clear();
        int id = load(c.file);
        ASSERT_GT(id, last_id);
        last_id = id;
        EXPECT_EQ(SQUALL_Sample_GetFileFrequency(id), c.frequency);
        // Opened, asked for its size, read from the start, closed once.
        const std::vector<std::string>& calls = sMemoryFiles::get().calls;
        // The smallest complete load is open, seek, read and close. This has to be an ASSERT,
        // because the lines below index into the list.
        ASSERT_GE(calls.size(), 4u);
        EXPECT_EQ(calls[0], std::string("open ") + c.file);
        EXPECT_EQ(calls[1], "seek");
        EXPECT_EQ(calls[2], "read");
        EXPECT_EQ(calls.back(), "close");
        EXPECT_TRUE(sMemoryFiles::get().open.empty());
    }
}

TEST_F(sound_tests_mix, a_file_it_cannot_load_gives_an_error_and_is_closed)
{
    struct sCase
    {
        const char* file;
        int error;
    };
    // A file that cannot be opened and one that opens but cannot be decoded give different errors.
    const sCase cases[] = {
        {"missing.ogg", SE_SAMPLE_INIT},
        {"not_a_sound.ogg", SE_BAD_SAMPLE},
        {"header_only.wav", SE_BAD_SAMPLE},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load(c.file), c.error);
        EXPECT_TRUE(sMemoryFiles::get().open.empty());
    }
}

TEST_F(sound_tests_mix, an_error_thrown_by_a_callback_leaves_the_load_and_the_file_is_closed)
{
    // Makes the read callback throw for this file. The exception must reach the caller, yet the
    // file opened before it must still be closed on the way out.
    sMemoryFiles::get().failingReads.insert("chime_stereo.ogg");
    EXPECT_THROW(load("chime_stereo.ogg"), std::runtime_error);
    EXPECT_TRUE(sMemoryFiles::get().open.empty());
    EXPECT_EQ(sMemoryFiles::get().calls.back(), "close");
    // The library carries on.
    EXPECT_GT(load("loop_mono.ogg"), 0);
}

TEST_F(sound_tests_mix, a_playing_sound_is_in_the_mix_and_the_global_pause_silences_it)
{
    int channel = play(load("loop_mono.ogg"));
    ASSERT_GE(channel, 0);
    EXPECT_GT(renderPeak(2048), 4000);

    SQUALL_Pause(1);
    // Renders past the short fade that follows a change, so that the next peak measures the
    // settled mix.
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    // The channel keeps its own state under the global pause.
    EXPECT_EQ(SQUALL_Channel_Status(channel), CS_PLAYING);

    SQUALL_Pause(0);
    EXPECT_GT(renderPeak(2048), 4000);
}

// A channel's own pause and the global pause are separate states: lifting the global one must not
// clear the other.
TEST_F(sound_tests_mix, a_channel_paused_by_itself_stays_paused_when_all_resume)
{
    int sample = load("loop_mono.ogg");
    int held = play(sample);
    int other = play(sample);
    ASSERT_EQ(SQUALL_Channel_Pause(held, 1), SE_OK);
    SQUALL_Pause(1);
    SQUALL_Pause(0);
    EXPECT_EQ(SQUALL_Channel_Status(held), CS_PAUSED);
    EXPECT_EQ(SQUALL_Channel_Status(other), CS_PLAYING);

    // With the other channel stopped, silence proves that the held one really adds nothing to the
    // mix.
    SQUALL_Channel_Stop(other);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    SQUALL_Channel_Pause(held, 0);
    EXPECT_GT(renderPeak(2048), 4000);
}

// A created channel has a valid id and status CS_NONE, not an error, and its position stays at 0
// while the mix runs.
TEST_F(sound_tests_mix, a_channel_created_without_start_waits_for_it)
{
    int sample = load("loop_mono.ogg");
    int started_later = play(sample, true, false);
    ASSERT_GE(started_later, 0);
    EXPECT_EQ(SQUALL_Channel_Status(started_later), CS_NONE);
    EXPECT_LT(renderPeak(2048), kSilence);
    EXPECT_EQ(SQUALL_Channel_GetPlayPosition(started_later), 0);
    SQUALL_Channel_Start(started_later);
    EXPECT_EQ(SQUALL_Channel_Status(started_later), CS_PLAYING);
    EXPECT_GT(renderPeak(2048), 4000);

    // Paused before it ever started, it starts when resumed.
    int resumed_later = play(sample, true, false);
    // Stopped so that any sound heard from here on can come only from resumed_later.
    SQUALL_Channel_Stop(started_later);
    ASSERT_EQ(SQUALL_Channel_Pause(resumed_later, 1), SE_OK);
    EXPECT_EQ(SQUALL_Channel_Status(resumed_later), CS_PAUSED);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    SQUALL_Channel_Pause(resumed_later, 0);
    EXPECT_EQ(SQUALL_Channel_Status(resumed_later), CS_PLAYING);
    EXPECT_GT(renderPeak(2048), 4000);
}

// The status gives the channel's own state, so it reads CS_PLAYING although nothing is heard until
// the global pause ends.
TEST_F(sound_tests_mix, a_channel_started_during_the_global_pause_is_held_until_it_ends)
{
    SQUALL_Pause(1);
    int channel = play(load("loop_mono.ogg"));
    EXPECT_EQ(SQUALL_Channel_Status(channel), CS_PLAYING);
    EXPECT_LT(renderPeak(2048), kSilence);
    SQUALL_Pause(0);
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_mix, lengths_and_positions_of_several_channels_in_milliseconds)
{
    struct sCase
    {
        const char* file;
        int length;
    };
    const sCase cases[] = {
        {"loop_mono.ogg", 2000},
        {"chime_stereo.ogg", 1000},
        {"tone_mono16.wav", 500},
    };
    // One channel of each, all alive at once: one paused, one created, one playing.
    int channels[3];
    // Index 1, the chime, is the one created without a start.
    for (int i = 0; i < 3; ++i)
        channels[i] = play(load(cases[i].file), true, i != 1);
    SQUALL_Channel_Pause(channels[0], 1);

    // These values test the rounding between milliseconds and frames. At 22050 Hz, 333 ms is
    // 7342.65 frames; cutting down to 7342 and then cutting again on the way back would give 332.
    // 499 is the last whole millisecond of the shortest sound.
    for (int position : {0, 1, 333, 499})
    {
        for (int i = 0; i < 3; ++i)
        {
            SCOPED_TRACE(std::string(cases[i].file) + " at " + std::to_string(position));
            EXPECT_EQ(SQUALL_Channel_GetLength(channels[i]), cases[i].length);
            EXPECT_EQ(SQUALL_Channel_SetPlayPosition(channels[i], position), SE_OK);
            EXPECT_EQ(SQUALL_Channel_GetPlayPosition(channels[i]), position);
        }
    }
    // Valid positions run from 0 to length - 1. A refused position leaves the channel where it
    // was, at 250.
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].file);
        SQUALL_Channel_SetPlayPosition(channels[i], 250);
        EXPECT_EQ(SQUALL_Channel_SetPlayPosition(channels[i], -1), SE_BAD_PARAMETERS);
        EXPECT_EQ(SQUALL_Channel_SetPlayPosition(channels[i], cases[i].length), SE_BAD_PARAMETERS);
        EXPECT_EQ(SQUALL_Channel_GetPlayPosition(channels[i]), 250);
    }
}

TEST_F(sound_tests_mix,
       the_position_moves_with_the_mix_and_a_created_channel_starts_where_it_was_set)
{
    int sample = load("loop_mono.ogg");
    int normal = play(sample);
    // The sample is a 22050 Hz one, so playing it at 44100 covers 200 ms of sound in 100 ms of
    // mix: from 100 to 300, where the normal channel reaches 200.
    int twice_as_fast = SQUALL_Sample_PlayEx(sample, 1, 1, 1, 0, 100, 2 * 22050, 50);
    int waiting = play(sample, true, false);
    SQUALL_Channel_SetPlayPosition(normal, 100);
    SQUALL_Channel_SetPlayPosition(twice_as_fast, 100);
    SQUALL_Channel_SetPlayPosition(waiting, 1500);

    renderAway(kOutputRate / 10);  // 100 ms of mix
    EXPECT_NEAR(SQUALL_Channel_GetPlayPosition(normal), 200, 2);
    EXPECT_NEAR(SQUALL_Channel_GetPlayPosition(twice_as_fast), 300, 2);
    EXPECT_EQ(SQUALL_Channel_GetPlayPosition(waiting), 1500);

    // Starting keeps the position set earlier. The next 100 ms of mix then carry it from 1500 to
    // 1600, still short of the loop point at 2000.
    SQUALL_Channel_Start(waiting);
    EXPECT_EQ(SQUALL_Channel_GetPlayPosition(waiting), 1500);
    renderAway(kOutputRate / 10);
    EXPECT_NEAR(SQUALL_Channel_GetPlayPosition(waiting), 1600, 2);
}

TEST_F(sound_tests_mix, unknown_channels_do_nothing_and_ids_are_never_reused)
{
    int sample = load("loop_mono.ogg");
    int first = play(sample);
    ASSERT_EQ(SQUALL_Channel_Stop(first), SE_OK);
    int second = play(sample);
    EXPECT_GT(second, first);

    // A stopped channel's id, one never given out and a negative one must all be refused alike.
    // The values passed with them are in range, so only the id can cause the failure.
    for (int id : {first, 12345, -1})
    {
        SCOPED_TRACE(id);
        EXPECT_LT(SQUALL_Channel_Start(id), 0);
        EXPECT_LT(SQUALL_Channel_Pause(id, 1), 0);
        EXPECT_LT(SQUALL_Channel_Status(id), 0);
        EXPECT_LT(SQUALL_Channel_GetLength(id), 0);
        EXPECT_LT(SQUALL_Channel_GetPlayPosition(id), 0);
        EXPECT_LT(SQUALL_Channel_SetPlayPosition(id, 10), 0);
        EXPECT_LT(SQUALL_Channel_SetVolume(id, 10), 0);
        EXPECT_LT(SQUALL_Channel_GetVolume(id), 0);
        EXPECT_LT(SQUALL_Channel_SetPan(id, 10), 0);
        EXPECT_LT(SQUALL_Channel_GetPan(id), 0);
        EXPECT_LT(SQUALL_Channel_Stop(id), 0);
    }
    // The live channel was not touched by any of it.
    EXPECT_EQ(SQUALL_Channel_Status(second), CS_PLAYING);
    // Would read 10 if the SetVolume calls above had reached this channel.
    EXPECT_EQ(SQUALL_Channel_GetVolume(second), 100);
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_mix, a_sound_that_played_to_its_end_is_gone_and_a_looping_one_goes_on)
{
    // The first sound lasts 250 ms and plays once; the second lasts 500 ms and loops, so one
    // second of mix takes it through two rounds. A finished channel's id becomes unknown, just as
    // after a stop.
    int once = play(load("tone_stereo8.wav"), false);
    int looping = play(load("tone_mono16.wav"), true);
    renderAway(kOutputRate);  // 1 s, past the end of both
    EXPECT_LT(SQUALL_Channel_Status(once), 0);
    EXPECT_EQ(SQUALL_Channel_Status(looping), CS_PLAYING);
    EXPECT_GT(renderPeak(2048), 4000);
}

TEST_F(sound_tests_mix, a_group_volume_sets_the_volume_of_its_channels)
{
    int sample = load("loop_mono.ogg");
    int sound = play(sample, true, true, 1);
    int music = play(sample, true, true, 2, 80);
    SQUALL_Channel_Stop(music);
    // The group 2 channel is replaced by one that is never started: its volume can still be read,
    // while the mix holds the group 1 sound alone and the peaks compare cleanly.
    music = play(sample, true, false, 2, 80);
    renderAway(2048);
    int full = renderPeak(2048);

    SQUALL_ChannelGroup_SetVolume(1, 50);
    EXPECT_EQ(SQUALL_Channel_GetVolume(sound), 50);
    EXPECT_EQ(SQUALL_Channel_GetVolume(music), 80);
    renderAway(4096);  // OpenAL ramps gain changes
    // Volume acts on the amplitude in proportion, so going from 100 to 50 halves the peak.
    EXPECT_NEAR(double(renderPeak(2048)) / full, 0.5, 0.05);

    // A channel's own volume can still be changed after its group was set, and replaces the 50.
    SQUALL_Channel_SetVolume(sound, 0);
    renderAway(4096);
    EXPECT_LT(renderPeak(2048), kSilence);
    EXPECT_EQ(SQUALL_Channel_GetVolume(sound), 0);
}

// The pan runs from 0, fully left, through 50 in the middle; 101 is already out of range.
TEST_F(sound_tests_mix, the_pan_moves_a_mono_sound_between_the_sides)
{
    int channel = play(load("loop_mono.ogg"));
    EXPECT_EQ(SQUALL_Channel_GetPan(channel), 50);
    ASSERT_EQ(SQUALL_Channel_SetPan(channel, 0), SE_OK);
    EXPECT_EQ(SQUALL_Channel_GetPan(channel), 0);
    EXPECT_LT(SQUALL_Channel_SetPan(channel, 101), 0);
    renderAway(4096);
    // Two samples per frame, left then right, so 2048 frames need 4096 values.
    std::vector<std::int16_t> mix(2 * 2048);
    ASSERT_EQ(renderLoopbackMix(mix.data(), 2048), SE_OK);
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < mix.size(); i += 2)
    {
        left = std::max(left, std::abs(int(mix[i])));
        right = std::max(right, std::abs(int(mix[i + 1])));
    }
    EXPECT_GT(left, 4000);
    EXPECT_LT(right, left / 4);
}

TEST_F(sound_tests_mix, unloading_a_sample_stops_its_channels)
{
    int loop = load("loop_mono.ogg");
    int chime = load("chime_stereo.ogg");
    int gone = play(loop);
    int kept = play(chime);
    ASSERT_EQ(SQUALL_Sample_Unload(loop), SE_OK);
    EXPECT_LT(SQUALL_Channel_Status(gone), 0);
    EXPECT_EQ(SQUALL_Channel_Status(kept), CS_PLAYING);
    // An unloaded sample's id is dead for every further use, a second unload included.
    EXPECT_LT(play(loop), 0);
    EXPECT_LT(SQUALL_Sample_GetFileFrequency(loop), 0);
    EXPECT_LT(SQUALL_Sample_Unload(loop), 0);
}

TEST_F(sound_tests_mix, stop_forgets_every_channel_and_keeps_the_samples)
{
    int sample = load("loop_mono.ogg");
    int a = play(sample);
    int b = play(sample, true, false);
    EXPECT_EQ(SQUALL_Stop(), SE_OK);
    EXPECT_LT(SQUALL_Channel_Status(a), 0);
    EXPECT_LT(SQUALL_Channel_Status(b), 0);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    // The sample survived the stop, and channel ids go on counting from where they were.
    EXPECT_GT(play(sample), b);
}

// Uses no fixture, so nothing has started the library here. The second SQUALL_Free runs on a
// library already freed and must do no harm.
TEST(sound_tests_library, every_call_fails_before_the_library_starts)
{
    SQUALL_Free();
    SQUALL_Free();
    char name[] = "a.ogg";
    EXPECT_EQ(SQUALL_SetFileCallbacks(sMemoryFiles::fileOpen, sMemoryFiles::fileSeek,
                                      sMemoryFiles::fileRead, sMemoryFiles::fileClose),
              SE_NOT_INITIALISED);
    EXPECT_EQ(SQUALL_Sample_LoadFile(name, 1, nullptr), SE_NOT_INITIALISED);
    EXPECT_EQ(SQUALL_Sample_PlayEx(1, 0, 1, 1, 0, 100, 44100, 50), SE_NOT_INITIALISED);
    EXPECT_EQ(SQUALL_Channel_Status(1), SE_NOT_INITIALISED);
    EXPECT_EQ(SQUALL_Pause(1), SE_NOT_INITIALISED);
    EXPECT_EQ(SQUALL_ChannelGroup_SetVolume(1, 50), SE_NOT_INITIALISED);
    std::int16_t mix[4];
    EXPECT_EQ(renderLoopbackMix(mix, 2), SE_NOT_INITIALISED);
}

// A failed start must not block a later one: after SQUALL_Free and a change of device, the library
// starts normally.
TEST(sound_tests_library, a_device_that_cannot_be_opened_fails_the_start)
{
    sInitParameters parameters;
    selectOutputDevice("no such output device");
    EXPECT_EQ(SQUALL_Init(&parameters), SE_NO_DEVICE);
    SQUALL_Free();

    // The default device (OpenAL's null output in the tests) starts.
    selectOutputDevice(nullptr);
    ASSERT_EQ(SQUALL_Init(&parameters), SE_OK);
    // A second start while the library is running is refused.
    EXPECT_EQ(SQUALL_Init(&parameters), SE_BAD_PARAMETERS);
    std::int16_t mix[4];
    // An ordinary device plays its own mix, so there is none to render by hand.
    EXPECT_EQ(renderLoopbackMix(mix, 2), SE_NOT_SUPPORTED);
    SQUALL_Free();
}
