#pragma once
// The base of every unit that walks and speaks: clients, group members, the
// staff kinds and the player's character. Only the part the factory needs is
// here so far: its construction and its place in the class chain; walking,
// turning, speech and its saved fields come with the characters' behaviour.

#include "units/game_unit.h"

class cCharacterUnit : public cGameUnit
{
public:
    cCharacterUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cCharacterUnit() noexcept(false) override;

    // The index of the access point the character holds at the unit it
    // uses; -1 when none.
    Engine::Int getIndexAp() const { return m_index_ap; }
    void setIndexAp(Engine::Int _index_ap) { m_index_ap = _index_ap; }
    const cGameUnitPtr& getBoundUnit() const { return m_bound_unit; }
    void setBoundUnit(cGameUnitPtr _unit) { m_bound_unit = std::move(_unit); }

    // The unit's record, then the unique id of the bound unit (-1 for none)
    // and the index of the access point held there.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;

    // The walking speed the move actions carry the character at; each kind
    // gives its own with the characters' behaviour.
    virtual Engine::Float getSpeed() const { return 0.0f; }

private:
    cGameUnitPtr m_bound_unit;
    Engine::Int m_index_ap = -1;
};
