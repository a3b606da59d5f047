// The staff's rest. On a level of its own (the staff types of
// staff_level_world.h, a floor of 30 x 20 free cells and the baristas' rest
// points as each test lays them out): the lazy walk to a point, the arrival
// on its seat, the resting states and their lengths, the end of a rest and
// a rest broken off for a new job; a crowded rest area. On the demo level:
// the hired barista starts its first day resting where it stands.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "actions/action_item.h"
#include "actions/walker_view.h"
#include "base/random.h"
#include "level/game_config.h"
#include "level/level_demo_world.h"
#include "staff_level_world.h"
#include "support/fixed_step_timer.h"
#include "units/access_point.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace StaffTest;

namespace
{

constexpr Float kFrame = 1.0f / 60.0f;
constexpr Int kRestReachedTip = 28;
constexpr Int kRestEndedTip = 29;

const std::set<eUnitState> kWorkLikeRests = {US_IDLE_IN_GAME, US_CLEAN_BAR, US_CLEAN_GLASS,
                                             US_SPEAK_ON_PHONE};
const std::set<eUnitState> kShortRests = {US_HEAVILY_BREATHE, US_VIEW_INTERIOR,
                                          US_CORRECT_HAIRDRESS};

// Cell (x, y) of the level's 16-pixel grid, its middle.
Vector2 middleOf(Int _x, Int _y)
{
    return Vector2(Float(_x * 16 + 8), Float(_y * 16 + 8));
}

// A barista who always rests (laziness 1 at any salary) and walks 96 pixels
// a second at its desired salary. Typed by hand; it wears the look of
// "BaristaMan".
const char* const kRestBarista = R"(
  <Unit Name="RestBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="1" MinMaxLaziness="1,1" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="96" MoveSpeedFactor="1" MinMaxMoveSpeed="48,160"/>
    </Upgrades>
  </Unit>
)";

// The rest level: every cell of 30 x 20 is floor; "BaristaMan" and
// "BaristaWoman", both RestBarista, stand at cells (4, 10) and (6, 10); the
// baristas' rest points are the test's.
std::string restLevel(const std::string& _points)
{
    std::string cells;
    for (Int y = 0; y < 20; ++y)
        for (Int x = 0; x < 30; ++x)
            cells += "<Cell Pos=\"" + std::to_string(x) + " " + std::to_string(y) + "\"/>";
    return R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="LazyIdlePoints_Barista" Type="bar_queue" Pos="200 168">
      <Upgrades><U><AccessPoints>)" +
           _points + R"(</AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
    </Unit>
    <Unit Id="BaristaMan" Type="RestBarista" Pos="72 168"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="RestBarista" Pos="104 168"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells>)" +
           cells +
           R"(</Cells>
</LevelDocument>
)";
}

// One seat at cell (12, 10), 2 pixels below the cell's middle, looking to
// the right.
const char* const kOneSeat = R"(<p Class="0" StaffCell="12,10" SeatOffset="0 2" SeatLook="1 0"/>)";

