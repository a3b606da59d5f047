// The player's clicks on the demo's café floor and the staff drag, with the
// mouse scripted through the input object: a click before the day runs, on
// the menu desk, on a table and on a staff member; a press and release
// without a move; a hand that holds something; where a dragged staff member
// is put down (a blocked cell, a cell against the back wall, below the floor,
// from a walled-in cell, from outside the grid) and its depth while it is
// dragged; the drop sound by the staff member's gender; and the client's
// clickability while a staff member is held.
//
// The units that record onClicked are of the kinds the factory makes, built
// here the way the factory builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "effects/game_sounds.h"
#include "input/i_input.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "staff/staff_kinds.h"
#include "units/field_object.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// A unit of the kind Kind that writes down every onClicked and the player's
// unit it was given.
template <class Kind>
class cRecordingUnit : public Kind
{
public:
    template <class... Args>
    explicit cRecordingUnit(Args... _args) : Kind(_args...)
    {
    }
    // What the factory does after making the unit: its type file.
    void load(const WString& _id) { this->createUnit(_id, 0, Vector2(), -1); }
    void onClicked(cPlayerUnitPtr _player) override { clicks.push_back(_player.get()); }
    void setGender(Int _gender) { this->m_gender = _gender; }
    // The factory names a staff member after its kind, which gives its role;
    // this one's own id names no kind, so the role is set here (the job
    // search that runs while it is dragged weighs jobs by the role).
    void setRole(cStaffUnit::eRoleStaffType _role) { this->m_role = _role; }
    void setDeep(const Float& _deep) override
    {
        ++deep_changes;
        Kind::setDeep(_deep);
    }

    std::vector<cPlayerUnit*> clicks;
    Int deep_changes = 0;
};

// The state a dragged staff member shows.
const WString kCaptured = u"captured";

class LevelSceneInput : public LevelDemoWorld
{
protected:
    cGame& running()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    cStaffUnitPtr staffOf(const char16_t* _id)
    {
        return boost::dynamic_pointer_cast<cStaffUnit>(m_game->getUnitById(_id));
    }
    // A unit of the recording kind, shown idle at the place.
    template <class Kind, class... Args>
    boost::shared_ptr<cRecordingUnit<Kind>> recording(const char16_t* _id, const char16_t* _type,
                                                      const Vector2& _at, Args... _args)
    {
        const boost::shared_ptr<cRecordingUnit<Kind>> unit(
            new cRecordingUnit<Kind>(typeId(_type), nullptr, _args...), &cGameUnit::unitDiscarder);
        unit->load(_id);
        unit->setState(US_IDLE);
        unit->setDstPosition(_at);
        return unit;
    }
    Vector2 selectionOf(const cGameUnitPtr& _unit)
    {
        EXPECT_TRUE(_unit && _unit->getSelectionButton());
        return _unit->getSelectionButton()->getPosition();
    }
    // The left button pressed over the unit's selection layer; the offset
    // the unit hands the level (its position less the cursor's).
    Vector2 pressOn(const cGameUnitPtr& _unit)
    {
        _unit->setInactive(false);
        const Vector2 at = selectionOf(_unit);
        moveTo(at);
        m_script->pressButton(0);
        step();
        return _unit->getPosition() - at;
    }
    void releaseButton()
    {
        m_script->releaseButton(0);
        step();
    }
    // The cursor moved so that the held staff member, grabbed at _grab,
    // stands at _at.
    void dragTo(const Vector2& _at, const Vector2& _grab) { moveTo(_at - _grab); }
    Vector2 centreOf(Int _x, Int _y) const { return m_game->cellCenterPoint(Point2(_x, _y)); }
};

}  // namespace

// Before the day runs a click is nobody's: not the player's click of the day,
// and no staff member is taken.
TEST_F(LevelSceneInput, BeforeTheDayRunsAClickChangesNothing)
{
    cGame& game = build();
    game.alphaShow();
    ASSERT_FALSE(game.isRunning());
    const cStaffUnitPtr barista = staffOf(u"BaristaWoman");
    pressOn(barista);
    releaseButton();
    game.onUnitClicked(barista, Vector2(0.0f, 0.0f));
    EXPECT_FALSE(game.isPlayerClicked());
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    EXPECT_EQ(game.getStaffDragMode(), 0);
    EXPECT_FALSE(barista->isCaptured());
}

