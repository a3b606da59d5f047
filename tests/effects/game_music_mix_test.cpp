// What the loopback device mixes is the track that should play, at the
// channel's position: one tune, a rising sweep, in two renditions that sox
// renders (300 Hz to 3 kHz in a straight line over 10 s; the hi-fi one
// plain, the radio one cut off above 2 kHz, with noise), each compared with
// the track as sox decodes it. A sweep matches itself at one offset only, so
// a track heard from the wrong place does not pass; past 2 kHz of the sweep
// (6.3 s) the renditions share nothing, so the wrong rendition does not pass
// either.

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "game_music_world.h"
#include "support/sox_decode.h"
#include "platform/audio/audio_output.h"

using namespace GameMusicTest;

namespace
{

constexpr int kMixRate = 44100;
// A quarter of a second of the mix is compared.
constexpr std::size_t kWindow = kMixRate / 4;
// The channel's position and the mix may differ by up to 10 ms.
constexpr std::size_t kSlack = kMixRate / 100;

class GameMusicMix : public GameMusicWorld
{
protected:
    void beforeStart() override
    {
        GameMusicWorld::beforeStart();
        const std::filesystem::path sounds = world.dataPath("Sounds");
        ASSERT_EQ(run("sox -n -r 22050 -c 1 " + (sounds / "sweep_hifi.ogg").string() +
                      " synth 10 sine 300:3000 vol 0.5"),
                  0)
            << "sox";
        const std::string source = "\"|sox -n -r 22050 -c 1 -p synth 10 ";
        ASSERT_EQ(run("sox -m -v 0.45 " + source + "sine 300:3000\" -v 0.1 " + source +
                      "whitenoise\" -r 22050 -c 1 " + (sounds / "sweep_radio.ogg").string() +
                      " sinc -2000"),
                  0)
            << "sox";
    }

    std::vector<std::pair<std::string, std::string>> extraDocuments() const override
    {
        return {{"Sweeps.xml",
                 "<GameSounds><Sounds/><GameMusic>"
                 "<Radio><m id=\"sweep_radio\" path=\"Sounds/sweep_radio.ogg\"/></Radio>"
                 "<Hifi><m id=\"sweep_hifi\" path=\"Sounds/sweep_hifi.ogg\"/></Hifi>"
                 "</GameMusic></GameSounds>"}};
    }

    // The track as sox decodes it, mono at the mix's rate.
    std::vector<float> decoded(const char* _name)
    {
        return TestSupport::decodeWithSox(world.dataPath("Sounds") / _name);
    }

    // The next quarter second of the mix, its two sides summed.
    static std::vector<float> mix()
    {
        std::vector<std::int16_t> frames(kWindow * 2);
        if (Platform::Audio::renderLoopbackMix(frames.data(), int(kWindow)) != 0)
            return {};
        std::vector<float> mono(kWindow);
        for (std::size_t i = 0; i < kWindow; ++i)
            mono[i] = float(frames[2 * i]) + float(frames[2 * i + 1]);
        return mono;
    }

    // The best normalised correlation of the mix with the track from
    // _at_ms, within the slack either way.
    static double match(const std::vector<float>& _mix, const std::vector<float>& _track,
                        double _at_ms)
    {
        const std::size_t around = std::size_t(_at_ms * kMixRate / 1000.0);
        double best = 0.0;
        for (std::size_t at = around > kSlack ? around - kSlack : 0; at <= around + kSlack; ++at)
        {
            if (at + _mix.size() > _track.size())
                break;
            double ab = 0.0, aa = 0.0, bb = 0.0;
            for (std::size_t i = 0; i < _mix.size(); ++i)
            {
                const double a = _mix[i];
                const double b = _track[at + i];
                ab += a * b;
                aa += a * a;
                bb += b * b;
            }
            if (aa > 0.0 && bb > 0.0)
                best = std::max(best, ab / std::sqrt(aa * bb));
        }
        return best;
    }
};

}  // namespace

// The menu's rendition from its start, the level's from the same place, a
// silence, and the level's again from where the silence stopped it.
TEST_F(GameMusicMix, TheMixIsTheTrackThatShouldPlayAtItsPosition)
{
    makeSoundsFrom("Sweeps.xml");
    const std::vector<float> hifi = decoded("sweep_hifi.ogg");
    const std::vector<float> radio = decoded("sweep_radio.ogg");
    ASSERT_GT(hifi.size(), std::size_t(9 * kMixRate));
    ASSERT_GT(radio.size(), std::size_t(9 * kMixRate));

    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    SoundTest::renderAway(kMixRate / 20);
    double at = sounds->getHifiChannel()->getPlayPosition();
    std::vector<float> heard = mix();
    EXPECT_GT(match(heard, hifi, at), 0.9) << "the menu's rendition at " << at << " ms";
    EXPECT_LT(match(heard, hifi, at + 1000.0), 0.5) << "a second later in the track";

    play(1.0);
    sounds->getHifiChannel()->setPlayPosition(7500);
    play(0.5);
    sounds->switchToLevelMusic();
    ASSERT_NE(sounds->getRadioChannel(), nullptr);
    SoundTest::renderAway(kMixRate / 20);  // OpenAL's short fade of the change
    at = sounds->getRadioChannel()->getPlayPosition();
    EXPECT_NEAR(at, 8050.0, 60.0);
    heard = mix();
    EXPECT_GT(match(heard, radio, at), 0.9) << "the level's rendition at " << at << " ms";
    EXPECT_LT(match(heard, radio, 200.0), 0.5) << "the level's rendition from its start";
    EXPECT_LT(match(heard, hifi, at), 0.5) << "the menu's rendition";

    sounds->fadeGameMusic(1.0f);
    SoundTest::renderAway(kMixRate / 20);
    EXPECT_LT(SoundTest::renderPeak(int(kWindow)), SoundTest::kSilence);
    const double stopped = sounds->getFadedPosition();
    play(1.1);
    ASSERT_NE(sounds->getRadioChannel(), nullptr);
    at = sounds->getRadioChannel()->getPlayPosition();
    EXPECT_NEAR(at, stopped + 100.0, 60.0) << "the silence's last step and what followed";
    heard = mix();
    EXPECT_GT(match(heard, radio, at), 0.9) << "resumed at " << at << " ms";
}
