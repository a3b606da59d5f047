// The level's view side on a level of width-20 cells (level_world.h gives the
// world): cell geometry and floor queries, the frame step's award timer and
// generator, the way out after a new star, and the debug modes and overlays
// on the Null device. The level documents are written by hand below.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "awards/award.h"
#include "awards/award_info_panel.h"
#include "awards/award_manager.h"
#include "awards/scoped_award_manager.h"
#include "clients/generator.h"
#include "frontend/log_load.h"
#include "level/game.h"
#include "level/level_overlays.h"
#include "level_world.h"
#include "ui/view_registry.h"
#include "units/process_finished.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Width 20: a 40 x 30 grid. Three floor cells, a garbage unit, a table with
// one access point whose staff side is at (6, 8) and client side at (3, 8),
// and three units named b, B and a, in that order, one turned by 90 degrees.
const char* const kViewLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="20">
  <Level>
    <Unit Id="Garbage" Type="Garbage" Pos="39 10"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table" Type="Mebel_table_for_2" Pos="100 160">
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
      <Upgrades><U><AccessPoints><p ClientCell="3,8" StaffCell="6,8"/></AccessPoints></U></Upgrades>
    </Unit>
    <Unit Id="b" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="B" Type="floor" Pos="100 100" Angle="90"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="a" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells>
    <Cell Pos="3 4"/>
    <Cell Pos="4 4"/>
    <Cell Pos="5 4"/>
  </Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class LevelView : public LevelWorld
{
protected:
    std::string levelXml() const override { return kViewLevel; }

    // The overlay pictures alive: shown pictures at the overlays' depth.
    static std::size_t shownOverlayPictures()
    {
        std::size_t count = 0;
        for (cView* view : UI::allViews())
        {
            auto* picture = dynamic_cast<cPicture*>(view);
            if (picture && picture->isVisible() && picture->getDeep() == LevelOverlays::kDeep)
                ++count;
        }
        return count;
    }
};

struct sCellCase
{
    Vector2 pos;
    Point2 cell;
};

}  // namespace

// Positions and cells turned into each other at width 20.
TEST_F(LevelView, CellsAndPositionsConvertAtTheLevelsCellWidth)
{
    cGame& game = build();
    ASSERT_EQ(game.getCellWidth(), 20);

    EXPECT_EQ(game.cellCenterPoint(Point2(3, 2)), Vector2(70.0f, 50.0f));
    EXPECT_EQ(game.cellCenterPoint(Point2(0, 0)), Vector2(10.0f, 10.0f));
    EXPECT_EQ(game.cellCenterPoint(Point2(-1, 0)), Vector2(-10.0f, 10.0f));

    const sCellCase cases[] = {
        {{-5.0f, -25.0f}, {0, -1}},  // toward zero, not down
        {{39.9f, 0.0f}, {1, 0}},
        {{40.0f, 0.0f}, {2, 0}},
        {{-19.9f, 19.9f}, {0, 0}},
        {{-30.0f, 0.0f}, {-1, 0}},
        // Far off the floor and not a number: the nearest end of the range,
        // never an undefined conversion.
        {{1e30f, -1e30f}, {std::numeric_limits<Int>::max(), std::numeric_limits<Int>::min()}},
        {{std::nanf(""), 7.0f}, {0, 0}},
    };
    for (const sCellCase& row : cases)
    {
        SCOPED_TRACE(testing::Message() << row.pos.x << "," << row.pos.y);
        EXPECT_EQ(game.posOnMapToCell(row.pos), row.cell);
    }
    // Every cell's centre lies in the cell again.
    for (Int x = 0; x < 40; x += 3)
        for (Int y = 0; y < 30; y += 4)
            EXPECT_EQ(game.posOnMapToCell(game.cellCenterPoint(Point2(x, y))), Point2(x, y));
}

// Before the first loading step the width is 0: no division by zero.
TEST_F(LevelView, WithoutACellWidthEveryPositionIsInTheFirstCell)
{
    cGame& game = level();
    ASSERT_EQ(game.getCellWidth(), 0);
    EXPECT_EQ(game.posOnMapToCell(Vector2(123.0f, -456.0f)), Point2(0, 0));
    EXPECT_EQ(game.cellCenterPoint(Point2(5, 5)), Vector2(0.0f, 0.0f));
}

