#pragma once
// A unit on the café floor, as far as the unit-type registry asks it: its name
// on the level, whether it is bought, its upgrade level and the units that
// follow its bought state and level. The unit base fills the rest in.

#include <vector>

#include <boost/shared_ptr.hpp>

#include "base/engine_string.h"

using NAMES_LIST = std::vector<Engine::WString>;

class cGameUnit
{
public:
    virtual ~cGameUnit() = default;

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

private:
    Engine::WString m_name;
    Engine::Bool m_bought = false;
    Engine::Int m_upgrade_level = 0;
    NAMES_LIST m_master_for;
};

using cGameUnitPtr = boost::shared_ptr<cGameUnit>;
