#pragma once
// What the view-state suites share: the control world (Null graphics device,
// scripted input, manual clock, real logic steps) with the game's unit
// pictures, demo cube mesh and effect files copied into its data folder as
// the build makes them, the hand-written fixture "view_states.xml", and a
// test unit that writes down every call its layers make and shows the view
// states the test gives it.

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "units/game_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

namespace UnitsTest
{

using namespace Engine;

inline std::string readBuiltData(const std::string& _name)
{
    std::ifstream in(TestSupport::dataOut() + "/" + _name, std::ios::binary);
    EXPECT_TRUE(in.good()) << "not built: " << _name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A unit that writes "<handler> <layer id>" for every handler its layers
// call, and answers findState from the states the test gives it.
class cTestUnit : public cGameUnit
{
public:
    explicit cTestUnit(eUnitClass _unit_class = 10) : cGameUnit(kNoUnitId, nullptr, _unit_class) {}

    void clicked(cViewStateButton* _b) override { note("clicked", _b); }
    void unclicked(cViewStateButton* _b) override { note("unclicked", _b); }
    void hovered(cViewStateButton* _b) override { note("hovered", _b); }
    void unhovered(cViewStateButton* _b) override { note("unhovered", _b); }
    void item_clicked(cViewStateButton* _b) override { note("item_clicked", _b); }
    void item_unclicked(cViewStateButton* _b) override { note("item_unclicked", _b); }
    void item_hovered(cViewStateButton* _b) override { note("item_hovered", _b); }
    void item_unhovered(cViewStateButton* _b) override { note("item_unhovered", _b); }

    // The states stay the test's: the unit forgets them before it goes.
    ~cTestUnit() noexcept(false) override { m_view_states.clear(); }

    // Names the test's states in the unit's state table at its level, so
    // that findState answers them.
    void useStates()
    {
        STATE_NAMES_ROW row(US_STATES_COUNT);
        m_view_states.clear();
        for (const auto& [state, view_state] : states)
        {
            const WString name = toWString("test_state_") + toWString(Int(state));
            row[std::size_t(state)] = name;
            m_view_states[name] = view_state;
        }
        m_state_names.assign(std::size_t(getUpgradeLevel()) + 1, row);
    }

    // What the unit base does on a change of state: the prototype first when
    // none is bound, then the state; without a prototype the state is bound.
    void showState(eUnitState _state)
    {
        useStates();
        m_state = _state;
        cViewState* prototype = findState(US_PROTOTYPE);
        if (!m_bound_state && prototype)
        {
            prototype->setForUnit(this, true);
            m_bound_state = prototype;
        }
        cViewState* shown = findState(_state);
        shown->setForUnit(this, true);
        if (!prototype)
            m_bound_state = shown;
    }
    void setUnitState(eUnitState _state) { m_state = _state; }
    void setSkins(std::vector<String> _skins, Int _index)
    {
        m_skins = std::move(_skins);
        m_skin_idx = _index;
    }

    std::vector<std::string> takeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::map<eUnitState, cViewState*> states;
    std::vector<std::string> calls;

private:
    void note(const char* _handler, cViewStateButton* _button)
    {
        calls.push_back(std::string(_handler) + " " + _button->getButtonId());
    }
};

class ViewStatesWorld : public ui_test::ControlWorld
{
protected:
    void beforeStart() override
    {
        for (const char* name :
             {"Units/Pictures/table_top.png", "Units/Pictures/table_shadow.png",
              "Units/Pictures/cup.png", "Units/Pictures/seat_selection.png",
              "Units/Pictures/client_skin_berry.png", "Units/Pictures/client_skin_mint.png",
              "Meshes/cube.mesh", "Effects/sparkle.pyro", "Effects/steam.pyro",
              "Textures/Particles/spark.png", "Textures/Particles/puff.png"})
            world.writeData(name, readBuiltData(name));
        std::ifstream in(TestSupport::fixtures() + "/units/view_states.xml", std::ios::binary);
        world.writeData("Units/ViewStatesTest.xml", std::string(std::istreambuf_iterator<char>(in),
                                                                std::istreambuf_iterator<char>()));
    }
    void SetUp() override
    {
        ui_test::ControlWorld::SetUp();
        // Far from every layer.
        cursor = Vector2(790.0f, 590.0f);
    }
    void TearDown() override
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        if (m_unit_xml)
            m_unit_xml->release();
        m_unit_xml = nullptr;
        ui_test::ControlWorld::TearDown();
    }

    iXML* child(const char* _group, const char* _name)
    {
        if (!m_unit_xml)
            m_unit_xml = world.resources->getXML("Units/ViewStatesTest.xml");
        iXML* group = m_unit_xml;
        if (_group)
        {
            EXPECT_TRUE(m_unit_xml->get(_group, group)) << _group;
        }
        iXML* node = nullptr;
        EXPECT_TRUE(group->get(_name, node)) << _name;
        return node;
    }
    iXML* layerXml(const char* _name) { return child("Layers", _name); }
    iXML* stateXml(const char* _name) { return child("ViewStates", _name); }

    // A loaded layer, hidden and detached as the view states keep them.
    cViewStateButton* loadLayer(const char* _name)
    {
        auto* layer = new cViewStateButton(nullptr);
        layer->loadXML(layerXml(_name));
        layer->hide();
        return layer;
    }

    // A unit on the floor, shown and enabled so its layers take the mouse.
    cTestUnit* makeUnit(const Vector2& _position, Float _deep, eUnitClass _unit_class = 10)
    {
        auto* unit = new cTestUnit(_unit_class);
        unit->setPosition(_position);
        unit->setDeep(_deep);
        unit->show();
        unit->enable();
        return unit;
    }

    void moveTo(const Vector2& _where)
    {
        cursor = _where;
        m_script->moveMouse(1, 1);
        step();
    }

    iXML* m_unit_xml = nullptr;
};

// Whether the layer shows its glow.
inline bool glows(cViewStateButton* _layer)
{
    return _layer->getOverlay()->isVisible();
}

}  // namespace UnitsTest