// Distances are measured to the cell's centre; garbage counts by its cell.
TEST_F(LevelView, GarbageNearAPlaceCountsByTheCentreOfItsCell)
{
    cGame& game = build();
    EXPECT_TRUE(game.isCellInRadius(Vector2(10.0f, 10.0f), 20.0f, Point2(1, 0)));  // exactly 20
    EXPECT_FALSE(game.isCellInRadius(Vector2(10.0f, 10.0f), 19.9f, Point2(1, 0)));
    EXPECT_FALSE(game.isCellInRadius(Vector2(10.0f, 10.0f), -1.0f, Point2(0, 0)));
    EXPECT_FALSE(game.isCellInRadius(Vector2(10.0f, 10.0f), std::nanf(""), Point2(0, 0)));

    const cGameUnitPtr garbage = game.getUnitById(u"Garbage");
    ASSERT_TRUE(garbage);
    struct sCase
    {
        Vector2 garbage_at;
        Vector2 asked_at;
        Bool snap;
        Bool want;
    };
    const sCase cases[] = {
        // Cell (1, 0), centre (30, 10): within the configured 20.
        {{39.0f, 10.0f}, {10.0f, 10.0f}, false, true},
        // Cell (2, 0), centre (50, 10): 40 away.
        {{41.0f, 10.0f}, {10.0f, 10.0f}, false, false},
        // Snapped: only the same cell counts.
        {{39.0f, 10.0f}, {21.0f, 19.0f}, true, true},
        {{41.0f, 10.0f}, {39.0f, 10.0f}, true, false},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << row.garbage_at.x << " asked at " << row.asked_at.x << " snap " << row.snap);
        garbage->setPosition(row.garbage_at);
        EXPECT_EQ(game.isSomeGarbageInRadius(row.asked_at, row.snap), row.want);
    }

    // No garbage on the level: nothing near anywhere.
    game.removeUnitFromUnitsList(cGameUnitPtr(), u"Garbage");
    garbage->setPosition(Vector2(10.0f, 10.0f));
    EXPECT_FALSE(game.isSomeGarbageInRadius(Vector2(10.0f, 10.0f), false));
}

TEST_F(LevelView, OnlyListedCellsAndCellsOfUnitsAreOnTheFloor)
{
    cGame& game = build();
    EXPECT_TRUE(game.isCellPresent(Point2(3, 4)));
    EXPECT_TRUE(game.isCellPresent(Point2(5, 4)));
    EXPECT_FALSE(game.isCellPresent(Point2(6, 4)));
    EXPECT_FALSE(game.isCellPresent(Point2(39, 29)));
}

// The unit map's order and the direction read from "Angle".
TEST_F(LevelView, UnitsIterateInWideStringOrderAndAngleIsInDegrees)
{
    cGame& game = build();
    std::vector<WString> names;
    for (const auto& [name, unit] : game.getUnitsMap())
        if (name.size() == 1)
            names.push_back(name);
    EXPECT_EQ(names, (std::vector<WString>{u"B", u"a", u"b"}));
    EXPECT_FLOAT_EQ(game.getUnitById(u"B")->getDstAngle(), 3.14159265f / 2.0f);
    EXPECT_EQ(game.getUnitById(u"a")->getDstAngle(), 0.0f);
}

// The one-hour award: granted in the frame that ends the hour, once; the
// timer stays at 0 and does not move while the level is paused by its menu.
TEST_F(LevelView, TheOneHourTimerGrantsItsAwardOnceAndStopsAtZero)
{
    const AwardsTest::cScopedAwardManager awards;
    cGame& game = build();
    game.setFadeInOnStart(true);
    startDay(game);

    // A frame of a whole second: the timer lets steps of up to 2 s through.
    m_timer->setMinFps(0.5f);
    cGame::s_oneHourTimer = 0.5f;
    m_clock.advance(1000);
    m_timer->update();
    ASSERT_EQ(m_timer->getDt(), 1.0f);
    game.process();
    EXPECT_EQ(cGame::s_oneHourTimer, 0.0f);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD09_ONE_HOUR_GAME));
    ASSERT_EQ(getAwardManager()->getNewAwards().size(), 1u);
    EXPECT_EQ(getAwardManager()->getNewAwards().front()->getAwardType(), AWARD09_ONE_HOUR_GAME);
    game.process();
    EXPECT_EQ(cGame::s_oneHourTimer, 0.0f);
    EXPECT_EQ(getAwardManager()->getNewAwards().size(), 1u) << "granted once";

    // The pause menu open during a day: not running, no balance panel.
    cGame::s_oneHourTimer = 10.0f;
    game.pause();
    ASSERT_FALSE(game.isBalancePanelShown());
    game.process();
    EXPECT_EQ(cGame::s_oneHourTimer, 10.0f);
}

