// The demo day of the harness's player saved and continued, played twice
// from seed 7 as two starts of the program would play it: the day to 90 s,
// left for the main menu (which saves it), then the next level built with
// seed 7, the saved day continued and played to its end. Both runs must
// write the same file byte for byte and show the same day, event by event.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/random.h"
#include "day_harness_world.h"
#include "dialogs/yes_no_dialog.h"
#include "hud/balance_panel.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "saved_player.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"

using namespace Engine;
using DayHarness::DayHarnessWorld;

namespace
{

constexpr UInt kSavedDaySeed = 7;
constexpr Int kFramesBeforeLeaving = 90 * DayHarness::kFramesPerSecond;

class DaySaved : public DayHarnessWorld
{
protected:
    void beforeStart() override
    {
        DayHarnessWorld::beforeStart();
        LevelTest::nameProfilesFolder(world);
    }
    void SetUp() override
    {
        DayHarnessWorld::SetUp();
        m_player = std::make_unique<LevelTest::cSavedPlayer>(world.commonPath("profiles"));
    }
    void TearDown() override
    {
        endLevel();
        m_player.reset();
        DayHarnessWorld::TearDown();
    }

    struct sRun
    {
        // What the day showed: each change of its counters with its frame.
        std::vector<std::string> lines;
        // The saved day as it lay on the disk after leaving.
        std::string saved;
    };

    // The day's counters, compared on every frame.
    using Counters = std::array<Int, 8>;
    static Counters countersOf(cGame& _game)
    {
        Int staff = 0, player = 0, total = 0;
        _game.getGatheredDrinks(staff, player, total);
        return {_game.getServedToday(),         _game.getUnsatisfiedClientsCount(),
                _game.getClientsLeft(),         _game.getEarnedMoney(),
                _game.getLevelScore(),          staff,
                cGameUnit::getLiveUnitsCount(), cGameUnit::getUniqueIdCounter()};
    }
    // The counters as one line, written when any of them changes.
    static std::string lineOf(const Counters& _counters)
    {
        static const char* const s_names[] = {"served", "unsatisfied", "clients left",
                                              "money",  "score",       "drinks by staff",
                                              "units",  "next id"};
        std::string line;
        for (std::size_t i = 0; i < _counters.size(); ++i)
            line += std::string(i ? ", " : "") + s_names[i] + " " + std::to_string(_counters[i]);
        return line;
    }
    static std::string lineOf(cGame& _game) { return lineOf(countersOf(_game)); }
    void playFrames(cGame& _game, Int _frames, const char* _part, std::vector<std::string>& _lines)
    {
        Counters last{};
        for (Int frame = 0; frame < _frames && !_game.isLevelFinished(); ++frame)
        {
            step();
            const Counters now = countersOf(_game);
            if (frame == 0 || now != last)
                _lines.push_back(std::string(_part) + " frame " + std::to_string(frame) + ": " +
                                 lineOf(now));
            last = now;
        }
    }

    // One start of the program: new unit and cup counters and no last
    // drink, the player's values as its file holds them, the timer at the
    // harness's speed.
    sRun play()
    {
        sRun run;
        cGameUnit::setUniqueIdCounter(0);
        cOrder::resetSharedState();
        loadHarnessProfile();
        m_timer->setSpeed(DayHarness::kFrameSpeed);

        Engine::srand(kSavedDaySeed);
        cGame& game = buildPlannedDay();
        startDay(game);
        playFrames(game, kFramesBeforeLeaving, "first", run.lines);
        EXPECT_FALSE(game.isLevelFinished()) << "the day still runs at 90 s";
        endLevel();
        run.saved = savedBytes();
        EXPECT_FALSE(run.saved.empty()) << "leaving saved the day";

        // The next level, shown: the balance panel asks whether to continue
        // the saved day, and "yes" lets the loading screen start it.
        Engine::srand(kSavedDaySeed);
        cGame& next = buildPlannedDay();
        next.alphaShow();
        for (Int i = 0; i < 1800 && !next.getBalancePanel(); ++i)
            step();
        cBalancePanel* panel = next.getBalancePanel();
        EXPECT_TRUE(panel) << "the balance panel opened";
        if (!panel)
            return run;
        settle(*panel);
        cYesNoDialog* question = panel->getContinueSavedGamePanel();
        EXPECT_TRUE(question) << "the saved day offered";
        if (!question)
            return run;
        settle(*question);
        question->answerYes();
        for (Int i = 0; i < 1800 && !next.isPlaying(); ++i)
            step();
        EXPECT_TRUE(next.isPlaying()) << "the continued day runs";
        EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "the day was continued";
        run.lines.push_back("continued: " + lineOf(next));
        playFrames(next, DayHarness::kMaxFrames, "continued", run.lines);
        EXPECT_TRUE(next.isLevelFinished()) << "the continued day ends";
        run.lines.push_back("ended: " + lineOf(next));
        endLevel();
        EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "a finished day is not saved";
        getGameConfig().deleteSavedState();
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
        return run;
    }

    // Frames until the view's fade has ended.
    void settle(cAlphaBack& _view)
    {
        for (Int i = 0; i < 1800 && _view.getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
    }
    std::string savedBytes() const
    {
        return UnitBaseTest::readFileBytes(
            world.commonPath(getGameConfig().makeStoredLevelFullFileName()).string());
    }

    std::unique_ptr<LevelTest::cSavedPlayer> m_player;
};

TEST_F(DaySaved, TwoRunsFromOneSeedSaveTheSameBytesAndPlayTheSameDay)
{
    sRun runs[2];
    for (int i = 0; i < 2; ++i)
    {
        runs[i] = play();
        std::cout << "[run " << i + 1 << "] " << runs[i].saved.size() << " bytes saved, "
                  << runs[i].lines.size()
                  << " lines; the last: " << (runs[i].lines.empty() ? "none" : runs[i].lines.back())
                  << "\n";
    }
    EXPECT_GT(runs[0].saved.size(), 200u);
    EXPECT_TRUE(runs[1].saved == runs[0].saved) << "the saved bytes differ";
    if (runs[1].saved != runs[0].saved)
    {
        const std::string& a = runs[0].saved;
        const std::string& b = runs[1].saved;
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at])
            ++at;
        ADD_FAILURE() << "first difference at byte " << at << " of " << a.size() << " and "
                      << b.size();
    }
    EXPECT_EQ(runs[1].lines, runs[0].lines);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
