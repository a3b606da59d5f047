// Filling an order while its client waits: judging a handed-over product,
// completing items and ingredients, handing open items to staff in turn,
// showing the finished products at the order unit, restarting and
// cancelling.

#include "base/error.h"
#include "devices/device_unit.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The tray's place code of an item.
constexpr Int kOnTray = 2;

}  // namespace

// Marks one part of an order as done. With _ingred_index -1 the whole product is ticked off and
// ingredientsDone stays as it was; otherwise one ingredient is. Indexes out of range are ignored
// without an error.
void cOrder::completeItem(Int _product_index, Int _ingred_index)
{
    GUARD_BEGIN
    if (_product_index < 0 || std::size_t(_product_index) >= m_items.size())
        return;
    sOrderItem& item = m_items[std::size_t(_product_index)];
    if (_ingred_index == -1)
    {
        item.done = true;
        return;
    }
    if (_ingred_index < 0 || std::size_t(_ingred_index) >= item.ingredients.size())
        return;
    item.ingredients[std::size_t(_ingred_index)].second = true;
    // Ingredients are expected in list order: with three of them, only index 2 sets
    // ingredientsDone, and the flags of the earlier two are not looked at.
    if (std::size_t(_ingred_index) + 1 == item.ingredients.size())
        item.ingredientsDone = true;
    GUARD_END("void cOrder::completeItem( Int product_index, Int ingred_index )")
}

// Works from the type the device produces and ticks off every item of that type, not just the
// first. Level and ingredients play no part here.
void cOrder::completeItem(cDeviceUnitPtr _device)
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    if (!_device || !config)
        return;
    const auto type = boost::dynamic_pointer_cast<cDeviceUnitType>(_device->getUnitType());
    if (!type)
        return;
    const UnitTypeId produced = config->getUnitTypeId(type->getProduce());
    for (sOrderItem& item : m_items)
        if (item.product && item.product->getUnitTypeId() == produced)
            item.done = true;
    GUARD_END("void cOrder::completeItem( cDeviceUnitPtr device )")
}

// Judges a handed-over product against the open items and completes the first one of the same
// type. Returns 1 for an exact match, 0.5 when only the type fits, and 0 when nothing is open for
// it; in that last case _matched_index is left untouched, so check the result before using it.
Float cOrder::findAndCompleteSuggestedProduct(cProductUnitPtr _product, Int& _matched_index)
{
    GUARD_BEGIN
    if (!_product)
        return 0.0f;
    const UnitTypeId type = _product->getUnitTypeId();
    const Int level = _product->getUpgradeLevel();
    for (std::size_t i = 0; i < m_items.size(); ++i)
    {
        sOrderItem& item = m_items[i];
        if (item.done || !item.product || item.product->getUnitTypeId() != type)
            continue;
        Float match = 0.5f;
        // Drinks are compared by ingredients and their level is ignored; other products are
        // compared by level. A level 2 cake handed over for a level 0 one scores 0.5.
        if (_product->isCategoryOf(u"drink"))
        {
            if (isIngredientsEqual(_product->getIngredients(), item.ingredients))
                match = 1.0f;
        }
        else if (item.product->getUpgradeLevel() == level)
            match = 1.0f;
        completeItem(Int(i), -1);
        // completeItem() with -1 sets only done, so the ingredients are closed here, even after an
        // inexact match.
        item.ingredientsDone = true;
        if (match != 1.0f)
            m_inaccurate = true;
        _matched_index = Int(i);
        return match;
    }
    return 0.0f;
    GUARD_END("Engine::Float cOrder::findAndCompleteSuggestedProduct( cProductUnitPtr product )")
}

// Hands out open items in turn, with m_next_item_index remembering where to go on. With three
// items, the second done and the index at 1, it returns the third and wraps the index to 0. The
// result is a copy, so setting its flags does not change the order; when nothing is open it is an
// empty item.
cOrder::sOrderItem cOrder::getNextProduct()
{
    GUARD_BEGIN
    const Int count = Int(m_items.size());
    Int i = m_next_item_index >= 0 && m_next_item_index < count ? m_next_item_index : 0;
    // One turn round the list at most: with every product done there is no
    // next item to hand out.
    for (Int step = 0; step < count; ++step)
    {
        if (!m_items[std::size_t(i)].done)
        {
            m_next_item_index = i + 1 == count ? 0 : i + 1;
            return m_items[std::size_t(i)];
        }
        i = i + 1 == count ? 0 : i + 1;
    }
    return sOrderItem();
    GUARD_END("cOrder::sOrderItem cOrder::getNextProduct()")
}

// The search includes _start_index and does not wrap. To go on after a hit, pass the hit plus one;
// past the last item that gives -1.
Int cOrder::findNextUncompletedItem(Int _start_index)
{
    GUARD_BEGIN
    if (_start_index < 0 || _start_index >= Int(m_items.size()))
        return -1;
    for (Int i = _start_index; i < Int(m_items.size()); ++i)
        if (!m_items[std::size_t(i)].isCompleted())
            return i;
    return -1;
    GUARD_END("Int cOrder::findNextUncompletedItem(Int start_index)")
}

