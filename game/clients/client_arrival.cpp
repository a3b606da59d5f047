// Where a new client goes: the cash desk "Bar" when it is free, otherwise a
// free table, otherwise an idle animation and a new try; and the steps of a
// walk through a queue, which no visit enters.

#include <vector>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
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
    if (m_action_item)
        m_action_item->Update();
    GUARD_END("void cClientUnit::MTQ_taskMoveFromSpawnToQueueu()")
}

void cClientUnit::MTQ_taskMoveThroughQueueu()
{
    GUARD_BEGIN
    if (m_action_item)
        m_action_item->Update();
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

void cClientUnit::MTQ_Update()
{
    GUARD_BEGIN
    // No visit gives a client a queue context: without one there is no
    // queue to walk.
    if (!m_queue_context)
        return;
    GUARD_END("void cClientUnit::MTQ_Update()")
}