// The generator steps only while the level runs.
TEST_F(LevelView, TheGeneratorStepsOnlyWhileTheLevelRuns)
{
    cGame& game = build();
    ASSERT_NE(game.getGenerator(), nullptr);
    ASSERT_FALSE(game.isRunning());
    m_clock.advance(10);
    m_timer->update();
    game.process();
    EXPECT_EQ(game.getGenerator()->getStepsTaken(), 0);

    startDay(game);
    const Int steps = game.getGenerator()->getStepsTaken();
    game.process();
    game.process();
    EXPECT_EQ(game.getGenerator()->getStepsTaken(), steps + 2);

    game.pause();
    game.process();
    EXPECT_EQ(game.getGenerator()->getStepsTaken(), steps + 2);
}

// After a new star the level stays paused through four drawn frames and is
// destroyed in the next step; a frame that is not drawn does not count, and
// the draw flag is left for the logic.
TEST_F(LevelView, TheNewStarExitPausesThroughFourDrawnFramesThenDestroysTheLevel)
{
    struct sCase
    {
        const char* name;
        std::vector<Bool> drawn;  // per step, until the level is destroyed
    };
    const sCase cases[] = {
        {"every step drawn", {true, true, true, true, false}},
        {"every other step drawn", {true, false, true, false, true, false, true, false}},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cGame& game = build();
        startDay(game);
        s_bindOnLogicProcessFinished(&cGame::onLogicProcessFinished, true);
        for (std::size_t i = 0; i + 1 < row.drawn.size(); ++i)
        {
            SCOPED_TRACE(testing::Message() << "step " << i + 1);
            m_timer->setDrawFrame(row.drawn[i]);
            s_onLogicProcessFinished();
            EXPECT_TRUE(game.isPaused());
            EXPECT_FALSE(game.isDestroying());
            EXPECT_EQ(m_timer->isDrawFrame(), row.drawn[i]);
        }
        m_timer->setDrawFrame(row.drawn.back());
        s_onLogicProcessFinished();
        EXPECT_TRUE(game.isDestroying());
        m_game = nullptr;
        // Unbound: a further pass does nothing.
        s_onLogicProcessFinished();
        // The old level goes at the end of the next step; the next level is
        // built after it.
        step();
        EXPECT_EQ(getGame(), nullptr);
        for (Int i = 0; i < 1000 && (!getGame() || getLogLoad()); ++i)
            step();
        ASSERT_NE(getGame(), nullptr);
        m_game = getGame();
        endLevel();
        cProfile::clearProperties();
        setTimedModeForProfile(true);
    }
}

// Dot mode keeps no old sizes; the walk, yaw and pitch modes find their unit
// by name each time.
TEST_F(LevelView, DotModeAndTheDebugUnitModes)
{
    cGame& game = build();
    game.getUnitById(u"a")->setSize(Vector2(30.0f, 40.0f));
    game.setDotCheat(true);
    for (const auto& [name, unit] : game.getUnitsMap())
        EXPECT_EQ(unit->getSize(), Vector2(2.0f, 2.0f)) << name.toString();
    game.setDotCheat(false);
    for (const auto& [name, unit] : game.getUnitsMap())
        EXPECT_EQ(unit->getSize(), Vector2(0.0f, 0.0f)) << name.toString();

    // No unit named "BaristaMan" on this level.
    game.setYawCheat(true);
    EXPECT_TRUE(game.isYawCheat());
    EXPECT_FALSE(game.getDebugUnit());
    game.setWalkCheat(true);
    EXPECT_TRUE(game.isWalkCheat());
    EXPECT_FALSE(game.getDebugUnit());
    game.alphaShow();
    game.process();  // no unit to drive: nothing happens

    EXPECT_FALSE(game.getClientsCheat());
    game.setClientsCheat(true);
    EXPECT_TRUE(game.getClientsCheat());
    EXPECT_TRUE(game.getGenerator()->isClientsCheat());
}

