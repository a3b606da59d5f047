// The money a paying client leaves, in the real program as a player sees it:
// the harness's player (tests/fixtures/profiles/harness) plays the demo day
// in real time, its first client coming at once; when the log "game" tells
// of a payment and where its flying text starts, the window is read there
// over the next seconds. The coin of the text
// (data/Effects/FlyingIconText.xml: 24 x 24, 18 px left of the text's
// centre; it flies 60 px up in 1.2 s while it fades) is found as what
// differs from the same place once the text has gone, and followed up from
// where it first shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_run_fixture.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

// The band of the window the coin flies through, relative to where the text
// starts: its columns, and rows from above its end to below its start.
constexpr int kBandLeft = -28;
constexpr int kBandWidth = 20;
constexpr int kBandTop = -84;
constexpr int kBandHeight = 104;

struct sShot
{
    double seconds;
    std::vector<unsigned long> pixels;
};

// Where the coin stands in a shot against the shot without it: the mean row
// of the pixels that differ clearly (relative to the band's top), how many
// do, and how much the shot differs in all (the sum over its pixels of the
// largest channel difference): a fainter coin differs less.
struct sCoin
{
    double row = 0.0;
    int pixels = 0;
    double ink = 0.0;
};

// The largest channel difference of a pixel between two shots.
int differenceAt(const std::vector<unsigned long>& _shot, const std::vector<unsigned long>& _without,
                 std::size_t _i)
{
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8)
        most = std::max(most, std::abs(int((_shot[_i] >> shift) & 0xFF) -
                                       int((_without[_i] >> shift) & 0xFF)));
    return most;
}

// The coin of one shot followed into a later one: the pixels that differ
// where the first shot's coin stands, moved up by the rise that covers the
// most of them. A client walking through the band elsewhere does not move
// it, as it would move the mean row of everything that differs.
struct sFollowed
{
    int rise = 0;
    int pixels = 0;
    double ink = 0.0;
};

sFollowed followCoin(const std::vector<unsigned long>& _first,
                     const std::vector<unsigned long>& _later,
                     const std::vector<unsigned long>& _without)
{
    std::vector<std::size_t> coin;
    for (std::size_t i = 0; i < _first.size() && i < _without.size(); ++i)
        if (differenceAt(_first, _without, i) > 24)
            coin.push_back(i);
    sFollowed best;
    for (int rise = 0; rise < kBandHeight; ++rise)
    {
        sFollowed here{rise, 0, 0.0};
        const std::size_t up = std::size_t(rise) * kBandWidth;
        for (std::size_t i : coin)
        {
            if (i < up || i - up >= _later.size())
                continue;
            const int most = differenceAt(_later, _without, i - up);
            here.ink += most;
            if (most > 24)
                ++here.pixels;
        }
        if (here.pixels > best.pixels)
            best = here;
    }
    return best;
}

sCoin findCoin(const std::vector<unsigned long>& _shot, const std::vector<unsigned long>& _without)
{
    sCoin coin;
    double rows = 0.0;
    for (std::size_t i = 0; i < _shot.size() && i < _without.size(); ++i)
    {
        const int most = differenceAt(_shot, _without, i);
        coin.ink += most;
        if (most <= 24)
            continue;
        ++coin.pixels;
        rows += double(i / kBandWidth);
    }
    if (coin.pixels)
        coin.row = rows / coin.pixels;
    return coin;
}

class PaymentTextRun : public cGameRunTest
{
};

