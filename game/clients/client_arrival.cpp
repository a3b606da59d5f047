// Where a new client goes: the cash desk "Bar" when it is free, otherwise a
// free table, otherwise an idle animation and a new try; and the steps of a
// walk through the bar queue, which no visit enters.
//
// The queue walk, once its context has given the client the path to the
// queue's tail and the walk along it (clients/queue_context.h), runs with
// MTQ_taskMoveFromSpawnToQueueu as the current step. Each walk step hands
// over to MTQ_Update when its walk is over; MTQ_Update moves the client up
// one point whenever the point ahead is free and, from the head, to a free
// point of the cash desk, or lets it wait for one there
// (MTQ_taskWaitFreeCashdesk). At the cash desk the walk ends with the
// client's order.

#include <vector>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/queue_context.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

void cClientUnit::startNewClient()
{
    GUARD_BEGIN
    goToTable();
    GUARD_END("void cClientUnit::startNewClient()")
}

void cClientUnit::goToTable()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        throw "There is no level for the client to look for a table in.";
    // A client that comes or looks for a table after the day's time is over
    // leaves at once.
    if (game->isLevelTimeExpired())
    {
        deleteOrder();
        taskStartClientQuit();
        return;
    }

    // A client that has its products only needs a place to drink, and never
    // stands at the cash desk for that.
    fStateFunc after_sit_down = nullptr;
    Bool drinking = false;
    if (m_after_sit_down_step == &cClientUnit::DA_taskStartDrinkAction)
    {
        after_sit_down = &cClientUnit::DA_taskStartDrinkAction;
        drinking = true;
    }
    else
    {
        after_sit_down = &cClientUnit::MOHS_doCreateMakeOrderHS;
        m_after_sit_down_step = nullptr;
        // At the cash desk the client offers its order as soon as it arrives.
        const cTableUnitPtr bar =
            boost::dynamic_pointer_cast<cTableUnit>(game->getUnitById(u"Bar"));
        if (bar && bar->isFreeForClient())
        {
            setBoundUnit(bar);
            taskStartMoveToTable();
            return;
        }
    }

    std::vector<cTableUnitPtr> tables;
    game->findFreeTables(tables, true, drinking);
    if (!tables.empty())
    {
        const Int index = randomInt(0, Int(tables.size()));
        m_after_sit_down_step = after_sit_down;
        setBoundUnit(tables[std::size_t(index)]);
        taskStartMoveToTable();
        return;
    }

    m_idle_continuation_step = &cClientUnit::goToTable;
    setRandomIdleState();
    GUARD_END("void cClientUnit::goToTable()")
}

void cClientUnit::setRandomIdleState()
{
    GUARD_BEGIN
    resetCallbacks();
    checkTutorialAboutFreeSpace();
    eUnitState state = US_IDLE;
    switch (getHotSpotCondition())
    {
        case HSC_CashDesk:
            state = randomUnitState(US_VIEW_MENU, US_CORRECT_HAIRDRESS);
            break;
        case HSC_BarCounter:
        case HSC_Table:
            state = randomUnitState(US_IDLE_AT_TABLE, US_VIEW_MENU_AT_TABLE);
            break;
        default:
            break;
    }
    playStateAnimation(state, m_idle_continuation_step, m_idle_continuation_step);
    // A continuation such as goToTable runs once; setRandomIdleState as its
    // own continuation keeps the client idling until another phase takes
    // over.
    if (m_idle_continuation_step != &cClientUnit::setRandomIdleState)
        m_idle_continuation_step = nullptr;
    GUARD_END("void cClientUnit::setRandomIdleState()")
}

void cClientUnit::MTQ_taskMoveFromSpawnToQueueu()
{
    GUARD_BEGIN
    MTQ_taskMoveThroughQueueu();
    GUARD_END("void cClientUnit::MTQ_taskMoveFromSpawnToQueueu()")
}

void cClientUnit::MTQ_taskMoveThroughQueueu()
{
    GUARD_BEGIN
    if (m_action_item)
        m_action_item->Update();
    // Once the walk to a point is over, the queue's own step looks at where
    // the client stands, in the same frame.
    if (m_queue_context && !(m_action_item && m_action_item->isActive()))
    {
        m_action_item.reset();
        m_current_step = &cClientUnit::MTQ_Update;
        MTQ_Update();
    }
    GUARD_END("void cClientUnit::MTQ_taskMoveThroughQueueu()")
}

