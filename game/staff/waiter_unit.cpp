// The waiter's order papers: in a café of waiters only, the drink of a
// client's order is asked for at the waiter table with a paper, which the
// staff then make (staff_paper_order.cpp), instead of being made by the
// waiter at the drink machine.

#include "base/error.h"
#include "clients/client_unit.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/unit_categories.h"

using namespace Engine;

namespace
{

}  // namespace

void cWaiterUnit::process()
{
    GUARD_BEGIN
    cStaffUnit::process();
    if (cGameUnit::getPublishedTutorTarget())
        return;
    if (m_waiter_step)
        (this->*m_waiter_step)();
    GUARD_END("void cWaiterUnit::process()")
}

void cWaiterUnit::cancel()
{
    GUARD_BEGIN
    cStaffUnit::cancel();
    resetCallbacks();
    GUARD_END("void cWaiterUnit::cancel()")
}

void cWaiterUnit::resetCallbacks()
{
    cStaffUnit::resetCallbacks();
    m_waiter_step = nullptr;
    m_waiter_next_step = nullptr;
}

cTableUnitPtr cWaiterUnit::waiterTable() const
{
    const cGame* game = getGame();
    return game ? boost::dynamic_pointer_cast<cTableUnit>(game->getUnitById(u"WaiterTable"))
                : cTableUnitPtr();
}

void cWaiterUnit::giveUpPaperJob()
{
    if (const cHotSpotPtr job = getStaffCurrentJob())
        job->returnProcessing(false);
    unparkStaff();
    WO_startIdleHack();
}

void cWaiterUnit::WO_startMoveToDevice()
{
    GUARD_BEGIN
    const cHotSpotPtr job = getStaffCurrentJob();
    // Only a client's own order goes by paper: the job of a paper order (a
    // product on the table) or of anything else is not a client's.
    const Bool client_job =
        job && (job->getUnitClass() == kUnitClassClient ||
                job->getUnitClass() == kUnitClassGroupMember);
    const cClientUnitPtr client =
        client_job ? boost::dynamic_pointer_cast<cClientUnit>(job) : cClientUnitPtr();
    const cGame* game = getGame();
    const cProductUnitPtr product = getOrderItemProduct();
    const cTableUnitPtr table = waiterTable();
    if (!client || !game || game->getStaffConfiguration() != u"Waiter" || !product ||
        !product->isCategoryOf(kCategoryDrink) || client->getCourierClientFlag() || !table)
    {
        cStaffUnit::WO_startMoveToDevice();
        return;
    }

    const eHotSpotCondition condition = client->getHotSpotCondition();
    if (table->findPaperOrder(product) || condition == HSC_CashDesk ||
        condition == HSC_BarCounter)
    {
        // The paper is there already, or the client is served where it
        // stands: the job goes back, and a last item leaves the client
        // waiting to be served.
        const cOrderPtr order = client->getOrder();
        if (order && order->getUncompletedItemsAmount() == 1)
            client->setAwaitingService(true);
        unparkStaff();
        if (job)
            job->returnProcessing(false);
        WO_startIdleHack();
        return;
    }

    unparkStaff();
    m_target_unit = table;
    // The walk is the waiter's own step, not the staff member's: the base
    // chain stays clear while it runs (a walk refused at once has started
    // the idle step there instead).
    startJobWalk(
        table, US_MOVE,
        [](cStaffUnit& _staff, const cActionItemPtr& /*_action*/)
        {
            if (auto* waiter = dynamic_cast<cWaiterUnit*>(&_staff))
                waiter->WO_startPutOrderPaper();
        },
        nullptr);
    if (m_action_item)
        m_waiter_step = &cStaffUnit::WO_move;
    GUARD_END("void cWaiterUnit::WO_startMoveToDevice()")
}

void cWaiterUnit::WO_startPutOrderPaper()
{
    GUARD_BEGIN
    resetCallbacks();
    m_action_item.reset();
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_target_unit);
    const cProductUnitPtr product = getOrderItemProduct();
    if (table && product && !table->findPaperOrder(product) && table->hasFreeCupPoints())
    {
        setDirectionAngle(table->getPosition() - getMapPosition(), false);
        setState(US_PUT_ORDER);
        m_waiter_timer = getCurrentStateAminationLength();
        m_waiter_step = &cWaiterUnit::waitPlayingAnimation;
        m_waiter_next_step = &cWaiterUnit::WO_endPutOrderPaper;
        return;
    }
    giveUpPaperJob();
    GUARD_END("void cWaiterUnit::WO_startPutOrderPaper()")
}

Bool cWaiterUnit::waitTimer()
{
    const cTimer* timer = getTimer();
    m_waiter_timer -= timer ? timer->getDt() : 0.0f;
    return m_waiter_timer < 0.0f;
}

void cWaiterUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    const Bool done = waitTimer();
    if (getProgressBar())
        setProgressValue(m_waiter_timer);
    if (!done)
        return;
    if (getProgressBar())
        progressOff();
    if (!m_waiter_next_step)
        return;
    m_waiter_step = nullptr;
    const fWaiterStep next = m_waiter_next_step;
    m_waiter_next_step = nullptr;
    (this->*next)();
    GUARD_END("void cWaiterUnit::waitPlayingAnimation()")
}

void cWaiterUnit::WO_endPutOrderPaper()
{
    GUARD_BEGIN
    resetCallbacks();
    setState(US_IDLE);
    const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(m_target_unit);
    const cProductUnitPtr product = getOrderItemProduct();
    if (!table || !product)
    {
        giveUpPaperJob();
        return;
    }
    if (const cGameUnitPtr cup = table->getCupFromTable(product))
    {
        m_holding_product = cup;
        cup->setState(US_CARRY);
        WO_startMoveToClient();
        return;
    }
    if (table->hasFreeCupPoints() && !table->findPaperOrder(product))
    {
        const cGameUnitPtr paper = cGameUnit::createUnit(
            u"order_paper", product->getUnitType()->getId(), product->getUpgradeLevel(),
            Vector2(0.0f, 0.0f), -1);
        table->putPaperOrder(paper);
        paper->setState(US_ORDER_LABEL);
        paper->show();
        paper->createHotSpot(HST_WaitBill);
        if (cGame* game = getGame())
            game->notifyStaffAboutJob();
        if (cTutorialManager* tutorial = getTutorialManager())
            if (tutorial->checkAndShow(TIP43_ORDER_PAPER, cTutorialManager::TT_Arrow, true, nullptr,
                                       paper->getPosition(), false))
                cGameUnit::setTutorTarget(paper);
    }
    giveUpPaperJob();
    GUARD_END("void cWaiterUnit::WO_endPutOrderPaper()")
}
