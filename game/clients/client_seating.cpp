// Taking a table: the walk to the chosen table (or the cash desk "Bar"), the
// seat at the point the walk reached, the sit-down, and the make-order hot
// spot with which the client offers its order. Also the small operations on
// a unit's access points that every walking client uses: reserving a point,
// parking at it, standing on its seat and putting the order paper there.
//
// The walk books the client's point only on arrival, so a table with one
// seat is never seen as taken by the client walking to it. A point the
// client already holds there still counts as its own. The walk ends in the
// frame in which the table stops being free for clients, or in which
// another client takes the seat it leads to.

#include <boost/pointer_cast.hpp>
#include <string>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/log.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order_unit.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

const WString kCashDesk = u"Bar";
const WString kSofa = u"Mebel_sofa";

constexpr cAccessPoint::eClass kSeat = 0;
// The cup place of the order paper on the sofa's first seat.
constexpr std::size_t kSofaPaperPlace = 3;

// The tutorial's tip on offering an order, and the one on a celebrity.

// The seat the walk leads to has been taken by another client. The bar
// counter is shared seat by seat and stays free for clients while its other
// seat is: a client walking on to its taken seat would end its walk standing
// on the spot of the client sitting there.
Bool isSeatTaken(const cTableUnit& _table, const cMoveToUnitAction& _walk)
{
    const Int chosen = _walk.getChosenAccessPoint();
    const std::vector<POINTS_VECTOR>& tables = _table.getAccessPointsTable();
    const Int level = _table.getUpgradeLevel();
    if (chosen < 0 || level < 0 || std::size_t(level) >= tables.size() ||
        std::size_t(chosen) >= tables[std::size_t(level)].size())
        return false;
    const cAccessPoint& point = tables[std::size_t(level)][std::size_t(chosen)];
    return point.client_state != cAccessPoint::AP_FREE || point.client;
}

eHotSpotCondition conditionOf(const cGameUnitPtr& _table)
{
    return cGameUnit::defineHSConditionByTable(
        boost::dynamic_pointer_cast<const cTableUnit>(_table));
}

}  // namespace

eUnitState cClientUnit::getBeckonState() const
{
    switch (getHotSpotCondition())
    {
        case HSC_CashDesk:
            return US_BECKON;
        case HSC_Table:
        case HSC_BarCounter:
            return US_BECKON_AT_TABLE;
        default:
            return US_IDLE;
    }
}

void cClientUnit::taskStartMoveToTable()
{
    GUARD_BEGIN
    cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), m_bound_unit, US_MOVE, -1, true);
    m_action_item = action;
    // The client may be gone by the time the walk reports.
    const boost::weak_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    const auto report = [self](cActionItemPtr _action)
    {
        if (const boost::shared_ptr<cClientUnit> client = self.lock())
            client->onMoveToTableFinished(_action);
    };
    action->connectFinished(report);
    action->connectCancelled(report);
    m_current_step = &cClientUnit::taskMoveToTable;
    m_resume_step = &cClientUnit::taskStartMoveToTable;
    action->start();
    GUARD_END("void cClientUnit::taskStartMoveToTable()")
}

void cClientUnit::taskMoveToTable()
{
    GUARD_BEGIN
    const cMoveToUnitActionPtr action =
        boost::dynamic_pointer_cast<cMoveToUnitAction>(m_action_item);
    if (!action)
        return;
    const cGameUnitPtr& destination = action->getDstUnit();
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(destination);
    const Bool holds_point = table && table->getAccessPointWithClient(getSelfPtr()) != -1;
    if (table && !holds_point && (!table->isFreeForClient() || isSeatTaken(*table, *action)))
        action->cancel();
    else
        action->Update();
    GUARD_END("virtual void cClientUnit::taskMoveToTable()")
}

void cClientUnit::onMoveToTableFinished(cActionItemPtr _action)
{
    GUARD_BEGIN
    // A walk that loses its point on arrival reports twice (cancelled, then
    // finished); only the report of the walk still under way counts.
    if (_action && _action != m_action_item)
        return;
    m_action_item.reset();
    resetCallbacks();
    m_table = getHolder();
    if (!m_table)
    {
        m_idle_continuation_step = &cClientUnit::goToTable;
        setRandomIdleState();
        return;
    }
    m_index_ap = m_table->getAccessPointWithClient(getSelfPtr());
    if (m_index_ap == -1)
        throw "cClientUnit::onCameToTable(): client is not in unit";
    setHotSpotCondition(conditionOf(m_table));
    placeAtSeatPoint();
    if (m_table->getName() == kCashDesk)
    {
        connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
        MOHS_doCreateMakeOrderHS();
        return;
    }
    startSitDownAtTable();
    GUARD_END("virtual void cClientUnit::onMoveToTableFinished(cActionItemPtr action)")
}

