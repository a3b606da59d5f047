// The client at the cash desk and the end of every service: the wait for
// the products once the order is taken, the payment (price and tip into the
// day's money and score, the flying payment text) and what follows it: take
// the order away, walk to a free table, or drink where the client sits. Also
// the steps of the walk from the bar queue to the cash desk.

#include <string>
#include <vector>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/log.h"
#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/queue_context.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order_unit.h"
#include "units/product_unit.h"
#include "units/unit_state.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

Bool isCashDesk(const cGameUnitPtr& _unit)
{
    return _unit && _unit->getName() == u"Bar";
}

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

}  // namespace

void cClientUnit::MTQ_taskWaitFreeCashdesk()
{
    GUARD_BEGIN
    // The queue context names the cash desk; no visit walks a queue, so
    // without a context there is no cash desk to wait for.
    if (!m_queue_context || !m_queue_context->getCashDesk())
        return;
    // Every point of the cash desk is taken: the client waits where it
    // stands and tries again next frame.
    if (m_queue_context->getFreeCashDeskPoints().empty())
    {
        m_mood.applyQuantum(AQ_WaitFreeCashDesk);
        return;
    }
    // A point is free: the queue's step takes the client there and books
    // the point as the walk starts, so that no client behind heads for it
    // too.
    m_current_step = &cClientUnit::MTQ_Update;
    MTQ_Update();
    GUARD_END("void cClientUnit::MTQ_taskWaitFreeCashdesk()")
}

void cClientUnit::MTQ_taskStartGoToCashdesk()
{
    GUARD_BEGIN
    // As above: the cash desk is the queue context's, and no visit has one.
    const cMoveThroughQueueContextPtr context = m_queue_context;
    if (!context || !context->getCashDesk())
        return;
    // The client gives its queue point up as it leaves, or the clients
    // behind it would wait for that point for good.
    context->leaveQueuePoint();
    const cMoveToUnitActionPtr walk =
        cGameController::moveToUnit(false, getSelfPtr(), context->getCashDesk(), US_MOVE, -1, true);
    m_action_item = walk;
    const boost::weak_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    walk->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const boost::shared_ptr<cClientUnit> client = self.lock())
                client->MTQ_onMoveToCashdeskActionFinished(_action);
        });
    m_current_step = &cClientUnit::MTQ_taskGoToCashdesk;
    // Started last: a walk that ends within its start still reports.
    walk->start();
    GUARD_END("void cClientUnit::MTQ_taskStartGoToCashdesk()")
}

void cClientUnit::MTQ_taskGoToCashdesk()
{
    GUARD_BEGIN
    if (m_action_item)
        m_action_item->Update();
    GUARD_END("void cClientUnit::MTQ_taskGoToCashdesk()")
}

void cClientUnit::MTQ_onMoveToCashdeskActionFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    m_queue_context.reset();
    // The walk ends with the client inside the cash desk, holding the point
    // it reached.
    m_table = getHolder();
    m_index_ap = m_table ? m_table->getAccessPointWithClient(getSelfPtr<cGameUnit>()) : -1;
    if (m_index_ap == -1)
        throw "cClientUnit::MTQ_onMoveToCashdeskActionFinished(): client is not in unit";
    MOHS_doCreateMakeOrderHS();
    GUARD_END("void cClientUnit::MTQ_onMoveToCashdeskActionFinished(cActionItemPtr action)")
}

void cClientUnit::MOHS_makeOrderBubble()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        return;
    // The order builder hands the order to the client.
    game->createOrder(getSelfPtr<cClientUnit>());
    if (m_bubble_aggregator)
        m_bubble_aggregator->showOrder(getSelfPtr<cCharacterUnit>(), true, 0, true);
    GUARD_END("void cClientUnit::MOHS_makeOrderBubble()")
}

void cClientUnit::createWaitOrderHS()
{
    GUARD_BEGIN
    createHotSpot(HST_WaitOrder);
    m_waiting_for_product = true;
    // The mood falls again while the client waits for its products.
    m_mood.start();
    setHotSpotCondition(
        defineHSConditionByTable(boost::dynamic_pointer_cast<const cTableUnit>(m_table)));
    // Idle animations one after another until the products come.
    m_idle_continuation_step = &cClientUnit::setRandomIdleState;
    setRandomIdleState();
    if (const cOrderPtr order = getOrder())
    {
        if (const cOrderUnitPtr paper = order->getOrderUnit())
            paper->setState(US_HIDDEN);
        // Where a player hands the products over, and which they are.
        const Vector2 at = getMapPosition() + getHotSpotOffset();
        std::string line = "Client waits for the order: " + toUTF8(getName()) + " at " +
                           std::to_string(Int(at.x)) + " " + std::to_string(Int(at.y)) + ":";
        for (const cOrder::sOrderItem& item : order->getItems())
            if (item.product && item.product->getUnitType())
            {
                // A drink's recipe follows its name: what is added to it.
                line += " " + toUTF8(item.product->getUnitType()->getName());
                for (const cOrder::INGREDIENT& ingredient : item.ingredients)
                    line += "+" + toUTF8(ingredient.first);
            }
        writeLogLine(u"game", line);
    }
    GUARD_END("void cClientUnit::createWaitOrderHS()")
}

