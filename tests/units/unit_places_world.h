#pragma once
// What the suites of a unit's places, levels and tutorial target share: the
// unit-type registry over a Units.xml with one type of each category these
// operations test, and a unit that writes down what the unit base tells it
// (upgrades, state changes, frame work) and lets the test lay out its tables.

#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "units/game_unit.h"
#include "units_world.h"

namespace UnitsTest
{

// One type per category that the operations ask about; typed by hand.
const char* const kPlacesUnits =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Units>\n"
    "  <u Name=\"guest\" Category=\"client\"/>\n"
    "  <u Name=\"barista\" Category=\"staff\"/>\n"
    "  <u Name=\"sofa\" Category=\"interior\"/>\n"
    "  <u Name=\"lamp\" Category=\"exterior\"/>\n"
    "  <u Name=\"latte\" Category=\"product\"/>\n"
    "  <u Name=\"queue\" Category=\"points\"/>\n"
    "  <u Name=\"cafe_table\" Category=\"table\"/>\n"
    "</Units>\n";

// A unit that records instead of showing: upgrades and state changes are
// counted, the frame work of the hot spot too.
class cPlaceUnit : public cGameUnit
{
public:
    cPlaceUnit(UnitTypeId _type, eUnitClass _unit_class = kUnitClassStatic)
        : cGameUnit(_type, nullptr, _unit_class)
    {
    }

    void onUnitUpgraded() override { ++upgraded; }
    void onStateChanged() override { shown.push_back(m_state); }
    void updateHotSpot() override { ++own_work; }

    void setStateDirectly(eUnitState _state, eUnitState _prev)
    {
        m_state = _state;
        m_prev_state = _prev;
    }
    void setLevels(Engine::Int _level, Engine::Int _max)
    {
        m_upgrade_level = _level;
        m_max_upgrade_level = _max;
    }
    std::vector<POINTS_VECTOR>& tables() { return m_access_points; }
    std::vector<FLOOR_CELLS>& cells() { return m_blocked_cells; }

    Engine::Int upgraded = 0;
    Engine::Int own_work = 0;
    std::vector<eUnitState> shown;
};

using cPlaceUnitPtr = boost::shared_ptr<cPlaceUnit>;

// A point numbered _index with both sides free.
inline cAccessPoint point(Engine::Int _index, cAccessPoint::eClass _class = 0)
{
    cAccessPoint made;
    made.index = _index;
    made.ap_class = _class;
    made.client_cell = Engine::Point2(_index, 1);
    made.staff_cell = Engine::Point2(_index, 2);
    return made;
}

class PlacesWorld : public UnitsWorld
{
protected:
    void SetUp() override
    {
        start(kPlacesUnits);
        registry();
    }

    cPlaceUnitPtr make(const char16_t* _type, const char16_t* _name = u"",
                       eUnitClass _unit_class = kUnitClassStatic)
    {
        auto unit = boost::make_shared<cPlaceUnit>(registry().getUnitTypeId(_type), _unit_class);
        unit->setName(_name);
        return unit;
    }

    // The indexes of the points, in order.
    static std::vector<Engine::Int> indexes(const POINTS_VECTOR& _aps)
    {
        std::vector<Engine::Int> out;
        for (const cAccessPoint& ap : _aps)
            out.push_back(ap.index);
        return out;
    }
};

}  // namespace UnitsTest