void cClientUnit::startSitDownAtTable()
{
    GUARD_BEGIN
    playStateAnimation(US_SIT_DOWN_AT_TABLE, &cClientUnit::taskEndSitDownAtTable,
                       &cClientUnit::taskEndSitDownAtTable);
    // A client coming from the cash desk carries its products, not the paper.
    if (const cOrderPtr order = getOrder())
        if (const cOrderUnitPtr paper = order->getOrderUnit())
            paper->setState(US_HIDDEN);
    GUARD_END("virtual void cClientUnit::startSitDownAtTable()")
}

void cClientUnit::taskEndSitDownAtTable()
{
    GUARD_BEGIN
    setState(US_IDLE_AT_TABLE);
    connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
    if (getHotSpotCondition() == HSC_BarCounter)
        setDeep(getDeep() + getGameConfig().client_bar_deep_offset);
    if (const cOrderPtr order = getOrder())
        for (const cOrder::sOrderItem& item : order->getItems())
            if (item.product)
                placeProductOnTable(item.product);
    const fStateFunc next = m_after_sit_down_step;
    m_after_sit_down_step = nullptr;
    // Every way to a table sets what follows; without it the client just
    // stays seated.
    if (next)
        (this->*next)();
    GUARD_END("virtual void cClientUnit::taskEndSitDownAtTable()")
}

void cClientUnit::MOHS_doCreateMakeOrderHS()
{
    GUARD_BEGIN
    createHotSpot(HST_MakeOrder);
    m_mood.start();
    m_paid = false;
    setHotSpotCondition(conditionOf(m_table));
    cGame* game = getGame();
    if (game)
        game->notifyStaffAboutJob();
    playStateAnimation(getBeckonState(), &cClientUnit::endWaitOrderIdle,
                       &cClientUnit::endWaitOrderIdle);

    const Vector2 tip_at = getMapPosition() + getHotSpotOffset();
    // Where a player clicks to take the order.
    writeLogLine(u"game", "Client waits to order: " + toUTF8(getName()) + " at " +
                              std::to_string(Int(tip_at.x)) + " " + std::to_string(Int(tip_at.y)));
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return;
    if (tutorial->checkAndShow(TIP01_CLIENT_WANTS_ORDER, cTutorialManager::TT_Action, true, nullptr,
                               tip_at, false))
    {
        setTutorTarget(getSelfPtr());
        if (game)
            game->returnPlayerProductBack();
    }
    else if (isCelebrity())
        tutorial->checkAndShow(TIP47_CELEBRITY_CLIENT, cTutorialManager::TT_Arrow, true, nullptr,
                               tip_at, false);
    GUARD_END("void cClientUnit::MOHS_doCreateMakeOrderHS()")
}

void cClientUnit::lockPoint(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    m_index_ap = _unit ? _unit->getFreeAccessPointForClient() : -1;
    // With no free point there is nothing to reserve: the index stays -1.
    if (m_index_ap == -1)
        return;
    _unit->assingAccessPoint(getSelfPtr(), m_index_ap);
    GUARD_END("void cClientUnit::lockPoint(cGameUnitPtr unit)")
}

void cClientUnit::park(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    _unit->changeAccessPointState(getSelfPtr(), cAccessPoint::CLIENT_SIDE,
                                  cAccessPoint::AP_REACHED);
    _unit->addInsideUnits(getSelfPtr());
    GUARD_END("void cClientUnit::park(cGameUnitPtr unit)")
}

void cClientUnit::placeAtSeatPoint()
{
    GUARD_BEGIN
    const cGameUnitPtr table = getTable();
    if (!table)
        return;
    const cAccessPoint& point = table->getAccessPoint(m_index_ap);
    if (point.ap_class != kSeat)
        return;
    setPosition(table->getPosition() + point.seat_offset);
    setDirectionAngle(point.seat_look, false);
    GUARD_END("void cClientUnit::placeAtSeatPoint()")
}

void cClientUnit::placeOrderUnit()
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    const cOrderUnitPtr paper = order ? order->getOrderUnit() : cOrderUnitPtr();
    if (!paper || !m_table)
        return;
    const cAccessPoint& point = m_table->getAccessPoint(m_index_ap);
    std::size_t place = 0;
    if (m_index_ap == 0 && m_table->getName() == kSofa)
        place = kSofaPaperPlace;
    // A point with fewer places than asked for takes the paper at its
    // first; one without places leaves the paper where it is.
    if (place >= point.cups.size())
        place = 0;
    if (point.cups.empty())
        return;
    const sCupPlace& cup = point.cups[place];
    paper->setPosition(m_table->getPosition() + cup.offset);
    paper->setDeep(m_table->getDeep() + cup.deep_offset);
    GUARD_END("void cClientUnit::placeOrderUnit()")
}