void cClientUnit::MTQ_onMoveActionFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    m_current_step = &cClientUnit::MTQ_taskWaitFreeCashdesk;
    MTQ_taskWaitFreeCashdesk();
    GUARD_END("void cClientUnit::MTQ_onMoveActionFinished(cActionItemPtr action)")
}

namespace
{

[[noreturn]] void throwNoQueuePath(const cGameUnit& _client, const cGameUnit& _unit)
{
    throw String("cMoveThroughQueueContext::Update(): path from '") + _client.getName().toString() +
        "' to '" + _unit.getName().toString() + "' was not found";
}

}  // namespace

void cClientUnit::MTQ_Update()
{
    GUARD_BEGIN
    // The context is held for the whole step: the end at the cash desk drops
    // the client's own pointer to it.
    const cMoveThroughQueueContextPtr context = m_queue_context;
    // No visit gives a client a context, and a cancelled walk has no client
    // left: then there is no queue to walk.
    if (!context || !context->getClient())
        return;
    cGame* game = getGame();
    const cGameUnitPtr queue = context->getQueue();
    const cGameUnitPtr cash_desk = context->getCashDesk();
    if (!game || !queue || !cash_desk)
        return;
    const cClientUnitPtr self = getSelfPtr<cClientUnit>();

    const Int place = queue->findLinkedAccessPoint(self, cAccessPoint::CLIENT_SIDE, nullptr);
    if (place == -1)
    {
        // Out of the queue: the walk is over once the client stands on its
        // point of the cash desk, where it offers its order.
        const Int desk_point =
            cash_desk->findLinkedAccessPoint(self, cAccessPoint::CLIENT_SIDE, nullptr);
        if (desk_point != -1 &&
            cash_desk->getAccessPoint(desk_point).client_state == cAccessPoint::AP_REACHED)
        {
            context->notify(cMoveThroughQueueContext::kStandsAtCashDesk, desk_point);
            MTQ_onMoveToCashdeskActionFinished(m_action_item);
        }
        return;
    }
    if (queue->getAccessPoint(place).client_state != cAccessPoint::AP_REACHED)
        return;

    if (place == context->getReservedPoint() && !context->isArrived())
    {
        m_mood.start();
        context->notify(cMoveThroughQueueContext::kArrivedAtReservedPoint, place);
        context->setArrived(true);
        m_order_allowed = true;
        game->updateClientClickability(self, true);
    }

    if (place != 0)
    {
        if (!queue->isFreeAccessPoint(UInt(place - 1), true))
            return;
        context->leaveQueuePoint();
        POINTS_VECTOR ahead(1, queue->getAccessPoint(place - 1));
        Int index = -1;
        const MapPathPtr path = game->findMostShortPathToUnit(getMapPosition(), ahead,
                                                              cAccessPoint::CLIENT_SIDE, &index);
        if (index == -1)
            throwNoQueuePath(*this, *queue);
        m_action_item = context->assingMoveActionToBarQueueClient(path, queue, UInt(index));
        m_current_step = &cClientUnit::MTQ_taskMoveThroughQueueu;
        context->notify(cMoveThroughQueueContext::kMovedUp, index);
        return;
    }

    // At the head of the queue.
    POINTS_VECTOR desk_points = context->getFreeCashDeskPoints();
    if (desk_points.empty())
    {
        // The client waits at the head for a point of the cash desk.
        m_current_step = &cClientUnit::MTQ_taskWaitFreeCashdesk;
        MTQ_taskWaitFreeCashdesk();
        return;
    }
    context->leaveQueuePoint();
    m_mood.stop();
    Int index = -1;
    const MapPathPtr path = game->findMostShortPathToUnit(getMapPosition(), desk_points,
                                                          cAccessPoint::CLIENT_SIDE, &index);
    if (index == -1)
        throwNoQueuePath(*this, *cash_desk);
    m_action_item = context->assingMoveActionToBarQueueClient(path, cash_desk, UInt(index));
    m_current_step = &cClientUnit::MTQ_taskMoveThroughQueueu;
    context->notify(cMoveThroughQueueContext::kLeftForCashDesk, index);
    GUARD_END("void cClientUnit::MTQ_Update()")
}
