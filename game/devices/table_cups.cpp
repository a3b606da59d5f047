/*
 * Moves cups, products and paper orders between the player's hand or staff and the points on the
 * table top, and answers questions about seats and trash. A cup point holds only a weak reference,
 * while the table's inside-unit list also names the unit, so putting and taking change both.
 * Placing finds the nearest free point and goes through addProductAtCupPoint, which resets the
 * unit to US_IDLE; paper orders get US_ORDER_LABEL back afterwards.
 */
#include "base/error.h"
#include "base/from_string.h"
#include "devices/table_places.h"
#include "devices/table_unit.h"
#include "files/xml.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/cursor.h"
#include "units/product_unit.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TablePlaces;

// The table top's cup points: what the player and staff put on them and
// take off, the waiter's paper orders, and the seat queries.

namespace
{

// Farther than any point on the floor.
constexpr Float kFarAway = 1.844e19f;
// The paper-order tip; until it is done, paper orders go to point 4.
constexpr std::size_t kTipCupPoint = 4;

void notifyStaff()
{
    if (cGame* game = getGame())
        game->notifyStaffAboutJob();
}

}  // namespace

void cTableUnit::sCupPoint::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    fromString(pos_offset, (*_xml_doc)[u"pos_offset"]);
    fromString(deep_offset, (*_xml_doc)[u"deep_offset"]);
    GUARD_END("void sCupPoint::loadXML( iXML* xml_doc )")
}

// A point is free when its weak reference no longer locks, so a cup whose unit was destroyed frees
// its point without a reset.
Bool cTableUnit::hasFreeCupPoints() const
{
    GUARD_BEGIN
    for (const sCupPoint& point : m_cups)
        if (!point.cup.lock())
            return true;
    return false;
    GUARD_END("Bool cTableUnit::hasFreeCupPoints() const")
}

Bool cTableUnit::hasAnyCups() const
{
    GUARD_BEGIN
    for (const sCupPoint& point : m_cups)
        if (point.cup.lock())
            return true;
    return false;
    GUARD_END("\"Bool cTableUnit::hasAnyCups() const\"")
}

// Compares squared distances, which order the same as real ones. With the table at (100, 100),
// free points at offsets (0, 0) and (30, 0) and _pos at (120, 100), the values are 400 and 100, so
// index 1 wins. On a tie the lower index stays, and -1 means that no point is free.
Int cTableUnit::findClosestFreeCupPoint(const Vector2& _pos)
{
    GUARD_BEGIN
    Float best = kFarAway;
    Int found = -1;
    for (std::size_t i = 0; i < m_cups.size(); ++i)
    {
        if (m_cups[i].cup.lock())
            continue;
        const Float distance = (getPosition() + m_cups[i].pos_offset - _pos).lengthSquared();
        if (distance < best)
        {
            best = distance;
            found = Int(i);
        }
    }
    return found;
    GUARD_END("Engine::Int cTableUnit::findClosestFreeCupPoint( const Vector2& pos )")
}

// The index must name a free point: the old reference is overwritten without a check, and -1 from
// a failed search would turn into a huge index that at() rejects.
void cTableUnit::addProductAtCupPoint(cGameUnitPtr _product, Int _selected_cup)
{
    GUARD_BEGIN
    sCupPoint& point = m_cups.at(std::size_t(_selected_cup));
    _product->setState(US_IDLE);
    _product->setPosition(getPosition() + point.pos_offset);
    _product->setDeep(getDeep() + point.deep_offset);
    _product->enable();
    if (cViewStateButton* selection = _product->getSelectionButton())
        selection->setDeepProcessing(true);
    point.cup = _product;
    addInsideUnits(_product);
    GUARD_END("void cTableUnit::addProductAtCupPoint( cGameUnitPtr product, Int selected_cup )")
}

// An empty result means nothing was put down and the hand is unchanged: it was empty, it held a
// paper order away from the WaiterTable, or no point was free.
cGameUnitPtr cTableUnit::putCupOnTable(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    const cGameUnitPtr held = _player ? _player->getHoldingProduct() : cGameUnitPtr();
    if (!held)
        return cGameUnitPtr();
    if (held->getState() == US_ORDER_LABEL && getName() != u"WaiterTable")
        return cGameUnitPtr();
    const Int selected = findClosestFreeCupPoint(UI::getCursor());
    if (selected == -1)
        return cGameUnitPtr();
    // The state is read before the hand-over because addProductAtCupPoint sets US_IDLE, after
    // which a paper order could not be told from a product.
    const eUnitState held_state = held->getState();
    _player->throwProduct(true);
    addProductAtCupPoint(held, selected);
    if (held_state == US_ORDER_LABEL)
    {
        held->setState(US_ORDER_LABEL);
        held->createHotSpot(HST_WaitBill);
    }
    else
    {
        if (auto* product = dynamic_cast<cProductUnit*>(held.get()))
            product->showThermo();
        held->createHotSpot(HST_ReadyProduct);
    }
    notifyStaff();
    return held;
    GUARD_END("cGameUnitPtr cTableUnit::putCupOnTable( cPlayerUnitPtr player )")
}

