#include "core/game.h"

using namespace Engine;

// No level object exists yet: these are the answers of a level that is not
// running and holds no unit; the level's own work replaces them.

cGame* getGame()
{
    return nullptr;
}

cGameUnitPtr cGame::getUnitById(const WString& /*_id*/) const
{
    return cGameUnitPtr();
}

cGameUnitPtr cGame::getUnitByUniqueId(ULong /*_id*/, UNITS_LIST* /*_units*/) const
{
    return cGameUnitPtr();
}

void cGame::addUnitInUnitsList(cGameUnitPtr /*_unit*/) {}

void cGame::getAllHotSpotsSortedByPriotity(HOT_SPOTS_LIST& /*_out*/) const {}

Int cGame::getShopLevel() const
{
    return 0;
}

Bool cGame::isRunning() const
{
    return false;
}

Bool cGame::isDestroying() const
{
    return false;
}

Bool cGame::isLoadedGame() const
{
    return false;
}

Bool cGame::isDiagnostics() const
{
    return false;
}

Bool cGame::isBalancePanelShown() const
{
    return false;
}

Int cGame::getStaffDragMode() const
{
    return 0;
}

Bool cGame::isCellPresent(Point2 /*_cell*/) const
{
    return false;
}

Bool cGame::isCellFree(Point2 /*_cell*/) const
{
    return false;
}

void cGame::redrawAccessPoints() {}

void cGame::onUnitClicked(cGameUnitPtr /*_unit*/, Vector2 /*_capture_offset*/) {}

void cGame::onUnitUnclicked(cGameUnitPtr /*_unit*/) {}

void cGame::setPlayerClicked() {}

void cGame::captureStaff(cStaffUnitPtr /*_staff*/, Vector2 /*_capture_offset*/) {}

void cGame::setCursorDiagnostics(const WString& /*_str*/) {}

void cGame::onHoverUpgradeButton(cGameUnitPtr /*_unit*/, bool /*_is_next_button*/) {}

void cGame::onUnhoverUpgradeButton(cGameUnitPtr /*_unit*/, bool /*_is_next_button*/) {}

void cGame::onClickUpgradeButton(cGameUnitPtr /*_unit*/, bool /*_is_next_button*/) {}

Bool cGame::initUpgradeButtons()
{
    return false;
}

Bool cGame::discardUpgradeButtons()
{
    return false;
}
