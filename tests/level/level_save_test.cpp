// A running day of the demo level left for the main menu and continued in a
// freshly built level: the file's layout on the disk, a write that fails
// halfway, and what a continue restores.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "frontend/game_session.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
#include "staff/staff_kinds.h"
#include "staff/staff_unit.h"
#include "support/file_size_limit.h"
#include "units/game_unit.h"
#include "units/unit_record_io.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelSave : public LevelSaveWorld
{
protected:
    // The counters of fields 6 to 24, as the level answers them.
    struct sCounters
    {
        Bool courier_pending;
        Int global_score, calculated_score, level_score, earned, expenses, salaries;
        Bool time_expired;
        Int clients_left, served, satisfied, unsatisfied;
        Float pleasure;
        Int delivered, staff_drinks, player_drinks, total_player_drinks;
        Bool clicked;
        Float mood_speed;

        bool operator==(const sCounters&) const = default;
    };
    static sCounters countersOf(cGame& _game)
    {
        sCounters c{};
        c.courier_pending = _game.isCourierPending();
        c.global_score = _game.getGlobalScore();
        c.calculated_score = _game.getDayClientsCount();
        c.level_score = _game.getLevelScore();
        c.earned = _game.getEarnedMoney();
        c.expenses = _game.getTotalExpenses();
        c.salaries = _game.getStaffSalaries();
        c.time_expired = _game.isLevelTimeExpired();
        c.clients_left = _game.getClientsLeft();
        c.served = _game.getServedClients();
        c.satisfied = _game.getServedToday();
        c.unsatisfied = _game.getUnsatisfiedClientsCount();
        c.pleasure = _game.getPleasureSum();
        c.delivered = _game.getDeliveredOrders();
        _game.getGatheredDrinks(c.staff_drinks, c.player_drinks, c.total_player_drinks);
        c.clicked = _game.isPlayerClicked();
        c.mood_speed = _game.getMoodSpeedFactor()->getValue();
        return c;
    }
    // A day with every counter moved off its start value.
    cGame& busyDay()
    {
        cGame& game = runningDay();
        game.addScore(40);
        game.addCash(25);
        game.changeGlobalScore(7);
        game.deliveryCouriersOrder();
        game.incrementGatheredDrinks(true);
        game.incrementGatheredDrinks(false);
        game.incrementGatheredDrinks(false);
        game.setPlayerClicked();
        game.setCourierPending(true);
        game.getMoodSpeedFactor()->set(1.75f);
        for (int i = 0; i < 30; ++i)
            step();
        return game;
    }
};

TEST_F(LevelSave, TheFileStartsCompleteAndItsFirstTagFollowsTheCounters)
{
    runningDay();
    EXPECT_FALSE(getGameConfig().isSavedStateExist());
    leave();
    ASSERT_TRUE(getGameConfig().isSavedStateExist());
    std::string bytes = savedBytes();
    ASSERT_GT(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(0, 5), std::string("\x01\x00\x00\x00\x01", 5)) << "complete, Timed";
    EXPECT_EQ(bytes.substr(firstTagAt(3), 4), "biuq") << "three tasks on the first café level";
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "biuq");
    EXPECT_EQ(strayFiles().size(), 1u) << "nothing but the saved day";
    EXPECT_TRUE(getGameConfig().checkSavedState(true)) << "the start of a game keeps it";

    // The second café level has seven tasks.
    getGameConfig().deleteSavedState();
    setModeProfileInt(u"CoffeeShopLevel", 1);
    cGame& game = build();
    ASSERT_EQ(game.getTasks().size(), 7u);
    game.saveGame();
    bytes = savedBytes();
    EXPECT_EQ(firstTagAt(7), 148u);
    ASSERT_GT(bytes.size(), 152u);
    EXPECT_EQ(bytes.substr(148, 4), "biuq");
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
}

