// A group's products and its payment: a member whose order is complete thanks
// and, when nobody in the group waits any longer, the whole group pays
// through the boss, the money and the tips of all members summed into one
// payment; otherwise it drinks until its group is served.

#include <string>

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

}  // namespace

Bool cMemberUnit::WO_checkOrder(cProductUnitPtr _product)
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    if (order && order->isAllOrderItemsCompleted())
    {
        deleteHotSpot(true);
        if (cGameSounds* sounds = getGameSounds())
            sounds->playImmediately(getVoiceSound("client_thanks_", getGender()), false, 0.0f);
        placeProductOnTable(_product);
        WO_payment();
        return true;
    }
    WO_checkStaffProduct(_product);
    placeProductOnTable(_product);
    DA_taskStartDrinkAction();
    return false;
    GUARD_END("Engine::Bool cMemberUnit::WO_checkOrder( cProductUnitPtr delivered_product )")
}

void cMemberUnit::WO_payment()
{
    GUARD_BEGIN
    if (!isGroupServiced())
    {
        // It pays later, with its group; until then it drinks.
        m_order_bubble_timer = 0.0f;
        if (m_bubble_aggregator)
            m_bubble_aggregator->hide(false, false, true);
        DA_taskStartDrinkAction();
        return;
    }
    const cGameUnitPtr keep = getSelfPtr();
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    Int money = 0;
    Int gratuity = 0;
    for (const cMemberUnitPtr& member : members)
        member->memberPayment(money, gratuity);
    const cMemberUnitPtr& boss = members.front();
    if (cGame* game = getGame())
    {
        game->startPaymentEffect(boss->getMapPosition() + boss->getGratuityOffset(),
                                 decimal(money), WString(u"+") + decimal(gratuity));
        game->addCash(money + gratuity);
        game->addScore(money + gratuity);
    }
    boss->startPaymentAnim();
    GUARD_END("void cMemberUnit::WO_payment()")
}

void cMemberUnit::memberPayment(Int& _money, Int& _gratuity)
{
    GUARD_BEGIN
    Int cost = 0;
    if (const cOrderPtr order = getOrder())
    {
        order->setPaid();
        cost = order->getCost();
    }
    _money += cost;
    // The tip comes from the mood before this member's own payment raises
    // it, after the members who paid before.
    _gratuity += Int(m_mood.getGratuity(UInt(cost > 0 ? cost : 0)));
    m_mood.applyQuantum(AQ_Payment);
    m_mood.stop();
    m_paid = true;
    m_order_bubble_timer = 0.0f;
    if (m_bubble_aggregator)
        m_bubble_aggregator->hide(false, false, true);
    GUARD_END("void cMemberUnit::memberPayment( Int& money, Int& gratuity )")
}

void cMemberUnit::startPaymentAnim()
{
    GUARD_BEGIN
    playMemberAnimation(US_PAYMENT_AT_TABLE, &cMemberUnit::DA_makeDecision);
    GUARD_END("void cMemberUnit::startPaymentAnim()")
}
