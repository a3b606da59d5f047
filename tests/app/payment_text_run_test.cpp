// The money a paying client leaves, in the real program as a player sees it:
// the harness's player (tests/fixtures/profiles/harness) plays the demo day
// in real time, its first client coming at once; when the log "game" tells
// of a payment and where its flying text starts, the window is read there
// until the place has stayed still after the flight. The coin of the text
// (data/Effects/FlyingIconText.xml: 24 x 24, 18 px left of the text's
// centre; it flies 60 px up in 1.2 s of the game's time while it fades) is
// found as what differs from the same place once the text has gone, and
// followed up from where it first shows, frame by frame: the game's clock
// takes at most a fifteenth of a second a step, so on a loaded machine the
// flight lasts longer than 1.2 s and only the frames tell how far it came.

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

// A picture of the band the window showed, kept when it differs from the
// one before: a frame the game drew there. When it was first seen, and when
// the picture before it was last seen: the frame was drawn between the two.
struct sShot
{
    double seconds;
    double before;
    std::vector<unsigned long> pixels;
};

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
// where the first shot's coin stands, moved up by the rise between _lowest
// and _highest that covers the most of them. A client walking through the
// band elsewhere does not move it, as it would move the mean row of
// everything that differs; the range keeps a bubble or a client that comes
// where the coin had been from taking its place.
struct sFollowed
{
    int rise = 0;
    int pixels = 0;
    double ink = 0.0;
    // The mean row of all that differs in the band (findCoin's).
    double row = 0.0;
};

