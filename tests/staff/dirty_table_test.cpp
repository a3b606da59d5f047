// The dirty-table job and the garbage job on the demo level
// (cafe_floor_world.h), in frames of 1/60 s: the walk to the table, the
// clearing, the walk to "Dustbin" and the throw; a walk refused at a table
// whose staff places are all held; the garbage job started by hand (no unit
// offers it). Every staff member is taken off its work first, so that the
// jobs the tests offer wake nobody, and only the staff a test names are
// processed.
//
// "BaristaWoman" wears a look of the test's own for the two waits: its
// clean_table and clean_garbage last differently at each of its three
// levels, so that a wait of the wrong length or of the wrong level shows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/move_to_unit_action.h"
#include "cafe_floor_world.h"
#include "units/garbage_unit.h"

using namespace CafeFloorTest;

namespace
{

// The two waits at levels 0, 1 and 2, in seconds.
constexpr Float kCleanTableLength[] = {0.5f, 1.25f, 2.0f};
constexpr Float kCleanGarbageLength[] = {0.75f, 1.5f, 1.0f};

// The barista's own type file, with the two states of level n shown by the
// looks "table_n" and "bin_n" of the lengths above.
std::string baristaWithOwnWaits(std::string _xml)
{
    std::size_t row = 0;
    for (Int level = 0; level < 3; ++level)
    {
        row = _xml.find("<L ", row);
        EXPECT_NE(row, std::string::npos);
        const std::size_t end = _xml.find("/>", row);
        std::string line = _xml.substr(row, end - row);
        for (const auto& [from, to] :
             {std::pair<std::string, std::string>{"clean_table=\"staff_work\"",
                                                  "clean_table=\"table_" + std::to_string(level)},
              {"clean_garbage=\"staff_work\"", "clean_garbage=\"bin_" + std::to_string(level)}})
        {
            const std::size_t at = line.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            line.replace(at, from.size(), to + "\"");
        }
        _xml.replace(row, end - row, line);
        row += line.size();
    }
    std::string looks;
    for (Int level = 0; level < 3; ++level)
        for (const auto& [name, length] :
             {std::pair<std::string, Float>{"table_", kCleanTableLength[level]},
              {"bin_", kCleanGarbageLength[level]}})
            looks += "<S Name=\"" + name + std::to_string(level) +
                     "\"><State Id=\"SELECTION\" proto_id=\"0\" "
                     "Picture=\"Units/Pictures/staff_body.png\" size=\"48 80\" "
                     "pos_offset=\"0 -38\" deep=\"1\" anim_length=\"" +
                     std::to_string(length) + "\" Visible=\"1\" Enable=\"1\"/></S>\n";
    _xml.insert(_xml.find("</ViewStates>"), looks);
    return _xml;
}

// One stretch of a staff member's job: its state, and for a walk where to.
using LevelTest::sStretch;

class DirtyTable : public CafeFloorWorld
{
protected:
    void beforeStart() override
    {
        CafeFloorWorld::beforeStart();
        world.writeData("Units/BaristaWoman.xml",
                        baristaWithOwnWaits(UnitBaseTest::sourceData("Units/BaristaWoman.xml")));
    }

    void SetUp() override
    {
        CafeFloorWorld::SetUp();
        if (HasFatalFailure())
            return;
        frames();
        for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
            offDuty(*staff);
        table1 = boost::dynamic_pointer_cast<cTableUnit>(table(u"Table1"));
        ASSERT_TRUE(table1);
        ASSERT_TRUE(m_game->getUnitById(u"Dustbin"));
    }

    void TearDown() override
    {
        for (const cGameUnitPtr& holder : held_places)
            for (const cGameUnitPtr& unit : {cGameUnitPtr(table1), m_game->getUnitById(u"Dustbin")})
                while (unit &&
                       unit->findLinkedAccessPoint(holder, cAccessPoint::STAFF_SIDE, nullptr) != -1)
                    unit->changeAccessPointState(holder, cAccessPoint::STAFF_SIDE,
                                                 cAccessPoint::AP_FREE);
        held_places.clear();
        walkers.clear();
        garbage.reset();
        table1.reset();
        CafeFloorWorld::TearDown();
    }

    // A latte gone cold at the first cup point of Table1: the table is
    // dirty and offers its cleaning.
    void dirty()
    {
        cProductUnitPtr latte = product(u"CoffeeLatte");
        table1->addProductAtCupPoint(latte, 0);
        latte->makeTrash();
        ASSERT_TRUE(table1->hasGarbage());
        ASSERT_EQ(table1->getHotSpotType(), HST_DirtyTable);
        ASSERT_FALSE(table1->isProcessing());
    }