class RestWorld : public StaffLevelWorld
{
protected:
    std::string levelXml() const override { return restLevel(m_points); }
    void beforeStart() override
    {
        StaffLevelWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), std::string(kStaffTypes) + kRestBarista);
        world.writeData("Units/Units.xml", units);
        world.writeData("Units/RestBarista.xml", UnitBaseTest::sourceData("Units/BaristaMan.xml"));
    }

    // The level built, frames of 1/60 s, the rest's values set.
    void begin()
    {
        build();
        m_timer.reset();
        m_timer = std::make_unique<TestSupport::cFixedStepTimer>(kFrame);
        cGameConfig& config = getGameConfig();
        config.staff_anim_repeat_number = Point2(1, 3);
        config.lazy_move_speed_factor = 0.5f;
        config.direction_for_player = 1.25f;
        for (const char16_t* id : {u"BaristaMan", u"BaristaWoman"})
            staff(id)->setSalary(100);
    }

    static Bool isResting(const cStaffUnitPtr& _staff)
    {
        return _staff->getStaffCurrentJob() == _staff && _staff->getHotSpotType() == HST_LazyIdle;
    }
    // Frames of the staff member's own work until the condition holds (at
    // most _limit); how many ran.
    template <class F>
    static Int framesUntil(const cStaffUnitPtr& _staff, F _done, Int _limit = 2000)
    {
        Int frames = 0;
        while (!_done() && frames < _limit)
        {
            _staff->process();
            ++frames;
        }
        return frames;
    }
    // The angle the staff member turns to when it looks along the vector.
    static Float angleAlong(const cStaffUnitPtr& _staff, const Vector2& _look)
    {
        const Float kept = _staff->getDstAngle();
        _staff->setDirectionAngle(_look, false);
        const Float angle = _staff->getDstAngle();
        _staff->setDirectionAngle(kept);
        return angle;
    }

    // "BaristaMan" walks to the one point and rests, standing at _first_at
    // facing along _first_look; "BaristaWoman" then rests where it stands.
    void checkOnePointTwoBaristas(const Vector2& _first_at, const Vector2& _first_look)
    {
        const cStaffUnitPtr first = staff(u"BaristaMan");
        const cStaffUnitPtr second = staff(u"BaristaWoman");
        const cGameUnitPtr points = level().getUnitById(u"LazyIdlePoints_Barista");

        first->lookForJob();
        ASSERT_TRUE(first->getActionItem());
        framesUntil(first, [&] { return !first->getActionItem(); });
        ASSERT_TRUE(isResting(first));
        EXPECT_EQ(first->getMapPosition(), _first_at);
        if (first->getState() != US_SPEAK_ON_PHONE)
        {
            EXPECT_FLOAT_EQ(first->getDstAngle(), angleAlong(first, _first_look));
        }
        EXPECT_EQ(first->getHolder(), points);

        const Vector2 where = second->getMapPosition();
        EXPECT_NO_THROW(second->lookForJob());
        EXPECT_TRUE(isResting(second));
        EXPECT_FALSE(second->getActionItem());
        EXPECT_FALSE(second->isLazyMove());
        EXPECT_FALSE(second->getHolder());
        EXPECT_EQ(second->getIndexAp(), -1);
        EXPECT_EQ(second->getMapPosition(), where);
        EXPECT_TRUE(kWorkLikeRests.count(second->getState()) ||
                    kShortRests.count(second->getState()));
        EXPECT_EQ(second->getNextStateFunction(), &cStaffUnit::LazyIdleHS_taskEndLazyWork);
        EXPECT_NO_THROW(second->LazyIdleHS_taskEndLazyWork());
        EXPECT_TRUE(isResting(second));
        EXPECT_FALSE(second->getHolder());
        EXPECT_EQ(second->getMapPosition(), where);
        EXPECT_EQ(points->getAccessPoint(0).staff, first) << "the point stays the first one's";
    }

    std::string m_points = kOneSeat;
};

using StaffRest = RestWorld;

// The one point is not a seat.
class StaffRestAtAPointOfAnotherClass : public RestWorld
{
protected:
    StaffRestAtAPointOfAnotherClass()
    {
        m_points = R"(<p Class="1" StaffCell="12,10" SeatOffset="0 2" SeatLook="0 1"/>)";
    }
};

}  // namespace

// Walking to its point the staff member walks lazily: slower, its own
// animation off and rolled at the lazy pace; on arrival it stands on the
// seat looking along it, rests for the length of its resting state, and
// then leaves the point and looks for work again (here: it rests again).
TEST_F(StaffRest, ARestIsALazyWalkToAFreePointAndARestOnItsSeat)
{
    begin();
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    const cGameUnitPtr points = level().getUnitById(u"LazyIdlePoints_Barista");
    ASSERT_TRUE(barista && points);
    const Float full_speed = barista->getSpeed();

    Engine::srand(7);
    barista->lookForJob();
    ASSERT_TRUE(isResting(barista));
    EXPECT_TRUE(barista->getActionItem()) << "a walk to the point";
    EXPECT_TRUE(barista->isLazyMove());
    EXPECT_EQ(barista->getStateFunction(), &cStaffUnit::LazyIdleHS_taskMove);
    EXPECT_EQ(barista->getState(), US_MOVE);
    EXPECT_EQ(barista->getHolder(), points) << "the point is taken before the walk";
    EXPECT_EQ(barista->getIndexAp(), 0);
    EXPECT_EQ(points->getAccessPoint(0).staff, barista);
    EXPECT_FLOAT_EQ(barista->getSpeed(), full_speed * 0.5f);

    // A few frames into the walk: its animation runs only at the lazy pace.
    barista->process();
    barista->process();
    ASSERT_TRUE(barista->getCurrentViewState());
    cViewStateButton* body = barista->getCurrentViewState()->getButtons().front();
    EXPECT_FALSE(isUnitAnimationPlaying(*barista));
    const Float position = body->getAnimPosition();
    barista->process();
    EXPECT_NEAR(body->getAnimPosition(), position + kFrame * 0.5f, 1e-4f);

    framesUntil(barista, [&] { return !barista->getActionItem(); });
    EXPECT_FALSE(barista->isLazyMove());
    EXPECT_TRUE(kWorkLikeRests.count(barista->getState()) || kShortRests.count(barista->getState()))
        << getUnitStateName(barista->getState()).toString();
    EXPECT_EQ(barista->getMapPosition(), middleOf(12, 10) + Vector2(0.0f, 2.0f)) << "on the seat";
    EXPECT_FLOAT_EQ(barista->getDstAngle(), barista->getState() == US_SPEAK_ON_PHONE
                                                ? 1.25f
                                                : angleAlong(barista, Vector2(1.0f, 0.0f)));
    EXPECT_EQ(barista->getStateFunction(), &cStaffUnit::waitPlayingAnimation);
    EXPECT_EQ(barista->getNextStateFunction(), &cStaffUnit::LazyIdleHS_taskEndLazyWork);
    EXPECT_EQ(tutorial.getActiveTipIndex(), kRestReachedTip);
    EXPECT_GE(barista->getWaitTimer(), barista->getCurrentStateAminationLength());
    tutorial.stopCurrentTip();

    // The rest runs out: the point is left and the staff member, too lazy
    // to work, rests again at the same point, where it already stands.
    const Int rest_frames = Int(barista->getWaitTimer() / kFrame);
    const Int frames =
        framesUntil(barista, [&] { return tutorial.getActiveTipIndex() == kRestEndedTip; });
    EXPECT_NEAR(frames, rest_frames, 2);
    EXPECT_TRUE(isResting(barista));
    EXPECT_FALSE(barista->getActionItem()) << "no walk: the point is where it stands";
    EXPECT_EQ(barista->getHolder(), points);
    EXPECT_EQ(barista->getNextStateFunction(), &cStaffUnit::LazyIdleHS_taskEndLazyWork);
}

