// The player at the larder: the product cart taken and put back, the
// tooltip, and when the larder may glow and take a click.

#include "base/error.h"
#include "units/larder_unit.h"
#include "units/player_hand.h"
#include "units/unit_level.h"
#include "units/unit_tips.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The tip at the box whose empty shelf sent the player to the larder.

}  // namespace

void cLarderUnit::hovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    cStaticUnit::hovered(_item);
    // The tooltip shows even while the hover lock keeps the glow off.
    unitTips().larderHovered(_item);
    GUARD_END("\"void cLarderUnit::hovered(cViewStateButton* item)\"")
}

void cLarderUnit::unhovered(cViewStateButton* _item)
{
    GUARD_BEGIN
    cGameUnit::unhovered(_item);
    unitTips().buttonUnhovered(_item);
    GUARD_END("\"void cLarderUnit::unhovered(cViewStateButton* item)\"")
}

void cLarderUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    iPlayerHand* const hand = playerHandOf(_player);
    if (!hand)
        return;
    const Int hold_type = hand->getHoldType();
    if (hold_type == iPlayerHand::HOLD_NOTHING)
        hand->takeCart();
    else if (hold_type == iPlayerHand::HOLD_CART)
        hand->freeCart();
    // Whatever the hand held, the tutorial goes on at the box.
    if (cGameUnitPtr box = tutorialBox.lock())
        if (unitTips().showLarderTip(box->getPosition()))
            setTutorTarget(box);
    GUARD_END("void cLarderUnit::onClicked( cPlayerUnitPtr player )")
}

Bool cLarderUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    const cPlayerUnitPtr player = level ? level->getPlayerFreeToClick() : cPlayerUnitPtr();
    iPlayerHand* const hand = playerHandOf(player);
    if (!hand)
        return false;
    const Int hold_type = hand->getHoldType();
    return hold_type == iPlayerHand::HOLD_NOTHING || hold_type == iPlayerHand::HOLD_CART;
    GUARD_END("\"Bool cLarderUnit::isOverlayableAndClickable() const\"")
}
