// The Ogg Vorbis reader against files encoded by oggenc.
//
// Fixtures (tests/fixtures/sound), made with sox 14.4.2 and oggenc 1.4.2:
//   chime_stereo.ogg    sox -n -r 44100 -c 2 -b 16 chime.wav synth 1.0 sine 660 vol 0.5
//                       oggenc -Q -q 0 -o chime_stereo.ogg chime.wav
//   loop_mono.ogg       sox -n -r 22050 -c 1 -b 16 loop.wav synth 2.0 sine 220 vol 0.5
//                       oggenc -Q -q 0 -o loop_mono.ogg loop.wav
//   chime_truncated.ogg head -c 5000 chime_stereo.ogg (cut inside the first audio page)
//   not_a_sound.ogg     a line of text

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_support.h"
#include "platform/audio/ogg_reader.h"

using namespace Platform::Audio;

namespace
{

bool decode(const std::vector<std::uint8_t>& _bytes, sPcmData& _pcm)
{
    return decodeOgg(_bytes.data(), _bytes.size(), _pcm);
}

}  // namespace

TEST(sound_tests_ogg, decodes_what_oggenc_wrote)
{
    struct sCase
    {
        const char* file;
        int frequency;
        int channels;
        std::size_t frames;
    };
    // Vorbis keeps the exact length of the source.
    const sCase cases[] = {
        {"chime_stereo.ogg", 44100, 2, 44100},
        {"loop_mono.ogg", 22050, 1, 44100},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        sPcmData pcm;
        ASSERT_TRUE(decode(SoundTest::fixture(c.file), pcm));
        EXPECT_EQ(pcm.frequency, c.frequency);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.bitsPerSample, 16);
        EXPECT_EQ(pcm.frameCount(), c.frames);
    }
}

TEST(sound_tests_ogg, the_decoded_tone_has_the_source_level)
{
    // loop_mono.ogg is a sine at half of full scale (about 16384).
    sPcmData pcm;
    ASSERT_TRUE(decode(SoundTest::fixture("loop_mono.ogg"), pcm));
    double sum = 0.0;
    std::size_t count = pcm.bytes.size() / 2;
    for (std::size_t i = 0; i < count; ++i)
    {
        double v = std::int16_t(pcm.bytes[2 * i] | (pcm.bytes[2 * i + 1] << 8));
        sum += v * v;
    }
    double rms = std::sqrt(sum / double(count));
    EXPECT_NEAR(rms, 16384.0 / std::sqrt(2.0), 600.0);
}

TEST(sound_tests_ogg, refuses_broken_input)
{
    std::vector<std::uint8_t> chime = SoundTest::fixture("chime_stereo.ogg");
    std::vector<std::uint8_t> header_pages(chime.begin(), chime.begin() + 200);
    std::vector<std::uint8_t> scrambled = chime;
    for (std::size_t i = 100; i < scrambled.size(); i += 7)
        scrambled[i] ^= 0x5A;
    struct sCase
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const sCase cases[] = {
        {"text", SoundTest::fixture("not_a_sound.ogg")},
        {"cut short (a broken download)", SoundTest::fixture("chime_truncated.ogg")},
        {"first page only", header_pages},
        {"scrambled", scrambled},
        {"empty", {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        sPcmData pcm;
        EXPECT_FALSE(decode(c.bytes, pcm));
    }
}
