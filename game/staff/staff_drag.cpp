#include "base/error.h"
#include "effects/game_sounds.h"
#include "staff/staff_unit.h"

using namespace Engine;

// What a staff member does when the player picks it up, drags it and puts it
// down; the level moves it.

namespace
{

// The state a dragged staff member shows.
constexpr eUnitState kCapturedState = eUnitState(35);

// The same drag sound waits this long before it plays again.
constexpr Float kDragSoundSilence = 1.1f;

}  // namespace

void cStaffUnit::onDragStarted()
{
    GUARD_BEGIN
    m_dragged = true;
    cancel();
    m_captured = false;
    setState(kCapturedState);
    GUARD_END("void cStaffUnit::onDragStarted()")
}

void cStaffUnit::onDropped()
{
    GUARD_BEGIN
    setState(US_IDLE);
    m_dragged = false;
    if (cGameSounds* sounds = getGameSounds())
    {
        const Int gender = getGender();
        sounds->playSingle(
            gender == 1 || gender == 2 ? "personell_drag_woman" : "personell_drag_man",
            kDragSoundSilence, 0.0f);
    }
    GUARD_END("void cStaffUnit::onDropped()")
}
