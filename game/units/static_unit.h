#pragma once
// The base of every unit that does not walk. It adds the hover lock: while it
// is set the unit ignores the mouse entering it (no glow, tooltip or hand
// cursor), as the ingredient the player's character carries must.

#include "units/game_unit.h"

class cStaticUnit : public cGameUnit
{
public:
    cStaticUnit(UnitTypeId _type, Engine::cView* _parent, eUnitClass _unit_class);
    ~cStaticUnit() noexcept(false) override;

    // Nothing while the hover lock is set.
    void hovered(cViewStateButton* _item) override;
    // The unit's record, then the hover lock as one byte.
    void save(Engine::iFile& _saver) override;
    void load(Engine::iFile& _loader) override;

    virtual Engine::Bool& getHoverLockFlag() { return m_hover_lock; }
    virtual void setHoverLockFlag(const Engine::Bool& _value) { m_hover_lock = _value; }

private:
    Engine::Bool m_hover_lock = false;
};
