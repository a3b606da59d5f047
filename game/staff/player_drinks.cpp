// The player's character and drinks: the cup taken from a device, and
// whether the hand holds a given product.

#include "base/error.h"
#include "devices/drink_device_unit.h"
#include "effects/game_sounds.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"
#include "units/unit_type.h"

using namespace Engine;

void cPlayerUnit::WO_startTakeDrink(cDeviceUnitPtr _device)
{
    GUARD_BEGIN
    const boost::shared_ptr<cDrinkDeviceUnit> device =
        boost::dynamic_pointer_cast<cDrinkDeviceUnit>(_device);
    if (!device)
        return;
    const cProductUnitPtr cup = device->getCupUnit();
    if (!cup)
        return;
    // The cup was never hovered: it goes straight into the hand.
    cup->setByPlayer(true);
    putIntoHand(cup, false);
    m_hold_type = HOLD_PRODUCT;
    setState(US_IDLE);
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle("take_unit", 1.0f, 0.0f);
    GUARD_END("void cPlayerUnit::WO_startTakeDrink( cDeviceUnitPtr device )")
}

Bool cPlayerUnit::isHoldingProductMatched(const WString& _product_type_name, Int _upgrade_no) const
{
    GUARD_BEGIN
    if (m_hold_type != HOLD_PRODUCT || !m_holding_product)
        return false;
    // A drink with anything added is another drink than the plain one.
    const auto product = boost::dynamic_pointer_cast<const cProductUnit>(m_holding_product);
    if (product && product->hasIngredients())
        return false;
    const cUnitTypeCPtr type = m_holding_product->getUnitType();
    return type && type->getName() == _product_type_name &&
           m_holding_product->getUpgradeLevel() == _upgrade_no;
    GUARD_END(
        "Bool cPlayerUnit::isHoldingProductMatched( const WString& product_type_name, Int "
        "upgrade_no )")
}