    // The staff member takes the job of _unit and starts it, as the search
    // would.
    void take(const cStaffUnitPtr& _staff, const cGameUnitPtr& _unit)
    {
        _unit->acceptProcessing(_staff);
        ASSERT_EQ(_staff->getStaffCurrentJob(), _unit);
        walkers.push_back({_staff, {}});
        _staff->startJob();
    }

    // The staff side of every access point of _unit held by _holder.
    void holdEveryStaffPlace(const cGameUnitPtr& _unit, const cStaffUnitPtr& _holder)
    {
        const Int count = Int(_unit->getAccessPoints().size());
        ASSERT_GT(count, 0);
        for (Int index = 0; index < count; ++index)
            _unit->assingAccessPoint(_holder, index);
        held_places.push_back(_holder);
    }

    // What the walker shows now: its state, and for a walk its target.
    static std::string label(const cStaffUnitPtr& _staff)
    {
        std::string text = _staff->getStateName().toString();
        if (auto walk = boost::dynamic_pointer_cast<cMoveToUnitAction>(_staff->getActionItem()))
            if (walk->getDstUnit())
                text += ">" + walk->getDstUnit()->getName().toString();
        return text;
    }
    void frame()
    {
        for (auto& walker : walkers)
            walker.staff->process();
        for (auto& walker : walkers)
            LevelTest::noteState(walker.stretches, label(walker.staff));
    }
    // Frames while _go_on holds, at most _most; the count run.
    template <class F>
    Int runWhile(F _go_on, Int _most = 3000)
    {
        return LevelTest::runFrames(
            _go_on, [this] { frame(); }, _most);
    }
    static Float seconds(const sStretch& _stretch) { return Float(_stretch.frames) * kFrame; }

    struct sWalker
    {
        cStaffUnitPtr staff;
        std::vector<sStretch> stretches;
    };
    std::vector<sWalker> walkers;
    std::vector<cGameUnitPtr> held_places;
    cTableUnitPtr table1;
    boost::shared_ptr<cGarbageUnit> garbage;
};

// A day being saved stops every search, so a staff member whose job ends
// stands in the state the job left it in.
TEST_F(DirtyTable, TheTableIsClearedTheGarbageThrownAwayAndEachWaitIsItsAnimationAtEveryLevel)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    // On the demo's first café level she stays at level 0: her looks are
    // read up to level 2, as for a barista hired up to that level.
    barista->setMaxUpgradeLevel(2);
    barista->loadStates(document("Units/BaristaWoman.xml"), false, false);
    m_game->setSaved(true);
    for (Int level = 0; level < 3; ++level)
    {
        SCOPED_TRACE("level " + std::to_string(level));
        barista->setUpgradeLevel(level, US_IDLE, false);
        dirty();
        walkers.clear();
        take(barista, table1);

        // Frames until the table's job is gone; that frame the walk to the
        // dustbin began.
        ASSERT_LT(runWhile([&] { return table1->hasHotSpot(); }), 3000);
        EXPECT_EQ(label(barista), "walk_garbage>Dustbin");
        EXPECT_FALSE(table1->hasGarbage());
        EXPECT_FALSE(table1->isProcessing());
        EXPECT_FALSE(barista->getStaffCurrentJob());
        EXPECT_EQ(barista->getStaffPreviousJob(), table1);
        EXPECT_FALSE(barista->getHolder() == table1) << "it has left the table's place";

        ASSERT_LT(runWhile([&] { return barista->getStateFunction() != nullptr; }), 3000);
        const std::vector<sStretch>& stretches = walkers.back().stretches;
        const std::vector<std::string> expected = {"move>Table1", "clean_table",
                                                   "walk_garbage>Dustbin", "clean_garbage", "idle"};
        EXPECT_EQ(labels(stretches), expected);
        ASSERT_EQ(stretches.size(), expected.size());
        EXPECT_NEAR(seconds(stretches[1]), kCleanTableLength[level], 1.5f * kFrame);
        EXPECT_NEAR(seconds(stretches[3]), kCleanGarbageLength[level], 1.5f * kFrame);
        EXPECT_EQ(barista->getState(), US_IDLE) << "the state from before the cleaning";
        EXPECT_FALSE(barista->getHolder()) << "it has left the dustbin's place";
        EXPECT_FALSE(barista->getStaffCurrentJob());
    }
    m_game->setSaved(false);
}

