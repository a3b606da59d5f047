#include "units/garbage_unit.h"

#include "base/error.h"
#include "level/game.h"
#include "staff/staff_kinds.h"

using namespace Engine;

namespace
{

Bool handTakesGarbage(Int _hold_type)
{
    return _hold_type == cPlayerUnit::HOLD_NOTHING || _hold_type == cPlayerUnit::HOLD_GARBAGE;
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
    if (!_player || !handTakesGarbage(_player->getHoldType()))
        return;
    const cStaffUnitPtr& cleaner = getProcessingStaff();
    if (isProcessing() && cleaner && cleaner->getState() == US_CLEAN_FLOOR)
        return;
    setState(US_HIDDEN);
    if (cGame* game = getGame())
        game->removeUnitFromUnitsList(getSelfPtr(), getName());
    _player->takeGarbage();
    deleteHotSpot(true);
    GUARD_END("\"void cGarbageUnit::onClicked( cPlayerUnitPtr player )\"")
}

Bool cGarbageUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
    if (!player)
        return false;
    return handTakesGarbage(player->getHoldType());
    GUARD_END("\"Bool cGarbageUnit::isOverlayableAndClickable() const\"")
}
