// A unit's state and the view state it binds (the game's table, drawn through
// its prototype, and chair, drawn by its own layers), a state without a view
// state, the direction and its angle functions, the depth from the position,
// a change of upgrade level, and the selection mask of a barista by the
// direction it faces (the game's Units/common.xml and its masks rendered by
// rsvg-convert); and the name of every state and a drawn state's range.

#include <cmath>
#include <iterator>
#include <set>
#include <utility>

#include "base/random.h"
#include "graphics_world.h"
#include "unit_base_world.h"
#include "units/static_unit.h"
#include "units/unit_utils.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

// Adds nothing to the shared world and only gives these tests a suite of their own. UnitAngles and
// UnitStateNames use plain TEST because they call static and free functions and make no unit.
class UnitState : public UnitBaseWorld
{
};

// Counts the hooks a state or direction change runs.
class cCountingUnit : public cStaticUnit
{
public:
    // Built directly instead of through make, with no unit id and a null second argument, because
    // the test that uses it looks only at hook counts, angles and positions.
    cCountingUnit() : cStaticUnit(kNoUnitId, nullptr, kUnitClassStatic) {}
    void onDirectionChanged() override
    {
        // The base hook still runs after the count, so the unit turns as any static unit does and
        // the test can check angles and counts on the same object.
        ++direction_changes;
        cStaticUnit::onDirectionChanged();
    }
    void onPositionChanged() override
    {
        ++position_changes;
        cStaticUnit::onPositionChanged();
    }
    Int direction_changes = 0;
    Int position_changes = 0;
};

