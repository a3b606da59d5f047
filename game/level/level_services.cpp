// The level's game services as far as they go so far: see the block of them in
// game.h. Kept apart from the level object's own parts.

#include "base/error.h"
#include "level/game.h"
#include "staff/staff_kinds.h"

using namespace Engine;

void cGame::returnPlayerProductBack()
{
    GUARD_BEGIN
    // The box, device or waiter table a product came from does not take it
    // back yet: the product leaves the hand and is hidden. Garbage and the
    // cart stay in the hand.
    if (m_player_unit && m_player_unit->getHoldType() == cPlayerUnit::HOLD_PRODUCT &&
        m_player_unit->getHoldingProduct())
        m_player_unit->throwProduct(true);
    GUARD_END("void cGame::returnPlayerProductBack()")
}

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
