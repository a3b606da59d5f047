// What a client has on and at its table: the cup places its products stand
// on, whether it still has something there, its table, the cancelling of
// its order, the outline linking it to its seat, and whether it is a
// celebrity.

#include <boost/pointer_cast.hpp>

#include "base/error.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order_unit.h"
#include "units/static_kinds.h"
#include "units/unit_categories.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

const WString kSofa = u"Mebel_sofa";

// The drink's place and the two dessert places of a seat.
constexpr std::size_t kDrinkPlace = 0;
constexpr std::size_t kFirstDessertPlace = 1;
constexpr std::size_t kSecondDessertPlace = 2;

// From this rank on a client type is a celebrity.
constexpr UInt kCelebrityRank = 3;

Bool isFreePlace(const cAccessPoint& _point, std::size_t _place)
{
    return _place < _point.cups.size() && !_point.cups[_place].cup;
}

// The point of the unit at that index, or none for an index the unit's
// current level does not have.
cAccessPoint* pointAt(const cGameUnitPtr& _unit, Int _index)
{
    if (!_unit || _index < 0)
        return nullptr;
    const std::vector<POINTS_VECTOR>& tables = _unit->getAccessPointsTable();
    const Int level = _unit->getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= tables.size() ||
        std::size_t(_index) >= tables[std::size_t(level)].size())
        return nullptr;
    return &_unit->getAccessPoint(_index);
}

}  // namespace

void cClientUnit::placeProductOnTable(cProductUnitPtr _product)
{
    GUARD_BEGIN
    if (!_product)
        return;
    // Each product adds at least the least drinking time to one that runs,
    // and one that has run out starts again from it.
    const Float least = getGameConfig().client_drink_one_product_min_time;
    if (m_drinking_time_left != 0.0f && m_drinking_time_left < least)
        m_drinking_time_left += least;

    const cGameUnitPtr holder = m_bound_unit ? m_bound_unit : m_table;
    cAccessPoint* point = pointAt(holder, m_index_ap);
    // A client without a point at a table has no place for the product: it
    // is not served at the table, like a dessert with both places taken.
    if (!point)
    {
        _product->setState(US_HIDDEN);
        return;
    }
    std::size_t place = kDrinkPlace;
    if (!_product->isCategoryOf(kCategoryDrink))
        place = isFreePlace(*point, kFirstDessertPlace) ? kFirstDessertPlace : kSecondDessertPlace;
    // The drink takes its place whatever stood there; a dessert finds both
    // its places taken and is not served at the table.
    const Bool placed =
        place == kDrinkPlace ? place < point->cups.size() : isFreePlace(*point, place);
    if (!placed)
    {
        _product->setState(US_HIDDEN);
        return;
    }
    sCupPlace& cup = point->cups[place];
    cup.cup = _product;

    if (m_table && m_table->getName() == kSofa && m_index_ap == 0)
    {
        // The sofa's first seat has its products on the low table.
        _product->setPosition(holder->getPosition() + cup.offset);
        _product->setDeep(holder->getDeep() + cup.deep_offset);
    }
    else
    {
        _product->setPosition(getMapPosition());
        _product->setDeep(getDeep());
    }
    _product->setDirectionAngle(getDirectionAngle());
    // Taken up later, the product plays in step with the client.
    _product->setLength(getAnimLength());
    _product->disable();
    // A product standing at its cup place shows its work state.
    _product->setState(US_WORK);
    GUARD_END("void cClientUnit::placeProductOnTable(cProductUnitPtr product)")
}

Int cClientUnit::getProductPointOfProductOnTable(cProductUnit* _product)
{
    GUARD_BEGIN
    return _product && _product->isCategoryOf(kCategoryDrink) ? Int(kDrinkPlace)
                                                              : Int(kFirstDessertPlace);
    GUARD_END("int cClientUnit::getProductPointOfProductOnTable(cProductUnit* product)")
}

Bool cClientUnit::isDrinking()
{
    GUARD_BEGIN
    const cAccessPoint* point = pointAt(m_table, m_index_ap);
    if (!point)
        return false;
    for (const sCupPlace& cup : point->cups)
        if (cup.cup)
            return true;
    return false;
    GUARD_END("bool cClientUnit::isDrinking()")
}

cGameUnitPtr cClientUnit::getTable()
{
    GUARD_BEGIN
    // A courier's client stands at the wifi point, which is no table.
    if (m_courier_client)
        return getHolder();
    return m_table;
    GUARD_END("virtual cGameUnitPtr cClientUnit::getTable()")
}

void cClientUnit::deleteOrder()
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    if (!order)
        return;
    const cOrderUnitPtr paper = order->getOrderUnit();
    order->cancelOrder();
    if (paper)
        if (cGame* game = getGame())
            game->removeUnitFromUnitsList(paper, WString());
    GUARD_END("void cClientUnit::deleteOrder()")
}

void cClientUnit::connectSelectionMaskFromTable(Bool _connect, cGameUnitPtr _unit, Int _point)
{
    GUARD_BEGIN
    cViewState* view_state = getCurrentViewState();
    if (!_connect)
    {
        if (view_state)
            view_state->connectOutsideSelection(nullptr);
        return;
    }
    if (!_unit)
    {
        _unit = m_table;
        _point = m_index_ap;
    }
    const cAccessPoint* point = pointAt(_unit, _point);
    if (!point)
        return;
    cViewStateButton* outline = point->client_selection;
    if (!outline || outline == getSelectionButton())
        return;
    if (view_state)
        view_state->connectOutsideSelection(outline);
    GUARD_END(
        "void cClientUnit::connectSelectionMaskFromTable(bool connect, cGameUnitPtr unit, int "
        "point)")
}

Bool cClientUnit::isCelebrity()
{
    GUARD_BEGIN
    const cClientUnitTypePtr type = boost::dynamic_pointer_cast<cClientUnitType>(getUnitType());
    return type && type->getRank() >= kCelebrityRank;
    GUARD_END("bool cClientUnit::isCelebrity()")
}
