#pragma once
// What the walk suites share: the unit-base world (the game's own unit data:
// Units.xml, the barista's, the student's and the furniture's type files,
// with their view states), walkers and paths on the floor the walks use, and
// a floor of the demo size made by hand, 50 x 37 cells of 16 pixels (the
// 800 x 592 café floor), every cell free. Frames are 1/60 s. The demo
// level's own floor is in demo_floor_world.h.
//
// Walkers are the game's staff and client kinds with a speed set by the
// test (the kinds' own speeds come with their behaviour).

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "actions/action_item.h"
#include "actions/game_controller.h"
#include "actions/move_action.h"
#include "actions/move_to_unit_action.h"
#include "actions/walk_floor.h"
#include "clients/client_unit.h"
#include "staff/staff_unit.h"
#include "unit_base_world.h"

namespace WalkTest
{

using namespace Engine;
using UnitBaseTest::UnitBaseWorld;

constexpr Int kFloorWidth = 50;
constexpr Int kFloorHeight = 37;
constexpr Int kCellWidth = 16;
constexpr Float kDt = 1.0f / 60.0f;

// A walking kind with the speed the test gives it.
template <class Kind>
class cWalker : public Kind
{
public:
    cWalker(UnitTypeId _type, eUnitClass _unit_class) : Kind(_type, nullptr, _unit_class) {}
    Float getSpeed() const override { return speed; }
    void create(const WString& _id) { this->createUnit(_id, 0, Vector2(), -1); }

    Float speed = 96.0f;
};

// A record of the notifications of an action, in order.
struct sHeard
{
    std::vector<std::string> events;
    std::vector<cActionItem*> senders;

    void listen(const cActionItemPtr& _action)
    {
        _action->connectFinished([this](cActionItemPtr _a) { add("finished", _a); });
        _action->connectCancelled([this](cActionItemPtr _a) { add("cancelled", _a); });
    }
    void add(const char* _what, const cActionItemPtr& _a)
    {
        events.push_back(_what);
        senders.push_back(_a.get());
    }
};

// What every walk test asks of its world, on whichever floor the walks use
// (getWalkFloor): walkers of the game's kinds placed on a cell, paths, and
// who holds which reserved cell. World is a unit-base world.
template <class World>
class WalkOn : public World
{
protected:
    template <class Kind = cStaffUnit>
    boost::shared_ptr<cWalker<Kind>> walker(const char16_t* _type, const char16_t* _id,
                                            const Point2& _cell,
                                            eUnitClass _unit_class = kUnitClassBarista)
    {
        boost::shared_ptr<cWalker<Kind>> unit(new cWalker<Kind>(this->typeId(_type), _unit_class),
                                              &cGameUnit::unitDiscarder);
        unit->create(_id);
        unit->setDstPosition(center(_cell));
        unit->setState(US_IDLE);
        return unit;
    }
    boost::shared_ptr<cWalker<cStaffUnit>> staff(const char16_t* _id, const Point2& _cell)
    {
        return walker<cStaffUnit>(u"BaristaMan", _id, _cell);
    }
    boost::shared_ptr<cWalker<cClientUnit>> client(const char16_t* _id, const Point2& _cell)
    {
        return walker<cClientUnit>(u"student", _id, _cell, kUnitClassClient);
    }

    static Vector2 center(const Point2& _cell) { return getWalkFloor().cellCenterPoint(_cell); }

    static MapPathPtr path(std::initializer_list<Point2> _cells)
    {
        return boost::make_shared<MapPath>(_cells);
    }
    // A straight row of cells from (x0, y) to (x1, y).
    static MapPathPtr row(Int _x0, Int _x1, Int _y)
    {
        MapPathPtr made = boost::make_shared<MapPath>();
        const Int step = _x1 >= _x0 ? 1 : -1;
        for (Int x = _x0;; x += step)
        {
            made->push_back(Point2(x, _y));
            if (x == _x1)
                break;
        }
        return made;
    }
    // A straight column of cells from (x, y0) to (x, y1).
    static MapPathPtr column(Int _x, Int _y0, Int _y1)
    {
        MapPathPtr made = boost::make_shared<MapPath>();
        const Int step = _y1 >= _y0 ? 1 : -1;
        for (Int y = _y0;; y += step)
        {
            made->push_back(Point2(_x, y));
            if (y == _y1)
                break;
        }
        return made;
    }

    // The unit holding a cell, or none.
    static cGameUnitPtr holderOf(const Point2& _cell)
    {
        return getReservingUnit(getWalkFloor().getReservedCells(), _cell);
    }
    // How many entries the unit holds.
    static Int heldBy(const cGameUnitPtr& _unit)
    {
        Int count = 0;
        for (const auto& cells_row : getWalkFloor().getReservedCells())
            for (const auto& entry : cells_row)
                count += entry.lock() == _unit ? 1 : 0;
        return count;
    }
    // Puts a wall on a cell of the floor the walks use.
    static void block(const Point2& _cell)
    {
        cCellsMap& map = getWalkFloor().getCellsMap();
        map.setCell(_cell, cCellsMap::sCell());
        map.reset();
    }

    // Runs frames until the action is no longer active, at most _limit.
    static Int runToEnd(const cActionItemPtr& _action, Int _limit = 5000)
    {
        Int frames = 0;
        while (_action->isActive() && frames < _limit)
        {
            _action->Update();
            ++frames;
        }
        return frames;
    }
};

// A floor of the demo size made by hand, every cell free.
class WalkWorld : public WalkOn<UnitBaseWorld>
{
protected:
    void SetUp() override
    {
        UnitBaseWorld::SetUp();
        floor.setSize(kFloorWidth, kFloorHeight);
        floor.getCellsMap().fillRect(Point2(0, 0), kFloorWidth, kFloorHeight, freeCell());
        floor.setFrameTime(kDt);
        level = new cView(nullptr);
        floor.setLevelView(level);
        setWalkFloor(&floor);
    }

    void TearDown() override
    {
        setWalkFloor(nullptr);
        discard(level, KORVANE_WHERE);
        UnitBaseWorld::TearDown();
    }

    static cCellsMap::sCell freeCell()
    {
        cCellsMap::sCell cell;
        cell.flags = CellFlags(0);
        return cell;
    }

    cCellsFloor floor{kCellWidth};
    cView* level = nullptr;
};

}  // namespace WalkTest
