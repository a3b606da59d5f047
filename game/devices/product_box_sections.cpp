// The product box's sections and what the player's clicks do with them:
// taking a dessert, putting one back and loading with the cart.

#include "base/error.h"
#include "base/log.h"
#include "clients/client_unit.h"
#include "devices/product_box_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/static_kinds.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The tips the box steers.
// The chocolate cake the tutorial's first cake order wants.
constexpr Int kTutorialCakeLevel = 3;

// The number is the section's place among the levels the box offers, which can differ from the
// product level.
String sectionId(Int _n)
{
    return String("section") + String(_n);
}

// The product the box makes, "" for a type that is not a device's.
WString produceOf(const cGameUnit& _box)
{
    const auto type = boost::dynamic_pointer_cast<const cDeviceUnitType>(_box.getUnitType());
    return type ? type->getProduce() : WString();
}

// The shown tip about a dessert ends when the dessert is taken, and the
// tutorial lets go of the box.
void finishDessertTip(eTips _tip)
{
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return;
    // Only this very tip is stopped; if another one is showing, it stays along with its target.
    if (tutorial->getActiveTipIndex() == _tip)
    {
        tutorial->stopCurrentTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
    }
    // Marked done even if the tip was not on screen. The ice cream tip in item_unclicked depends
    // on this mark.
    tutorial->setDone(_tip);
}

// The client of the tutorial's first order while it still waits in the
// café: the tip to bring it the cake would hold every other click back
// once it is on its way out.
cGameUnitPtr waitingTutorialClient()
{
    // The global pointer does not keep the client alive. If the client is gone, lock gives null,
    // the cast of null stays null, and the result is empty.
    const cGameUnitPtr client = g_tutorialOrderClient.lock();
    const auto as_client = boost::dynamic_pointer_cast<cClientUnit>(client);
    return as_client && !as_client->isGoingAway() ? client : cGameUnitPtr();
}

// No game or player, or a staff member held by the mouse: nothing glows.
cPlayerUnitPtr playerForGlow()
{
    const cGame* game = getGame();
    return game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
}

}  // namespace

void cProductBoxUnit::onStateChanged()
{
    GUARD_BEGIN
    cDeviceUnit::onStateChanged();
    cViewState* view_state = getCurrentViewState();
    if (!view_state)
        return;
    const cGame* game = getGame();
    const Bool level_running = game && game->isLevelRunning();
    // Counts sections while i counts product levels. With maximums of 4, 0 and 2, level 0 gets
    // section0, level 1 is skipped, and level 2 gets section1.
    Int n = 0;
    for (std::size_t i = 0; i < m_max_product_amounts.size(); ++i)
    {
        if (!hasProductType(Int(i)))
            continue;
        cViewStateButton* button = view_state->getStateItemButton(sectionId(n));
        if (!button)
            throw String("cProductBoxUnit::onStateChanged(). Incorrect ") +
                getUnitType()->getName().toString() + ".xml. No section button id";
        // The id stored is the product level, not the section number. item_unclicked reads it back
        // as the level to take, put back or report as empty.
        button->setContextId(Int(i));
        // Outside a running level a box looks full.
        if (level_running)
            updateSectionsFullness();
        else
            button->setAnimFrame(button->getFramesCount() - 1);
        // Reached only for a level the box offers, so the section ids have no gaps.
        ++n;
    }
    GUARD_END("\"void cProductBoxUnit::onStateChanged()\"")
}

void cProductBoxUnit::updateSectionsFullness()
{
    GUARD_BEGIN
    cViewState* view_state = getCurrentViewState();
    if (!view_state)
        return;
    // The amount itself is the frame number: three products left show frame 3 and an empty level
    // shows frame 0. The section's frames must therefore run from empty to full.
    for (std::size_t i = 0; i < m_product_amounts.size(); ++i)
    {
        if (!hasProductType(Int(i)))
            continue;
        // A level whose section the numbering has not reached yet waits for
        // it.
        if (cViewStateButton* button = view_state->getStateItemButton(Int(i)))
            button->setAnimFrame(m_product_amounts[i]);
    }
    GUARD_END("\"void cProductBoxUnit::updateSectionsFullness()\"")
}

void cProductBoxUnit::postTakeProduct(UInt _prod_no)
{
    GUARD_BEGIN
    setState(m_state_after_take);
    // The amounts are unsigned, so taking from 0 would wrap round to a huge number; the test above
    // zero prevents that.
    if (_prod_no < m_product_amounts.size() && m_product_amounts[_prod_no] > 0)
        --m_product_amounts[_prod_no];
    // Has to follow the decrement: when the last product goes, this call sees the 0 and raises the
    // refill job.
    checkNeedToReplenish();
    updateSectionsFullness();
    GUARD_END("\"void cProductBoxUnit::postTakeProduct()\"")
}