sFollowed followCoin(const std::vector<unsigned long>& _first,
                     const std::vector<unsigned long>& _later,
                     const std::vector<unsigned long>& _without, int _lowest = 0,
                     int _highest = kBandHeight - 1)
{
    std::vector<std::size_t> coin;
    for (std::size_t i = 0; i < _first.size() && i < _without.size(); ++i)
        if (differenceAt(_first, _without, i) > 24)
            coin.push_back(i);
    sFollowed best{std::max(_lowest, 0), 0, 0.0};
    for (int rise = std::max(_lowest, 0); rise <= std::min(_highest, kBandHeight - 1); ++rise)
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

// Whether something came into the band while the coin flew: the coin only
// fades and rises out of it, so what differs from the band's last shot never
// grows by more than the difference of the coin's two pictures, unless a
// client or a bubble walks in, which the coin cannot be told from. Counted
// from the first shot that shows the coin whole (the first may be read while
// drawn).
bool somethingCameIn(const std::vector<sShot>& _shots)
{
    const std::vector<unsigned long>& without = _shots.back().pixels;
    int least = -1;
    for (const sShot& shot : _shots)
    {
        const int pixels = findCoin(shot.pixels, without).pixels;
        if (least < 0 && pixels <= 300)
            continue;
        if (least >= 0 && pixels > least + 150)
            return true;
        least = least < 0 ? pixels : std::min(least, pixels);
    }
    return false;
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
    // The coin is found against the band's last shot, once the band has
    // stayed still; a band a client or a bubble keeps changing never does,
    // so such a payment is passed over for the next one, as is one paid too
    // near the top to see its flight, and one whose band something entered
    // while the coin flew.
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
    for (int attempt = 0; attempt < 6 && !steady; ++attempt)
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

        // The band is read until its picture has stayed the same for a while
        // after the flight: the coin changes it with every frame the game
        // draws, and a loaded machine draws them far apart, so the while is
        // four times the longest wait for a frame seen, and the flight is
        // judged by the frames, not by the clock.
        shots.clear();
        double changed = 0.0;
        double last = 0.0;
        double longest = 0.0;
        bool calm = false;
        for (auto now = Clock::now(); now - seen < 30s; now = Clock::now())
        {
            const double at = std::chrono::duration<double>(now - seen).count();
            std::vector<unsigned long> pixels = m_desktop->pixels(window, x, y, kBandWidth, height);
            if (shots.empty() || pixels != shots.back().pixels)
            {
                const double before = shots.empty() ? 0.0 : last;
                if (!shots.empty())
                    longest = std::max(longest, at - changed);
                shots.push_back({at, before, std::move(pixels)});
                changed = at;
            }
            last = at;
            if (at >= 2.6 && at - changed >= std::clamp(4.0 * longest, 1.0, 8.0))
            {
                calm = true;
                break;
            }
            std::this_thread::sleep_for(20ms);
        }
        ASSERT_FALSE(shots.back().pixels.empty())
            << line << ": the window cannot be read at " << x << " " << y;
        const bool crossed = calm && somethingCameIn(shots);
        steady = calm && start >= 20 && !crossed;
        if (!steady)
            passed += "passed over: " + line + (crossed ? " (something came into the band)" : "") +
                      "\n";
        m_log = gameLog();
        next = payments();
    }
    ASSERT_TRUE(steady) << passed;
    const std::vector<unsigned long>& without = shots.back().pixels;

    // The first frame that shows the whole coin (the log may come before the
    // frame): most of the 480 px the band holds of it. The frame a payment
    // first shows in may show the coin only in part (read while drawn).
    std::size_t shown = shots.size();
    for (std::size_t i = 0; i < shots.size() && shown == shots.size(); ++i)
        if (findCoin(shots[i].pixels, without).pixels > 300)
            shown = i;
    ASSERT_LT(shown, shots.size()) << "no frame shows the coin";
    EXPECT_LT(shown, 3u) << "the coin shows with the payment";
    const sShot& first = shots[shown];
    const sFollowed unmoved = followCoin(first.pixels, first.pixels, without);
    EXPECT_EQ(unmoved.rise, 0);

    // The coin followed from frame to frame while it is clearly seen (a coin
    // nearly faded matches anywhere): near where it stood, as no frame moves
    // it more than a few pixels.
    std::string trace;
    std::vector<std::pair<const sShot*, sFollowed>> flight;
    int highest = 0;
    std::size_t lost = shots.size();
    for (std::size_t i = shown; i < shots.size(); ++i)
    {
        sFollowed coin =
            followCoin(first.pixels, shots[i].pixels, without, highest - 8, highest + 30);
        const sCoin all = findCoin(shots[i].pixels, without);
        coin.row = all.row;
        trace += std::to_string(shots[i].seconds) + " s: row " + std::to_string(all.row) + ", " +
                 std::to_string(all.pixels) + " px, ink " + std::to_string(all.ink) +
                 ", coin risen " + std::to_string(coin.rise) + " (" + std::to_string(coin.pixels) +
                 " px)\n";
        if (lost < shots.size())
            continue;
        if (coin.pixels <= 100)
        {
            lost = i;
            continue;
        }
        flight.emplace_back(&shots[i], coin);
        highest = std::max(highest, coin.rise);
    }
    SCOPED_TRACE(trace);

    // Shown: most of a 24 x 24 coin's width in the band.
    EXPECT_GT(findCoin(first.pixels, without).pixels, 100);
    // It only rises, and never faster than its 60 px in 1.2 s: the game's
    // clock runs no faster than the real one, and a frame was drawn after
    // the picture before it was last seen (the first picture has no such
    // time). Nor slower where the frames came close together: the game's
    // clock follows the real one while no step takes more than a fifteenth
    // of a second, which holds between two frames drawn less than that
    // apart. Slower is judged from the first frame that finds the coin off
    // its first place: while something standing still (likely the client who
    // paid) shares the first frame with the coin, the shape followed matches
    // best where it was, and runs saw it stay there a quarter of a second,
    // then jump to where the coin had come to once that had gone. And by the
    // better of two measures: the shape followed, and the mean row of all
    // that differs, which rises with the coin unless something else moves.
    int previous = 0;
    const std::pair<const sShot*, sFollowed>* since = nullptr;
    const std::pair<const sShot*, sFollowed>* dense = nullptr;
    for (const auto& frame : flight)
    {
        const auto& [shot, coin] = frame;
        EXPECT_GE(coin.rise, previous - 3) << shot->seconds << " s";
        previous = coin.rise;
        if (dense && shot->seconds - (&frame - 1)->first->before > 1.0 / 15.0)
            dense = nullptr;
        if (dense)
            EXPECT_GE(std::max(double(coin.rise - dense->second.rise), dense->second.row - coin.row),
                      50.0 * (shot->before - dense->first->seconds) - 4.0)
                << shot->seconds << " s, from " << dense->first->seconds << " s";
        else if (shot != &shots.front() && coin.rise > 0)
            dense = &frame;
        if (since)
            EXPECT_LE(coin.rise - since->second.rise,
                      50.0 * (shot->seconds - since->first->before) + 4.0)
                << shot->seconds << " s, from " << since->first->seconds << " s";
        else if (shot != &shots.front())
            since = &frame;
    }
    // Most of its 60 px while clearly seen; over a pale floor a coin halfway
    // faded is seen less clearly than over a dark one.
    EXPECT_GE(highest, 36);
    EXPECT_LE(highest, 72);
    // It fades as it rises: halfway up (alpha about 0.5) clearly fainter,
    // and still seen.
    const auto halfway = std::find_if(flight.begin(), flight.end(),
                                      [](const auto& _frame) { return _frame.second.rise >= 25; });
    ASSERT_NE(halfway, flight.end()) << "the coin is lost before halfway";
    EXPECT_LT(halfway->second.rise, 56);
    EXPECT_LT(halfway->second.ink, unmoved.ink * 0.75);
    EXPECT_GT(halfway->second.pixels, 20);
    // Then it goes: a frame shows nothing of it, and none after that shows it
    // again where it had come to.
    std::size_t gone = shots.size();
    for (std::size_t i = lost; i < shots.size() && gone == shots.size(); ++i)
        if (findCoin(shots[i].pixels, without).pixels < 10)
            gone = i;
    ASSERT_LT(gone, shots.size()) << "the coin does not go";
    for (std::size_t i = gone; i < shots.size(); ++i)
        EXPECT_LE(
            followCoin(first.pixels, shots[i].pixels, without, highest - 3, kBandHeight - 1).pixels,
            100)
            << shots[i].seconds << " s";

    EXPECT_EQ(closeAnsweringYes(game, window), 0);
    const fs::path errors = m_folder.writable("error.log");
    EXPECT_EQ(fs::exists(errors) ? readText(errors) : std::string(), "");
}

}  // namespace
