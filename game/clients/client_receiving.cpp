// What a client does when the player clicks it and when a product reaches
// it: the click takes the order, hands the held product over, is declined or
// gets a small reaction (an icon and a voice). A delivered product, from the
// player or from staff, is matched against the order; a complete order
// starts the payment.
//
// A held product that is not idle (it is still being carried or prepared)
// is declined before anything is matched: matching first would mark its item
// delivered while the product stays in the hand, and an order whose last
// item went that way would never be paid.

#include "base/error.h"
#include "base/log.h"
#include "base/text_utils.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "effects/game_sounds.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/static_kinds.h"
#include "units/unit_state.h"
#include "units/unit_type.h"

using namespace Engine;

namespace
{

// The icon bubbles of a click: the first click, a repeated click of a client
// that has nothing to do with the player, and one that has.
constexpr Int kIconFirstClick = cBubbleAggregator::kIconWTF2;
constexpr Int kIconIdleRepeat = 3;
constexpr Int kIconBusyRepeat = cBubbleAggregator::kIconWTF;

// Three drinks in a row that do not match fully bring up the recipe book's
// tip.
constexpr Int kWrongDrinksForTip = 3;

// The tutorial's tips for a delivered product.

void playAtOnce(const String& _id)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(_id, false, 0.0f);
}

void playOnce(const String& _id, Float _silence, Float _random_silence)
{
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle(_id, _silence, _random_silence);
}

Bool isCashDesk(const cGameUnitPtr& _unit)
{
    return _unit && _unit->getName() == u"Bar";
}

// The player took the client's order. The log is only a record: one that
// cannot be written must not keep the order back.
void logOrderTaken(cClientUnit& _client)
{
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Order taken: %s\n", toUTF8(_client.getName()).c_str());
    }
    catch (...)
    {
    }
}

}  // namespace

String cClientUnit::getVoiceSound(const char* _family, Int _gender)
{
    const char* voice = "man3";
    switch (_gender)
    {
        case 1:
            voice = "woman1";
            break;
        case 2:
            voice = "woman2";
            break;
        case 3:
            voice = "man1";
            break;
        case 4:
            voice = "man2";
            break;
        default:
            break;
    }
    return String(_family) + voice;
}

Bool cClientUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
    if (!player)
        return false;
    const Int hold = player->getHoldType();
    if (hold == cPlayerUnit::HOLD_CART || hold == cPlayerUnit::HOLD_GARBAGE)
        return false;
    // A musician that plays is not to be disturbed.
    if (m_band_member && getState() == US_WORK)
        return false;
    return getState() != US_MOVE && getState() != US_CARRY;
    GUARD_END("Bool cClientUnit::isOverlayableAndClickable() const")
}

void cClientUnit::onStaffDragged(cStaffUnitPtr /*_staff*/) {}

Bool cClientUnit::isWaitingOrder()
{
    GUARD_BEGIN
    if (!hasHotSpot() || getHotSpotType() != HST_WaitOrder)
        return false;
    const cOrderPtr order = getOrder();
    return order && !order->isAllOrderItemsCompleted();
    GUARD_END("Bool cClientUnit::isWaitingOrder()")
}

void cClientUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    // A band member's click asks the musician for a song, unless one plays.
    if (m_band_member)
    {
        if (getState() != US_WORK)
            playBandMusic();
        return;
    }
    // A click on a courier's client counts as a greeting.
    if (m_courier_client)
        m_hello_said = true;
    if (!_player)
        return;
    const cClientUnitPtr self = getSelfPtr<cClientUnit>();
    Int& hold = _player->getHoldType();

    Bool order_taken = false;
    if (hold == cPlayerUnit::HOLD_NOTHING && isReadyForMakeOrder())
    {
        cGame* game = getGame();
        if (!getOrder() && game)
            game->createOrder(self);
        if (const cOrderPtr order = getOrder())
        {
            order->replaceBadProducts();
            showOrderPos();
            order_taken = true;
            logOrderTaken(*this);
            deleteHotSpot(true);
            createWaitOrderHS();
        }
    }

    Bool full_match = true;
    Bool handled = false;
    if (hold == cPlayerUnit::HOLD_PRODUCT && isWaitingOrder())
    {
        const cGameUnitPtr held = _player->getHoldingProduct();
        const cProductUnitPtr product = boost::dynamic_pointer_cast<cProductUnit>(held);
        if (held && held->getState() == US_ORDER_LABEL)
        {
            // An order paper is no product for the client.
            if (m_bubble_aggregator)
            {
                m_bubble_aggregator->setSpeaker(self);
                m_bubble_aggregator->showIcon(self, kIconFirstClick);
            }
            playAtOnce(getVoiceSound("client_order_declined_", getGender()));
        }
        else
        {
            // Only a product at rest can be handed over; anything else is
            // declined before the order is touched.
            if (!product || product->getState() != US_IDLE)
                playAtOnce(getVoiceSound("client_order_declined_", getGender()));
            else
            {
                const Float match = acceptedPlayerProduct(product);
                full_match = match == 1.0f;
                m_player_product = !full_match;
                if (product->isCategoryOf(u"drink"))
                {
                    cGame* game = getGame();
                    cLevelUI* level_ui = game ? game->getLevelUI() : nullptr;
                    if (match > 0.0f && match < 1.0f && level_ui)
                        level_ui->winkRecipesBookButton();
                    if (full_match)
                        _player->setInaccurateDrinksCount(0);
                    else
                    {
                        const Int wrong = _player->getInaccurateDrinksCount() + 1;
                        _player->setInaccurateDrinksCount(wrong >= kWrongDrinksForTip ? 0 : wrong);
                        if (wrong >= kWrongDrinksForTip && level_ui)
                            level_ui->showRecipesBookBtnSmartTip();
                    }
                }
                if (match > 0.0f)
                {
                    WO_checkOrder(product);
                    // At the cash desk the client takes the product; at a
                    // table it stands there.
                    _player->throwProduct(!m_table || isCashDesk(m_table));
                    m_waiting_for_product = false;
                }
                else
                    playAtOnce(getVoiceSound("client_order_declined_", getGender()));
            }
            handled = true;
        }
    }

    if (isWaitingOrder())
    {
        if (!order_taken && full_match)
        {
            showOrderPos();
            checkTutorialAboutCake();
        }
    }
    else if (!handled)
    {
        const Float timeout = getClickTimeout();
        if (m_click_timer <= 0.0f)
        {
            if (m_bubble_aggregator)
            {
                m_bubble_aggregator->setSpeaker(self);
                m_bubble_aggregator->showIcon(self, kIconFirstClick);
            }
            m_click_timer = timeout;
            playOnce(getVoiceSound("click_client_", getGender()), 1.5f, 1.0f);
        }
        else if (!m_going_away && !isWaitingToBeServiced() && m_click_timer < timeout - 0.3f)
        {
            // The timer is not restarted: every click until it runs out gets
            // the same reaction.
            if (m_bubble_aggregator)
            {
                m_bubble_aggregator->setSpeaker(self);
                m_bubble_aggregator->showIcon(
                    self, !m_repeat_order && !getOrder() ? kIconIdleRepeat : kIconBusyRepeat);
            }
            playOnce(getVoiceSound("client_order_accept_frustrated_", getGender()), 1.0f, 0.5f);
        }
    }
    GUARD_END("void cClientUnit::onClicked(cPlayerUnitPtr player)")
}

