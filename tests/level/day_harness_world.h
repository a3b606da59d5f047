#pragma once
// A whole day of the demo level without a screen, as the game plays it: the
// Null device, the manual clock at 1/60 s a frame, a fixed seed, the game's
// own data (level, units, Game.xml, hot spots, the Timed generator file) and
// the harness's player (tests/fixtures/profiles/harness: "BaristaWoman" at
// level 2, "WaiterMan" at level 0, the demo's recipes open). The level is
// built in the loading screen's order with the day planned from the
// generator file, shown, and its day started by Enter on the new-day dialog;
// from then on the level's own frame step releases the planned clients and
// the staff serve them. No frame is drawn. The player acts only when the test
// gives it a turn: what it does between two frames, its clicks handed to the
// level as the scene hands them over (day_player.h).
//
// runDay() plays one day to its end (or 20 game minutes) and tears the level
// down; it returns the day's figures as the lines the harness prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "client_world.h"
#include "clients/client_step_table.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "clients/mood.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "planned_day.h"
#include "staff/staff_unit.h"
#include "support/test_paths.h"
#include "units/game_unit.h"

namespace DayHarness
{

using namespace Engine;

// The day's clients, one every 20 s, as the demo's generator file plans them.
constexpr Int kPlannedClients = 12;
// A frame of 1/60 s: the world's logic step of 0.01 s at this speed.
constexpr Float kFrameSpeed = 100.0f / 60.0f;
constexpr Int kFramesPerSecond = 60;
// A day still running after 20 game minutes has stalled.
constexpr Int kMaxFrames = 20 * 60 * kFramesPerSecond;
constexpr UInt kSeed = 53;

// What the player does between two frames of the day.
using fPlayerTurn = std::function<void(cGame&)>;

// What one day showed.
struct sDayResult
{
    std::vector<std::string> lines;
    Bool finished = false;
    Int frames = 0;
    // The clients still in the café when the day ended or was given up.
    Int clients_left = 0;
    // The day's time in seconds (the generator's day length) and the longest
    // patience of its client types: a full mood running down at the slowest
    // speed.
    Float day_length = 0.0f;
    Float longest_patience = 0.0f;
    Int served = 0;
    Int staff_drinks = 0;
    Int player_drinks = 0;
    // Counted only when the test asks for it (m_count_cleaned_tables).
    Int tables_cleaned = 0;
    Int money = 0;
    // The day's goal, the calculated score the HUD shows, at the end of the
    // day and as the day planned it before its first frame.
    Int goal = 0;
    Int planned_goal = 0;
    // The courier's orders delivered.
    Int deliveries = 0;
    // Why the day did not end: each remaining client and staff member.
    std::string stalled;
    // The error trail of an exception of the game; empty without.
    std::string error;
};

inline std::string narrow(const WString& _text)
{
    return toUTF8(_text);
}

// The name of a staff member's step, for the report of a stalled day; the
// steps of the job chains others can see.
inline std::string stepName(cStaffUnit::fStateFunc _step)
{
    if (!_step)
        return "none";
    static const std::vector<std::pair<cStaffUnit::fStateFunc, const char*>> kSteps = {
        {&cStaffUnit::taskStartMakeOrderHS, "taskStartMakeOrderHS"},
        {&cStaffUnit::BWC_startBabbleWithClient, "BWC_startBabbleWithClient"},
        {&cStaffUnit::WO_continuePrepareOrder, "WO_continuePrepareOrder"},
        {&cStaffUnit::WO_startMoveToDevice, "WO_startMoveToDevice"},
        {&cStaffUnit::WO_move, "WO_move"},
        {&cStaffUnit::WO_getNextRecipeComponent, "WO_getNextRecipeComponent"},
        {&cStaffUnit::WO_startMoveToClient, "WO_startMoveToClient"},
        {&cStaffUnit::WO_endMoveToClient, "WO_endMoveToClient"},
        {&cStaffUnit::WO_startMoveToTable, "WO_startMoveToTable"},
        {&cStaffUnit::WO_endTakeCup, "WO_endTakeCup"},
        {&cStaffUnit::DT_moveToDirtyTable, "DT_moveToDirtyTable"},
        {&cStaffUnit::DT_taskMove, "DT_taskMove"},
        {&cStaffUnit::DT_moveToTrashcan, "DT_moveToTrashcan"},
        {&cStaffUnit::DT_onFinish, "DT_onFinish"},
        {&cStaffUnit::taskStartGarbageHS, "taskStartGarbageHS"},
        {&cStaffUnit::DO_startPaperOrder, "DO_startPaperOrder"},
        {&cStaffUnit::DO_moveToWaiterTable, "DO_moveToWaiterTable"},
        {&cStaffUnit::RP_moveToTable, "RP_moveToTable"},
        {&cStaffUnit::DD_moveToDevice, "DD_moveToDevice"},
        {&cStaffUnit::WO_startIdleHack, "WO_startIdleHack"},
        {&cStaffUnit::WO_endIdleHack, "WO_endIdleHack"},
        {&cStaffUnit::taskStartLazyIdleHS, "taskStartLazyIdleHS"},
        {&cStaffUnit::LazyIdleHS_taskMove, "LazyIdleHS_taskMove"},
        {&cStaffUnit::LazyIdleHS_taskEndLazyWork, "LazyIdleHS_taskEndLazyWork"},
        {&cStaffUnit::taskStartProductBoxHS, "taskStartProductBoxHS"},
    };
    for (const auto& [step, name] : kSteps)
        if (step == _step)
            return name;
    return "another step";
}

class DayHarnessWorld : public ClientTest::ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientTest::ClientWorld::beforeStart();
        world.writeData("Generator_Timed.xml", UnitBaseTest::sourceData("Generator_Timed.xml"));
        world.writeData("Fixtures/harness_profile.xml",
                        UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                    "/profiles/harness/00000001.xml"));
        writeFlyingIconText();
    }
    void SetUp() override
    {
        // The game's logs go to a folder of this test, so that its error log
        // is read from there.
        m_logs = std::filesystem::path(::testing::TempDir()) /
                 ("korvane-day-harness-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_logs);
        std::filesystem::create_directories(m_logs);
        cLog::setFolder(m_logs.string());
        ClientTest::ClientWorld::SetUp();
        drawNoFrames();
    }
    void TearDown() override
    {
        ClientTest::ClientWorld::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(m_logs, ignored);
    }

    // What the game wrote to its error log; empty when it wrote nothing.
    std::string errorLog() const
    {
        const std::filesystem::path log = m_logs / "error.log";
        return std::filesystem::exists(log) ? UnitBaseTest::readFileBytes(log.string())
                                            : std::string();
    }

    // The harness's player: every value of its file into the profile store.
    void loadHarnessProfile()
    {
        cProfile::clearProperties();
        iXML* props = document("Fixtures/harness_profile.xml");
        ASSERT_TRUE(props);
        iXML* prop = nullptr;
        for (UInt i = 0; props->get(i, prop); ++i)
            cProfile::setProperty((*prop)[u"Type"], (*prop)[u"Name"], (*prop)[u"Val"]);
    }

    // The level built in the loading screen's order, the day planned after
    // the second start step, as the loading screen does.
    cGame& buildPlannedDay()
    {
        cGame& game = level();
        DayTest::buildPlannedDay(game);
        return game;
    }

    sDayResult runDay(const fPlayerTurn& _player = fPlayerTurn(), UInt _seed = kSeed)
    {
        sDayResult result;
        loadHarnessProfile();
        for (const auto& [key, value] : m_profile_additions)
            cProfile::setIntProperty(key, value);
        Engine::srand(_seed);
        m_timer->setSpeed(kFrameSpeed);
        cGame& game = buildPlannedDay();
        EXPECT_EQ(game.getClientsNumber(), kPlannedClients);
        const Int money_before = game.getEarnedMoney();
        try
        {
            playFrames(game, result, _player);
        }
        catch (const String& _trail)
        {
            result.error = _trail;
        }
        catch (const char* _text)
        {
            result.error = _text;
        }
        result.finished = game.isLevelFinished();
        result.clients_left = game.getClientsLeft();
        result.day_length = game.getMaxLevelTime();
        result.longest_patience = longestPatience(game);
        if (!result.finished)
            result.stalled = stalledReport(game);
        Int total_player_drinks = 0;
        game.getGatheredDrinks(result.staff_drinks, result.player_drinks, total_player_drinks);
        result.served = game.getServedToday();
        result.money = game.getEarnedMoney() - money_before;
        result.goal = game.getDayClientsCount();
        result.deliveries = game.getDeliveredOrders();
        endLevel();
        for (cClientUnitPtr& client : m_clients)
            client.reset();
        m_clients.clear();
        cScavenger::freeAll();

        result.lines = {
            "money earned: " + std::to_string(result.money),
            "clients served: " + std::to_string(result.served) + " of " +
                std::to_string(kPlannedClients),
            "drinks by staff: " + std::to_string(result.staff_drinks),
            "tables cleaned: " + std::to_string(result.tables_cleaned),
        };
        return result;
    }

    // The longest a client of the day's types waits before it gives up: a
    // full mood at its type's time per point of pleasure, at the normal speed
    // (the end of the day only makes it faster).
    static Float longestPatience(const cGame& _game)
    {
        Float longest = 0.0f;
        for (const auto& type : _game.getGenerator()->getUnitTypes())
            if (const auto client = boost::dynamic_pointer_cast<const cClientUnitType>(type))
                longest = std::max(longest, cMood::kMaxValue * client->getTimePerPleasure());
        return longest;
    }

    // The day started, then frames until it ends or 20 game minutes pass,
    // and a second more, as the level runs until the player leaves it. The
    // player takes its turn after each frame.
    void playFrames(cGame& _game, sDayResult& _result, const fPlayerTurn& _player)
    {
        startDay(_game);
        _result.planned_goal = _game.getDayClientsCount();

        // A table counts as cleaned each time its waste is gone.
        std::map<const cTableUnit*, Bool> had_garbage;
        for (; _result.frames < kMaxFrames && !_game.isLevelFinished(); ++_result.frames)
        {
            step();
            if (_player)
                _player(_game);
            if (_result.frames % (60 * kFramesPerSecond) == 0)
                std::cerr << "  game minute " << _result.frames / (60 * kFramesPerSecond)
                          << ": clients left " << _game.getClientsLeft() << ", served "
                          << _game.getServedToday() << "\n";
            if (!m_count_cleaned_tables)
                continue;
            for (cTableUnit* table : cTableUnit::getAllTables())
            {
                const Bool garbage = table->hasGarbage();
                Bool& before = had_garbage[table];
                if (before && !garbage)
                    ++_result.tables_cleaned;
                before = garbage;
            }
        }
        if (_game.isLevelFinished())
            for (Int i = 0; i < kFramesPerSecond; ++i)
                step();
    }

    // Each client still in the café with its state and step, and each staff
    // member with its job and step.
    static std::string stalledReport(const cGame& _game)
    {
        std::ostringstream out;
        for (const auto& [id, unit] : _game.getUnitsMap())
        {
            if (const auto client = boost::dynamic_pointer_cast<cClientUnit>(unit))
            {
                if (client->isGone())
                    continue;
                out << "client " << narrow(id) << ": state " << narrow(client->getStateName())
                    << ", step " << Int(getStateFunctionIdx<cClientUnit>(client->getCurrentStep()))
                    << ", table "
                    << (client->getTable() ? narrow(client->getTable()->getName()) : "none")
                    << ", order " << (client->getOrder() ? "yes" : "no") << ", paid "
                    << (client->getPaidFlag() ? "yes" : "no") << "\n";
            }
            else if (const auto staff = boost::dynamic_pointer_cast<cStaffUnit>(unit))
            {
                const cGameUnitPtr job = staff->getStaffCurrentJob();
                out << "staff " << narrow(id) << ": job "
                    << (job ? narrow(job->getName()) + " (" +
                                  cGameUnit::getHotSpotNodeName(job->getHotSpotType()) + ")"
                            : std::string("none"))
                    << ", step " << stepName(staff->getStateFunction()) << ", state "
                    << narrow(staff->getStateName()) << "\n";
            }
        }
        return out.str();
    }

    std::filesystem::path m_logs;
    // Values put into the profile over the harness player's own (hiring
    // staff the player has not), for the tests that ask for them.
    std::vector<std::pair<WString, Int>> m_profile_additions;
    // Whether runDay counts the tables cleaned: a look at every table's
    // waste in every frame, a good part of a frame's time under the
    // sanitizers, for the tests that check the cleaning.
    Bool m_count_cleaned_tables = false;
};

}  // namespace DayHarness