void cProductBoxUnit::addProduct(UInt _prod_no)
{
    GUARD_BEGIN
    if (_prod_no < m_product_amounts.size() && _prod_no < m_max_product_amounts.size() &&
        m_product_amounts[_prod_no] < m_max_product_amounts[_prod_no])
        ++m_product_amounts[_prod_no];
    // A product put back can end the shortage. If it brings the only empty level from 0 to 1, the
    // refill job is withdrawn, unless a staff member is already on it.
    checkNeedToReplenish();
    updateSectionsFullness();
    GUARD_END("void cProductBoxUnit::addProduct( UInt prod_no )")
}

Bool cProductBoxUnit::canTakeBack(Int _prod_no) const
{
    if (!hasProductType(_prod_no))
        return false;
    // hasProductType has ruled out negative and too large levels, so the cast and the indexing
    // below hold. init keeps both lists the same length.
    const std::size_t level = std::size_t(_prod_no);
    if (m_product_amounts[level] >= m_max_product_amounts[level])
        return false;
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerUnit() : cPlayerUnitPtr();
    if (!player || player->getHoldType() != cPlayerUnit::HOLD_PRODUCT)
        return false;
    const auto product = boost::dynamic_pointer_cast<cProductUnit>(player->getHoldingProduct());
    // The product has to match the section as well as the box: a level 2 product is refused at the
    // section for level 1. One that is no longer fresh is refused everywhere.
    return product && product->getUnitType()->getName() == produceOf(*this) &&
           product->getUpgradeLevel() == _prod_no && product->isFresh();
}

void cProductBoxUnit::showEmptyShelfTip()
{
    cViewState* view_state = getCurrentViewState();
    // The arrow points at the box's first section, whichever one was clicked, or at the box itself
    // if that button cannot be found.
    cViewStateButton* first = view_state ? view_state->getStateItemButton(sectionId(0)) : nullptr;
    const Vector2 at = first ? first->getPosition() : getPosition();
    cTutorialManager* tutorial = getTutorialManager();
    // The larder remembers this box only if the tip was really shown.
    if (tutorial && tutorial->checkAndShow(TIP11_PRODUCT_BOX, cTutorialManager::TT_Arrow, true,
                                           nullptr, at, false))
        cLarderUnit::tutorialBox = getSelfPtr();
}

void cProductBoxUnit::item_unclicked(cViewStateButton* _item)
{
    GUARD_BEGIN
    cDeviceUnit::item_unclicked(_item);
    if (cViewStateButton* selection = getSelectionButton())
        if (selection->isInactive())
            return;
    cGame* game = getGame();
    if (!game || !game->isRunning() || game->isBalancePanelShown() || !_item)
        return;
    cPlayerUnitPtr player = game->getPlayerUnit();
    if (!player)
        return;
    // A section the numbering did not reach names no level the box offers.
    const Int level = _item->getContextId();
    if (!hasProductType(level))
        return;
    // Read before anything changes; the empty-hand case below uses it to choose between taking a
    // product and reporting an empty shelf.
    const UInt amount = getProductAmount(UInt(level));
    const WString product_type = produceOf(*this);
    const WString type_name = getUnitType()->getName();
    cTutorialManager* tutorial = getTutorialManager();
    // What the hand holds decides the meaning of the click: an empty hand takes, a product may go
    // back, and a cart loads the box. With anything else in hand the click does nothing.
    switch (player->getHoldType())
    {
        case cPlayerUnit::HOLD_NOTHING:
            if (amount == 0)
            {
                if (cGameSounds* sounds = getGameSounds())
                    sounds->playSingle("click_empty_unit", 1.0f, 0.5f);
                // The larder is where the cart is; a level without one has
                // nothing to point at.
                if (cGameUnitPtr walls = game->getUnitById(u"Walls"))
                {
                    // The effect is chosen before wink is called. Walls that are not a larder just
                    // wink.
                    if (auto larder = boost::dynamic_pointer_cast<cLarderUnit>(walls))
                        larder->useAlternativeWinksEffect();
                    walls->wink();
                }
                showEmptyShelfTip();
                writeLogLine(u"game", "Box empty: " + toUTF8(getName()));
                return;
            }
            // What the hand holds now, for whoever drives the game by its log.
            writeLogLine(u"game", "Taken from the box: " + toUTF8(getName()));
            // Each tip belongs to one level of one box type, so taking another cake or ice cream
            // leaves it open.
            if (level == kTutorialCakeLevel && type_name == u"CakeBox")
                finishDessertTip(TIP05_CAKE_ORDERED);
            if (level == 0 && type_name == u"IcecreamBox")
                finishDessertTip(TIP09_ICECREAM_ORDERED);
            // The stock is lowered before the product reaches the hand. This call also raises the
            // refill job if the level has just run out.
            postTakeProduct(UInt(level));
            player->takeProduct(product_type, level);
            if (!tutorial)
                return;
            // Shown only after taking the cake level, and only while the tutorial's client is
            // still waiting for it.
            if (cGameUnitPtr client = waitingTutorialClient())
                if (level == kTutorialCakeLevel)
                    if (tutorial->checkAndShow(
                            TIP06_CAKE_TAKEN, cTutorialManager::TT_Action, false, nullptr,
                            client->getHotSpotOffset() + client->getPosition(), false))
                    {
                        setTutorTarget(client);
                        // Leaving here keeps the ice cream tip below from replacing the target
                        // just set.
                        return;
                    }
            // finishDessertTip may have marked the first of these tips done earlier in this same
            // click, so the serving tip can follow at once.
            if (tutorial->isDone(TIP09_ICECREAM_ORDERED) && !tutorial->isDone(TIP36_ICECREAM_BOX))
                if (cClientUnitPtr client = game->findClientWithOrder(u"Icecream", 0))
                {
                    cGameUnitPtr unit = boost::static_pointer_cast<cGameUnit>(client);
                    if (tutorial->checkAndShow(
                            TIP36_ICECREAM_BOX, cTutorialManager::TT_Action, false, nullptr,
                            unit->getHotSpotOffset() + unit->getMapPosition(), false))
                        setTutorTarget(unit);
                }
            return;
        case cPlayerUnit::HOLD_PRODUCT:
            // A refused product stays in the hand. An accepted one is counted into the stock
            // first, and only then removed from the player.
            if (canTakeBack(level))
            {
                addProduct(UInt(level));
                player->throwProduct(true);
            }
            return;
        case cPlayerUnit::HOLD_CART:
            // A cart fills the whole box, so the section clicked makes no difference; onClicked
            // tests whether loading can start.
            onClicked(player);
            return;
        default:
            return;
    }
    GUARD_END("\"void cProductBoxUnit::item_unclicked(cViewStateButton* item, Int idx)\"")
}

void cProductBoxUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player)
        return;
    // A bar means a loading is already running; starting another would pay again and reset the
    // timer.
    if (_player->getHoldType() == cPlayerUnit::HOLD_CART && !isBoxFull() && !getProgressBar())
    {
        const cStaffUnitUpgrade* upgrade = _player->getCurrentPlayerUpgrade();
        // Without an upgrade the load time is 0: the fraction then fills nothing, and the final
        // step fills the box.
        loadProducts(upgrade ? upgrade->getLoadBoxTime() : 0.0f);
        writeLogLine(u"game", "Box filled from the cart: " + toUTF8(getName()));
        // A staff member on the way with the cart is let go.
        deleteHotSpot(true);
        if (cTutorialManager* tutorial = getTutorialManager())
        {
            // Loading the box is what these tips lead up to, so they are marked done together,
            // even if some were not shown.
            tutorial->setDone(TIP12_WALLS);
            tutorial->setDone(TIP11_PRODUCT_BOX);
            tutorial->setDone(TIP13_LARDER);
        }
        return;
    }
    // A hot spot stands for a refill job, so an empty-handed click on a box that needs loading
    // brings up the tip.
    if (_player->getHoldType() == cPlayerUnit::HOLD_NOTHING && hasHotSpot())
        showEmptyShelfTip();
    GUARD_END("\"void cProductBoxUnit::onClicked( cPlayerUnitPtr player )\"")
}

// These conditions match the ones under which onClicked starts a loading. Change them together, or
// the box will glow for a click that does nothing.
Bool cProductBoxUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cPlayerUnitPtr player = playerForGlow();
    return player && player->getHoldType() == cPlayerUnit::HOLD_CART && !isBoxFull() &&
           !getProgressBar();
    GUARD_END("\"Bool cProductBoxUnit::isOverlayableAndClickable() const\"")
}

Bool cProductBoxUnit::isItemOverlayableAndClickable(const cViewStateButton* _item) const
{
    GUARD_BEGIN
    const cPlayerUnitPtr player = playerForGlow();
    if (!player)
        return false;
    switch (player->getHoldType())
    {
        case cPlayerUnit::HOLD_NOTHING:
        case cPlayerUnit::HOLD_CART:
            // The amount is not looked at: an empty section glows too, and clicking it with an
            // empty hand brings up the hints for refilling.
            return true;
        case cPlayerUnit::HOLD_PRODUCT:
            // The same test as the click uses, so a section glows only if it would accept the
            // product. The const is cast away just to read the id.
            return _item && canTakeBack(const_cast<cViewStateButton*>(_item)->getContextId());
        default:
            return false;
    }
    GUARD_END(
        "\"Bool cProductBoxUnit::isItemOverlayableAndClickable(const cViewStateButton* "
        "item) const\"")
}