// The rest's state: over many draws, a work-like rest repeats its
// animation 2 or 3 times with the repeats "2,4" (never 4), a short rest
// plays once and never repeats the state before it; every one of the seven
// states comes up. On the phone the staff member faces the player's
// direction, in every other rest along the seat.
TEST_F(StaffRest, RestsRepeatWithinTheirBoundsAndFaceTheSeatOrThePlayer)
{
    begin();
    cGameConfig& config = getGameConfig();
    config.staff_anim_repeat_number = Point2(2, 4);
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    const Vector2 seat = middleOf(12, 10) + Vector2(0.0f, 2.0f);
    const Float along_seat = angleAlong(barista, Vector2(1.0f, 0.0f));

    std::map<eUnitState, Int> seen;
    std::set<Int> repeats_seen;
    Engine::srand(51);
    // Walked there once; every further rest starts where it stands.
    barista->lookForJob();
    framesUntil(barista, [&] { return !barista->getActionItem(); });
    for (Int rest = 0; rest < 200; ++rest)
    {
        SCOPED_TRACE(rest);
        const eUnitState before = barista->getState();
        barista->LazyIdleHS_taskEndLazyWork();
        ASSERT_TRUE(isResting(barista));
        ASSERT_FALSE(barista->getActionItem());
        const eUnitState state = barista->getState();
        ++seen[state];
        const Float length = barista->getCurrentStateAminationLength();
        ASSERT_GT(length, 0.0f);
        const Float repeats = barista->getWaitTimer() / length;
        if (kWorkLikeRests.count(state))
        {
            EXPECT_TRUE(std::abs(repeats - 2.0f) < 1e-4f || std::abs(repeats - 3.0f) < 1e-4f)
                << repeats;
            repeats_seen.insert(Int(repeats + 0.5f));
        }
        else
        {
            ASSERT_TRUE(kShortRests.count(state)) << getUnitStateName(state).toString();
            EXPECT_NEAR(repeats, 1.0f, 1e-4f);
            EXPECT_NE(state, before) << "a short rest is never the one just shown";
        }
        EXPECT_EQ(barista->getMapPosition(), seat);
        EXPECT_FLOAT_EQ(barista->getDstAngle(), state == US_SPEAK_ON_PHONE ? 1.25f : along_seat);
    }
    EXPECT_EQ(repeats_seen, std::set<Int>({2, 3})) << "never 4";
    EXPECT_EQ(seen.size(), 7u) << "every resting state";
}

// One point and two baristas: the first takes it; the second finds none
// free and rests where it stands, and nothing throws, also when that rest
// ends and it rests again.
TEST_F(StaffRest, OnePointTwoBaristasTheSecondRestsWhereItStands)
{
    begin();
    checkOnePointTwoBaristas(middleOf(12, 10) + Vector2(0.0f, 2.0f), Vector2(1.0f, 0.0f));
}