// Pure arithmetic on static functions. Each table row is one call, and SCOPED_TRACE puts the row's
// input into a failure message, since all rows share one line.
TEST(UnitAngles, DirectionSectorsAndAngles)
{
    struct sSector
    {
        Float degrees;
        Int sectors;
        Int expected;
    };
    // Sector 0 is centred on 90 degrees and the numbers grow as the angle falls. With 8 sectors
    // each is 45 wide, so sector 0 runs from just above 67.5 up to and including 112.5: 112.6
    // falls into 7 and 67.5 itself into 1. Angles wrap, so -90 equals 270 and -360 equals 0. One
    // sector or none gives 0, which also covers a division by zero.
    const sSector sectors[] = {
        {90.0f, 8, 0},  {112.5f, 8, 0}, {112.6f, 8, 7}, {67.5f, 8, 1},  {45.0f, 8, 1},
        {0.0f, 8, 2},   {270.0f, 8, 4}, {-90.0f, 8, 4}, {180.0f, 8, 6}, {-360.0f, 8, 2},
        {359.9f, 8, 2}, {90.0f, 4, 0},  {0.0f, 4, 1},   {10.0f, 1, 0},  {10.0f, 0, 0},
    };
    for (const sSector& row : sectors)
    {
        SCOPED_TRACE(std::to_string(row.degrees) + " in " + std::to_string(row.sectors));
        EXPECT_EQ(cGameUnit::getDirectionFromAngle(row.degrees, row.sectors), row.expected);
    }

    struct sAngle
    {
        Vector2 dir;
        Float expected;
    };
    // The angle is in radians and takes the sign of y, and the vector's length does not matter:
    // (0, -2) gives minus a quarter turn. The zero vector has no direction and gives 0. For (1, 1)
    // the expected value is acos(1 / sqrt 2), a quarter of pi.
    const sAngle angles[] = {
        {{-1.0f, 0.0f}, kUnitPi},       {{0.0f, -2.0f}, -kUnitPi / 2.0f},
        {{0.0f, 0.0f}, 0.0f},           {{3.0f, 0.0f}, 0.0f},
        {{0.0f, 5.0f}, kUnitPi / 2.0f}, {{1.0f, 1.0f}, std::acos(Float(1.0 / std::sqrt(2.0)))},
    };
    for (const sAngle& row : angles)
    {
        SCOPED_TRACE(std::to_string(row.dir.x) + "," + std::to_string(row.dir.y));
        EXPECT_FLOAT_EQ(cGameUnit::getDirAngle(row.dir), row.expected);
    }
    // These two repeat rows of the table with exact equality, as EXPECT_FLOAT_EQ would accept a
    // result a few float steps away.
    EXPECT_EQ(cGameUnit::getDirAngle(Vector2(-1.0f, 0.0f)), 3.1415927f);
    EXPECT_EQ(cGameUnit::getDirAngle(Vector2(0.0f, -2.0f)), -3.1415927f / 2.0f);

    // A pitch of 0 leaves the vector alone. At a pitch of half pi y counts double, but a vector
    // along y shows no difference because its x is 0; only (1, 1) reveals the scaling, its angle
    // becoming atan2(2, 1), about 1.107 instead of 0.785.
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleWithPitchCorrection(Vector2(0.0f, 1.0f), 0.0f),
                    kUnitPi / 2.0f);
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleWithPitchCorrection(Vector2(0.0f, 1.0f), kUnitPi / 2.0f),
                    kUnitPi / 2.0f);
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleWithPitchCorrection(Vector2(1.0f, 1.0f), kUnitPi / 2.0f),
                    std::atan2(2.0f, 1.0f));
    // The degree version turns the y axis over: a negative y gives a positive angle, so (0, -1) is
    // 90 and (-1, -1) is 135. The radian function above keeps the sign of y, so the two must not
    // be mixed without negating.
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleDegree(0.0f, -1.0f), 90.0f);
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleDegree(0.0f, 1.0f), -90.0f);
    EXPECT_FLOAT_EQ(cGameUnit::getDirAngleDegree(-1.0f, -1.0f), 135.0f);

    struct sDelta
    {
        Float w0, w1, expected;
    };
    // The result is the shortest turn from w0 to w1, with whole turns taken off. From 0 to 7 it is
    // 7 - 6.2831855 = 0.7168145; from 0 to 4 the other way round is shorter, 4 - 6.2831855 =
    // -2.2831855. Exactly half a turn stays positive, a full turn is 0, and three half turns
    // (9.424778) come down to one.
    const sDelta deltas[] = {
        {0.0f, 7.0f, 0.7168145f},  {0.0f, 4.0f, -2.2831855f},     {0.0f, -4.0f, 2.2831855f},
        {3.0f, -3.0f, 0.2831855f}, {0.0f, 9.424778f, 3.1415925f}, {0.5f, 0.2f, -0.3f},
        {0.0f, kUnitPi, kUnitPi},  {0.0f, 2.0f * kUnitPi, 0.0f},
    };
    for (const sDelta& row : deltas)
    {
        SCOPED_TRACE(std::to_string(row.w0) + " to " + std::to_string(row.w1));
        EXPECT_FLOAT_EQ(cUtils::getAnglesDelta(row.w0, row.w1), row.expected);
    }
}

TEST_F(UnitState, TheDepthFollowsTheYPositionUnlessItIsFixed)
{
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    chair->setPosition(Vector2(10.0f, 100.0f));
    // Depth is y times 1.6585, so y = 100 gives about 165.85. The product is taken in double and
    // rounded to Float once; the comparison is exact, so the expected value has to be built in the
    // same steps.
    EXPECT_EQ(chair->getDeep(), Float(100.0 * double(1.6585f)));
    EXPECT_EQ(chair->getPosition(), Vector2(10.0f, 100.0f));

    chair->setDeepFromPosition(false);
    chair->setPosition(Vector2(10.0f, 300.0f));
    EXPECT_EQ(chair->getDeep(), Float(100.0 * double(1.6585f))) << "a fixed depth stays";

    chair->setDeepFromPosition(true);
    // Depth follows y again: 20 gives about 33.17. For this unit a destination takes effect at
    // once, so the destination, map and current positions all agree without a frame being run.
    chair->setDstPosition(Vector2(40.0f, 20.0f));
    EXPECT_EQ(chair->getDstPosition(), Vector2(40.0f, 20.0f));
    EXPECT_EQ(chair->getMapPosition(), Vector2(40.0f, 20.0f));
    EXPECT_EQ(chair->getPosition(), Vector2(40.0f, 20.0f));
    EXPECT_EQ(chair->getDeep(), Float(20.0 * double(1.6585f)));
    release(chair);
}

