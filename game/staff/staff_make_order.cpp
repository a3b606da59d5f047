// Taking a client's order: the staff member walks to the client, greets it,
// waits for its greeting, asks, and waits while the client shows its order.
// A valid order turns the job into the client's work order; an order the
// café cannot make now is corrected and shown again, and one that no
// correction makes makeable sends the client away.
//
// The client gives the staff member back with the outer reason when it
// leaves meanwhile; its own checks here give the job back quietly.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"

using namespace Engine;

namespace
{

// The staff member's question for the order.
constexpr Int kAskIcon = 3;

// The staff's greeting by the voice; any voice but the first three greets
// as a man's client voice does.
String staffHelloSound(Int _voice)
{
    switch (_voice)
    {
        case 1:
            return "barista_say_hello_woman1";
        case 2:
            return "barista_say_hello_woman2";
        case 3:
            return "barista_say_hello_man1";
        default:
            return "client_say_hello_man2";
    }
}

// The staff's phrases come in a woman's and a man's version.
String staffPhrase(const char* _family, Int _voice)
{
    return String(_family) + (_voice == 1 || _voice == 2 ? "woman" : "man");
}

void playSingle(const String& _id, Float _silence, Float _random_silence)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle(_id, _silence, _random_silence);
}

void playImmediately(const String& _id)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(_id, false, 0.0f);
}

}  // namespace

cClientUnitPtr cStaffUnit::MOHS_getClient() const
{
    return boost::dynamic_pointer_cast<cClientUnit>(getStaffCurrentJob());
}

void cStaffUnit::MOHS_giveBack()
{
    GUARD_BEGIN
    if (const cHotSpotPtr job = getStaffCurrentJob())
        job->returnProcessing(false);
    lookForJob();
    GUARD_END("void cStaffUnit::MOHS_giveBack()")
}

void cStaffUnit::taskStartMakeOrderHS()
{
    GUARD_BEGIN
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(true, getSelfPtr(), getStaffCurrentJob(), US_MOVE, -1, true);
    m_action_item = action;
    if (!action->hasDestinationAccessPoint())
    {
        // Every place at the client is taken.
        m_action_item.reset();
        unparkStaff();
        MOHS_giveBack();
        return;
    }
    m_state_function = &cStaffUnit::MOHS_taskMoveToClient;
    if (!action->isActive())
    {
        // Already standing at the place: the walk ended as it began.
        MOHS_onStaffCame(action);
        return;
    }
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->MOHS_onStaffCame(_action);
        });
    GUARD_END("void cStaffUnit::taskStartMakeOrderHS()")
}

void cStaffUnit::MOHS_taskMoveToClient()
{
    GUARD_BEGIN
    // The arrival empties the action while it updates.
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::MOHS_taskMoveToClient()")
}

void cStaffUnit::MOHS_onStaffCame(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    MOHS_staffSayHello();
    GUARD_END("void cStaffUnit::MOHS_onStaffCame(cActionItemPtr action)")
}

void cStaffUnit::MOHS_staffSayHello()
{
    GUARD_BEGIN
    const cClientUnitPtr client = MOHS_getClient();
    if (!client || !client->isReadyForMakeOrder() || client->getConversation())
    {
        MOHS_giveBack();
        return;
    }
    // A client that has greeted already, or orders again at its table, is
    // asked at once.
    if (client->getRepeatOrderFlag() || client->getHelloSaidFlag())
    {
        MOHS_requestOrder();
        return;
    }
    sayHello();
    playSingle(staffHelloSound(getGender()), 1.5f, 1.0f);
    setState(US_HELLO_BYE);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::MOHS_endSayHello;
    GUARD_END("void cStaffUnit::MOHS_staffSayHello()")
}

