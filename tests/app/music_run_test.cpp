// The game's music in the real program, heard through OpenAL's wave writer:
// a player goes from the profile selection to the main menu, whose hi-fi
// track the recording holds from its first sound, and on into the day, which
// in a café without the music box goes on in the radio rendition from the
// same place; closing the window ends the program with 0. The "game" log has
// a music line for each start. The tracks are decoded by sox for the
// comparison.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "game_run_fixture.h"
#include "support/sox_decode.h"
#include "support/test_paths.h"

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

using TestSupport::decodeWithSox;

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

// The discrete Fourier transform of the values in place (their count a
// power of two), or its inverse without the division by the count.
void fourier(std::vector<std::complex<double>>& _values, bool _inverse)
{
    const std::size_t count = _values.size();
    for (std::size_t i = 1, j = 0; i < count; ++i)
    {
        std::size_t bit = count >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(_values[i], _values[j]);
    }
    const double pi = std::acos(-1.0);
    for (std::size_t length = 2; length <= count; length <<= 1)
    {
        const double angle = 2.0 * pi / double(length) * (_inverse ? 1.0 : -1.0);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < count; start += length)
        {
            std::complex<double> turn(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k)
            {
                const std::complex<double> even = _values[start + k];
                const std::complex<double> odd = _values[start + k + length / 2] * turn;
                _values[start + k] = even + odd;
                _values[start + k + length / 2] = even - odd;
                turn *= step;
            }
        }
    }
}

// Where from _from to _from + _shifts the recording's _count samples
// correlate best (normalised) with the track's from _track_at, and how well;
// _from and no match when the track is too short. The products of every
// shift come from one cross-correlation through the Fourier transform and
// the recording's energy is carried from shift to shift: a sample-by-sample
// product at each of a second of shifts took the unoptimised test seconds.
struct sLag
{
    std::size_t at = 0;
    double match = 0.0;
};
sLag bestLag(const std::vector<float>& _recording, std::size_t _from, std::size_t _shifts,
             const std::vector<float>& _track, std::size_t _track_at, std::size_t _count)
{
    sLag best{_from, 0.0};
    if (_track_at + _count > _track.size() || _from + _count > _recording.size())
        return best;
    const std::size_t shifts = std::min(_shifts, _recording.size() - _count - _from);
    std::size_t size = 1;
    while (size < shifts + _count)
        size <<= 1;
    std::vector<std::complex<double>> heard(size);
    std::vector<std::complex<double>> track(size);
    for (std::size_t i = 0; i < shifts + _count; ++i)
        heard[i] = _recording[_from + i];
    double bb = 0.0;
    for (std::size_t i = 0; i < _count; ++i)
    {
        track[i] = _track[_track_at + i];
        bb += double(_track[_track_at + i]) * _track[_track_at + i];
    }
    fourier(heard, false);
    fourier(track, false);
    for (std::size_t i = 0; i < size; ++i)
        heard[i] *= std::conj(track[i]);
    fourier(heard, true);
    // The recording's samples are whole numbers (two 16-bit channels
    // added), so their energy carried in whole numbers stays exact.
    const auto square = [&](std::size_t _at)
    {
        const auto sample = std::int64_t(_recording[_at]);
        return sample * sample;
    };
    std::int64_t aa = 0;
    for (std::size_t i = 0; i < _count; ++i)
        aa += square(_from + i);
    for (std::size_t shift = 0; shift <= shifts; ++shift)
    {
        if (shift > 0)
            aa += square(_from + shift + _count - 1) - square(_from + shift - 1);
        const double ab = heard[shift].real() / double(size);
        const double match = aa > 0 && bb > 0.0 ? ab / std::sqrt(double(aa) * bb) : 0.0;
        if (match > best.match)
            best = {_from + shift, match};
    }
    return best;
}

class MusicRun : public cGameRunTest
{
protected:
    // OpenAL's wave writer as the game's output, writing into the folder;
    // the recording's path.
    fs::path recordMix(cGameProcess& _game)
    {
        const fs::path recording = m_folder.home() / "music.wav";
        const fs::path config = m_folder.home() / "alsoft.conf";
        std::ofstream(config) << "[general]\nfrequency = 44100\nchannels = stereo\n"
                              << "sample-type = int16\n[wave]\nfile = " << recording.string()
                              << "\n";
        _game.setEnvironment("ALSOFT_DRIVERS", "wave");
        _game.setEnvironment("ALSOFT_CONF", config.string());
        return recording;
    }