Int cOrder::getUncompletedItemsAmount()
{
    GUARD_BEGIN
    Int count = 0;
    for (const sOrderItem& item : m_items)
        if (!item.isCompleted())
            ++count;
    return count;
    GUARD_END("Engine::Int cOrder::getUncompletedItemsAmount()")
}

// An order without items counts as completed.
bool cOrder::isAllOrderItemsCompleted() const
{
    GUARD_BEGIN
    for (const sOrderItem& item : m_items)
        if (!item.isCompleted())
            return false;
    return true;
    GUARD_END("\"bool cOrder::isAllOrderItemsCompleted() const\"")
}

// Counts ingredients as well as products: a drink with two ingredients plus a cake with none gives
// 4.
UInt cOrder::getItemCount() const
{
    GUARD_BEGIN
    std::size_t count = m_items.size();
    for (const sOrderItem& item : m_items)
        count += item.ingredients.size();
    return UInt(count);
    GUARD_END("\"UInt cOrder::getItemCount() const\"")
}

UInt cOrder::countProductsOnPOT() const
{
    GUARD_BEGIN
    UInt count = 0;
    // Starts at 1 because the first item is left to isHotCupOnPOT().
    for (std::size_t i = 1; i < m_items.size(); ++i)
        if (m_items[i].potState == kOnTray)
            ++count;
    return count;
    GUARD_END("\"UInt cOrder::countProductsOnPOT() const\"")
}

bool cOrder::isAllProductsOnPOT() const
{
    // For an order of one item this is true at once, as 0 equals 0. The empty check must come
    // first, or size() - 1 would wrap round.
    GUARD_BEGIN
    return !m_items.empty() && countProductsOnPOT() == UInt(m_items.size() - 1);
    GUARD_END("\"bool cOrder::isAllProductsOnPOT() const\"")
}

// Also true when all items after the first are on the tray.
bool cOrder::isSomeProductsOnPOT() const
{
    GUARD_BEGIN
    const UInt count = countProductsOnPOT();
    return count != 0 && !m_items.empty() && count <= UInt(m_items.size() - 1);
    GUARD_END("\"bool cOrder::isSomeProductsOnPOT() const\"")
}

bool cOrder::isHotCupOnPOT() const
{
    GUARD_BEGIN
    return !m_items.empty() && m_items.front().potState == kOnTray;
    GUARD_END("\"bool cOrder::isHotCupOnPOT() const\"")
}

// Even when showing, products of uncompleted items are hidden. Without an order unit a finished
// product still turns idle but keeps its position.
void cOrder::showProducts(Bool _show)
{
    GUARD_BEGIN
    for (sOrderItem& item : m_items)
    {
        if (!item.product)
            continue;
        if (_show && item.isCompleted())
        {
            item.product->setState(US_IDLE);
            if (m_order_unit)
                item.product->setPosition(m_order_unit->getPosition());
        }
        else
            item.product->setState(US_HIDDEN);
    }
    GUARD_END("void cOrder::showProducts(Bool show)")
}

// Gives the index of the first access point left after the cut to the staff side, or -1 when there
// is no device or no point remains.
Int cOrder::checkAccessibilityOfProductDevice(cGameUnitPtr _device)
{
    GUARD_BEGIN
    if (!_device)
        return -1;
    POINTS_VECTOR points = _device->GetRandomAccessPoints();
    cGameUnit::truncateAccessPoints(points, false, cAccessPoint::STAFF_SIDE);
    return points.empty() ? -1 : points.front().index;
    GUARD_END("Int cOrder::checkAccessibilityOfProductDevice(cGameUnitPtr device)")
}

// Resets the first item only; orders with a drink have it there, since the drink is added before
// any dessert.
void cOrder::restartDrinkPreparation()
{
    GUARD_BEGIN
    if (!m_items.empty())
        m_items.front().reset();
    GUARD_END("\"void cOrder::restartDrinkPreparation()\"")
}

// Only the items are reset: m_inaccurate and m_next_item_index keep their values.
void cOrder::restartOrder()
{
    GUARD_BEGIN
    for (sOrderItem& item : m_items)
        item.reset();
    GUARD_END("\"void cOrder::restartOrder()\"")
}

void cOrder::cancelOrder()
{
    GUARD_BEGIN
    m_cancelled = true;
    showProducts(false);
    if (m_order_unit)
        m_order_unit->resetAllByOrderCancel();
    // Comes last, since the steps above still need the products and the order unit.
    resetSharedPtrs();
    GUARD_END("void cOrder::cancelOrder()")
}

void cOrder::cheat_completeAllProducts()
{
    GUARD_BEGIN
    for (sOrderItem& item : m_items)
    {
        item.done = true;
        // Set along with done so that the tray checks above hold too, not just the completion
        // flag.
        item.potState = kOnTray;
    }
    GUARD_END("\"void cOrder::cheat_completeAllProducts()\"")
}