TEST_F(DirtyTable, TheNextJobIsLookedForWithinTheStepThatEndsTheThrow)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    dirty();
    take(barista, table1);
    ASSERT_LT(runWhile([&] { return barista->getState() != US_CLEAN_GARBAGE; }), 3000);
    ASSERT_LT(runWhile([&] { return barista->getState() == US_CLEAN_GARBAGE; }), 3000);
    // Its rest at least: a job is held at the end of that very frame.
    EXPECT_TRUE(barista->getStaffCurrentJob());
    EXPECT_NE(barista->getStaffCurrentJob(), table1);
    EXPECT_FALSE(table1->hasHotSpot());
}

TEST_F(DirtyTable, AWalkRefusedAtTheTableGivesTheJobBackForAnotherToTake)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cStaffUnitPtr other = staff(u"BaristaMan");
    dirty();
    // Every staff place of the table is held by someone standing elsewhere.
    holdEveryStaffPlace(table1, staff(u"WaiterMan"));
    take(barista, table1);
    // Refused within its start: the member idles, still holding the job,
    // with no walk left.
    EXPECT_EQ(barista->getStaffCurrentJob(), table1);
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_FALSE(barista->getActionItem()) << "no dead walk is kept";

    frame();  // 1/60 s: past the idle step's 0.01 s
    EXPECT_NE(barista->getStaffCurrentJob(), table1) << "its own search passed the table by";
    EXPECT_TRUE(barista->getStaffCurrentJob()) << "it looked for work again";
    EXPECT_TRUE(table1->hasHotSpot()) << "the table is still dirty";
    EXPECT_FALSE(table1->isProcessing());
    EXPECT_TRUE(table1->hasGarbage());

    // Once a place is free again, another takes the table.
    table1->changeAccessPointState(held_places.back(), cAccessPoint::STAFF_SIDE,
                                   cAccessPoint::AP_FREE);
    cStaffUnit::sHotSpotSearchResult result;
    EXPECT_EQ(other->findAppropriateHotSpot(false, result, false), table1);
}

TEST_F(DirtyTable, AMemberPickedUpOnItsWayToTheTableLeavesItDirtyForTheOthers)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    dirty();
    take(barista, table1);
    for (Int i = 0; i < 5; ++i)
        frame();
    ASSERT_EQ(label(barista), "move>Table1");
    barista->onDragStarted();
    EXPECT_FALSE(barista->getStaffCurrentJob()) << "a dragged member waits for the drop";
    EXPECT_EQ(barista->getStaffPreviousJob(), table1);
    EXPECT_FALSE(barista->getStateFunction()) << "no step of the job is left";
    EXPECT_FALSE(barista->getActionItem());
    EXPECT_TRUE(table1->hasHotSpot());
    EXPECT_FALSE(table1->isProcessing());
    EXPECT_EQ(table1->findLinkedAccessPoint(barista, cAccessPoint::STAFF_SIDE, nullptr), -1)
        << "its place is free";
    cStaffUnit::sHotSpotSearchResult result;
    EXPECT_EQ(staff(u"BaristaMan")->findAppropriateHotSpot(false, result, false), table1);
    barista->onDropped();
    EXPECT_NE(barista->getStaffCurrentJob(), table1);
}

TEST_F(DirtyTable, AWalkRefusedAtTheDustbinEndsIdleAfterTheIdleStepWithTheTableClear)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    dirty();
    holdEveryStaffPlace(m_game->getUnitById(u"Dustbin"), staff(u"WaiterMan"));
    m_game->setSaved(true);
    take(barista, table1);
    ASSERT_LT(runWhile([&] { return table1->hasHotSpot(); }), 3000);
    // The leg never reached the throw: the idle step instead.
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_FALSE(barista->getActionItem());
    EXPECT_EQ(barista->getNextStateFunction(), &cStaffUnit::WO_endIdleHack);
    EXPECT_EQ(barista->getFinishStateFunction(), &cStaffUnit::DT_onFinish) << "never run";
    frame();
    EXPECT_FALSE(barista->getStateFunction());
    EXPECT_FALSE(table1->hasGarbage());
    EXPECT_FALSE(table1->hasHotSpot());
    m_game->setSaved(false);
}

TEST_F(DirtyTable, WithoutADustbinTheLegEndsAtOnceInItsFinishStep)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cGameUnitPtr dustbin = m_game->getUnitById(u"Dustbin");
    m_game->removeUnitFromUnitsList(dustbin, u"Dustbin");
    dirty();
    m_game->setSaved(true);
    take(barista, table1);
    ASSERT_LT(runWhile([&] { return table1->hasHotSpot(); }), 3000);
    EXPECT_EQ(barista->getState(), US_IDLE);
    EXPECT_FALSE(barista->getActionItem()) << "nobody walks to a missing dustbin";
    EXPECT_FALSE(barista->getStateFunction());
    EXPECT_FALSE(barista->getFinishStateFunction());
    EXPECT_FALSE(barista->getHolder());
    EXPECT_FALSE(table1->hasGarbage());
    m_game->setSaved(false);
    m_game->addUnitInUnitsList(dustbin);
}