// The menu desk's click is recorded and opens the recipe book; a table's reaches the table with
// the player's unit; a staff member's never reaches the staff member, and a
// hand that holds something takes nobody.
TEST_F(LevelSceneInput, AClickGoesToTheUnitOrPicksUpAStaffMember)
{
    cGame& game = running();
    const cGameUnitPtr desk = game.getUnitById(u"MenuDesk");
    pressOn(desk);
    releaseButton();
    EXPECT_TRUE(game.isPlayerClicked());
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    EXPECT_EQ(game.getStaffDragMode(), 0);
    // The desk opens the recipe book, which pauses the day until its fade-out
    // ends.
    ASSERT_NE(game.getRecipesPanel(), nullptr);
    EXPECT_TRUE(game.isPaused());
    game.getRecipesPanel()->onAlphaHide();
    ASSERT_FALSE(game.isPaused());

    auto table = recording<cTableUnit>(u"TableRec", u"Mebel_table_for_2", Vector2(700.0f, 480.0f));
    pressOn(table);
    releaseButton();
    ASSERT_EQ(table->clicks.size(), 1u);
    EXPECT_EQ(table->clicks[0], game.getPlayerUnit().get());
    EXPECT_NE(table->clicks[0], nullptr);

    struct sCase
    {
        const char* name;
        Int hold;
        Bool captured;
    };
    const sCase cases[] = {
        {"an empty hand", cPlayerUnit::HOLD_NOTHING, true},
        {"a product in the hand", cPlayerUnit::HOLD_PRODUCT, false},
        {"garbage in the hand", cPlayerUnit::HOLD_GARBAGE, false},
    };
    auto staff = recording<cBaristaUnit>(u"BaristaRec", u"BaristaWoman", Vector2(600.0f, 480.0f),
                                         kUnitClassBarista);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        game.getPlayerUnit()->getHoldType() = c.hold;
        pressOn(staff);
        EXPECT_EQ(game.getCapturedStaff() == staff, c.captured);
        EXPECT_EQ(staff->isCaptured(), c.captured);
        EXPECT_EQ(game.getStaffDragMode(), c.captured ? 1 : 0);
        releaseButton();
        EXPECT_TRUE(staff->clicks.empty());
        EXPECT_EQ(game.getStaffDragMode(), 0);
    }
    game.getPlayerUnit()->getHoldType() = cPlayerUnit::HOLD_NOTHING;
    table->terminate();
    staff->terminate();
    table.reset();
    staff.reset();
    cScavenger::freeAll();
}

// Pressed and released without a move, the staff member stays where it was
// and was never dragged; its captured flag is set while the button is held.
TEST_F(LevelSceneInput, APressAndReleaseWithoutAMoveStartsNoDrag)
{
    cGame& game = running();
    const cStaffUnitPtr barista = staffOf(u"BaristaWoman");
    const Vector2 at = barista->getMapPosition();
    const eUnitState state = barista->getState();
    pressOn(barista);
    EXPECT_EQ(game.getCapturedStaff(), barista);
    EXPECT_TRUE(barista->isCaptured());
    releaseButton();
    EXPECT_EQ(game.getStaffDragMode(), 0);
    EXPECT_EQ(game.getCapturedStaff(), nullptr);
    EXPECT_FALSE(barista->isCaptured());
    EXPECT_FALSE(barista->isDragged());
    EXPECT_EQ(barista->getMapPosition(), at);
    EXPECT_EQ(barista->getState(), state);
}

