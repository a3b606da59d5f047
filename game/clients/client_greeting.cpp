// Greetings between clients and staff. A client says hello when a staff
// member at the cash desk greets it before taking its order, or when the
// player raises its order bubble before it has greeted; it answers a staff
// member who comes up for a chat. Either way it plays the greeting that suits
// where it stands, with an icon over it, and then idles. The voices of these
// greetings are the staff's and the bubble set's to play.

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"

using namespace Engine;

namespace
{

// The icon a client answers a chatting staff member with.
constexpr Int kAnswerIcon = cBubble::BT_Answer;

// What a courier's client's hello lasts: it does not greet.
constexpr Float kNoHello = 0.01f;

// The greeting where the client stands: at the cash desk, seated at a table
// or the bar counter, or anywhere else.
eUnitState greetingState(eHotSpotCondition _condition)
{
    switch (_condition)
    {
        case HSC_CashDesk:
            return US_MAKE_ORDER;
        case HSC_BarCounter:
        case HSC_Table:
            return US_MAKE_ORDER_AT_TABLE;
        default:
            return US_HELLO_BYE;
    }
}

}  // namespace

Float cClientUnit::sayHello()
{
    GUARD_BEGIN
    if (m_courier_client)
        return kNoHello;
    cCharacterUnit::sayHello();
    playStateAnimation(greetingState(getHotSpotCondition()), &cClientUnit::endSayHello,
                       &cClientUnit::endSayHello);
    m_hello_said = true;
    return m_animation_timer;
    GUARD_END("Float cClientUnit::sayHello()")
}

void cClientUnit::endSayHello()
{
    GUARD_BEGIN
    cCharacterUnit::endSayHello();
    m_idle_continuation_step = &cClientUnit::setRandomIdleState;
    setRandomIdleState();
    GUARD_END("void cClientUnit::endSayHello()")
}

Float cClientUnit::BWC_onStaffSayHello2(cStaffUnitPtr /*_staff*/)
{
    GUARD_BEGIN
    if (m_bubble_aggregator)
    {
        m_bubble_aggregator->setSpeaker(getSelfPtr<cClientUnit>());
        m_bubble_aggregator->showIcon(getSelfPtr<cCharacterUnit>(), kAnswerIcon);
    }
    const eUnitState state = m_courier_client ? US_IDLE : greetingState(getHotSpotCondition());
    playStateAnimation(state, &cClientUnit::BWC_endAnswerHello, &cClientUnit::BWC_endAnswerHello);
    return m_animation_timer;
    GUARD_END("Float cClientUnit::BWC_onStaffSayHello2(cStaffUnitPtr staff)")
}

void cClientUnit::BWC_onStaffSayHello(cStaffUnitPtr /*_staff*/)
{
    GUARD_BEGIN
    cCharacterUnit::sayHello();
    playStateAnimation(greetingState(getHotSpotCondition()), &cClientUnit::BWC_endAnswerHello,
                       &cClientUnit::BWC_endAnswerHello);
    GUARD_END("void cClientUnit::BWC_onStaffSayHello(cStaffUnitPtr staff)")
}

void cClientUnit::BWC_endAnswerHello()
{
    GUARD_BEGIN
    resetCallbacks();
    if (m_bubble_aggregator)
        m_bubble_aggregator->hide(false, false, true);
    m_idle_continuation_step = &cClientUnit::setRandomIdleState;
    if (m_courier_client)
        setRandomCourierIdleState();
    else
        setRandomIdleState();
    // The staff member stopped the mood for the chat: from now on the
    // client's patience wears down again while it waits.
    m_mood.start();
    GUARD_END("void cClientUnit::BWC_endAnswerHello()")
}