void cStaffUnit::MOHS_endSayHello()
{
    GUARD_BEGIN
    resetCallbacks();
    endSayHello();
    const cClientUnitPtr client = MOHS_getClient();
    if (!client || client->getConversation())
    {
        MOHS_giveBack();
        return;
    }
    m_wait_timer = client->sayHello();
    playSingle(cBubbleAggregator::greetingSound(client->getGender()), 1.5f, 1.0f);
    setState(US_IDLE);
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::MOHS_requestOrder;
    GUARD_END("void cStaffUnit::MOHS_endSayHello()")
}

void cStaffUnit::MOHS_requestOrder()
{
    GUARD_BEGIN
    resetCallbacks();
    const cClientUnitPtr client = MOHS_getClient();
    if (!client || client->getConversation())
    {
        MOHS_giveBack();
        return;
    }
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->showIcon(getSelfPtr<cCharacterUnit>(), kAskIcon);
    setState(US_IDLE);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::MOHS_endRequestOrder;
    playImmediately(staffPhrase("what_you_want_", getGender()));
    GUARD_END("void cStaffUnit::MOHS_requestOrder()")
}

void cStaffUnit::MOHS_endRequestOrder()
{
    GUARD_BEGIN
    resetCallbacks();
    endConversation();
    const cClientUnitPtr client = MOHS_getClient();
    if (!client || !client->isReadyForMakeOrder() || client->getConversation())
    {
        MOHS_giveBack();
        return;
    }
    m_wait_timer = client->requestOrder();
    setState(US_IDLE);
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::MOHS_onOrderShown;
    GUARD_END("void cStaffUnit::MOHS_endRequestOrder()")
}

void cStaffUnit::MOHS_onOrderShown()
{
    GUARD_BEGIN
    resetCallbacks();
    // Held here: ending the make-order job empties the current job.
    const cClientUnitPtr client = MOHS_getClient();
    const cOrderPtr order = client ? client->getOrder() : cOrderPtr();
    if (!order)
    {
        MOHS_giveBack();
        return;
    }
    cBubbleAggregator* bubbles = getBubbleAggregator();
    if (order->isValid())
    {
        playSingle("ok_sound", 0.1f, 0.0f);
        // The client lets this staff member go with its make-order job.
        client->deleteHotSpot(false);
        client->createWaitOrderHS();
        if (bubbles)
            bubbles->showOrder(client, true, 0, false);
        const eHotSpotCondition condition = client->getHotSpotCondition();
        const Bool at_counter = condition == HSC_CashDesk || condition == HSC_BarCounter;
        // Where a waiter takes orders at the counter, or a barista at a
        // table, whoever is free brings the products; elsewhere the one who
        // took the order does.
        const Bool open_to_all = (getUnitClass() == kUnitClassWaiter && at_counter) ||
                                 (getUnitClass() == kUnitClassBarista && condition == HSC_Table);
        client->setOrderTaker(open_to_all ? cStaffUnitPtr() : getSelfPtr<cStaffUnit>());
        playImmediately(staffPhrase("take_order_", getGender()));
        if (const cHotSpotPtr job = getStaffCurrentJob())
            job->returnProcessing(false);
        m_is_lazy_move = false;
        m_action_item.reset();
        resetCallbacks();
        client->acceptProcessing(getSelfPtr<cStaffUnit>());
        WO_continuePrepareOrder();
        return;
    }
    order->replaceBadProducts();
    if (bubbles)
        bubbles->showOrder(client, true, 0, false);
    playImmediately(staffPhrase("mistake_order_", getGender()));
    if (!order->isValid())
    {
        // Nothing the café has today makes it: asking again would change
        // nothing, and on a day when clients never lose patience both would
        // wait for ever. The client gives up as one whose patience has run
        // out, which takes its job back from this staff member.
        client->getMood().setMood(0);
        client->checkMood();
        // A client that waits on regardless (a courier's) lets this staff
        // member go all the same.
        if (getStaffCurrentJob() == client)
            MOHS_giveBack();
        return;
    }
    m_wait_timer = getGameConfig().show_order_time;
    setState(US_IDLE);
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::MOHS_onOrderShown;
    GUARD_END("void cStaffUnit::MOHS_onOrderShown()")
}