// The cell overlay: one square per floor-map entry, 18 x 18 at width 20, on
// the cell's centre, blue when free and red when a unit occupies it; switched
// on twice it leaves one set, switched off none.
TEST_F(LevelView, TheCellOverlayDrawsOneSquarePerFloorCell)
{
    cGame& game = build();
    const HASH_TO_CELL_MAP& floor = game.getStaticMapCells();
    ASSERT_GE(floor.size(), 3u);
    game.setGraphCheat(true);
    game.setGraphCheat(true);
    cScavenger::freeAll();
    ASSERT_EQ(game.getGraphViews().size(), floor.size());
    EXPECT_EQ(shownOverlayPictures(), floor.size());
    std::size_t index = 0;
    for (const auto& [hash, cell] : floor)
    {
        SCOPED_TRACE(testing::Message() << cell.cell.x << "," << cell.cell.y);
        cPicture* picture = game.getGraphViews()[index++];
        EXPECT_EQ(picture->getSize(), Vector2(18.0f, 18.0f));
        EXPECT_EQ(picture->getPosition(), game.cellCenterPoint(cell.cell));
        EXPECT_EQ(picture->getColorDWORD(), cell.free ? 0x330000FFu : 0x33FF0000u);
    }
    game.setGraphCheat(false);
    cScavenger::freeAll();
    EXPECT_TRUE(game.getGraphViews().empty());
    EXPECT_EQ(shownOverlayPictures(), 0u);
}

// The access-point overlay: a diamond at each side's cell in the colour of
// its busy state; none while the mode is off; one set when drawn again.
TEST_F(LevelView, TheAccessPointOverlayColoursEachSideByItsState)
{
    cGame& game = build();
    const cGameUnitPtr table = game.getUnitById(u"Table");
    ASSERT_TRUE(table);
    cAccessPoint& point = table->getAccessPoint(0);
    point.staff_state = cAccessPoint::AP_ASSIGNED;  // booked
    point.client_state = cAccessPoint::AP_FREE;     // free

    game.redrawAccessPoints();
    EXPECT_TRUE(game.getAccessPointViews().empty());

    game.setAccessPointsCheat(true);
    game.redrawAccessPoints();
    cScavenger::freeAll();
    ASSERT_EQ(game.getAccessPointViews().size(), 2u);
    EXPECT_EQ(shownOverlayPictures(), 2u);
    cPicture* staff = game.getAccessPointViews()[0];
    cPicture* client = game.getAccessPointViews()[1];
    EXPECT_EQ(staff->getPosition(), Vector2(130.0f, 170.0f));
    EXPECT_EQ(client->getPosition(), Vector2(70.0f, 170.0f));
    EXPECT_EQ(staff->getColorDWORD(), 0xFFCE6700u);
    EXPECT_EQ(client->getColorDWORD(), 0xFF007800u);
    for (cPicture* diamond : {staff, client})
    {
        EXPECT_EQ(diamond->getSize(), Vector2(5.0f, 5.0f));
        EXPECT_EQ(diamond->getAngle(), 45.0f);
    }

    // Every busy state of each side: 0 to 2 take the side's three colours,
    // any other state keeps the picture's own.
    const DWORD plain = cPicture(nullptr).getColorDWORD();
    struct sState
    {
        Int state;
        DWORD staff;
        DWORD client;
    };
    const sState states[] = {
        {-1, plain, plain},
        {0, 0xFF974B00u, 0xFF007800u},
        {1, 0xFFCE6700u, 0xFF009600u},
        {2, 0xFFFF8000u, 0xFF00FF00u},
        {3, plain, plain},
        {7, plain, plain},
    };
    for (const sState& row : states)
    {
        SCOPED_TRACE(testing::Message() << "state " << row.state);
        point.staff_state = cAccessPoint::eState(row.state);
        point.client_state = cAccessPoint::eState(row.state);
        game.redrawAccessPoints();
        ASSERT_EQ(game.getAccessPointViews().size(), 2u);
        EXPECT_EQ(game.getAccessPointViews()[0]->getColorDWORD(), row.staff);
        EXPECT_EQ(game.getAccessPointViews()[1]->getColorDWORD(), row.client);
    }

    // The level's end takes the pictures with it (the world checks that no
    // view is left alive).
}
