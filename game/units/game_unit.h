#pragma once
// A unit on the café floor, as far as the unit types and the view states ask
// it: its name on the level, whether it is bought, its upgrade level and the
// units that follow it; its kind (the unit class), its state and the view
// state it shows, the depths its layers add, its skin; and the handlers its
// layers tell of the mouse. The unit base fills the rest in: here the
// handlers do nothing and findState knows no view state.
//
// A unit is a picture on the floor: the layers of its view state are its
// child views while they are shown, and follow its moves and depth.

#include <vector>

#include <boost/shared_ptr.hpp>

#include "base/engine_string.h"
#include "ui/picture.h"
#include "units/unit_ids.h"
#include "units/unit_state.h"

using NAMES_LIST = std::vector<Engine::WString>;

class cViewState;
class cViewStateButton;
class cGameUnit;
using cGameUnitPtr = boost::shared_ptr<cGameUnit>;

// The kind of a unit: 2 client, 3 member of a client group, 5 the player's
// character, 6 barista, 7 waiter, 8 courier, 9 musician, 10 plain static
// unit, 12 drink device, 13 product box, 14 ingredient device, 15 table,
// 16 walls with the larder door, 17 order on a table, 18 product, 19 garbage.
using eUnitClass = Engine::Int;
constexpr eUnitClass kUnitClassClient = 2;
constexpr eUnitClass kUnitClassGroupMember = 3;

class cGameUnit : public Engine::cPicture
{
public:
    explicit cGameUnit(UnitTypeId _type = kNoUnitId, Engine::cView* _parent = nullptr,
                       eUnitClass _unit_class = 0);
    ~cGameUnit() noexcept(false) override;

    // The unit's id on the level.
    const Engine::WString& getName() const { return m_name; }
    void setName(const Engine::WString& _name) { m_name = _name; }

    Engine::Bool isBought() const { return m_bought; }
    void setBought(Engine::Bool _bought) { m_bought = _bought; }

    // Index into the type's upgrade levels.
    Engine::Int getUpgradeLevel() const { return m_upgrade_level; }
    void setUpgradeLevel(Engine::Int _level) { m_upgrade_level = _level; }

    // The names of "master_for": units whose bought state and level follow this one.
    NAMES_LIST& getMasterFor() { return m_master_for; }

    UnitTypeId getUnitTypeId() const { return m_type; }
    eUnitClass getUnitClass() const { return m_unit_class; }

    // What the unit's layers tell it of the mouse: the selection layer for
    // the whole unit, a section layer for one of its items.
    virtual void clicked(cViewStateButton* /*_button*/) {}
    virtual void unclicked(cViewStateButton* /*_button*/) {}
    virtual void hovered(cViewStateButton* /*_button*/) {}
    virtual void unhovered(cViewStateButton* /*_button*/) {}
    virtual void item_clicked(cViewStateButton* /*_button*/) {}
    virtual void item_unclicked(cViewStateButton* /*_button*/) {}
    virtual void item_hovered(cViewStateButton* /*_button*/) {}
    virtual void item_unhovered(cViewStateButton* /*_button*/) {}

    // The view state of a state at the unit's upgrade level; none for the
    // hidden state and for a state the level names none for.
    virtual cViewState* findState(eUnitState /*_state*/) { return nullptr; }
    // The view state the unit shows, or none.
    cViewState* getCurrentViewState() const { return m_bound_state; }
    // Hides the view state the unit shows and forgets it.
    void unbindStates();

    eUnitState getState() const { return m_state; }
    // The name of the current state, as error texts give it.
    const Engine::WString& getStateName() const { return getUnitStateName(m_state); }

    // Whether the unit's depth counts for its layers (false for previews),
    // and a depth added to every layer's.
    Engine::Bool getDeepFromPosition() const { return m_deep_from_position; }
    void setDeepFromPosition(Engine::Bool _v) { m_deep_from_position = _v; }
    Engine::Float getFixedDeep() const { return m_fixed_deep; }
    void setFixedDeep(Engine::Float _v) { m_fixed_deep = _v; }

    // The skin a client wears: an index into its skin textures, -1 for none.
    Engine::Int getSkinIdx() const { return m_skin_idx; }
    // The texture name of the skin; empty without one.
    Engine::String getSkin() const;

    // The unit the tutorial points at, one for the whole game; empty for none.
    static cGameUnitPtr getTutorTarget();
    static void setTutorTarget(cGameUnitPtr _target);

protected:
    cViewState* m_bound_state = nullptr;
    eUnitState m_state = US_IDLE;
    Engine::Int m_skin_idx = -1;
    std::vector<Engine::String> m_skins;

private:
    Engine::WString m_name;
    Engine::Bool m_bought = false;
    Engine::Int m_upgrade_level = 0;
    NAMES_LIST m_master_for;
    UnitTypeId m_type = kNoUnitId;
    eUnitClass m_unit_class = 0;
    Engine::Bool m_deep_from_position = true;
    Engine::Float m_fixed_deep = 0.0f;
};
