// The level's units removed as the level ends them. Kept apart from the level
// object's own parts.

#include "base/error.h"
#include "base/log.h"
#include "level/game.h"

using namespace Engine;

void cGame::removeUnits()
{
    GUARD_BEGIN
    // A unit terminated may still be referred to by another one: all are
    // ended first, and the map let go of only then. The map is empty while
    // the units go, so that nothing they do on their way out finds them.
    for (auto& [id, unit] : m_units)
    {
        if (!unit)
            continue;
        // A unit that cannot end cleanly (a damaged saved day left it at a
        // level without the state it ends in) must not keep the rest of the
        // level alive, nor end the game on its way to the menu.
        try
        {
            unit->terminate();
        }
        catch (const String& _error)
        {
            writeLogLine(u"error", "A unit of the level could not be ended: " + _error);
            unit->resetSharedPtrs();
        }
        unit->hide();
        unit->disable();
        // One still held elsewhere must not stay a view of the level.
        unit->setParent(nullptr);
    }
    UNITS_MAP ended;
    ended.swap(m_units);
    ended.clear();
    GUARD_END("void cGame::removeUnits()")
}