void cClientUnit::WO_payment()
{
    GUARD_BEGIN
    resetCallbacks();
    Int cost = 0;
    if (const cOrderPtr order = getOrder())
    {
        order->setPaid();
        cost = order->getCost();
    }
    const Int tip = Int(m_mood.getGratuity(UInt(cost > 0 ? cost : 0)));
    m_mood.applyQuantum(AQ_Payment);

    if (cGame* game = getGame())
    {
        WString tip_text = u"+";
        tip_text += decimal(tip);
        game->startPaymentEffect(getMapPosition() + m_money_offset, decimal(cost), tip_text);
        game->addCash(cost + tip);
        game->addScore(cost + tip);
    }

    m_order_bubble_timer = 0.0f;
    if (m_bubble_aggregator)
        m_bubble_aggregator->hide(false, false, true);
    m_mood.stop();
    m_paid = true;

    if (m_courier_client)
    {
        // A courier's client that got exactly what it ordered goes on at
        // once; otherwise it first plays one idle.
        if (!m_player_product)
        {
            WO_whatToDo();
            return;
        }
        m_payment_state = US_IDLE;
    }
    playStateAnimation(m_payment_state, &cClientUnit::WO_whatToDo, &cClientUnit::WO_whatToDo);
    GUARD_END("void cClientUnit::WO_payment()")
}

void cClientUnit::WO_takeOrderFromTable()
{
    GUARD_BEGIN
    playStateAnimation(US_TAKE_ORDER_FROM_BAR, &cClientUnit::WO_quitShop,
                       &cClientUnit::WO_quitShop);
    if (const cOrderPtr order = getOrder())
    {
        if (const cOrderUnitPtr paper = order->getOrderUnit())
            paper->setState(US_HIDDEN);
        // The client carries its products now.
        order->showProducts(false);
    }
    GUARD_END("void cClientUnit::WO_takeOrderFromTable()")
}

void cClientUnit::WO_quitShop()
{
    GUARD_BEGIN
    deleteOrder();
    m_order_bubble_timer = 0.0f;
    if (m_bubble_aggregator)
        m_bubble_aggregator->hide(false, false, true);
    m_mood.stop();
    resetCallbacks();
    m_leaves_carrying = true;
    taskStartClientQuit();
    GUARD_END("void cClientUnit::WO_quitShop()")
}

void cClientUnit::WO_whatToDo()
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    const cOrderUnitPtr paper = order ? order->getOrderUnit() : cOrderUnitPtr();
    if (m_courier_client)
    {
        m_going_away = true;
        if (paper)
        {
            paper->unparkOrderUnit();
            paper->setState(US_HIDDEN);
        }
        if (order)
            order->showProducts(false);
        WO_quitShop();
        return;
    }

    if (isCashDesk(m_table))
    {
        if (paper)
        {
            paper->unparkOrderUnit();
            paper->setState(US_HIDDEN);
        }
        unparkClient();
        std::vector<cTableUnitPtr> tables;
        if (const cGame* game = getGame())
            game->findFreeTables(tables, true, true);
        if (tables.empty())
            m_going_away = true;
        else
        {
            const Float draw = randomFloat(0.0f, 1.0f);
            m_going_away = draw <= getGameConfig().ratio_for_quit_from_cash_desk;
            // The tutorial's own client always sits down.
            if (m_going_away && g_tutorialOrderClient.lock().get() == this)
                m_going_away = false;
        }
        if (m_going_away)
        {
            WO_takeOrderFromTable();
            return;
        }
        const Int index = randomInt(0, Int(tables.size()));
        setBoundUnit(tables[std::size_t(index)]);
        m_after_sit_down_step = &cClientUnit::DA_taskStartDrinkAction;
        taskStartMoveToTable();
        return;
    }

    // The client paid where it sits: it stays and drinks.
    m_going_away = false;
    setBoundUnit(m_table);
    DA_taskStartDrinkAction();
    GUARD_END("void cClientUnit::WO_whatToDo()")
}