Float cClientUnit::acceptedPlayerProduct(cProductUnitPtr _product)
{
    GUARD_BEGIN
    m_awaiting_service = false;
    const cOrderPtr order = getOrder();
    if (!order || !_product)
        return order ? 1.0f : 0.0f;
    cOrder::ITEMS& items = order->getItems();
    const Int count = Int(items.size());
    if (count == 0)
        return 1.0f;

    // One match place per item; an order holds at most three.
    std::vector<Float> places(std::size_t(count), -1.0f);
    Float match = 0.0f;
    Int index = count - 1;
    while (index >= 0)
    {
        if (items[std::size_t(index)].isCompleted())
        {
            --index;
            continue;
        }
        const Float found = order->findAndCompleteSuggestedProduct(_product, index);
        places[std::size_t(index)] = found;
        match = found;
        if (found > 0.0f)
            break;
        --index;
    }
    if (index < 0)
        index = 0;
    for (Int j = 1; j < count; ++j)
    {
        if (places[std::size_t(j)] > places[std::size_t(j - 1)])
        {
            index = j;
            match = places[std::size_t(j)];
        }
    }

    cGame* game = getGame();
    cTutorialManager* tutorial = getTutorialManager();
    const Bool drink = _product->isCategoryOf(u"drink");
    if (match == 1.0f)
    {
        m_mood.applyQuantum(AQ_ProductMatched);
        if (tutorial)
        {
            // The tips teach the player: the barista's cake teaches nothing,
            // and the tips that wait for the player's first service must
            // go on waiting.
            if (_product->isTypeOf(u"Cake") && _product->getUpgradeLevel() == 3 &&
                _product->isByPlayer())
            {
                tutorial->setDone(TIP05_CAKE_ORDERED);
                tutorial->setDone(TIP06_CAKE_TAKEN);
            }
            const std::vector<WString>& ingredients = _product->getIngredients();
            // The player served an espresso before the tip that asks for it
            // could show (the tip of its ready cup was still on screen): a
            // later one would teach what the player has done already.
            if (_product->isTypeOf(u"CoffeeEspresso") && ingredients.empty() &&
                _product->isByPlayer())
                tutorial->setDone(TIP04_COFFEE_TAKEN);
            if (_product->isTypeOf(u"CoffeeEspresso") && !ingredients.empty() &&
                ingredients.front() == u"CaramelSyrup")
            {
                for (Int tip = TIP22_CARAMEL_ESPRESSO_ORDERED; tip <= TIP25_CARAMEL_ESPRESSO_SERVE;
                     ++tip)
                    tutorial->setDone(eTips(tip));
            }
            const cProductUnitPtr first = items.front().product;
            if (!tutorial->isDone(TIP26_OPEN_RECIPES) && first &&
                first->getName() == u"tut_caramel_espresso" &&
                tutorial->checkAndShow(TIP26_OPEN_RECIPES, cTutorialManager::TT_Action, false,
                                       nullptr, Vector2(0.0f, 0.0f), false))
            {
                setTutorTarget(game ? game->getPlayerUnit() : cGameUnitPtr());
            }
        }
    }
    else if (match > 0.0f)
        m_mood.applyQuantum(AQ_ProductPartlyMatched);

    if (match > 0.0f && drink && game)
        game->incrementGatheredDrinks(_product->isByPlayer());
    // Who still waits for what, whoever brought it.
    if (match > 0.0f && _product->getUnitType())
        writeLogLine(u"game", "Order item taken: " + toUTF8(getName()) + " " +
                                  toUTF8(_product->getUnitType()->getName()));
    if (match > 0.0f && match < 1.0f && drink)
        playAtOnce(getVoiceSound("client_order_accept_frustrated_", getGender()));
    if (match < 1.0f)
    {
        if (m_bubble_aggregator)
            m_bubble_aggregator->showPartiallyAcceptedOrderItem(_product, getSelfPtr<cClientUnit>(),
                                                                items[std::size_t(index)], match);
        if (tutorial && !tutorial->isDone(TIP19_PRODUCT_ACCEPTED))
            tutorial->checkAndShow(TIP19_PRODUCT_ACCEPTED, cTutorialManager::TT_Arrow, true,
                                   nullptr, getMapPosition() + getHotSpotOffset(), false);
    }
    return match;
    GUARD_END("Float cClientUnit::acceptedPlayerProduct(cProductUnitPtr product)")
}

Bool cClientUnit::WO_checkOrder(cProductUnitPtr _product)
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    if (order && order->isAllOrderItemsCompleted())
    {
        deleteHotSpot(true);
        playAtOnce(getVoiceSound("client_thanks_", getGender()));
        // A courier's client keeps the level's courier order pending until
        // it is back at the vehicle: the day must not end while it walks.
        if (m_courier_client)
            m_payment_state = US_PAYMENT;
        else if (isCashDesk(m_table))
        {
            connectSelectionMaskFromTable(false, cGameUnitPtr(), -1);
            m_payment_state = US_PAYMENT;
        }
        else
        {
            m_payment_state = US_PAYMENT_AT_TABLE;
            placeProductOnTable(_product);
        }
        WO_payment();
        return true;
    }

    WO_checkStaffProduct(_product);
    if (m_courier_client)
        setRandomCourierIdleState();
    else if (isCashDesk(m_table))
    {
        m_idle_continuation_step = &cClientUnit::setRandomIdleState;
        setRandomIdleState();
    }
    else
    {
        placeProductOnTable(_product);
        DA_taskStartDrinkAction();
    }
    return false;
    GUARD_END("Bool cClientUnit::WO_checkOrder(cProductUnitPtr product)")
}

void cClientUnit::WO_checkStaffProduct(cProductUnitPtr _product)
{
    GUARD_BEGIN
    const cStaffUnitPtr& staff = getProcessingStaff();
    if (!staff || !_product)
        return;
    const cProductUnitPtr working_on = staff->getOrderItemProduct();
    if (working_on && working_on->getUnitTypeId() == _product->getUnitTypeId())
        returnProcessing(true);
    GUARD_END("void cClientUnit::WO_checkStaffProduct(cProductUnitPtr product)")
}