TEST_F(UnitState, StatesBindTheirOwnViewStateOrKeepThePrototype)
{
    // The chair has no prototype: each state binds its own view state.
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    chair->setState(US_HIDDEN);
    EXPECT_FALSE(chair->isVisible()) << "hidden with nothing bound only hides";
    EXPECT_EQ(chair->getCurrentViewState(), nullptr);
    chair->setState(US_IDLE);
    EXPECT_TRUE(chair->isVisible());
    // The bound view state is the very object findState returns for the state, which is why
    // pointers are compared.
    EXPECT_EQ(chair->getCurrentViewState(), chair->findState(US_IDLE));
    EXPECT_EQ(chair->getPrevState(), US_HIDDEN);
    ASSERT_TRUE(chair->getSelectionButton());
    EXPECT_EQ(chair->getSelectionButton()->getParent(), chair.get());
    // Hiding after a state was shown also unbinds the view state, and the selection button goes
    // with it. A button pointer taken earlier must not be used past this call.
    chair->setState(US_HIDDEN);
    EXPECT_FALSE(chair->isVisible());
    EXPECT_EQ(chair->getCurrentViewState(), nullptr);
    EXPECT_EQ(chair->getSelectionButton(), nullptr);

    // The table keeps its prototype bound across states.
    cGameUnitPtr table = make(u"Table1", u"Mebel_table_for_2", 0, 1);
    // This pointer is the reference for the rest of the test: idle, unavailable and the change of
    // level must all leave the same object bound.
    cViewState* proto = table->findState(US_PROTOTYPE);
    ASSERT_TRUE(proto);
    table->setState(US_IDLE);
    EXPECT_EQ(table->getCurrentViewState(), proto);
    table->setState(US_UNAVAILABLE);
    EXPECT_EQ(table->getCurrentViewState(), proto);
    EXPECT_EQ(table->getPrevState(), US_IDLE);
    table->setPosition(Vector2(200.0f, 150.0f));
    ASSERT_TRUE(table->getSelectionButton());
    // The button sits at the unit's position plus an offset from the current level's data: 150 -
    // 18 = 132 at level 0. After the upgrade below the offset is 20, giving 130, though the table
    // has not moved.
    EXPECT_EQ(table->getSelectionButton()->getPosition(), Vector2(200.0f, 132.0f));

    // A change of level shows the state again from the new level's row.
    table->setUpgradeLevel(1, US_IDLE, false);
    EXPECT_EQ(table->getCurrentViewState(), proto);
    EXPECT_EQ(table->getSelectionButton()->getPosition(), Vector2(200.0f, 130.0f));
    EXPECT_NE(table->findState(US_IDLE), nullptr);
    // Asking for the animation length of the hidden state gives 0 and raises no error.
    EXPECT_EQ(table->getStateAminationLength(US_HIDDEN), 0.0f);
    release(table);
    release(chair);
}

TEST_F(UnitState, AStateWithoutAViewStateAtTheLevelFails)
{
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    const std::string error = GraphicsTest::errorOf([&] { chair->setState(US_WORK); });
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // message must name both the state and the unit.
    EXPECT_EQ(error.rfind("cGameUnit::onStateChanged(). No view state 'work' for 'Chair1'", 0), 0u)
        << error;
    // The error is raised in onStateChanged, and its text must also carry the signature of
    // setState, the call that led there.
    EXPECT_NE(error.find("void cGameUnit::setState(eUnitState newState)"), std::string::npos);

    // A level beyond the unit's state table has no view state either.
    cGameUnitPtr table = make(u"Table2", u"Mebel_table_for_2", 5, 5);
    // The lookup itself answers null without failing; only binding the missing state through
    // setState raises the error.
    EXPECT_EQ(table->findState(US_IDLE), nullptr);
    EXPECT_NE(GraphicsTest::errorOf([&] { table->setState(US_IDLE); }).find("No view state 'idle'"),
              std::string::npos);
    release(table);
    release(chair);
}

