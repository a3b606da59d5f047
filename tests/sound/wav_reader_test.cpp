// The WAV reader against files written by sox, and against headers built
// here for the layouts sox does not write.
//
// Fixtures (tests/fixtures/sound), made with sox 14.4.2:
//   tone_mono16.wav    sox -n -r 22050 -c 1 -b 16 tone_mono16.wav synth 0.5 sine 440 vol 0.5
//   tone_stereo8.wav   sox -n -r 11025 -c 2 -b 8 -e unsigned-integer tone_stereo8.wav
//                          synth 0.25 sine 440 vol 0.5
//   tone_24bit.wav     sox -n -r 22050 -c 1 -b 24 tone_24bit.wav synth 0.1 sine 440 vol 0.5
//                          (sox writes it as WAVE_FORMAT_EXTENSIBLE)
//   tone_truncated.wav head -c 4000 tone_mono16.wav
//   header_only.wav    head -c 30 tone_mono16.wav

#include <gtest/gtest.h>

#include <cstring>

#include "audio_test_support.h"
#include "platform/audio/wav_reader.h"

using namespace Platform::Audio;

namespace
{

bool decode(const std::vector<std::uint8_t>& _bytes, sPcmData& _pcm)
{
    return decodeWav(_bytes.data(), _bytes.size(), _pcm);
}

void put16(std::vector<std::uint8_t>& _out, unsigned _v)
{
    _out.push_back(std::uint8_t(_v));
    _out.push_back(std::uint8_t(_v >> 8));
}

void put32(std::vector<std::uint8_t>& _out, unsigned _v)
{
    put16(_out, _v & 0xFFFF);
    put16(_out, _v >> 16);
}

void putTag(std::vector<std::uint8_t>& _out, const char* _tag)
{
    _out.insert(_out.end(), _tag, _tag + 4);
}

// A fmt chunk: plain PCM, or extensible with the PCM sub-format.
std::vector<std::uint8_t> fmtChunk(bool _extensible, unsigned _channels, unsigned _rate,
                                   unsigned _bits)
{
    std::vector<std::uint8_t> c;
    putTag(c, "fmt ");
    put32(c, _extensible ? 40 : 16);
    put16(c, _extensible ? 0xFFFE : 1);
    put16(c, _channels);
    put32(c, _rate);
    put32(c, _rate * _channels * _bits / 8);
    put16(c, _channels * _bits / 8);
    put16(c, _bits);
    if (_extensible)
    {
        put16(c, 22);
        put16(c, _bits);
        put32(c, 0);
        static const std::uint8_t kPcmGuid[16] = {1,    0, 0,    0,    0,    0,    0x10, 0,
                                                  0x80, 0, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        c.insert(c.end(), kPcmGuid, kPcmGuid + 16);
    }
    return c;
}

std::vector<std::uint8_t> chunk(const char* _tag, std::vector<std::uint8_t> _body)
{
    std::vector<std::uint8_t> c;
    putTag(c, _tag);
    put32(c, unsigned(_body.size()));
    c.insert(c.end(), _body.begin(), _body.end());
    if (_body.size() & 1)
        c.push_back(0);
    return c;
}

std::vector<std::uint8_t> riff(const std::vector<std::vector<std::uint8_t>>& _chunks)
{
    std::vector<std::uint8_t> body;
    putTag(body, "WAVE");
    for (const auto& c : _chunks)
        body.insert(body.end(), c.begin(), c.end());
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    put32(out, unsigned(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace

TEST(sound_tests_wav, reads_the_files_sox_writes)
{
    struct sCase
    {
        const char* file;
        int frequency;
        int channels;
        int bits;
        std::size_t frames;
    };
    const sCase cases[] = {
        {"tone_mono16.wav", 22050, 1, 16, 11025},
        {"tone_stereo8.wav", 11025, 2, 8, 2756},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        sPcmData pcm;
        ASSERT_TRUE(decode(SoundTest::fixture(c.file), pcm));
        EXPECT_EQ(pcm.frequency, c.frequency);
        EXPECT_EQ(pcm.channels, c.channels);
        EXPECT_EQ(pcm.bitsPerSample, c.bits);
        EXPECT_EQ(pcm.frameCount(), c.frames);
    }
}

TEST(sound_tests_wav, keeps_the_sample_values)
{
    // The first frames of tone_mono16.wav follow the sine that sox wrote:
    // they rise from 0 towards the peak of about 16384 (vol 0.5).
    std::vector<std::uint8_t> file = SoundTest::fixture("tone_mono16.wav");
    sPcmData pcm;
    ASSERT_TRUE(decode(file, pcm));
    // The data chunk starts at byte 44 in this file.
    ASSERT_GE(file.size(), 44u + pcm.bytes.size());
    EXPECT_EQ(0, std::memcmp(pcm.bytes.data(), file.data() + 44, pcm.bytes.size()));
    int peak = 0;
    for (std::size_t i = 0; i + 1 < pcm.bytes.size(); i += 2)
    {
        int v = std::int16_t(pcm.bytes[i] | (pcm.bytes[i + 1] << 8));
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_NEAR(peak, 16384, 200);
}

TEST(sound_tests_wav, truncated_data_is_taken_up_to_the_end_of_the_file)
{
    // The header of tone_truncated.wav still claims 22050 bytes of data.
    sPcmData pcm;
    ASSERT_TRUE(decode(SoundTest::fixture("tone_truncated.wav"), pcm));
    EXPECT_EQ(pcm.frameCount(), (4000u - 44u) / 2u);
}

TEST(sound_tests_wav, refuses_what_it_cannot_play)
{
    std::vector<std::uint8_t> three_channels =
        riff({fmtChunk(false, 3, 22050, 16), chunk("data", std::vector<std::uint8_t>(60, 0))});
    std::vector<std::uint8_t> low_rate =
        riff({fmtChunk(false, 1, 100, 16), chunk("data", std::vector<std::uint8_t>(60, 0))});
    std::vector<std::uint8_t> no_data = riff({fmtChunk(false, 1, 22050, 16)});
    std::vector<std::uint8_t> empty_data = riff({fmtChunk(false, 1, 22050, 16), chunk("data", {})});
    std::vector<std::uint8_t> no_format = riff({chunk("data", std::vector<std::uint8_t>(60, 0))});
    std::vector<std::uint8_t> float_format = fmtChunk(false, 1, 22050, 32);
    float_format[8] = 3;  // IEEE float
    std::vector<std::uint8_t> floats =
        riff({float_format, chunk("data", std::vector<std::uint8_t>(64, 0))});
    std::vector<std::uint8_t> short_fmt = riff({chunk("fmt ", {1, 0, 1, 0})});

    struct sCase
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const sCase cases[] = {
        {"24-bit extensible from sox", SoundTest::fixture("tone_24bit.wav")},
        {"header only", SoundTest::fixture("header_only.wav")},
        {"not RIFF", SoundTest::fixture("not_a_sound.ogg")},
        {"three channels", three_channels},
        {"rate below 1000", low_rate},
        {"no data chunk", no_data},
        {"empty data chunk", empty_data},
        {"no fmt chunk", no_format},
        {"float samples", floats},
        {"fmt chunk too short", short_fmt},
        {"empty", {}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        sPcmData pcm;
        EXPECT_FALSE(decode(c.bytes, pcm));
    }
}

TEST(sound_tests_wav, reads_layouts_other_writers_use)
{
    // Extensible PCM, an odd-sized chunk before the format (padded to even),
    // and the data chunk ahead of the format chunk.
    std::vector<std::uint8_t> samples = {1, 0, 2, 0, 3, 0, 4, 0};
    struct sCase
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const sCase cases[] = {
        {"extensible", riff({fmtChunk(true, 1, 22050, 16), chunk("data", samples)})},
        {"odd chunk first", riff({chunk("LIST", {'a', 'b', 'c'}), fmtChunk(false, 1, 22050, 16),
                                  chunk("data", samples)})},
        {"data first", riff({chunk("data", samples), fmtChunk(false, 1, 22050, 16)})},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        sPcmData pcm;
        ASSERT_TRUE(decode(c.bytes, pcm));
        EXPECT_EQ(pcm.frequency, 22050);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.bytes, samples);
    }
}
