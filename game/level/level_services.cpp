// The level's units removed as the level ends them. Kept apart from the level
// object's own parts.

#include "base/error.h"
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
        unit->terminate();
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