// The disk refuses the rest of the file: a saveGame leaves no saved state
// and no temporary file; a saveBin alone keeps the earlier file as it was.
TEST_F(LevelSave, AWriteThatFailsHalfwayLeavesNothingHalfWritten)
{
    runningDay();
    leave();
    const std::string earlier = savedBytes();
    ASSERT_FALSE(earlier.empty());
    const std::vector<std::string> before = strayFiles();

    cGame& game = build();
    {
        cFileSizeLimit limit;
        EXPECT_NE(errorOf([&] { game.saveBin(); }), "");
    }
    EXPECT_EQ(savedBytes(), earlier) << "the earlier file byte for byte";
    EXPECT_EQ(strayFiles(), before);
    EXPECT_FALSE(game.isSaved());

    {
        cFileSizeLimit limit;
        const std::string error = errorOf([&] { game.saveGame(); });
        EXPECT_NE(error.find("void cGame::saveGame()"), std::string::npos) << error;
    }
    EXPECT_FALSE(getGameConfig().isSavedStateExist());
    EXPECT_TRUE(strayFiles().empty());
    EXPECT_FALSE(game.isSaved()) << "the saving flag is cleared on the way out";
}

// Continuing reads fields 6 to 24 back, deletes the file, and leaving the
// continued day writes a new one.
TEST_F(LevelSave, AContinueRestoresTheCountersOnceAndLeavingAgainSavesAnew)
{
    const sCounters saved = countersOf(busyDay());
    leave();
    ASSERT_TRUE(getGameConfig().isSavedStateExist());

    cGame* next = nullptr;
    const std::string error = errorOf([&] { next = &continuedDay(); });
    ASSERT_EQ(error, "");
    EXPECT_TRUE(countersOf(*next) == saved);
    EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "a saved day is continued once";
    EXPECT_FALSE(next->isLoadedGame()) << "the loading flag is cleared once the units run";
    EXPECT_TRUE(next->isLevelInProgress());
    EXPECT_EQ(next->getPlayerUnit()->getHoldType(), cPlayerUnit::HOLD_NOTHING);

    leave();
    EXPECT_TRUE(getGameConfig().isSavedStateExist());
}

// The start of a day takes every staff member not hired out of it (hidden
// and out of the level's units), so a saved day holds one only when it was
// put there during the day. One that was, visible and idle, comes back from
// the file with the day, and the continue hides it: not shown, given no job,
// and still so after the day has run on.
TEST_F(LevelSave, AStaffMemberNotHiredIsHiddenAfterTheContinue)
{
    cGame& game = runningDay();
    ASSERT_FALSE(game.getUnitById(u"BaristaMan")) << "not hired, out of the day";
    {
        const cGameUnitPtr spare =
            cGameUnit::createUnit(u"BaristaMan", typeId(u"BaristaMan"), 0, Vector2(248, 200), -1);
        ASSERT_TRUE(spare);
        ASSERT_FALSE(spare->isBought());
        game.addUnitInUnitsList(spare);
        spare->setState(US_IDLE);
        ASSERT_TRUE(spare->isVisible());
    }
    for (int i = 0; i < 5; ++i)
        step();
    leave();

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    // Held on, a unit of the level would outlive it.
    const cGameUnit* spare = next->getUnitById(u"BaristaMan").get();
    ASSERT_TRUE(spare) << "read back from the file";
    const auto staffNotHired = [] {
        std::vector<cStaffUnit*> found;
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (auto* staff = dynamic_cast<cStaffUnit*>(unit);
                staff && !unit->isDestroyed() && !unit->isBought() &&
                unit->getUnitClass() != kUnitClassPlayer)
                found.push_back(staff);
        return found;
    };
    const auto expectHiddenAndIdle = [&](const char* _when) {
        SCOPED_TRACE(_when);
        const std::vector<cStaffUnit*> idle = staffNotHired();
        EXPECT_NE(std::find(idle.begin(), idle.end(), spare), idle.end());
        for (cStaffUnit* staff : idle)
        {
            EXPECT_EQ(staff->getState(), US_HIDDEN) << toUTF8(staff->getName());
            EXPECT_FALSE(staff->isVisible()) << toUTF8(staff->getName());
            EXPECT_FALSE(staff->getStaffCurrentJob()) << toUTF8(staff->getName());
        }
    };
    expectHiddenAndIdle("right after the continue");
    const cGameUnit* hired = next->getUnitById(u"BaristaWoman").get();
    ASSERT_TRUE(hired && hired->isBought());
    EXPECT_NE(hired->getState(), US_HIDDEN) << "the hired barista works on";
    for (int i = 0; i < 120; ++i)
        step();
    expectHiddenAndIdle("two seconds later");
    endLevel();
    getGameConfig().deleteSavedState();
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
}

