/*
 * Hands one upgrade level to each unit in cTableUnit's own list, without searching the level's
 * units.
 */
#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"

using namespace Engine;

void cGame::updateFlowersOnTables(Int _upgrade_level)
{
    GUARD_BEGIN
    for (cTableUnit* table : cTableUnit::getAllTables())
        table->updateFlowers(_upgrade_level);
    GUARD_END("void cGame::updateFlowersOnTables(Int upgrade_level)")
}
