#include "base/error.h"
#include "devices/table_places.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/unit_categories.h"

using namespace Engine;
using namespace TablePlaces;

// Who may sit at a table, what counts as waste on it and how staff and the
// player clear it, and the player's click.

namespace
{

// The tip that points at trash left on a table.
constexpr std::size_t kSofaTrashCupPlace = 3;

Bool isWaste(const cGameUnit& _unit)
{
    if (_unit.isCategoryOf(kCategoryOrderUnit))
    {
        const auto* order_unit = dynamic_cast<const cOrderUnit*>(&_unit);
        return order_unit && order_unit->isOrderTrash();
    }
    return (_unit.isCategoryOf(kCategoryDrink) || _unit.isCategoryOf(kCategoryProduct)) &&
           _unit.getState() == US_TRASH;
}

// The trash tip goes with the unit it points at.
void cancelTrashTipOf(const cGameUnitPtr& _unit)
{
    cTutorialManager* tutorial = getTutorialManager();
    if (tutorial && cGameUnit::getTutorTarget() == _unit &&
        tutorial->getActiveTipIndex() == TIP37_NO_FREE_TABLE)
        tutorial->cancelActiveTip();
}

// The level's unit map lets go of the unit; an entry of another unit that
// shares its name stays.
void forgetInUnitsList(const cGameUnitPtr& _unit)
{
    cGame* game = getGame();
    if (!game)
        return;
    const UNITS_MAP& units = game->getUnitsMap();
    const auto entry = units.find(_unit->getName());
    if (entry != units.end() && entry->second == _unit)
        game->removeUnitFromUnitsList(_unit, _unit->getName());
}

}  // namespace

Bool cTableUnit::isTableClean() const
{
    GUARD_BEGIN
    for (const cAccessPoint& point : currentPoints(*this))
    {
        if (point.ap_class != kSeat)
            continue;
        for (const sCupPlace& place : point.cups)
            if (place.cup)
                return false;
    }
    return true;
    GUARD_END("\"Bool cTableUnit::isTableClean() const\"")
}

Bool cTableUnit::isFreeForClient() const
{
    GUARD_BEGIN
    const Bool bar_table = getName() == u"Mebel_bar_table_for_2";
    if (!bar_table && (hasGarbage() || !isTableClean()))
        return false;
    // The order of the seats does not matter here, so they are not shuffled
    // (which would spend random numbers on a question).
    POINTS_VECTOR seats = currentPoints(*this);
    const std::size_t count = seats.size();
    truncateAccessPoints(seats, false, cAccessPoint::CLIENT_SIDE);
    if (!bar_table)
        return seats.size() == count;
    truncateAccessPointsWithCup(seats);
    for (const cAccessPoint& point : seats)
        if (!point.cups.empty() && !point.cups[0].cup)
            return true;
    return false;
    GUARD_END("\"Bool cTableUnit::isFreeForClient() const\"")
}

Bool cTableUnit::hasGarbage() const
{
    GUARD_BEGIN
    for (const cGameUnitPtr& unit : getInsideUnits())
        if (unit && isWaste(*unit))
            return true;
    return false;
    GUARD_END("\"Bool cTableUnit::hasGarbage() const\"")
}

namespace
{

// Empties the seat's cup place that an order unit left as trash lies on:
// place 3 at the sofa's first seat, place 0 elsewhere; the first match only.
void freeTrashCupPlace(cTableUnit& _table, const cGameUnitPtr& _order_unit)
{
    if (currentPoints(_table).empty())
        return;
    const Bool sofa = _table.getName() == u"Mebel_sofa";
    for (cAccessPoint& point : _table.getAccessPoints())
    {
        const std::size_t place = sofa && point.index == 0 ? kSofaTrashCupPlace : 0;
        if (place < point.cups.size() && point.cups[place].cup == _order_unit)
        {
            point.cups[place].cup.reset();
            return;
        }
    }
}

}  // namespace

