#pragma once
// The running level, as far as the units ask it. The level object itself is
// built by the level's own work; until then getGame() answers none, every
// caller tests for that, and a unit then acts as in a level that is not
// running and holds no unit. The bodies here are the least a level that is
// not running answers.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "units/game_unit.h"

class cGame
{
public:
    virtual ~cGame() = default;

    // ---- the level's units ----
    // The level's unit with that id; an empty pointer when there is none.
    cGameUnitPtr getUnitById(const Engine::WString& _id) const;
    // The unit with that unique id in the list, or in the level's units when
    // the list is none; an empty pointer when there is none.
    cGameUnitPtr getUnitByUniqueId(Engine::ULong _id, UNITS_LIST* _units) const;
    // Lists the unit under its name.
    void addUnitInUnitsList(cGameUnitPtr _unit);
    // Every unit with a hot spot, highest priority first (stable).
    void getAllHotSpotsSortedByPriotity(HOT_SPOTS_LIST& _out) const;

    // ---- the level's state ----
    // The café level the level is played at (0 to 4).
    Engine::Int getShopLevel() const;
    Engine::Bool isRunning() const;
    Engine::Bool isDestroying() const;
    Engine::Bool isLoadedGame() const;
    Engine::Bool isDiagnostics() const;
    Engine::Bool isBalancePanelShown() const;
    // 0 none, 1 a staff member captured, 2 a staff member being dragged.
    Engine::Int getStaffDragMode() const;

    // ---- the floor cells ----
    Engine::Bool isCellPresent(Engine::Point2 _cell) const;
    Engine::Bool isCellFree(Engine::Point2 _cell) const;
    // Redraws the access-point overlay when it is switched on.
    void redrawAccessPoints();

    // ---- what units hand the level ----
    void onUnitClicked(cGameUnitPtr _unit, Engine::Vector2 _capture_offset);
    void onUnitUnclicked(cGameUnitPtr _unit);
    void setPlayerClicked();
    void captureStaff(cStaffUnitPtr _staff, Engine::Vector2 _capture_offset);
    void setCursorDiagnostics(const Engine::WString& _str);
    void onHoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button);
    void onUnhoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button);
    void onClickUpgradeButton(cGameUnitPtr _unit, bool _is_next_button);
    Engine::Bool initUpgradeButtons();
    Engine::Bool discardUpgradeButtons();
};

// The running level, or none.
cGame* getGame();
