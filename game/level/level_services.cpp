// The level's game services as far as they go so far: see the block of them in
// game.h. Kept apart from the level object's own parts.

#include "base/error.h"
#include "level/game.h"

using namespace Engine;

void cGame::notifyStaffAboutJob() {}

void cGame::returnPlayerProductBack() {}

void cGame::saveGame()
{
    m_saved = true;
}

void cGame::loadGame()
{
    setLoadedGame(true);
}

void cGame::removeUnits()
{
    GUARD_BEGIN
    for (auto& [id, unit] : m_units)
    {
        if (!unit)
            continue;
        unit->hide();
        unit->disable();
        unit->setParent(nullptr);
    }
    GUARD_END("void cGame::removeUnits()")
}

Float cGame::getTasksProgress() const
{
    return 0.0f;
}

Int cGame::checkTaskImplementation_PayXSalary()
{
    return -1;
}