// A day left in the very frame it started: the units its start took out of
// the day (not hired, covered) are destroyed but wait for the end of the
// frame to be deleted, some with the places the level file gave them. The
// saved day is continued all the same, without them.
TEST_F(LevelSave, ADayLeftInTheFrameItStartedIsContinuedWithoutTheUnitsItsStartEnded)
{
    startedDay(false);
    std::vector<std::string> ended;
    Bool ended_with_places = false;
    for (const cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->isDestroyed())
        {
            ended.push_back(toUTF8(unit->getName()));
            ended_with_places = ended_with_places || unit->hasAccessPoints();
        }
    ASSERT_TRUE(ended_with_places) << "a unit with level-file places ended in this frame";
    leave();
    ASSERT_TRUE(getGameConfig().isSavedStateExist());

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    EXPECT_FALSE(getGameConfig().isSavedStateExist());
    EXPECT_TRUE(next->isLevelInProgress());
    for (const std::string& name : ended)
    {
        const cGameUnitPtr unit = next->getUnitById(toWString(name));
        EXPECT_TRUE(!unit || unit->getState() == US_HIDDEN) << name << " is back in the day";
    }
}

// Once the day is continued, the unit counter is the file's field 27, raised to one
// past the highest unique id in use when the file holds less.
TEST_F(LevelSave, TheUnitCounterComesFromTheFileRaisedPastEveryIdInUse)
{
    const std::size_t tasks = runningDay().getTasks().size();
    leave();
    std::string bytes = savedBytes();
    const std::size_t counter_at = firstTagAt(tasks) - 4;
    const Int saved_counter = intAt(bytes, counter_at);
    ASSERT_GT(saved_counter, 10);

    struct sRow
    {
        const char* what;
        Int in_file;
    } rows[] = {{"as saved", saved_counter}, {"above", saved_counter + 50}, {"below", 1}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        putInt(bytes, counter_at, row.in_file);
        writeSaved(bytes);
        ASSERT_EQ(errorOf([&] { continuedDay(); }), "");
        Int highest = -1;
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            highest = std::max(highest, unit->getUniqueId());
        EXPECT_EQ(cGameUnit::getUniqueIdCounter(), std::max(row.in_file, highest + 1));
        if (row.in_file >= saved_counter)
        {
            EXPECT_EQ(cGameUnit::getUniqueIdCounter(), row.in_file);
        }
        endLevel();
    }
}

}  // namespace

