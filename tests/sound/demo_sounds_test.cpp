// The demo sounds that tools/sounds/sound_maker writes into Data/Sounds at
// build time: each decodes, has its length and level, and the music loop
// joins its end to its start without a jump.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/ogg_reader.h"
#include "support/test_paths.h"

using namespace Platform::Audio;

namespace
{

bool decodeDemo(const std::string& _name, sPcmData& _pcm)
{
    std::ifstream in(TestSupport::dataOut() + "/Sounds/" + _name, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    return decodeOgg(bytes.data(), bytes.size(), _pcm);
}

int sampleAt(const sPcmData& _pcm, std::size_t _index)
{
    return std::int16_t(_pcm.bytes[2 * _index] | (_pcm.bytes[2 * _index + 1] << 8));
}

int peakOf(const sPcmData& _pcm)
{
    int peak = 0;
    for (std::size_t i = 0; i < _pcm.bytes.size() / 2; ++i)
        peak = std::max(peak, std::abs(sampleAt(_pcm, i)));
    return peak;
}

}  // namespace

TEST(sound_tests_demo, every_demo_sound_decodes_with_its_length)
{
    struct sCase
    {
        const char* file;
        int channels;
        std::size_t frames;
    };
    const sCase cases[] = {
        {"click.ogg", 1, 44100 * 40 / 1000},
        // The developer keyboard's beep: 5 ms.
        {"cheat_beep.ogg", 1, 44100 * 5 / 1000},
        {"chime.ogg", 1, 44100 * 3 / 2},
        {"music_loop.ogg", 2, 44100 * 8},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        sPcmData pcm;
        ASSERT_TRUE(decodeDemo(c.file, pcm));
        EXPECT_EQ(pcm.frequency, 44100);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.frameCount(), c.frames);
        // Loud enough to hear, short of clipping.
        EXPECT_GT(peakOf(pcm), 12000);
        EXPECT_LT(peakOf(pcm), 32000);
    }
}

TEST(sound_tests_demo, the_music_loop_has_no_seam)
{
    sPcmData pcm;
    ASSERT_TRUE(decodeDemo("music_loop.ogg", pcm));
    const std::size_t frames = pcm.frameCount();
    // From the last frame to the first the wave moves no more than it does
    // from one frame to the next inside the loop.
    int largest_step = 0;
    for (std::size_t i = 2; i < pcm.bytes.size() / 2; ++i)
        largest_step = std::max(largest_step, std::abs(sampleAt(pcm, i) - sampleAt(pcm, i - 2)));
    for (int channel = 0; channel < 2; ++channel)
    {
        int jump = std::abs(sampleAt(pcm, 2 * (frames - 1) + std::size_t(channel)) -
                            sampleAt(pcm, std::size_t(channel)));
        EXPECT_LE(jump, largest_step) << "channel " << channel;
    }
}

TEST(sound_tests_demo, the_client_voices_decode_as_short_phrases)
{
    // Syllables of 0.17 s each (three telling an order, two leaving
    // unhappy), mono, loud enough and short of clipping; the voices of a
    // family differ from each other.
    struct sFamily
    {
        const char* prefix;
        int syllables;
    };
    const sFamily families[] = {
        {"client_make_order_", 3}, {"client_leaving_mood_bad_", 2}, {"client_say_hello_", 2}};
    const char* voices[] = {"woman1", "woman2", "man1", "man2", "man3"};
    for (const sFamily& family : families)
    {
        std::vector<std::vector<std::uint8_t>> seen;
        for (const char* voice : voices)
        {
            const std::string file = std::string(family.prefix) + voice + ".ogg";
            SCOPED_TRACE(file);
            sPcmData pcm;
            ASSERT_TRUE(decodeDemo(file, pcm));
            EXPECT_EQ(pcm.frequency, 44100);
            EXPECT_EQ(pcm.channels, 1);
            EXPECT_NEAR(double(pcm.frameCount()), 44100 * 0.17 * family.syllables, 2.0);
            EXPECT_GT(peakOf(pcm), 12000);
            EXPECT_LT(peakOf(pcm), 32000);
            for (const auto& other : seen)
                EXPECT_NE(other, pcm.bytes);
            seen.push_back(pcm.bytes);
        }
    }
}

TEST(sound_tests_demo, the_staff_take_orders_in_their_voices)
{
    // Each phrase a mono run of 0.17 s syllables in the voice its name
    // says; a woman's and a man's version differ.
    struct sPhrase
    {
        const char* file;
        int syllables;
    };
    const sPhrase phrases[] = {
        {"barista_say_hello_woman1.ogg", 2}, {"barista_say_hello_woman2.ogg", 2},
        {"barista_say_hello_man1.ogg", 2},   {"what_you_want_woman.ogg", 3},
        {"what_you_want_man.ogg", 3},        {"take_order_woman.ogg", 2},
        {"take_order_man.ogg", 2},           {"mistake_order_woman.ogg", 2},
        {"mistake_order_man.ogg", 2},
    };
    std::vector<std::vector<std::uint8_t>> seen;
    for (const sPhrase& phrase : phrases)
    {
        SCOPED_TRACE(phrase.file);
        sPcmData pcm;
        ASSERT_TRUE(decodeDemo(phrase.file, pcm));
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_NEAR(double(pcm.frameCount()), 44100 * 0.17 * phrase.syllables, 2.0);
        EXPECT_GT(peakOf(pcm), 12000);
        EXPECT_LT(peakOf(pcm), 32000);
        for (const auto& other : seen)
            EXPECT_NE(other, pcm.bytes);
        seen.push_back(pcm.bytes);
    }
    sPcmData ok;
    ASSERT_TRUE(decodeDemo("ok_sound.ogg", ok));
    EXPECT_EQ(ok.channels, 1);
    EXPECT_GT(peakOf(ok), 8000);
}
