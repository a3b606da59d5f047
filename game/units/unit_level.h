#pragma once
// The running level as the unit base asks it: the other units, the player,
// the clicks and the upgrade buttons, the staff's jobs and the debug texts.
// The level answers it (level/game.h) and hands it out through the hook of
// units/kind_hooks.h; between levels, or with the hook unset, there is none
// and a unit acts as if no level were running.

#include <map>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"
#include "units/hot_spot_types.h"
#include "units/unit_ptrs.h"

class iUnitLevel
{
public:
    virtual ~iUnitLevel() = default;

    // Every unit of the floor by its name; the level keeps the same map.
    using tUnitsByName = std::map<Engine::WString, cGameUnitPtr>;

    // ---- the units of the floor ----
    virtual cGameUnitPtr getUnitById(const Engine::WString& _id) const = 0;
    // Searches _units, or every unit of the floor where it is null.
    virtual cGameUnitPtr getUnitByUniqueId(Engine::ULong _id, UNITS_LIST* _units) const = 0;
    virtual const tUnitsByName& getUnitsMap() const = 0;
    virtual void addUnitInUnitsList(cGameUnitPtr _unit) = 0;
    virtual void removeUnitFromUnitsList(cGameUnitPtr _unit, const Engine::WString& _unit_id) = 0;
    virtual void redrawAccessPoints() = 0;

    // ---- the level's state ----
    virtual Engine::Bool isRunning() const = 0;
    virtual Engine::Bool isDestroying() const = 0;
    virtual Engine::Bool isLoadedGame() const = 0;
    virtual Engine::Bool isBalancePanelShown() const = 0;

    // ---- the player, the clicks and the staff drag ----
    virtual cPlayerUnitPtr getPlayerUnit() const = 0;
    // None while a staff member is held or carried by the mouse.
    virtual cPlayerUnitPtr getPlayerFreeToClick() const = 0;
    virtual Engine::Int getStaffDragMode() const = 0;
    virtual void setPlayerClicked() = 0;
    virtual void onUnitClicked(cGameUnitPtr _unit, Engine::Vector2 _capture_offset) = 0;
    virtual void onUnitUnclicked(cGameUnitPtr _unit) = 0;
    virtual void showRecipesPanel() = 0;

    // ---- a unit's upgrade buttons ----
    virtual void onHoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) = 0;
    virtual void onUnhoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) = 0;
    virtual void onClickUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) = 0;

    // ---- the staff's jobs ----
    virtual void notifyStaffAboutJob() = 0;
    virtual Engine::Float getJobSuitability(cStaffUnitPtr _staff, eHotSpotType _job,
                                            eHotSpotCondition _condition) const = 0;

    // ---- the debug texts ----
    virtual Engine::Bool isDiagnostics() const = 0;
    virtual void setCursorDiagnostics(const Engine::WString& _str) = 0;
};

// The running level, or none.
iUnitLevel* unitLevel();
