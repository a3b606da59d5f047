// What staff do at product boxes and ingredient devices: a product of the
// order item's level taken from its box section, and the drink's ingredients
// added one device at a time.

#include "base/error.h"
#include "devices/ingredient_device_unit.h"
#include "devices/product_box_unit.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"

using namespace Engine;

namespace
{

const WString kCategoryDrink = u"drink";

// The adding look of an ingredient; the state the staff member is in for a
// name not listed. Cold ingredients come out of a working device.
eUnitState addingState(const WString& _ingred, eUnitState _current, Bool& _device_works)
{
    _device_works = false;
    for (const char16_t* name : {u"Ice", u"DrinkIcecream", u"Milk"})
        if (_ingred == name)
        {
            _device_works = true;
            return US_ADD_ICE;
        }
    for (const char16_t* name :
         {u"Cream", u"ChocolateSyrup", u"VanillaSyrup", u"MintSyrup", u"CaramelSyrup"})
        if (_ingred == name)
            return US_ADD_SYRUP;
    for (const char16_t* name : {u"Cinnamon", u"Mint", u"Nuts", u"ChocolatePowder"})
        if (_ingred == name)
            return US_ADD_POWDER;
    return _current;
}

}  // namespace

void cStaffUnit::WO_startProdBoxInteraction()
{
    GUARD_BEGIN
    const auto box = boost::dynamic_pointer_cast<cProductBoxUnit>(m_work_device);
    const cProductUnitPtr product = m_order_item.product;
    if (box && product && box->getProductAmount(UInt(product->getUpgradeLevel())) > 0)
    {
        WO_startTakeProduct();
        return;
    }
    // An empty section waits for the box job to refill it.
    if (const cHotSpotPtr job = m_current_job)
        job->returnProcessing(false);
    WO_startIdleHack();
    GUARD_END("void cStaffUnit::WO_startProdBoxInteraction()")
}

void cStaffUnit::WO_startTakeProduct()
{
    GUARD_BEGIN
    m_return_state = getState();
    setState(US_TAKE_CUP);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endTakeProduct;
    GUARD_END("void cStaffUnit::WO_startTakeProduct()")
}

void cStaffUnit::WO_endTakeProduct()
{
    GUARD_BEGIN
    resetCallbacks();
    setState(US_IDLE);
    const auto box = boost::dynamic_pointer_cast<cProductBoxUnit>(m_work_device);
    const cProductUnitPtr product = m_order_item.product;
    if (!box || !product || box->getProductAmount(UInt(product->getUpgradeLevel())) == 0)
    {
        // Emptied by someone else during the taking.
        WO_giveJobBack();
        return;
    }
    const Int level = product->getUpgradeLevel();
    box->postTakeProduct(UInt(level));
    m_work_device.reset();
    setState(m_return_state);
    m_holding_product = cGameUnit::createUnit(u"holding_product", product->getUnitTypeId(), level,
                                              Vector2(0.0f, 0.0f), -1);
    m_holding_product->setState(US_CARRY);
    WO_startMoveToClient();
    GUARD_END("void cStaffUnit::WO_endTakeProduct()")
}

void cStaffUnit::WO_startIngredDeviceInteraction(cIngredientDeviceUnitPtr /*_device*/, Int _index)
{
    GUARD_BEGIN
    cOrder::INGREDIENTS& ingredients = m_order_item.ingredients;
    if (_index < 0 || std::size_t(_index) >= ingredients.size())
    {
        WO_getNextRecipeComponent();
        return;
    }
    cOrder::INGREDIENT& ingredient = ingredients[std::size_t(_index)];
    const Bool added = addIngredient(ingredient.first);
    // A refused ingredient (already in the cup, or the cup full) would be
    // fetched again and again: it counts as done, as one no device gives.
    ingredient.second = true;
    m_order_item.checkAllIngredsCompleted();
    if (!added)
    {
        WO_getNextRecipeComponent();
        return;
    }
    if (m_holding_product)
        m_holding_product->hide();
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::WO_endIngredDeviceInteraction;
    GUARD_END(
        "void cStaffUnit::WO_startIngredDeviceInteraction( cDeviceUnitPtr device, Int "
        "ingred_index )")
}

Bool cStaffUnit::addIngredient(const WString& _ingred)
{
    GUARD_BEGIN
    if (!m_holding_product || !m_holding_product->isCategoryOf(kCategoryDrink))
        return false;
    const auto drink = boost::dynamic_pointer_cast<cProductUnit>(m_holding_product);
    if (!drink || !drink->addIngredient(_ingred))
        return false;
    Bool device_works = false;
    setState(addingState(_ingred, getState(), device_works));
    if (device_works && m_work_device)
        m_work_device->setState(US_WORK);
    return true;
    GUARD_END("Bool cStaffUnit::addIngredient( const WString& ingred )")
}

void cStaffUnit::WO_endIngredDeviceInteraction()
{
    GUARD_BEGIN
    resetCallbacks();
    if (m_holding_product)
        m_holding_product->show();
    if (m_work_device)
        m_work_device->setState(US_IDLE);
    WO_getNextRecipeComponent();
    GUARD_END("void cStaffUnit::WO_endIngredDeviceInteraction()")
}
