// The game's music in the real program, heard through OpenAL's wave writer:
// a player goes from the profile selection to the main menu, whose hi-fi
// track the recording holds from its first sound, and on into the day;
// closing the window ends the program with 0. The "game" log has the menu
// track's music line. The track is decoded by sox for the comparison.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

constexpr int kRate = 44100;

// The samples of a 16-bit stereo WAV the wave writer wrote, mixed to mono;
// the data run to the file's end (the writer fills its sizes in at close).
std::vector<float> readRecording(const fs::path& _path)
{
    const std::string bytes = readText(_path);
    const std::size_t data = bytes.find("data");
    std::vector<float> mono;
    if (data == std::string::npos)
        return mono;
    for (std::size_t at = data + 8; at + 4 <= bytes.size(); at += 4)
    {
        const auto sample = [&](std::size_t _at)
        {
            return float(std::int16_t(std::uint16_t(std::uint8_t(bytes[_at])) |
                                      std::uint16_t(std::uint8_t(bytes[_at + 1]) << 8)));
        };
        mono.push_back(sample(at) + sample(at + 2));
    }
    return mono;
}

// A track decoded by sox at the recording's rate, mono.
std::vector<float> decode(const fs::path& _track)
{
    std::vector<float> samples;
    const std::string command =
        "sox " + _track.string() + " -t raw -r 44100 -c 1 -b 16 -e signed-integer - 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return samples;
    std::int16_t value = 0;
    while (std::fread(&value, sizeof value, 1, pipe) == 1)
        samples.push_back(float(value));
    ::pclose(pipe);
    return samples;
}

// Normalised correlation of _a from _a_at and _b from _b_at over _count.
double correlation(const std::vector<float>& _a, std::size_t _a_at, const std::vector<float>& _b,
                   std::size_t _b_at, std::size_t _count)
{
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < _count; ++i)
    {
        const double a = _a[_a_at + i];
        const double b = _b[_b_at + i];
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 0.0;
}

// The best correlation of a quarter second of the track from _track_at with the
// recording around _around (± _slack samples).
double bestMatch(const std::vector<float>& _recording, std::size_t _around, std::size_t _slack,
                 const std::vector<float>& _track, std::size_t _track_at)
{
    const std::size_t window = kRate / 4;
    double best = 0.0;
    const std::size_t first = _around > _slack ? _around - _slack : 0;
    for (std::size_t at = first; at <= _around + _slack; ++at)
    {
        if (at + window > _recording.size() || _track_at + window > _track.size())
            break;
        best = std::max(best, correlation(_recording, at, _track, _track_at, window));
    }
    return best;
}

class MusicRun : public cGameRunTest
{
};

TEST_F(MusicRun, TheMenuTrackIsTheFirstSoundHeard)
{
    const fs::path recording = m_folder.home() / "music.wav";
    const fs::path config = m_folder.home() / "alsoft.conf";
    std::ofstream(config) << "[general]\nfrequency = 44100\nchannels = stereo\n"
                          << "sample-type = int16\n[wave]\nfile = " << recording.string() << "\n";
    // A player whose café opens at once (a brand-new one sees the comics
    // first, which wait for the player).
    installHarnessPlayer();
    cGameProcess game(m_folder);
    game.setEnvironment("ALSOFT_DRIVERS", "wave");
    game.setEnvironment("ALSOFT_CONF", config.string());
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitPixel(window, kFirstPlayer, kCream));
    // The player chosen, the main menu is built and the day follows it.
    m_desktop->typeText(window, "", true);
    const std::smatch menu = waitLog(std::regex(R"(music: (music_hifi_\d) at 0 ms)"), 60s);
    ASSERT_FALSE(menu.empty()) << m_log;
    EXPECT_EQ(menu[1].str(), "music_hifi_0");
    ASSERT_FALSE(waitLog(std::regex("Day started"), 60s).empty()) << m_log;

    // Some seconds of the mix recorded (16-bit stereo frames).
    const auto recorded = [&]
    {
        std::error_code error;
        const auto size = fs::file_size(recording, error);
        return !error && size >= 8u * 4u * kRate;
    };
    for (auto until = Clock::now() + 60s; Clock::now() < until && !recorded();)
        std::this_thread::sleep_for(100ms);
    m_desktop->pressCloseButton(window);
    EXPECT_EQ(game.waitExit(60s), 0);

    const std::vector<float> heard = readRecording(recording);
    const fs::path sounds = fs::path(KORVANE_GAME_DATA) / "Sounds";
    const std::vector<float> hifi = decode(sounds / "music_hifi_0.ogg");
    ASSERT_FALSE(hifi.empty());
    // The menu track from its start is the first sound of the recording.
    std::size_t onset = 0;
    while (onset < heard.size() && std::fabs(heard[onset]) < 200.0f)
        ++onset;
    ASSERT_LT(onset + kRate, heard.size()) << "the recording stays silent";
    const std::size_t lead = kRate / 20;
    EXPECT_GT(bestMatch(heard, onset + lead, 2048, hifi, lead), 0.9);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