    // Waits until the recording holds _seconds of the mix (16-bit stereo
    // frames), at most 60 s.
    static void waitRecorded(const fs::path& _recording, double _seconds)
    {
        const auto recorded = [&]
        {
            std::error_code error;
            const auto size = fs::file_size(_recording, error);
            return !error && double(size) >= _seconds * 4.0 * kRate;
        };
        for (auto until = Clock::now() + 60s; Clock::now() < until && !recorded();)
            std::this_thread::sleep_for(100ms);
    }

    // The frames the recording holds now (the writer's header is 44 bytes).
    static std::size_t framesRecorded(const fs::path& _recording)
    {
        std::error_code error;
        const auto size = fs::file_size(_recording, error);
        return error || size < 44 ? 0 : std::size_t(size - 44) / 4;
    }

    // The first sample of the recording above the dither; its size when none.
    static std::size_t onsetOf(const std::vector<float>& _heard)
    {
        std::size_t onset = 0;
        while (onset < _heard.size() && std::fabs(_heard[onset]) < 200.0f)
            ++onset;
        return onset;
    }
};

TEST_F(MusicRun, TheMenuTrackIsTheFirstSoundHeard)
{
    // A player whose café opens at once (a brand-new one sees the comics
    // first, which wait for the player).
    installHarnessPlayer();
    harnessPlayerSawTheComics();
    cGameProcess game(m_folder);
    const fs::path recording = recordMix(game);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    const std::smatch menu = waitLog(std::regex(R"(music: (music_hifi_\d) at 0 ms)"), 60s);
    ASSERT_FALSE(menu.empty()) << m_log;
    EXPECT_EQ(menu[1].str(), "music_hifi_0");
    ASSERT_FALSE(waitLog(std::regex("Day started"), 60s).empty()) << m_log;

    // Some seconds of the mix recorded.
    waitRecorded(recording, 8.0);
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::vector<float> heard = readRecording(recording);
    const fs::path sounds = fs::path(TestSupport::dataOut()) / "Sounds";
    const std::vector<float> hifi = decodeWithSox(sounds / "music_hifi_0.ogg");
    ASSERT_FALSE(hifi.empty());
    // The menu track from its start is the first sound of the recording.
    const std::size_t onset = onsetOf(heard);
    ASSERT_LT(onset + kRate, heard.size()) << "the recording stays silent";
    const std::size_t lead = kRate / 20;
    EXPECT_GT(bestMatch(heard, onset + lead, 2048, hifi, lead), 0.9);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace

// A café without the music box (this player sold it: the profile holds its
// real level, so the free one of the level file is not given again). The
// day switches the menu's tune to its radio rendition where the hi-fi one
// had come to; in the recording the radio track follows the menu track at
// that very place. The "game" log has a music line for each.
TEST_F(MusicRun, TheDayGoesOnInTheRadioRenditionFromTheSamePosition)
{
    installHarnessPlayer();
    harnessPlayerSawTheComics();
    setHarnessPlayerInt("T_MusicBox_RealUp", 1);
    cGameProcess game(m_folder);
    const fs::path recording = recordMix(game);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_FALSE(waitLog(std::regex(R"(music: music_hifi_0 at 0 ms)"), 60s).empty()) << m_log;
    const std::smatch day = waitLog(std::regex(R"(music: (music_\w+_\d) at (\d+) ms)"
                                               R"([^]*?music: (music_\w+_\d) at (\d+) ms)"),
                                    120s);
    ASSERT_FALSE(day.empty()) << m_log;
    EXPECT_EQ(day[3].str(), "music_radio_0") << m_log;
    const long switched_ms = std::stol(day[4].str());
    EXPECT_GT(switched_ms, 0);
    ASSERT_FALSE(waitLog(std::regex("Day started"), 60s).empty()) << m_log;
    // Some seconds of the radio rendition recorded.
    waitRecorded(recording, switched_ms / 1000.0 + 6.0);
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::vector<float> heard = readRecording(recording);
    const fs::path sounds = fs::path(TestSupport::dataOut()) / "Sounds";
    const std::vector<float> hifi = decodeWithSox(sounds / "music_hifi_0.ogg");
    const std::vector<float> radio = decodeWithSox(sounds / "music_radio_0.ogg");
    ASSERT_FALSE(hifi.empty());
    ASSERT_FALSE(radio.empty());
    const std::size_t onset = onsetOf(heard);
    const std::size_t switched = onset + std::size_t(switched_ms) * kRate / 1000;
    ASSERT_LT(switched + kRate, heard.size()) << "the recording ends before the day";
    // Before the switch the menu's rendition: quarter seconds of it from
    // 0.4 s to 2 s before, as many as the track had played, each sought
    // within half a second on its own (a process starved while the day
    // loads may have held the stream back, and a sound over one window
    // misplaces only that one), two of them (or the one there is) heard all
    // but exactly; the other rendition of the tune matches up to about 0.94.
    // Two seconds after the switch (past the day's own sounds) the radio
    // rendition, where the menu's track had come to; the hi-fi one matches
    // there less well.
    const std::size_t after = 2 * kRate;
    const std::size_t in_track = std::size_t(switched_ms) * kRate / 1000;
    int hifi_tried = 0;
    int hifi_heard = 0;
    std::string windows;
    for (std::size_t before = kRate * 2 / 5; before <= 2 * kRate && before < in_track;
         before += kRate * 3 / 10)
    {
        const std::size_t at = switched - before;
        const sLag found = bestLag(heard, at > kRate / 2 ? at - kRate / 2 : 0, kRate, hifi,
                                   in_track - before, kRate / 4);
        windows +=
            " " + std::to_string(found.match) + " at " + std::to_string(long(found.at) - long(at));
        ++hifi_tried;
        hifi_heard += found.match > 0.98 ? 1 : 0;
    }
    ASSERT_GT(hifi_tried, 0) << "the day came before the menu's track had played: " << m_log;
    EXPECT_GE(hifi_heard, std::min(2, hifi_tried))
        << "the switch at frame " << switched << " of " << heard.size() << ", the first sound at "
        << onset << "; the windows before it (match at samples from their place):" << windows
        << "; " << m_log;
    const double as_radio = bestMatch(heard, switched + after, 2048, radio, in_track + after);
    EXPECT_GT(as_radio, 0.9) << m_log;
    EXPECT_LT(bestMatch(heard, switched + after, 2048, hifi, in_track + after), as_radio);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

// A café with the musician hired: its band stands at the points of
// "BandIdlePoints" (data/level.xml, Pos 48 150; the middle member's seat is
// 4 px above it, its selection 4 px below the seat). A click on it starts
// the band's track with the game music silenced under it; once the track
// ends the game music comes back. The recording's frame count read as each
// log line appears places the line in the mix.
TEST_F(MusicRun, ABandMemberClickedPlaysTheBandAloneThenTheGameMusicReturns)
{
    installHarnessPlayer();
    harnessPlayerSawTheComics();
    setHarnessPlayerInt("T_Musician", 1);
    cGameProcess game(m_folder);
    const fs::path recording = recordMix(game);
    const Window window = startAndWait(game);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_FALSE(waitLog(std::regex("Day started"), 60s).empty()) << m_log;

    // The click is tried again until the band answers: the day's first
    // frames may not take it yet. A click while the band plays is ignored.
    const std::pair<int, int> member{72, 422};
    std::smatch band;
    for (auto until = Clock::now() + 60s; band.empty() && Clock::now() < until;)
    {
        m_desktop->click(window, member.first, member.second, false);
        band = waitLog(std::regex(R"(music: silence ([\d.]+) s\s*\[[^\]]*\]\s*)"
                                  R"(music: musicbox_2 at 0 ms)"),
                       3s);
    }
    const std::size_t band_at = framesRecorded(recording);
    ASSERT_FALSE(band.empty()) << m_log;
    const std::size_t band_line = std::size_t(band.position(0));
    // The track's 24 s and the second after it the config holds.
    EXPECT_NEAR(std::stod(band[1].str()), 25.0, 0.01);

    const std::regex back(R"(music: (music_hifi_\d|music_radio_\d) at (\d+) ms)");
    std::smatch returned;
    for (auto until = Clock::now() + 90s; returned.empty() && Clock::now() < until;
         std::this_thread::sleep_for(100ms))
    {
        m_log = gameLog();
        const auto after = m_log.cbegin() + std::ptrdiff_t(band_line);
        std::regex_search(after, m_log.cend(), returned, back);
    }
    const std::size_t returned_at = framesRecorded(recording);
    ASSERT_FALSE(returned.empty()) << m_log;
    const std::string track = returned[1].str();
    const long resumed_ms = std::stol(returned[2].str());
    waitRecorded(recording, double(returned_at) / kRate + 9.0);
    EXPECT_EQ(closeAnsweringYes(game, window), 0);

    const std::vector<float> heard = readRecording(recording);
    const fs::path sounds = fs::path(TestSupport::dataOut()) / "Sounds";
    const std::vector<float> tune = decodeWithSox(sounds / "musicbox_2.ogg");
    const std::vector<float> music = decodeWithSox(sounds / (track + ".ogg"));
    ASSERT_FALSE(tune.empty());
    ASSERT_FALSE(music.empty());
    // The day's own sounds (clients coming in, voices) may fall on any
    // second, so six windows a second apart are each sought on their own
    // around the line's frame count: a window such a sound falls on matches
    // best at a wrong shift, and every window placed from that shift would
    // miss the track. The track is heard where the best window puts it, and
    // it plays on there without a break when another window matches at the
    // same place, give or take a few samples. A window the band's track
    // alone matches shows no game music under it. The game music that comes
    // back is matched from where its line says, the band's track there less
    // well. Where nothing else sounds the mix holds the track's own samples
    // and matches it all but exactly; the other rendition of the same tune
    // matches up to about 0.94, so a match counts from 0.98.
    const std::size_t slack = kRate / 2;
    constexpr double kHeard = 0.98;
    struct sHeard
    {
        double best = 0.0;
        int matching = 0;
        std::string windows;
    };
    const auto heardFrom =
        [&](std::size_t _heard_at, const std::vector<float>& _track, std::size_t _track_at)
    {
        sHeard result;
        sLag best{_heard_at, 0.0};
        std::size_t best_second = 2;
        for (std::size_t second = 2; second < 8; ++second)
        {
            const sLag found = bestLag(heard, _heard_at + second * kRate - slack, 2 * slack, _track,
                                       _track_at + second * kRate, kRate / 4);
            result.windows += " " + std::to_string(found.match) + " at " +
                              std::to_string(long(found.at) - long(_heard_at + second * kRate));
            if (found.match > best.match)
            {
                best = found;
                best_second = second;
            }
        }
        result.best = best.match;
        if (best.match <= 0.0)
            return result;
        const std::size_t lag = best.at - best_second * kRate;
        for (std::size_t second = 2; second < 8; ++second)
            if (bestMatch(heard, lag + second * kRate, 16, _track, _track_at + second * kRate) >
                kHeard)
                ++result.matching;
        return result;
    };
    const sHeard band_heard = heardFrom(band_at, tune, 0);
    EXPECT_GT(band_heard.best, kHeard) << band_heard.windows;
    EXPECT_GE(band_heard.matching, 2) << band_heard.windows;
    const std::size_t resumed = std::size_t(resumed_ms) * kRate / 1000;
    const sHeard music_heard = heardFrom(returned_at, music, resumed);
    const std::string heard_where =
        track + " from " + std::to_string(resumed_ms) + " ms, heard from frame " +
        std::to_string(returned_at) + " of " + std::to_string(heard.size()) +
        "; the windows (match at samples from the frame):" + music_heard.windows +
        "; the log after the band:\n" + m_log.substr(band_line);
    EXPECT_GT(music_heard.best, kHeard) << heard_where;
    EXPECT_GE(music_heard.matching, 2) << heard_where;
    EXPECT_LT(heardFrom(returned_at, tune, 0).best, music_heard.best);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}