TEST_F(UnitState, ADirectionVectorTurnsTheUnitAndForceRunsTheHookTwice)
{
    cGameUnitPtr unit(new cCountingUnit(), &cGameUnit::unitDiscarder);
    // A plain pointer to the same object, used to reach the counters. The shared pointer owns the
    // unit, so this one is dead after release.
    auto* counting = static_cast<cCountingUnit*>(unit.get());
    struct sRow
    {
        Vector2 dir;
        Bool force;
        Int hooks;
        Float angle;
    };
    // The rows run on one unit and keep its angle. A zero vector is ignored even with force, so no
    // hook runs. Repeating the same direction without force still runs the hook once: an unchanged
    // angle is not skipped. Force adds a second run.
    const sRow rows[] = {
        {{0.0f, 0.0f}, true, 0, 0.0f},
        {{1.0f, 0.0f}, true, 2, 0.0f},
        {{1.0f, 0.0f}, false, 1, 0.0f},
        {{0.0f, -3.0f}, false, 1, -kUnitPi / 2.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.dir.x) + "," + std::to_string(row.dir.y));
        // Reset for each row so that the count belongs to a single call.
        counting->direction_changes = 0;
        unit->setDirectionAngle(row.dir, row.force);
        EXPECT_EQ(counting->direction_changes, row.hooks);
        EXPECT_FLOAT_EQ(unit->getDirectionAngle(), row.angle);
        EXPECT_FLOAT_EQ(unit->getYaw(), row.angle);
    }
    unit->setDstAngle(1.0f);
    EXPECT_EQ(unit->getDstAngle(), 1.0f);
    EXPECT_EQ(unit->getDirectionAngle(), 1.0f);
    counting->position_changes = 0;
    unit->setDstPosition(Vector2(3.0f, 4.0f));
    EXPECT_EQ(counting->position_changes, 1);
    release(unit);
}

TEST_F(UnitState, ABaristasSelectionTakesTheMaskOfTheDirectionsSector)
{
    cGameUnit::loadSelectionMaskSectorMatrixes();
    cGameUnitPtr barista = make(u"BaristaMan", u"BaristaMan", 0, 1);
    // A character walks to a position and turns to an angle over frames;
    // these place and turn it at once.
    barista->setDstPosition(Vector2(300.0f, 300.0f));
    barista->setState(US_IDLE);
    // The button is fetched once and used for every row, so turning must alter this button and not
    // replace it. A state change inside the loop could leave the pointer dangling.
    cViewStateButton* selection = barista->getSelectionButton();
    ASSERT_TRUE(selection);

    struct sRow
    {
        Float degrees;  // the direction the sector search sees
        const char* mask;
        Bool inverse_x;
    };
    // Both side views share one mask, mirrored in x for 189 degrees. Here 0 and 359 take different
    // masks, so a boundary lies between them, unlike the eight direction sectors above, where 0
    // and 359.9 fall together.
    const sRow rows[] = {
        {0.0f, "Units/Masks/staff_side.png", false},
        {100.0f, "Units/Masks/staff_back.png", false},
        {91.0f, "Units/Masks/staff_back.png", false},
        {189.0f, "Units/Masks/staff_side.png", true},
        {300.0f, "Units/Masks/staff_front.png", false},
        {359.0f, "Units/Masks/staff_front.png", false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.degrees));
        // The search sees the negated direction in degrees.
        barista->setDstAngle(-row.degrees / kUnitRadToDeg);
        // Only the mask and its mirroring depend on the angle. Size and position are the same for
        // every row, with the button 38 above the unit: 300 - 38 = 262.
        EXPECT_EQ(barista->getCurrentSelectionMaskId(), cGameUnit::getSelectionMaskId(row.mask));
        EXPECT_EQ(selection->getInverceX(), row.inverse_x);
        EXPECT_EQ(selection->getSize(), Vector2(48.0f, 80.0f));
        EXPECT_EQ(selection->getPosition(), Vector2(300.0f, 262.0f));
    }

    // A unit of another class keeps its selection as it is.
    cGameUnitPtr player = make(u"Player", u"player");
    player->setState(US_IDLE);
    // Taken before the turn, since the test is that turning leaves it unchanged. A mask id of -1
    // means that no mask was chosen.
    const Vector2 before = player->getSelectionButton()->getPosition();
    player->setDstAngle(1.0f);
    EXPECT_EQ(player->getCurrentSelectionMaskId(), -1);
    EXPECT_EQ(player->getSelectionButton()->getPosition(), before);
    release(player);
    release(barista);
}