namespace
{

// A saved day damaged in one value, continued: each fails with the reader's
// error and the offset just after the bad value, or with the count check,
// and leaves no saved state for the balance panel to offer: the file is
// kept, as it was, under its name and ".damaged".
class LevelSaveDamaged : public LevelSave
{
protected:
    // The saved day of the second café level (seven tasks), as written.
    std::string savedWithSevenTasks()
    {
        setModeProfileInt(u"CoffeeShopLevel", 1);
        cGame& game = startedDay(false);
        EXPECT_EQ(game.getTasks().size(), 7u);
        EXPECT_TRUE(game.isLevelInProgress());
        // The units the day's start ended go, as the frames of a day let
        // them go before the player can leave it.
        for (int i = 0; i < 3; ++i)
            step();
        leave();
        return savedBytes();
    }
    // The error of continuing a day from those bytes.
    std::string continueFrom(const std::string& _bytes)
    {
        writeSaved(_bytes);
        std::string error = errorOf([this] { continuedDay(); });
        endLevel();
        return error;
    }
};

TEST_F(LevelSaveDamaged, EachBadValueIsReportedAfterItAndTheFileKeptAside)
{
    const std::string good = savedWithSevenTasks();
    ASSERT_GT(good.size(), 200u);
    const std::size_t tag = firstTagAt(7);
    const std::size_t generator = 9 + 5 * 7;
    const Int units = intAt(good, tag - 12);
    const Int level_units = intAt(good, tag - 8);
    const Int clients = 1;
    const std::string read_error = "Error reading save file. pos=";

    struct sRow
    {
        const char* what;
        std::size_t at;
        Int value;
        std::string error;
    };
    const std::uint32_t nan_bits = 0x7FC00000u;
    const sRow rows[] = {
        {"a bad first tag", tag, 0x71756963, read_error + std::to_string(tag + 4) + "\n"},
        {"a unit count of -1", tag - 12, -1, read_error + std::to_string(tag - 8) + "\n"},
        {"a unit count of 1,000,000", tag - 12, 1000000, read_error + std::to_string(tag - 8) + "\n"},
        {"a level count above the unit count", tag - 8, units + 1,
         read_error + std::to_string(tag - 4) + "\n"},
        {"a negative next unique id", tag - 4, -5, read_error + std::to_string(tag) + "\n"},
        {"a negative task progress", 9 + 5, -1, read_error + "18\n"},
        {"a day part of 5", generator + 13, 5, read_error + std::to_string(generator + 17) + "\n"},
        {"more clients generated than planned", generator + 21, clients + 1,
         read_error + std::to_string(generator + 25) + "\n"},
        {"a day time that is not a number", generator, Int(nan_bits),
         read_error + std::to_string(generator + 4) + "\n"},
        {"a unit-count mismatch", tag - 8, level_units - 1,
         "cGame::loadBin(). Save file is damaged\n"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string bytes = good;
        putInt(bytes, row.at, row.value);
        const std::string error = continueFrom(bytes);
        EXPECT_EQ(error.substr(0, row.error.size()), row.error) << error;
        EXPECT_NE(error.find("void cGame::loadBin()\nvoid cGame::loadGame()"), std::string::npos)
            << error;
        EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no continue is offered";
        const std::filesystem::path aside = savedFile().string() + ".damaged";
        EXPECT_EQ(strayFiles(), std::vector<std::string>{aside.filename().string()});
        std::ifstream in(aside, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes) << "kept as it was";
    }
}

}  // namespace

namespace
{

// Saving while the player drags a staff member ends the drag first; saving
// while the player holds a drink empties the hand first (a drag needs an
// empty hand, so these are two cases). Either way the staff give their jobs
// back and no unit is left being worked on.
TEST_F(LevelSave, SavingEndsADragOrEmptiesTheHandAndLeavesNothingProcessing)
{
    for (const bool drag : {true, false})
    {
        SCOPED_TRACE(drag ? "a staff member dragged" : "a drink in the hand");
        cGame& game = runningDay();
        for (int i = 0; i < 60; ++i)
            step();
        const cPlayerUnitPtr player = game.getPlayerUnit();
        ASSERT_TRUE(player);
        if (drag)
        {
            const cGameUnitPtr barista = game.getUnitById(u"BaristaWoman");
            ASSERT_TRUE(barista && barista->getSelectionButton());
            barista->setInactive(false);
            const Vector2 at = barista->getSelectionButton()->getPosition();
            moveTo(at);
            m_script->pressButton(0);
            step();
            moveTo(at + Vector2(40.0f, 10.0f));
            step();
            ASSERT_EQ(game.getStaffDragMode(), 2);
        }
        else
        {
            player->takeProduct(u"CoffeeEspresso", 0);
            ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
        }

        game.saveGame();
        EXPECT_EQ(game.getStaffDragMode(), 0);
        EXPECT_EQ(game.getCapturedStaff(), nullptr);
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
        EXPECT_FALSE(player->getHoldingProduct());
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (const auto* staff = dynamic_cast<const cStaffUnit*>(unit))
            {
                EXPECT_FALSE(staff->getStaffCurrentJob()) << toUTF8(unit->getName());
            }
        EXPECT_TRUE(cGameUnit::getProcessedHotSpots().empty());
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (const auto* staff = dynamic_cast<const cStaffUnit*>(unit))
            {
                EXPECT_FALSE(staff->getTargetUnit()) << "the record keeps no target";
            }
        EXPECT_TRUE(getGameConfig().isSavedStateExist());
        if (drag)
        {
            m_script->releaseButton(0);
            step();
        }
        endLevel();
        getGameConfig().deleteSavedState();
    }
}

}  // namespace

namespace
{

// The last task done in the middle of a day earns the star; the day left
// then is continued at the café level it was saved at, with all its tasks
// done, and the first build without a saved day moves up.
TEST_F(LevelSave, TheStarEarnedMidDayWaitsForTheContinuedDay)
{
    cGame& game = runningDay();
    const std::size_t tasks = game.getTasks().size();
    ASSERT_EQ(game.getShopLevel(), 0);
    for (std::size_t i = 0; i < tasks; ++i)
        game.completeTask(Int(i));
    ASSERT_TRUE(profileBool(u"TransitionToNextCoffeeShopLevel"));
    leave();

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    EXPECT_EQ(next->getShopLevel(), 0) << "the café level it was saved at";
    ASSERT_EQ(next->getTasks().size(), tasks);
    for (const auto& task : next->getTasks())
        EXPECT_TRUE(task.completed);
    EXPECT_TRUE(profileBool(u"TransitionToNextCoffeeShopLevel")) << "kept for the next build";
    endLevel();

    // The continued day left again, and declined on the balance panel.
    getGameConfig().deleteSavedState();
    cGame& after = build();
    EXPECT_EQ(after.getShopLevel(), 1);
    EXPECT_FALSE(profileBool(u"TransitionToNextCoffeeShopLevel"));
}

}  // namespace

namespace
{

// Closing the window during a day ends the game session: the day is kept as
// leaving it for the main menu keeps it, and offered at the next start.
TEST_F(LevelSave, ClosingTheWindowDuringADayKeepsIt)
{
    runningDay();
    ASSERT_FALSE(getGameConfig().isSavedStateExist());
    const std::filesystem::path file = savedFile();
    // The session's end also saves and lets go of the player.
    closeGameSession();
    m_game = nullptr;
    EXPECT_EQ(getGame(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, std::string("\x01\x00\x00\x00\x01", 5)) << "complete, Timed";
}

}  // namespace

namespace
{

// A member is at its table from the moment it sits down until it stands up.
Bool isAtTable(Int _state)
{
    return _state == US_SIT_DOWN_AT_TABLE ||
           (_state >= US_BECKON_AT_TABLE && _state <= US_MAKE_ORDER_AT_TABLE);
}

// The generator does not keep its group count: a day left with a couple at
// a table continues counting that one group, and the couple's leaving
// counts it off to none, never below.
TEST_F(LevelSave, AGroupSeatedWhenTheDayIsLeftIsCountedOnceAndOffOnce)
{
    // The couple's way to a table follows the day's draws: the first ones of
    // the program, whichever test ran before in it.
    Engine::srand(1);
    cGame& game = runningDay();
    // A couple brought as the generator brings a group.
    MEMBERS_LIST members = bringCouple(game);
    ASSERT_EQ(members.size(), 2u);
    ASSERT_EQ(game.getGenerator()->getGroupsNumber(), 1);
    const auto seated = [&] {
        return std::all_of(members.begin(), members.end(),
                           [](const cMemberUnitPtr& _m) { return isAtTable(_m->getState()); });
    };
    // The walk to a table takes the better part of a minute of the day's
    // time: ten steps a frame, each of the frame's time step, one drawn.
    m_logic->setStepsPerFrame(10);
    for (int i = 0; i < 600 && !seated(); ++i)
        step();
    m_logic->setStepsPerFrame(1);
    ASSERT_TRUE(seated()) << "the couple at a table";
    members.clear();
    leave();

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    EXPECT_EQ(next->getGenerator()->getGroupsNumber(), 1);
    const auto boss = boost::dynamic_pointer_cast<cMemberUnit>(next->getUnitById(u"member_90_0"));
    ASSERT_TRUE(boss);
    ASSERT_TRUE(boss->isBoss());
    ASSERT_TRUE(isAtTable(boss->getState())) << "seated again";

    // Its mood run out, the couple stands up and walks out.
    boss->getMood().setMood(0);
    boss->process();
    ASSERT_TRUE(boss->isLeaving());
    Int lowest = next->getGenerator()->getGroupsNumber();
    // Counted off as the boss walks out; the frames after that count nothing.
    // A count taken twice stays below none, so a look once a frame of ten
    // steps sees it.
    m_logic->setStepsPerFrame(10);
    Int after = 60;
    for (int i = 0; i < 600 && after > 0; ++i)
    {
        step();
        lowest = std::min(lowest, next->getGenerator()->getGroupsNumber());
        if (lowest < 1)
            --after;
    }
    EXPECT_EQ(next->getGenerator()->getGroupsNumber(), 0);
    EXPECT_EQ(lowest, 0) << "never below none";
}

}  // namespace

namespace
{

// What the courier's and the musician's records hold beyond the staff's.
struct sCourierRecord
{
    Float next_order_time, ring_time;
    Vector2 parking_point;
    Bool leaving, arriving;
    Float speed;

