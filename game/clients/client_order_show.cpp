// Showing the client's order: to a staff member who asks for it and to the
// player. The order bubble stays for the configured show_order_time; the
// client's frame work hides it when that time has run out.
//
// Only one client shows an order bubble that the player raised: raising
// another client's hides the one raised last. The client raised last is
// remembered without being kept alive, so a client that has left drops out.

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"

using namespace Engine;

namespace
{

boost::weak_ptr<cClientUnit>& lastOrderBubbleClient()
{
    static boost::weak_ptr<cClientUnit> s_client;
    return s_client;
}

// The client's voice telling its order, by its gender: 1 and 2 the two
// women's voices, 3 and 4 two men's, any other value the third man's.
String makeOrderSound(Int _gender)
{
    switch (_gender)
    {
        case 1:
            return "client_make_order_woman1";
        case 2:
            return "client_make_order_woman2";
        case 3:
            return "client_make_order_man1";
        case 4:
            return "client_make_order_man2";
        default:
            return "client_make_order_man3";
    }
}

}  // namespace

Bool cClientUnit::isReadyForMakeOrder()
{
    return m_has_hot_spot && m_hot_spot_type == HST_MakeOrder;
}

Float cClientUnit::requestOrder()
{
    GUARD_BEGIN
    // An order the player already made the client tell is shown again, not
    // built anew.
    if (!getOrder())
        if (cGame* game = getGame())
            game->createOrder(getSelfPtr<cClientUnit>());
    showOrder();
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(makeOrderSound(m_gender), false, 0.0f);
    // The staff member listens as long as the bubble shows; the client's
    // state stays as it is.
    m_animation_timer = m_order_bubble_timer;
    m_current_step = &cClientUnit::waitPlayingAnimation;
    m_after_animation_step = &cClientUnit::endConversation;
    m_resume_step = &cClientUnit::endConversation;
    return m_order_bubble_timer;
    GUARD_END("Float cClientUnit::requestOrder()")
}

void cClientUnit::showOrder()
{
    GUARD_BEGIN
    if (m_bubble_aggregator)
        m_bubble_aggregator->showOrder(getSelfPtr<cCharacterUnit>(), true, 0, false);
    m_order_bubble_timer = getGameConfig().show_order_time;
    GUARD_END("void cClientUnit::showOrder()")
}

void cClientUnit::showOrderPos()
{
    GUARD_BEGIN
    boost::weak_ptr<cClientUnit>& last = lastOrderBubbleClient();
    if (const cClientUnitPtr shown = last.lock())
        shown->hideOrderBubble();
    else
        last.reset();
    last = getSelfPtr<cClientUnit>();
    if (m_bubble_aggregator)
        m_bubble_aggregator->showOrder(getSelfPtr<cCharacterUnit>(), false, Int(getMapPosition().x),
                                       true);
    m_order_bubble_timer = getGameConfig().show_order_time;
    GUARD_END("void cClientUnit::showOrderPos()")
}

void cClientUnit::hideOrderBubble()
{
    GUARD_BEGIN
    if (m_bubble_aggregator)
        m_bubble_aggregator->hideOrderBubble();
    GUARD_END("void cClientUnit::hideOrderBubble()")
}
