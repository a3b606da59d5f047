// Sounds as other tools write them, played through the sound manager on the
// loopback device: Ogg Vorbis from sox and from oggenc, mono and stereo, at
// 22.05 and 48 kHz, and 16-bit PCM WAV from sox. Each is 0.7 s of silence
// followed by 0.67 s of a tone, made in the test's data folder by the tools
// that scripts/install-deps.sh installs. A channel reports the length that
// sox decodes (within 5 ms), starts silent, and a seek into the tone or back
// into the silence is heard at once.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sound_manager_fixture.h"

using namespace Engine;
using SoundTest::kSilence;
using SoundTest::loadSound;
using SoundTest::renderAway;
using SoundTest::renderPeak;

namespace
{

int run(const std::string& _command)
{
    return std::system((_command + " >/dev/null 2>&1").c_str());
}

// The output of a command line; empty when it failed.
std::string output(const std::string& _command)
{
    std::string text;
    FILE* pipe = ::popen((_command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, count);
    if (::pclose(pipe) != 0)
        return std::string();
    return text;
}

// The length in milliseconds of the file as sox decodes it: every frame
// counted, at the file's own rate.
double decodedMs(const std::string& _path)
{
    const std::string rate = output("soxi -r " + _path);
    const std::string pcm = output("sox " + _path + " -t raw -e signed-integer -b 16 -c 1 -");
    if (rate.empty() || pcm.empty())
        return -1.0;
    return double(pcm.size() / 2) * 1000.0 / std::atof(rate.c_str());
}

// The sox command line that writes _path: 0.7 s of silence, then a 440 Hz
// tone at half scale for 0.67 s. A WAV is 16-bit PCM.
std::string synth(const std::string& _path, int _rate, int _channels)
{
    const bool wav = _path.size() > 4 && _path.compare(_path.size() - 4, 4, ".wav") == 0;
    return "sox -n -r " + std::to_string(_rate) + " -c " + std::to_string(_channels) +
           (wav ? " -b 16 -e signed-integer " : " ") + _path +
           " synth 0.67 sine 440 vol 0.5 pad 0.7 0";
}

struct sCase
{
    const char* name;
    int rate;
    int channels;
    // "sox" writes the file itself; "oggenc" encodes the WAV sox wrote.
    const char* maker;
};
const sCase kCases[] = {
    {"sox_mono_22k.ogg", 22050, 1, "sox"},       {"sox_stereo_48k.ogg", 48000, 2, "sox"},
    {"oggenc_mono_22k.ogg", 22050, 1, "oggenc"}, {"oggenc_stereo_48k.ogg", 48000, 2, "oggenc"},
    {"pcm_mono_22k.wav", 22050, 1, "sox"},       {"pcm_stereo_48k.wav", 48000, 2, "sox"},
};

// The files are made before the file manager looks at the data folder.
class sound_tests_made_by_tools : public SoundTest::cSoundManagerTest
{
protected:
    void SetUp() override
    {
        SoundTest::cSoundManagerTest::SetUp();
        sounds = std::filesystem::path(data) / "Sounds";
        for (const sCase& c : kCases)
        {
            const std::filesystem::path path = sounds / c.name;
            if (std::string(c.maker) == "sox")
                ASSERT_EQ(run(synth(path.string(), c.rate, c.channels)), 0) << c.name;
            else
            {
                const std::filesystem::path source = sounds / (std::string(c.name) + ".wav");
                ASSERT_EQ(run(synth(source.string(), c.rate, c.channels)), 0) << c.name;
                ASSERT_EQ(run("oggenc -Q -q 3 -o " + path.string() + " " + source.string()), 0)
                    << "oggenc";
            }
        }
        files.reset();
        files = std::make_unique<Engine::cFileManager>(context, Engine::fromUTF8(root.string()),
                                                       "pack", Engine::fArchiveFilter());
    }

    std::filesystem::path sounds;
};

}  // namespace

TEST_F(sound_tests_made_by_tools, they_play_seek_and_report_the_decoded_length)
{
    start();
    for (const sCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        const double decoded = decodedMs((sounds / c.name).string());
        ASSERT_GT(decoded, 1300.0) << "sox could not decode it";
        SoundTest::tSoundPtr sample;
        try
        {
            sample = loadSound((std::string("Sounds/") + c.name).c_str());
        }
        catch (const String& _trail)
        {
            FAIL() << _trail;
        }
        std::unique_ptr<cChannel> channel(sound->playSound(sample.get(), false, true));
        ASSERT_NE(channel, nullptr);
        EXPECT_NEAR(channel->getLength(), decoded, 5.0);

        // 100 ms from the start: the silence.
        EXPECT_LT(renderPeak(4410), kSilence);
        EXPECT_NEAR(channel->getPlayPosition(), 100, 10);
        // Into the tone, then back into the silence.
        channel->setPlayPosition(900);
        EXPECT_NEAR(channel->getPlayPosition(), 900, 5);
        EXPECT_GT(renderPeak(2205), 4000);
        channel->setPlayPosition(200);
        EXPECT_NEAR(channel->getPlayPosition(), 200, 5);
        renderAway(441);  // OpenAL's short fade of the change
        EXPECT_LT(renderPeak(2205), kSilence);

        // Near the end and past it: played out, the position is the length.
        const Int length = channel->getLength();
        channel->setPlayPosition(length - 50);
        EXPECT_GT(renderPeak(1102), 4000);
        for (int block = 0; block < 100 && channel->isPlaying(); ++block)
            renderAway(4410);
        EXPECT_FALSE(channel->isPlaying());
        EXPECT_EQ(channel->getPlayPosition(), length);
    }
}