    bool operator==(const sCourierRecord&) const = default;
};
struct sMusicianRecord
{
    Float track_time_left;
    Bool paused;

    bool operator==(const sMusicianRecord&) const = default;
};

template <class T>
T* unitOfClass(eUnitClass _class)
{
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->getUnitClass() == _class && !unit->isDestroyed())
            return dynamic_cast<T*>(unit);
    return nullptr;
}
sCourierRecord recordOf(const cCourierUnit& _c)
{
    return {_c.getNextOrderTime(), _c.getRingTime(), _c.getParkingPoint(),
            _c.isVehicleLeaving(), _c.isVehicleArriving(), _c.getVehicleSpeed()};
}
sMusicianRecord recordOf(cMusicianUnit& _m)
{
    return {_m.getTrackTimeLeft(), _m.isPausedBand()};
}

// A café with its courier and its musician hired, left while the courier's
// vehicle drives in and the band plays: the continued day goes on from the
// values their records restored, not from a new day's start. Leaving
// cancels every unit first, which leaves the band's song to the record.
TEST_F(LevelSave, AContinueKeepsTheCourierAndTheMusicianAsTheirRecordsSay)
{
    // Hired at their first level, as a purchase stores them.
    setModeProfileInt(u"Courier", 1);
    setModeProfileInt(u"Musician", 1);
    cGame* game = nullptr;
    ASSERT_EQ(errorOf([&] { game = &runningDay(); }), "");
    auto* courier = unitOfClass<cCourierUnit>(kUnitClassCourier);
    auto* musician = unitOfClass<cMusicianUnit>(kUnitClassMusician);
    ASSERT_TRUE(courier && courier->isBought());
    ASSERT_TRUE(musician && musician->isBought());
    courier->setNextOrderTime(31.5f);
    courier->setRingTime(2.25f);
    ASSERT_EQ(errorOf([&] {
                  courier->showVehicle();
                  musician->playBandMusic();
                  for (int i = 0; i < 10; ++i)
                      step();
              }),
              "");
    ASSERT_GT(musician->getTrackTimeLeft(), 0.0f) << "the band playing";
    game->saveGame();
    // A second save memorizes no activity of the cancelled units, as leaving
    // the day below does not either: the file of the two is the same.
    game->saveGame();
    const sCourierRecord courier_saved = recordOf(*courier);
    ASSERT_TRUE(courier_saved.arriving) << "the vehicle on its way in";
    ASSERT_GT(courier_saved.speed, 0.0f);
    const sMusicianRecord musician_saved = recordOf(*musician);
    EXPECT_GT(musician_saved.track_time_left, 0.0f) << "the song kept by the cancel";
    EXPECT_FALSE(musician_saved.paused);
    const std::size_t tasks = game->getTasks().size();
    const std::string saved = savedBytes();
    const std::size_t musician_end = unitSection(firstTagAt(tasks)).record_ends[musician];
    ASSERT_LT(musician_end, saved.size());
    ASSERT_EQ(saved.substr(musician_end, 4), "biuq") << "the next record's tag";
    // Leaving saves the same day again: no frame ran in between.
    leave();
    const std::string bytes = savedBytes();
    ASSERT_TRUE(bytes == saved) << "the file changed on leaving";

    // The musician's record ends with the song's time left and the band's
    // pause flag, which the continue's unpause clears whatever it read.
    const std::size_t song_at = musician_end - 5;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &musician_saved.track_time_left, 4);
    EXPECT_EQ(intAt(bytes, song_at), Int(bits)) << "the song's time left, as saved";
    EXPECT_EQ(bytes[song_at + 4], 0) << "the band not paused, as saved";

    ASSERT_EQ(errorOf([&] { continuedDay(); }), "");
    courier = unitOfClass<cCourierUnit>(kUnitClassCourier);
    musician = unitOfClass<cMusicianUnit>(kUnitClassMusician);
    ASSERT_TRUE(courier && musician);
    EXPECT_TRUE(recordOf(*courier) == courier_saved);
    EXPECT_TRUE(recordOf(*musician) == musician_saved)
        << musician->getTrackTimeLeft() << " " << musician->isPausedBand();
    // The song goes on from there.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_LT(musician->getTrackTimeLeft(), musician_saved.track_time_left);
    EXPECT_GT(musician->getTrackTimeLeft(), 0.0f);
}

}  // namespace