// A point of another class than a seat leaves its staff member where the
// walk ended, facing the way it walked (to the right, not down along the
// point).
TEST_F(StaffRestAtAPointOfAnotherClass, ItsStaffMemberStaysWhereItsWalkEnded)
{
    begin();
    checkOnePointTwoBaristas(middleOf(12, 10), Vector2(1.0f, 0.0f));
}

// A new job ends a rest at once: the point is left, the rest's hot spot
// deleted and the staff member takes the best job (with no laziness draw)
// and starts it; not while the level is torn down, saved or continued.
TEST_F(StaffRest, ARestBrokenOffForANewJobLeavesThePointUnlessTheDayIsSavedOrContinued)
{
    begin();
    cGame& game = level();
    const cStaffUnitPtr barista = staff(u"BaristaMan");
    const cGameUnitPtr points = level().getUnitById(u"LazyIdlePoints_Barista");
    barista->lookForJob();
    // Broken off on its way to the point, the walk ends there and then.
    barista->process();
    const cActionItemPtr walk = barista->getActionItem();
    ASSERT_TRUE(walk && walk->isActive());
    barista->stopLazyIdleAndLookForJob();
    EXPECT_FALSE(walk->isActive());
    EXPECT_NE(barista->getActionItem(), walk);
    framesUntil(barista, [&] { return !barista->getActionItem(); });
    ASSERT_TRUE(isResting(barista));
    EXPECT_EQ(barista->getHolder(), points);

    struct sRow
    {
        const char* what;
        void (*set)(cGame&, Bool);
    };
    const sRow rows[] = {{"saved", [](cGame& _g, Bool _f) { _g.setSaved(_f); }},
                         {"continued", [](cGame& _g, Bool _f) { _g.setLoadedGame(_f); }}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.set(game, true);
        barista->stopLazyIdleAndLookForJob();
        EXPECT_TRUE(isResting(barista));
        EXPECT_EQ(barista->getHolder(), points);
        row.set(game, false);
    }

    barista->stopLazyIdleAndLookForJob();
    // With laziness 1 it would never search through lookForJob; offered a
    // job it searches at once, finds none and so rests again.
    EXPECT_TRUE(isResting(barista));
    EXPECT_EQ(barista->getHolder(), points);
    EXPECT_FALSE(barista->getActionItem()) << "it stands on its point already";
    EXPECT_EQ(barista->getNextStateFunction(), &cStaffUnit::LazyIdleHS_taskEndLazyWork);
}

namespace
{

class DemoRest : public LevelTest::LevelDemoWorld
{
protected:
    void SetUp() override
    {
        // The world's tutorial is off from its start.
        LevelTest::LevelDemoWorld::SetUp();
    }
    void TearDown() override
    {
        if (m_game)
            for (cStaffUnit* staff : cStaffUnit::getStaffRegistry())
                if (staff->hasHotSpot())
                    staff->deleteHotSpot(false);
        LevelTest::LevelDemoWorld::TearDown();
    }
};

}  // namespace

// The demo's first day: its hired barista starts resting on its own rest
// point, where it stands, so it walks nowhere and holds no cell.
TEST_F(DemoRest, TheHiredBaristaStartsItsDayRestingWhereItStands)
{
    Engine::srand(3);
    cGame& game = build();
    startDay(game);
    const cStaffUnitPtr barista =
        boost::dynamic_pointer_cast<cStaffUnit>(game.getUnitById(u"BaristaWoman"));
    const cGameUnitPtr points = game.getUnitById(u"LazyIdlePoints_Barista");
    ASSERT_TRUE(barista && points);
    EXPECT_EQ(barista->getStaffCurrentJob(), barista);
    EXPECT_EQ(barista->getHotSpotType(), HST_LazyIdle);
    EXPECT_FALSE(barista->getActionItem());
    EXPECT_FALSE(barista->isLazyMove());
    EXPECT_EQ(barista->getHolder(), points);
    EXPECT_EQ(points->getAccessPoint(barista->getIndexAp()).staff_cell, Point2(13, 15));
    EXPECT_EQ(barista->getMapPosition(), middleOf(13, 15));
    EXPECT_TRUE(kWorkLikeRests.count(barista->getState()) || kShortRests.count(barista->getState()))
        << getUnitStateName(barista->getState()).toString();
    for (const auto& cells_row : game.getReservedCells())
        for (const auto& entry : cells_row)
            EXPECT_TRUE(entry.expired());
}