// Takes the unit nearest the cursor, measured from the unit's own position, not its point's
// offset. Trash becomes garbage in the hand, a paper order keeps its label state, and anything
// else is handed over as a product.
void cTableUnit::getCupFromTable(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player)
        return;
    const Vector2& cursor = UI::getCursor();
    Float best = kFarAway;
    sCupPoint* nearest = nullptr;
    cGameUnitPtr unit;
    for (sCupPoint& point : m_cups)
    {
        const cGameUnitPtr cup = point.cup.lock();
        if (!cup)
            continue;
        const Float distance = (cup->getPosition() - cursor).lengthSquared();
        if (distance < best)
        {
            best = distance;
            nearest = &point;
            unit = cup;
        }
    }
    if (!nearest)
        return;
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->resetAll();
    hideThermoOf(unit);
    removeInsideUnit(unit);
    if (unit->getState() == US_TRASH)
    {
        _player->takeGarbage();
        // The spoiled unit belongs to nothing now; drawn on, it would be
        // trash nobody can clear.
        unit->setState(US_HIDDEN);
        nearest->cup.reset();
        // The clean-up job goes only with the last waste, since another trashed unit on the table
        // still needs it.
        if (!hasGarbage() && hasHotSpot())
            deleteHotSpot(true);
        return;
    }
    if (unit->getState() == US_ORDER_LABEL)
    {
        _player->takeProduct(unit);
        unit->setState(US_ORDER_LABEL);
        unit->deleteHotSpot(true);
        if (cViewStateButton* selection = unit->getSelectionButton())
            selection->setDeepProcessing(false);
    }
    else
    {
        unit->deleteHotSpot(true);
        _player->takeProduct(unit);
    }
    nearest->cup.reset();
    GUARD_END("void cTableUnit::getCupFromTable( cPlayerUnitPtr player )")
}

// Matches by isEqual, so an equal product will do, unlike geReadyProduct, which wants that very
// unit. Requiring US_IDLE passes over trash and paper orders. The first match in point order comes
// back disabled and off the table.
cGameUnitPtr cTableUnit::getCupFromTable(cProductUnitPtr _product)
{
    GUARD_BEGIN
    for (sCupPoint& point : m_cups)
    {
        const cGameUnitPtr unit = point.cup.lock();
        if (!unit || unit->getState() != US_IDLE || !unit->isEqual(_product))
            continue;
        point.cup.reset();
        removeInsideUnit(unit);
        hideThermoOf(unit);
        unit->setState(US_IDLE);
        unit->disable();
        return unit;
    }
    return cGameUnitPtr();
    GUARD_END("cGameUnitPtr cTableUnit::getCupFromTable( cProductUnitPtr product )")
}

Bool cTableUnit::findPaperOrder(cGameUnitPtr _product)
{
    GUARD_BEGIN
    for (const sCupPoint& point : m_cups)
    {
        const cGameUnitPtr unit = point.cup.lock();
        if (unit && unit->getState() == US_ORDER_LABEL && unit->isEqual(_product))
            return true;
    }
    return false;
    GUARD_END("Engine::Bool cTableUnit::findPaperOrder( cGameUnitPtr product )")
}

void cTableUnit::putPaperOrder(cGameUnitPtr _product)
{
    GUARD_BEGIN
    if (!_product)
        return;
    Vector2 target = UI::getCursor();
    // Until the tip is done the paper goes where the tip points; a table
    // without that point takes it by the cursor.
    const cTutorialManager* tutorial = getTutorialManager();
    // Point 4 exists only with five or more cup points. If it is already taken, the search below
    // settles on the free point nearest to it.
    if (tutorial && !tutorial->isDone(TIP43_ORDER_PAPER) && kTipCupPoint < m_cups.size())
        target = getPosition() + m_cups[kTipCupPoint].pos_offset;
    const Int selected = findClosestFreeCupPoint(target);
    if (selected == -1)
        return;
    addProductAtCupPoint(_product, selected);
    // Must follow addProductAtCupPoint, whose US_IDLE would hide the order from findPaperOrder.
    _product->setState(US_ORDER_LABEL);
    _product->enable();
    GUARD_END("void cTableUnit::putPaperOrder( cGameUnitPtr product )")
}

cGameUnitPtr cTableUnit::getTrashUnit() const
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : getInsideUnits())
        if (unit && unit->getState() == US_TRASH)
            return unit;
    for (const sCupPoint& point : m_cups)
    {
        const cGameUnitPtr unit = point.cup.lock();
        if (unit && unit->getState() == US_TRASH)
            return unit;
    }
    return cGameUnitPtr();
    GUARD_END("cGameUnitPtr cTableUnit::getTrashUnit()")
}

// Only seat-class points of the current level count, so a client recorded at a point of another
// class does not make the table occupied.
Bool cTableUnit::hasClients() const
{
    GUARD_BEGIN
    for (const cAccessPoint& point : currentPoints(*this))
        if (point.ap_class == kSeat && point.client)
            return true;
    return false;
    GUARD_END("Bool cTableUnit::hasClients() const")
}

Int cTableUnit::getCapacity() const
{
    GUARD_BEGIN
    return countAccessPointsByClass(currentPoints(*this), kSeat);
    GUARD_END("Int cTableUnit::getCapacity() const")
}