TEST_F(PaymentTextRun, ThePaymentsCoinRisesFadesAndGoes)
{
    installHarnessPlayer();
    // The day's first client comes a second into the day instead of twenty:
    // the coin's flight is seen in real time, so the day cannot run faster.
    m_folder.replaceInData("Generator_Timed.xml", "first_client_caming_delay=\"20,20\"",
                           "first_client_caming_delay=\"1,1\"");
    cGameProcess game(m_folder);
    game.start();
    const Window window = m_desktop->waitWindow(game.pid(), 60s);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(startFromMenu(window));
    ASSERT_FALSE(waitLog(std::regex("Day started: week 0, day 0"), 60s).empty()) << m_log;

    // A payment: read the log often, so that the shots begin with the text.
    // The coin is found against the band's last shot; a client or a bubble
    // that comes into the band as the shots end would stand in that
    // reference and hide the coin in every other shot, so such a payment is
    // passed over for the next one, as is one paid too near the top to see
    // its flight.
    const std::regex payment(R"(Payment shown: (\S+) (\S*) at (-?\d+) (-?\d+))");
    const auto payments = [&]
    { return std::distance(std::sregex_iterator(m_log.begin(), m_log.end(), payment),
                           std::sregex_iterator()); };
    std::vector<sShot> shots;
    bool steady = false;
    std::string passed;
    // The next payment to take: one logged while an earlier one was shot
    // began its flight unseen.
    std::ptrdiff_t next = 0;
    for (int attempt = 0; attempt < 4 && !steady; ++attempt)
    {
        std::string line;
        int startX = 0;
        int start = 0;
        for (auto until = Clock::now() + 600s; Clock::now() < until && line.empty();
             std::this_thread::sleep_for(5ms))
        {
            m_log = gameLog();
            std::ptrdiff_t index = 0;
            for (auto it = std::sregex_iterator(m_log.begin(), m_log.end(), payment);
                 it != std::sregex_iterator(); ++it, ++index)
                if (index == next)
                {
                    line = (*it)[0].str();
                    startX = std::stoi((*it)[3].str());
                    start = std::stoi((*it)[4].str());
                    break;
                }
        }
        ASSERT_FALSE(line.empty()) << passed << m_log;
        const auto seen = Clock::now();
        const int x = startX + kBandLeft;
        const int y = std::max(0, start + kBandTop);
        const int height = start + kBandTop + kBandHeight - y;

        shots.clear();
        for (auto now = Clock::now(); now - seen < 2600ms; now = Clock::now())
        {
            shots.push_back({std::chrono::duration<double>(now - seen).count(),
                             m_desktop->pixels(window, x, y, kBandWidth, height)});
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_GT(shots.size(), 20u);
        ASSERT_FALSE(shots.back().pixels.empty())
            << line << ": the window cannot be read at " << x << " " << y;
        steady = start >= 20;
        for (const sShot& shot : shots)
            if (shot.seconds >= 2.0 && findCoin(shot.pixels, shots.back().pixels).pixels >= 10)
                steady = false;
        if (!steady)
            passed += "passed over: " + line + "\n";
        m_log = gameLog();
        next = payments();
    }
    ASSERT_TRUE(steady) << passed;
    const std::vector<unsigned long>& without = shots.back().pixels;

    const auto shotAt = [&](double _seconds) -> const sShot&
    {
        for (const sShot& shot : shots)
            if (shot.seconds >= _seconds)
                return shot;
        return shots.back();
    };
    // The first shot that shows the whole coin (the log may come before the
    // frame): most of the 480 px the band holds of it. The frame a payment
    // first shows in may show the coin only in part, and a loaded machine
    // may draw the next one a quarter of a second later, the coin risen by
    // then: followed from such a part, the coin is lost at once.
    const sShot* shown = &shots.front();
    for (const sShot& shot : shots)
        if (findCoin(shot.pixels, without).pixels > 300)
        {
            shown = &shot;
            break;
        }
    const sShot& first = *shown;
    EXPECT_LT(first.seconds, 0.3) << "the coin shows with the payment";
    const sShot& later = shotAt(first.seconds + 0.6);
    const sShot& end = shotAt(first.seconds + 1.9);
    const sCoin at_first = findCoin(first.pixels, without);
    const sFollowed at_later = followCoin(first.pixels, later.pixels, without);
    const sFollowed unmoved = followCoin(first.pixels, first.pixels, without);
    const sCoin at_end = findCoin(end.pixels, without);
    std::string trace;
    for (const sShot& shot : shots)
    {
        const sCoin coin = findCoin(shot.pixels, without);
        trace += std::to_string(shot.seconds) + " s: row " + std::to_string(coin.row) + ", " +
                 std::to_string(coin.pixels) + " px, ink " + std::to_string(coin.ink) +
                 ", coin risen " + std::to_string(followCoin(first.pixels, shot.pixels, without).rise) +
                 "\n";
    }
    SCOPED_TRACE(trace);

    // Shown: most of a 24 x 24 coin's width in the band.
    EXPECT_GT(at_first.pixels, 100);
    // 0.6 s later: risen (about 30 px: 60 px in 1.2 s) and fainter (alpha
    // about 0.5). The window's frames come in uneven bursts from a software
    // renderer under load, so the place at a given moment is loose; the
    // whole flight is not: the coin only rises, most of its 60 px while
    // clearly seen.
    EXPECT_EQ(unmoved.rise, 0);
    EXPECT_GT(at_later.rise, 10);
    EXPECT_LT(at_later.rise, 56);
    EXPECT_LT(at_later.ink, unmoved.ink * 0.75);
    EXPECT_GT(at_later.pixels, 20);
    int highest = 0;
    for (const sShot& shot : shots)
    {
        if (shot.seconds < first.seconds)
            continue;
        // Followed while clearly seen: a coin nearly faded matches anywhere.
        const sFollowed coin = followCoin(first.pixels, shot.pixels, without);
        if (coin.pixels <= 100)
            break;
        EXPECT_GE(coin.rise, highest - 3) << shot.seconds << " s";
        highest = std::max(highest, coin.rise);
    }
    EXPECT_GE(highest, 40);
    EXPECT_LE(highest, 72);
    // 1.3 s after that it has gone.
    EXPECT_LT(at_end.pixels, 10);

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