void cTableUnit::cleanGarbage()
{
    GUARD_BEGIN
    UNITS_LIST order_trash;
    for (const cGameUnitPtr& unit : getInsideUnits())
        if (unit && unit->isCategoryOf(kCategoryOrderUnit))
            if (const auto* order_unit = dynamic_cast<const cOrderUnit*>(unit.get()))
                if (order_unit->isOrderTrash())
                    order_trash.push_back(unit);
    for (const cGameUnitPtr& unit : order_trash)
    {
        freeTrashCupPlace(*this, unit);
        unit->setState(US_HIDDEN);
        removeInsideUnit(unit);
        cancelTrashTipOf(unit);
    }
    order_trash.clear();

    for (sCupPoint& point : m_cups)
    {
        const cGameUnitPtr unit = point.cup.lock();
        if (!unit || unit->getState() != US_TRASH)
            continue;
        hideThermoOf(unit);
        removeInsideUnit(unit);
        point.cup.reset();
        // It belongs to nothing now; drawn on, it would be trash nobody
        // can clear.
        unit->setState(US_HIDDEN);
        cancelTrashTipOf(unit);
    }
    GUARD_END("void cTableUnit::cleanGarbage()")
}

void cTableUnit::cleanGarbageByPlayer(cPlayerUnitPtr _player, cGameUnitPtr _trash_unit)
{
    GUARD_BEGIN
    cGameUnitPtr picked;
    for (const cGameUnitPtr& unit : getInsideUnits())
        if (unit && unit->getState() == US_TRASH && (!_trash_unit || unit == _trash_unit))
        {
            picked = unit;
            break;
        }
    if (picked)
    {
        for (sCupPoint& point : m_cups)
            if (point.cup.lock() == picked)
            {
                hideThermoOf(picked);
                point.cup.reset();
                break;
            }
        picked->setState(US_HIDDEN);
        removeInsideUnit(picked);
        if (picked->getUnitClass() == kUnitClassOrder)
            freeTrashCupPlace(*this, picked);
        forgetInUnitsList(picked);
        if (_player)
            _player->takeGarbage();
    }
    if (!hasGarbage())
        deleteHotSpot(true);
    GUARD_END(
        "void cTableUnit::cleanGarbageByPlayer( cPlayerUnitPtr player, cGameUnitPtr trash_unit )")
}

void cTableUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player)
        return;
    const Int hold = _player->getHoldType();
    const WString& name = getName();
    if (hold == cPlayerUnit::HOLD_PRODUCT && hasFreeCupPoints() &&
        (!hasClients() || name == u"Bar" || name == u"WaiterTable"))
    {
        const cGameUnitPtr put = putCupOnTable(_player);
        if (put && name == u"WaiterTable")
        {
            if (cTutorialManager* tutorial = getTutorialManager())
                tutorial->checkAndShow(TIP31_TABLE_CLICKED, cTutorialManager::TT_Arrow, true,
                                       nullptr, put->getPosition(), false);
            put->process();
        }
        return;
    }
    if (hasGarbage())
    {
        if (hold == cPlayerUnit::HOLD_NOTHING || hold == cPlayerUnit::HOLD_GARBAGE)
            cleanGarbageByPlayer(_player, cGameUnitPtr());
        return;
    }
    if (hold == cPlayerUnit::HOLD_NOTHING)
        getCupFromTable(_player);
    GUARD_END("void cTableUnit::onClicked( cPlayerUnitPtr player )")
}

Bool cTableUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    // The balance panel over the level stands for a level not running.
    if (!game || game->isBalancePanelShown())
        return false;
    const cPlayerUnitPtr player = game->getPlayerFreeToClick();
    if (!player)
        return false;
    const WString& name = getName();
    if (name == u"Bar")
        return false;
    const Int hold = player->getHoldType();
    if (hold == cPlayerUnit::HOLD_PRODUCT && hasFreeCupPoints() &&
        (!hasClients() || name == u"WaiterTable"))
        return true;
    return hold == cPlayerUnit::HOLD_NOTHING && hasAnyCups();
    GUARD_END("\"Bool cTableUnit::isOverlayableAndClickable() const\"")
}