// Where a dragged staff member is put down. The search is asked here the way
// the drop asks it: from the cell of the capture position to the drop cell.
TEST_F(LevelSceneInput, ADroppedStaffMemberLandsOnAFreeCellOrAtTheWall)
{
    struct sCase
    {
        const char* name;
        Point2 drop;
        // The Walls' staff cell, or the cell the search reports.
        Bool at_wall;
    };
    const sCase cases[] = {
        {"on the table", {29, 22}, false},
        {"on the floor against the back wall", {21, 8}, true},
        {"below the floor's last row", {12, 38}, false},
        {"into the back wall", {14, 5}, false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cGame& game = running();
        const cStaffUnitPtr barista = staffOf(u"BaristaWoman");
        Point2 start = game.posOnMapToCell(barista->getMapPosition());
        Point2 goal = c.drop;
        Point2 nearest(-7, -7);
        MapPathPtr path(new MapPath());
        const cCellsMap::eFindResult found = game.findPathToUnit(start, goal, path, nearest);
        ASSERT_NE(found, cCellsMap::FR_StartIsEnd);

        const Vector2 grab = pressOn(barista);
        dragTo(game.cellCenterPoint(c.drop), grab);
        // The drag flag only keeps the cancel at the drag's start from a
        // job search; giving the job back clears it.
        EXPECT_FALSE(barista->isDragged());
        EXPECT_FALSE(barista->getStaffCurrentJob()) << "no job while dragged";
        EXPECT_EQ(barista->getStateName(), kCaptured);
        EXPECT_EQ(game.getStaffDragMode(), 2);
        releaseButton();

        Vector2 want;
        if (c.at_wall)
            want = centreOf(21, 14);
        else
        {
            ASSERT_FALSE(game.isCellPresent(c.drop) && game.isCellFree(c.drop));
            ASSERT_TRUE(game.getCellsMap().isInside(nearest));
            ASSERT_TRUE(game.isCellFree(nearest));
            want = game.cellCenterPoint(nearest);
        }
        // Put down there, it at once takes the best job from that place,
        // or its rest, and may already be on its way.
        EXPECT_EQ(barista->getMapPosition(), want);
        EXPECT_NE(barista->getStateName(), kCaptured);
        EXPECT_TRUE(barista->getStaffCurrentJob()) << "a new job or its rest";
        EXPECT_FALSE(barista->isDragged());
        EXPECT_FALSE(barista->isCaptured());
        EXPECT_EQ(game.getCapturedStaff(), nullptr);
        endLevel();
    }
}

// A staff member taken from a cell whose neighbours are all blocked reaches
// no other cell: put down on the blocked cell below it (which the search
// reports the capture cell for) or on a cell off the floor, it goes back to
// where it was taken. So does one taken outside the grid; nothing of the
// grid is read outside it.
TEST_F(LevelSceneInput, AStaffMemberThatCanReachNoCellGoesBackToItsCapturePosition)
{
    cGame& game = running();
    const cStaffUnitPtr barista = staffOf(u"BaristaWoman");
    // Without rest points a barista put down rests where it is put, so the
    // drop's own place shows; off its cell's centre, so the two differ.
    const cGameUnitPtr points = game.getUnitById(u"LazyIdlePoints_Barista");
    ASSERT_TRUE(points);
    game.removeUnitFromUnitsList(points, u"LazyIdlePoints_Barista");
    barista->cancel();
    barista->setDstPosition(barista->getMapPosition() + Vector2(3.0f, 2.0f));
    const Vector2 taken = barista->getMapPosition();
    const Point2 cell = game.posOnMapToCell(taken);
    cCellsMap& grid = game.getCellsMap();
    for (Int dx = -1; dx <= 1; ++dx)
        for (Int dy = -1; dy <= 1; ++dy)
            if (dx != 0 || dy != 0)
                grid.getCell(Point2(cell.x + dx, cell.y + dy)).flags =
                    CellFlags(cCellsMap::kBlocked);
    grid.reset();
    const Point2 below(cell.x, cell.y + 1);
    game.getStaticMapCells()[below.x * 1000 + below.y].free = false;
    ASSERT_NE(game.cellCenterPoint(cell), taken) << "the cell's centre tells the two apart";

    for (const Point2 drop : {below, Point2(14, 5)})
    {
        SCOPED_TRACE(testing::Message() << drop.x << "," << drop.y);
        const Vector2 grab = pressOn(barista);
        dragTo(game.cellCenterPoint(drop), grab);
        EXPECT_EQ(game.getStaffDragMode(), 2);
        releaseButton();
        EXPECT_EQ(barista->getMapPosition(), taken);
        EXPECT_EQ(game.getStaffDragMode(), 0);
    }

    // From outside the grid, above the café (taken while the button is
    // down elsewhere).
    const Vector2 outside(160.0f, -40.0f);
    barista->setDstPosition(outside);
    moveTo(Vector2(760.0f, 560.0f));
    m_script->pressButton(0);
    step();
    game.captureStaff(barista, Vector2(0.0f, 0.0f));
    moveTo(centreOf(14, 5));
    releaseButton();
    EXPECT_EQ(barista->getMapPosition(), outside);
    EXPECT_FALSE(barista->isCaptured());
    game.addUnitInUnitsList(points);
}

// The depth of a dragged staff member is the depth of its place plus Game.xml's
// drag_staff_deep_offset (50), however often the mouse moves; mouse events
// at the cursor's last position move nothing.
TEST_F(LevelSceneInput, ADraggedStaffMemberIsDrawnAboveItsPlaceByTheOffset)
{
    cGame& game = running();
    ASSERT_EQ(game.getDragStaffDeepOffset(), 50.0f);
    auto staff = recording<cBaristaUnit>(u"BaristaRec", u"BaristaWoman", Vector2(600.0f, 480.0f),
                                         kUnitClassBarista);
    staff->setRole(cStaffUnit::RST_Barista);
    const Vector2 grab = pressOn(staff);
    const Vector2 places[] = {
        {300.0f, 300.0f}, {340.0f, 300.0f}, {340.0f, 420.0f}, {200.0f, 260.0f}};
    for (const Vector2& place : places)
    {
        SCOPED_TRACE(testing::Message() << place.x << "," << place.y);
        dragTo(place, grab);
        EXPECT_EQ(staff->getMapPosition(), place);
        EXPECT_FLOAT_EQ(staff->getDeep(), cFieldObject::deepOfPosition(place) + 50.0f);
        // Two more events where the cursor already is.
        const Int changes = staff->deep_changes;
        m_script->moveMouse(1, 1);
        step();
        m_script->moveMouse(1, 1);
        step();
        EXPECT_EQ(staff->deep_changes, changes) << "not moved again";
        EXPECT_EQ(staff->getMapPosition(), place);
        EXPECT_FLOAT_EQ(staff->getDeep(), cFieldObject::deepOfPosition(place) + 50.0f);
    }
    releaseButton();
    // Dropped, it may already walk to its job: the depth follows where it
    // is drawn.
    EXPECT_FLOAT_EQ(staff->getDeep(), cFieldObject::deepOfPosition(staff->getPosition()));
    staff->terminate();
    staff.reset();
    cScavenger::freeAll();
}

// The drop sound by the staff member's gender, once in 1.1 s.
TEST_F(LevelSceneInput, TheDropSoundFollowsTheGender)
{
    cGame& game = running();
    auto sounds = std::make_unique<cGameSounds>();
    startSounds();
    auto staff = recording<cBaristaUnit>(u"BaristaRec", u"BaristaWoman", Vector2(600.0f, 480.0f),
                                         kUnitClassBarista);
    staff->setRole(cStaffUnit::RST_Barista);
    struct sCase
    {
        Int gender;
        const char* sound;
    };
    const sCase cases[] = {
        {1, "sounds/personell_drag_woman.ogg"}, {2, "sounds/personell_drag_woman.ogg"},
        {0, "sounds/personell_drag_man.ogg"},   {3, "sounds/personell_drag_man.ogg"},
        {4, "sounds/personell_drag_man.ogg"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.gender);
        staff->setGender(c.gender);
        // The last drop's silence runs out.
        for (Int i = 0; i < 120; ++i)
            step();
        m_sounds->played.clear();
        const Vector2 grab = pressOn(staff);
        dragTo(Vector2(620.0f, 500.0f), grab);
        releaseButton();
        EXPECT_EQ(m_sounds->played, std::vector<std::string>{c.sound});
        // Dropped again at once: silent.
        m_sounds->played.clear();
        pressOn(staff);
        dragTo(Vector2(600.0f, 480.0f), grab);
        releaseButton();
        EXPECT_TRUE(m_sounds->played.empty());
    }
    EXPECT_EQ(game.getStaffDragMode(), 0);
    staff->terminate();
    staff.reset();
    cScavenger::freeAll();
    sounds.reset();
}

// A client's view is switched on (only with its clickability) or off, and
// left as it is while a staff member is held.
TEST_F(LevelSceneInput, AClientsClickabilityStaysWhileAStaffMemberIsHeld)
{
    cGame& game = running();
    cGameUnitPtr unit = make(u"Student9", u"student");
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
    ASSERT_TRUE(client);
    struct sCase
    {
        const char* name;
        Bool enabled_before;
        Bool clickability;
        Bool held;
        Bool clickable;
        Bool enabled_after;
    };
    const sCase cases[] = {
        {"switched on", false, true, false, true, true},
        {"switched off", true, true, false, false, false},
        {"on, without its clickability", false, false, false, true, false},
        {"on while a staff member is held", false, true, true, true, false},
        {"off while a staff member is held", true, true, true, false, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        client->setClickability(c.clickability);
        if (c.enabled_before)
            client->enable();
        else
            client->disable();
        if (c.held)
            game.captureStaff(staffOf(u"BaristaWoman"), Vector2(0.0f, 0.0f));
        game.updateClientClickability(client, c.clickable);
        EXPECT_EQ(client->isEnabled(), c.enabled_after);
        game.onUnClick();
    }
    unit->terminate();
    release(unit);
}
