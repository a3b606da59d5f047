// The player's hand at product boxes, the larder and ingredient devices:
// desserts taken by name, the cart taken and given back, ingredients added
// to the drink in hand.

#include <algorithm>

#include "base/error.h"
#include "base/log.h"
#include "devices/ingredient_device_unit.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"
#include "units/static_unit.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr Float kHandSoundSilence = 1.0f;

void playHandSound(const char* _id, Float _silence)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle(_id, _silence, 0.0f);
}

// The sound of adding at a device, by its name, and its silence; none for
// names not listed.
void playDeviceSound(const WString& _device_name)
{
    if (_device_name == u"IceMachine")
        playHandSound("icemachine_filling", 1.0f);
    else if (_device_name == u"CreamMachine")
        playHandSound("unit_add_cream", 1.0f);
    else if (_device_name == u"Pots")
        playHandSound("unit_add_flurries", 0.3f);
    else if (_device_name == u"SyrupMachine" || _device_name == u"DrinkIcecreamFridge" ||
             _device_name == u"MilkFridge")
        playHandSound("unit_add_sirup", 0.3f);
}

}  // namespace

void cPlayerUnit::takeProduct(const WString& _product_type_name, Int _upgrade_no)
{
    GUARD_BEGIN
    cGameUnitPtr product = cGameUnit::createUnit(
        u"holding_product", getUnitsConfig()->getUnitTypeId(_product_type_name), _upgrade_no,
        Vector2(0.0f, 0.0f), -1);
    // The player's own dessert: the tips that teach serving count it.
    if (const auto taken = boost::dynamic_pointer_cast<cProductUnit>(product))
        taken->setByPlayer(true);
    takeProduct(product);
    GUARD_END("void cPlayerUnit::takeProduct( const WString& product_type_name, Int upgrade_no )")
}

void cPlayerUnit::takeCart()
{
    GUARD_BEGIN
    playHandSound("take_unit", kHandSoundSilence);
    m_hold_type = HOLD_CART;
    setState(US_WALK_BOX);
    GUARD_END("void cPlayerUnit::takeCart()")
}

void cPlayerUnit::freeCart()
{
    GUARD_BEGIN
    playHandSound("put_unit", kHandSoundSilence);
    m_hold_type = HOLD_NOTHING;
    setState(US_IDLE);
    GUARD_END("void cPlayerUnit::freeCart()")
}

void cPlayerUnit::WO_startIngredDeviceInteraction(cIngredientDeviceUnitPtr _device, Int _index)
{
    GUARD_BEGIN
    if (!_device)
        return;
    // A paper order in hand takes its ingredients at the waiter table only.
    if (m_holding_product && m_holding_product->getState() == US_ORDER_LABEL)
        return;
    if (!addIngredient(_device->getIngridient(_index)))
        return;
    // The player waits for as long as the ingredient is shown.
    m_wait_timer = m_ingredient_time;
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cCharacterUnit::endAnimation;
    playDeviceSound(_device->getName());
    GUARD_END(
        "void cPlayerUnit::WO_startIngredDeviceInteraction( cDeviceUnitPtr device, Int "
        "ingred_index )")
}

Bool cPlayerUnit::addIngredient(const WString& _ingred)
{
    GUARD_BEGIN
    if (!m_holding_product || !m_holding_product->isCategoryOf(WString(u"drink")))
        return false;
    auto product = boost::dynamic_pointer_cast<cProductUnit>(m_holding_product);
    if (!product || !product->addIngredient(_ingred))
        return false;
    deleteIngredientUnit();
    createIngredientUnit(_ingred);
    writeLogLine(u"game", "Ingredient added from the hand: " + toUTF8(_ingred));
    return true;
    GUARD_END("Bool cPlayerUnit::addIngredient( const WString& ingred )")
}

void cPlayerUnit::createIngredientUnit(const WString& _ingred)
{
    GUARD_BEGIN
    m_ingredient_unit = cGameUnit::createUnit(
        u"adding_ingred", getUnitsConfig()->getUnitTypeId(_ingred), 0, Vector2(0.0f, 0.0f), -1);
    m_ingredient_unit->setState(US_IDLE);
    if (auto unit = boost::dynamic_pointer_cast<cStaticUnit>(m_ingredient_unit))
        unit->setHoverLockFlag(true);
    m_ingredient_time = std::max(getGameConfig().add_ingred_time,
                                 m_ingredient_unit->getCurrentStateAminationLength());
    GUARD_END("void cPlayerUnit::createIngredientUnit( const WString& ingred )")
}

void cPlayerUnit::deleteIngredientUnit()
{
    GUARD_BEGIN
    if (!m_ingredient_unit)
        return;
    m_ingredient_unit->hide();
    m_ingredient_unit.reset();
    GUARD_END("void cPlayerUnit::deleteIngredientUnit()")
}
