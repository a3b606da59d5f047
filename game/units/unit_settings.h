#pragma once
// The tuning values of "Game.xml" and "Units/common.xml" that the unit base
// reads. The level's game configuration (level/game_config.h) is made of
// them and the rest of the game's; it reads them, owns the views, and
// answers them through the hook of units/kind_hooks.h. Each value is named
// after its attribute and keeps the default set here while that is missing.

#include <vector>

#include "base/math_types.h"
#include "base/types.h"

namespace Engine
{
class cTextButton;
class cPyroEffect;
}  // namespace Engine

class cUnitSettings
{
public:
    // ---- "UnitBehaviour" ----
    // A walking character's turn a second (radians a millisecond), its speed,
    // and the least angle it turns by.
    Engine::Float unit_turn_speed = 0.001f;
    Engine::Float unit_speed = 10.0f;
    Engine::Float min_angle_delta = 0.05f;
    // "UnitBehaviour/winks"
    Engine::Int winks = 3;
    Engine::Float wink_time = 0.5f;
    Engine::Float alternative_effect_wink_time = 0.5f;
    Engine::Float wink_transparent_alpha = 0.25f;

    // ---- "UnitBehaviour": products cooling ----
    // Seconds a drink, a cake and an ice cream wait on a table before they
    // are spoilt.
    Engine::Float drink_time = 1.0f;
    Engine::Float cake_time = 1.0f;
    Engine::Float icecream_time = 1.0f;

    // ---- "Units/common.xml" ----
    // Offset of the previous and next upgrade buttons.
    Engine::Vector2 PrevNextButtonsOffset = Engine::Vector2(0.0f, 50.0f);
    // The hidden prototype of the units' upgrade buttons ("UpgradeButtons/
    // UpgradeButton"), none without one; and the particle effects a wink
    // plays ("UpgradeEffects", one per "e", indexed from 0). Top-level views
    // the configuration owns and discards when it ends.
    Engine::cTextButton* getUpgradeButtonPrototype() const { return m_upgrade_button; }
    const std::vector<Engine::cPyroEffect*>& getUpgradeEffects() const { return m_upgrade_effects; }

protected:
    Engine::cTextButton* m_upgrade_button = nullptr;
    std::vector<Engine::cPyroEffect*> m_upgrade_effects;
};

// The level's values; fails when the level has not registered them.
const cUnitSettings& unitSettings();