// Every enumerator against its name in the state table: an enumerator shifted
// by one, or a name added in the middle of the table, fails here.
TEST(UnitStateNames, EveryEnumeratorNamesItsOwnState)
{
    // The rows must stay in enumerator order without gaps, because the loop below compares each
    // value with its row index. A new state needs its row at the same place here.
    const std::pair<eUnitState, const char16_t*> rows[] = {
        {US_HIDDEN, u"hidden"},
        {US_PROTOTYPE, u"prototype"},
        {US_IDLE, u"idle"},
        {US_IDLE_BIG_ICON, u"idle_big_icon"},
        {US_UNAVAILABLE, u"unavailable"},
        {US_MOVE, u"move"},
        {US_CARRY, u"carry"},
        {US_TRASH, u"trash"},
        {US_WORK, u"work"},
        {US_ORDER_LABEL, u"order_label"},
        {US_HELLO_BYE, u"hello_bye"},
        {US_DROP_ON_FLOOR, u"drop_on_floor"},
        {US_IDLE_IN_GAME, u"idle_in_game"},
        {US_WALK_GARBAGE, u"walk_garbage"},
        {US_CLEAN_TABLE, u"clean_table"},
        {US_CLEAN_FLOOR, u"clean_floor"},
        {US_CLEAN_GARBAGE, u"clean_garbage"},
        {US_WALK_PODNOS, u"walk_podnos"},
        {US_PUT_ORDER, u"put_order"},
        {US_WALK_BOX, u"walk_box"},
        {US_PUT_BOX, u"put_box"},
        {US_LOAD_BOX, u"load_box"},
        {US_TALK_IDLE, u"talk_idle"},
        {US_TALK_LISTEN, u"talk_listen"},
        {US_TALK_TALK, u"talk_talk"},
        {US_PREPARE_DRINK, u"prepare_drink"},
        {US_TAKE_CUP, u"take_cup"},
        {US_ADD_SYRUP, u"add_syrup"},
        {US_ADD_POWDER, u"add_powder"},
        {US_ADD_ICE, u"add_ice"},
        {US_GET_ORDER, u"get_order"},
        {US_GET_ORDER_WIFI, u"get_order_wifi"},
        {US_CLEAN_GLASS, u"clean_glass"},
        {US_CLEAN_BAR, u"clean_bar"},
        {US_GET_MONEY, u"get_money"},
        {US_CAPTURED, u"captured"},
        {US_SIT_DOWN_AT_TABLE, u"sit_down_at_table"},
        {US_STAND_UP_AT_TABLE, u"stand_up_at_table"},
        {US_SIT_DOWN_AT_BAR, u"sit_down_at_bar"},
        {US_STAND_UP_AT_BAR, u"stand_up_at_bar"},
        {US_BECKON, u"beckon"},
        {US_CARRY_GLASS, u"carry_glass"},
        {US_MAKE_ORDER, u"make_order"},
        {US_PAYMENT, u"payment"},
        {US_TAKE_ORDER_FROM_BAR, u"take_order_from_bar"},
        {US_DISSATISFACTION, u"dissatisfaction"},
        {US_DISAPPOINTMENT, u"disappointment"},
        {US_DISSATISFACTION_MOVE, u"dissatisfaction_move"},
        {US_READ_MAGAZINE, u"read_magazine"},
        {US_DISSATISFIED_STAND_UP_AT_TABLE, u"dissatisfied_stand_up_at_table"},
        {US_DISSATISFIED_STAND_UP_AT_BAR, u"dissatisfied_stand_up_at_bar"},
        {US_VIEW_MENU, u"view_menu"},
        {US_FROM_FOOT_TO_FOOT, u"from_foot_to_foot"},
        {US_LOOK_AT_WATCH, u"look_at_watch"},
        {US_SPEAK_ON_PHONE, u"speak_on_phone"},
        {US_HEAVILY_BREATHE, u"heavily_breathe"},
        {US_VIEW_INTERIOR, u"view_interior"},
        {US_CORRECT_HAIRDRESS, u"correct_hairdress"},
        {US_BECKON_AT_TABLE, u"beckon_at_table"},
        {US_PAYMENT_AT_TABLE, u"payment_at_table"},
        {US_GAME_AT_TABLE, u"game_at_table"},
        {US_CLAP_AT_TABLE, u"clap_at_table"},
        {US_GRASP_HEAD_AT_TABLE, u"grasp_head_at_table"},
        {US_TALK1_AT_TABLE, u"talk1_at_table"},
        {US_TALK2_AT_TABLE, u"talk2_at_table"},
        {US_LAUGH_AT_TABLE, u"laugh_at_table"},
        {US_IDLE_AT_TABLE, u"idle_at_table"},
        {US_SIT_COMFORTABLY_AT_TABLE, u"sit_comfortably_at_table"},
        {US_LOOK_ROUND_AT_TABLE, u"look_round_at_table"},
        {US_MELANCHOLY_AT_TABLE, u"melancholy_at_table"},
        {US_VIEW_MENU_AT_TABLE, u"view_menu_at_table"},
        {US_IDLE_HOLD_GLASS_AT_TABLE, u"idle_hold_glass_at_table"},
        {US_DRINK_AT_TABLE, u"drink_at_table"},
        {US_EAT_AT_TABLE, u"eat_at_table"},
        {US_MAKE_ORDER_AT_TABLE, u"make_order_at_table"},
        {US_EAT, u"eat"},
        {US_DRINK, u"drink"},
        {US_HOLD_GLASS, u"hold_glass"},
    };
    // An assertion that stops the test: with a row too few or too many the loop would report
    // misleading mismatches, or miss the states that have no row.
    ASSERT_EQ(std::size(rows), std::size_t(US_STATES_COUNT));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        EXPECT_EQ(Int(rows[i].first), Int(i));
        EXPECT_EQ(getUnitStateName(rows[i].first), WString(rows[i].second))
            << "state " << Int(rows[i].first);
    }
    // The count is one past the last state, and asking for its name gives an empty string.
    EXPECT_TRUE(getUnitStateName(US_STATES_COUNT).empty());
}

// A drawn state lies between the two named ones, both of which come up.
TEST(UnitStateNames, ADrawnStateCoversItsRangeWithBothEnds)
{
    // A fixed seed makes the draws the same on each run, so the test cannot fail by chance now and
    // then.
    Engine::srand(7);
    std::set<eUnitState> drawn;
    for (int i = 0; i < 400; ++i)
        drawn.insert(randomUnitState(US_HEAVILY_BREATHE, US_CORRECT_HAIRDRESS));
    // Set equality checks both sides at once: no draw fell outside the range, and the two ends and
    // the state between them each came up. With three values, 400 draws leave ample room for that.
    EXPECT_EQ(drawn,
              (std::set<eUnitState>{US_HEAVILY_BREATHE, US_VIEW_INTERIOR, US_CORRECT_HAIRDRESS}));
}

}  // namespace