// The garbage job, started by hand on a bag left on the floor: under
// HSC_Bar the bag is swept up as at the bar.
TEST_F(DirtyTable, TheGarbageJobSweepsTheBagAndEndsThroughTheDirtyTablesThrow)
{
    struct sRow
    {
        eHotSpotCondition condition;
        eUnitState sweep;
        std::string sweep_name;
    };
    const sRow rows[] = {{HSC_NoCondition, US_CLEAN_FLOOR, "clean_floor"},
                         {HSC_Bar, US_CLEAN_BAR, "clean_bar"}};
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    m_game->setSaved(true);
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.sweep_name);
        garbage = boost::dynamic_pointer_cast<cGarbageUnit>(make(u"Garbage_0", u"Garbage"));
        ASSERT_TRUE(garbage);
        garbage->setPosition(m_game->cellCenterPoint(Point2(20, 18)));
        garbage->setState(US_IDLE);
        m_game->addUnitInUnitsList(garbage);
        // No kind of job leads to the garbage job; the bag offers one so that
        // it can be taken.
        garbage->createHotSpot(HST_DirtyTable);
        garbage->setHotSpotCondition(row.condition);
        walkers.clear();
        garbage->acceptProcessing(barista);
        walkers.push_back({barista, {}});
        barista->taskStartGarbageHS();
        EXPECT_EQ(barista->getGarbage(), garbage);

        Float sweep_length = 0.0f;
        ASSERT_LT(runWhile(
                      [&]
                      {
                          if (barista->getState() == row.sweep)
                              sweep_length = barista->getCurrentStateAminationLength();
                          return barista->getStateFunction() != nullptr;
                      }),
                  3000);
        const std::vector<sStretch>& stretches = walkers.back().stretches;
        const std::vector<std::string> expected = {"walk_garbage>Garbage_0", row.sweep_name,
                                                   "walk_garbage>Dustbin", "clean_garbage", "idle"};
        EXPECT_EQ(labels(stretches), expected);
        ASSERT_EQ(stretches.size(), expected.size());
        EXPECT_NEAR(seconds(stretches[1]), sweep_length, 1.5f * kFrame);

        EXPECT_EQ(garbage->getState(), US_HIDDEN);
        EXPECT_FALSE(m_game->getUnitById(u"Garbage_0"));
        EXPECT_FALSE(garbage->hasHotSpot());
        EXPECT_FALSE(barista->getGarbage());
        EXPECT_FALSE(barista->getStaffCurrentJob());
        // The throw ended in DT_onFinish: the garbage job's own end would
        // have put the garbage down.
        EXPECT_TRUE(barista->isCarryingGarbage());
        barista->resetStates();
        garbage.reset();
    }
    m_game->setSaved(false);
}

TEST_F(DirtyTable, WithoutADustbinTheGarbageJobEndsInItsOwnFinish)
{
    const cStaffUnitPtr barista = staff(u"BaristaWoman");
    const cGameUnitPtr dustbin = m_game->getUnitById(u"Dustbin");
    m_game->removeUnitFromUnitsList(dustbin, u"Dustbin");
    m_game->setSaved(true);
    garbage = boost::dynamic_pointer_cast<cGarbageUnit>(make(u"Garbage_0", u"Garbage"));
    garbage->setPosition(m_game->cellCenterPoint(Point2(20, 18)));
    garbage->setState(US_IDLE);
    m_game->addUnitInUnitsList(garbage);
    garbage->createHotSpot(HST_DirtyTable);
    garbage->acceptProcessing(barista);
    walkers.push_back({barista, {}});
    barista->taskStartGarbageHS();
    ASSERT_LT(runWhile([&] { return barista->getStateFunction() != nullptr; }), 3000);
    EXPECT_EQ(labels(walkers.back().stretches),
              (std::vector<std::string>{"walk_garbage>Garbage_0", "clean_floor", "idle"}));
    EXPECT_FALSE(barista->isCarryingGarbage()) << "the garbage job's own end";
    EXPECT_EQ(garbage->getState(), US_HIDDEN);
    m_game->setSaved(false);
    m_game->addUnitInUnitsList(dustbin);
}

}  // namespace
