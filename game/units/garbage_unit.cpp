/*
 * Lets a click move garbage from the floor into the player's hand and answers whether such a click
 * is on offer. Both questions go through the same test of what the hand holds, but the click tests
 * the player passed in and the overlay test the one the level reports free.
 */
#include "units/garbage_unit.h"

#include "base/error.h"
#include "units/hot_spot_worker.h"
#include "units/player_hand.h"
#include "units/unit_level.h"

using namespace Engine;

namespace
{

Bool handTakesGarbage(Int _hold_type)
{
    // Garbage on garbage is accepted, so a hand can take a second bag without emptying first; any
    // other load refuses.
    return _hold_type == iPlayerHand::HOLD_NOTHING || _hold_type == iPlayerHand::HOLD_GARBAGE;
}

}  // namespace

cGarbageUnit::cGarbageUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassGarbage){GUARD_BEGIN GUARD_END(
          "cGarbageUnit::cGarbageUnit(cView* parent)")}

      cGarbageUnit::~cGarbageUnit() noexcept(false)
{
    GUARD_BEGIN
    GUARD_END("cGarbageUnit::~cGarbageUnit()")
}

void cGarbageUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    iPlayerHand* const hand = playerHandOf(_player);
    if (!hand || !handTakesGarbage(hand->getHoldType()))
        return;
    // Only a cleaner already in US_CLEAN_FLOOR blocks the click; one assigned but in another state
    // loses the job to the player.
    iHotSpotWorker* const cleaner = hotSpotWorkerOf(getProcessingStaff());
    if (isProcessing() && cleaner && cleaner->getWorkerUnit().getState() == US_CLEAN_FLOOR)
        return;
    setState(US_HIDDEN);
    // Without a level only this removal is skipped; the hand still takes the garbage.
    if (iUnitLevel* level = unitLevel())
        level->removeUnitFromUnitsList(getSelfPtr(), getName());
    hand->takeGarbage();
    deleteHotSpot(true);
    GUARD_END("\"void cGarbageUnit::onClicked( cPlayerUnitPtr player )\"")
}

Bool cGarbageUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    const cPlayerUnitPtr player = level ? level->getPlayerFreeToClick() : cPlayerUnitPtr();
    iPlayerHand* const hand = playerHandOf(player);
    if (!hand)
        return false;
    return handTakesGarbage(hand->getHoldType());
    GUARD_END("\"Bool cGarbageUnit::isOverlayableAndClickable() const\"")
}
