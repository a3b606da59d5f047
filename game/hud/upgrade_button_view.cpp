/*
 * Draws one offer of the upgrade ribbon and turns the pointer and the Buy button into previews,
 * tooltips and purchases. The ribbon gives the card an item and a position and then calls
 * updateButton, which works out the card's state and shows it through the lock, the ticks, the
 * price and pseudo_enable or pseudo_disable. Hovering asks the balance panel for a preview on the
 * map and the tooltip manager for a tip. A click on Buy ends in tryBuyUpgrade, which normally
 * opens the ribbon's question and buys at once only during one tutorial step.
 */
#include "hud/upgrade_button_view.h"

#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/unit_tip.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_money.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// Gives -1 without a tutorial manager, so callers can compare with a tip constant and need no null
// check of their own.
Int activeTip()
{
    const cTutorialManager* tutorial = getTutorialManager();
    return tutorial ? tutorial->getActiveTipIndex() : -1;
}

}  // namespace

cUpgradeButtonView::cUpgradeButtonView(cUpgradeButtonsPanel* _parent)
    : cAnimButton(_parent), m_owner(_parent)
{
    // The child controls are made first because loadXML passes each of them its own node.
    GUARD_BEGIN
    m_caption_text = new cMultilineText(this);
    m_icon = new cPicture(this);
    m_price = new cTextMoney(this);
    m_buy_button = new cAnimButton(this);
    m_lock_icon = new cPicture(this);
    m_tick_icon = new cPicture(this);
    m_tick_icon2 = new cPicture(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(
        resources->getXML(String("UI/UpgradesRibbon/UpgradeButtonBonus.xml")));
    loadXML(layout.get());
    m_buy_button->setClickCallback([](cButtonPrototype* _button) { s_onBuyBtnClick(_button); });
    GUARD_END("cUpgradeButtonView::cUpgradeButtonView( cUpgradeButtonsPanel* parent )")
}

cUpgradeButtonView::~cUpgradeButtonView() noexcept(false) {}

void cUpgradeButtonView::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAnimButton::loadXML(_xml_doc);
    const iXML& root = *_xml_doc;
    // An absent attribute reads as an empty text, which keeps the value.
    fromString(m_enabled_text_color, root[u"enabled_text_color"]);
    fromString(m_disabled_text_color, root[u"disabled_text_color"]);
    fromString(m_disable_icon_alpha, root[u"disable_icon_alpha"]);
    const std::pair<const char*, cControl*> children[] = {
        {"CaptionText", m_caption_text}, {"Icon", m_icon},           {"Price", m_price},
        {"BuyButton", m_buy_button},     {"LockIcon", m_lock_icon},  {"TickIcon", m_tick_icon},
        {"TickIcon2", m_tick_icon2},
    };
    for (const auto& [name, control] : children)
    {
        iXML* node = nullptr;
        // A child without a node in the layout keeps the settings it was made with.
        if (_xml_doc->get(String(name), node) && node)
            control->loadXML(node);
    }
    // The marks start hidden; updateButton shows them once an item is known.
    m_lock_icon->hide();
    m_tick_icon->hide();
    m_tick_icon2->hide();
    GUARD_END("void cUpgradeButtonView::loadXML( iXML *xml_doc )")
}

// Works out the card's state afresh from the item, so it must run after each change of item,
// level, money or transparency. Without an item or a unit it leaves the card as it is; a level for
// which the type has no upgrade record throws.
void cUpgradeButtonView::updateButton()
{
    GUARD_BEGIN
    if (!m_item || !m_item->unit)
        return;
    updateTipPos();
    cGameUnit& unit = *m_item->unit;
    const cUnitTypeCPtr type = std::as_const(unit).getUnitType();
    const cUnitUpgrade* record = type ? type->getUpgrade(m_item->up_level) : nullptr;
    if (!record)
        throw "No upgrade record for the offered level.";
    const Bool level_slave = !unit.getLevelSlaveOf().empty();

    // The item's icon is not in this list because its alpha depends on the state: the branches
    // below set it, directly or through pseudo_enable and pseudo_disable.
    for (cControl* control : {static_cast<cControl*>(this), static_cast<cControl*>(m_lock_icon),
                              static_cast<cControl*>(m_tick_icon),
                              static_cast<cControl*>(m_tick_icon2),
                              static_cast<cControl*>(m_caption_text)})
        control->setAlpha(m_button_alpha);

    const Int level = unit.getUpgradeLevel();
    // Level 0 alone does not tell a bought unit from one not bought yet, hence isBought. A bought
    // unit at level 2 owns the offers 0, 1 and 2. A unit that follows a master's level must be
    // bought itself, whatever its level says.
    const Bool owned = (level != 0 || unit.isBought()) && level >= m_item->up_level &&
                       (!level_slave || unit.isBought());
    if (owned)
    {
        m_price->hide();
        m_buy_button->hide();
        pseudo_disable();
        m_lock_icon->hide();
        m_tick_icon->show();
        m_tick_icon2->show();
        // pseudo_disable has just dimmed the icon; an owned item shows it at the card's full alpha
        // again, so this has to come after it.
        m_icon->setAlpha(m_button_alpha);
    }
    else
    {
        const Int price = record->getPrice();
        m_price->setText(toWString(price));
        m_price->show();
        m_buy_button->show();
        const cGame* game = m_owner->getModel();
        const Int shop_level = game ? game->getShopLevel() : 0;
        // The card stays locked unless the item's star is reached. After that a bought unit at
        // level 1 may take level 2 but not 3, and a unit not bought yet may take only level 0,
        // unless it follows a master's level.
        Bool locked = true;
        if (m_item->star <= shop_level)
        {
            if (unit.isBought())
                locked = m_item->up_level > level + 1;
            else
                locked = m_item->up_level > 0 && !level_slave;
        }
        // The purchase order can only add a lock, never lift one.
        if (!m_owner->isFirstInPurchaseOrder(m_item))
            locked = true;
        if (locked)
            m_lock_icon->show();
        else
            m_lock_icon->hide();
        // Too little money greys the card but shows no lock. A score equal to the price is enough.
        if (game && game->getGlobalScore() >= price && !locked)
            pseudo_enable();
        else
            pseudo_disable();
        m_tick_icon->hide();
        m_tick_icon2->hide();
    }

    // An upgrade without a name of its own is captioned with the name of the unit's type.
    const WString& caption =
        record->getDisplayName().empty() ? type->getDisplayName() : record->getDisplayName();
    m_caption_text->setText(caption, true);
    m_icon->setPicture(String("Units/Icons/") + record->getIcon());
    GUARD_END("void cUpgradeButtonView::updateButton()")
}

// Greys the card without disabling the view itself; only the Buy button is really disabled. With a
// card alpha of 1.0 and a disabled icon alpha of 0.4 the icon is drawn at 0.4.
void cUpgradeButtonView::pseudo_disable()
{
    GUARD_BEGIN
    setInactive(true);
    m_price->setTextColor(m_disabled_text_color);
    // Below 0 at a low card alpha; drawing clamps it.
    m_icon->setAlpha(m_button_alpha - (1.0f - m_disable_icon_alpha));
    m_buy_button->disable();
    GUARD_END("\"void cUpgradeButtonView::pseudo_disable()\"")
}

void cUpgradeButtonView::pseudo_enable()
{
    GUARD_BEGIN
    setInactive(false);
    m_price->setTextColor(m_enabled_text_color);
    m_icon->setAlpha(m_button_alpha);
    m_buy_button->enable();
    GUARD_END("\"void cUpgradeButtonView::pseudo_enable()\"")
}

void cUpgradeButtonView::enabled()
{
    GUARD_BEGIN
    cAnimButton::enabled();
    m_price->setTextColor(m_enabled_text_color);
    GUARD_END("void cUpgradeButtonView::enabled()")
}

void cUpgradeButtonView::disabled()
{
    GUARD_BEGIN
    // A card disabled under the pointer hears no leaving any more (the café
    // is disabled while the bought units wink, the pointer moves on): its
    // preview goes with it now, or it would stay on the map. A card left
    // already keeps the preview the buy question shows.
    const Bool was_hovered = getState() == BS_HOVER;
    // The hover state is read before this call because the base class keeps it and may change it
    // here.
    cAnimButton::disabled();
    m_price->setTextColor(m_disabled_text_color);
    if (was_hovered)
        hideVariant();
    hideTip();
    GUARD_END("void cUpgradeButtonView::disabled()")
}

void cUpgradeButtonView::hovered()
{
    GUARD_BEGIN
    cAnimButton::hovered();
    showUpgradeVariantOnMap();
    showTip();
    GUARD_END("\"void cUpgradeButtonView::hovered()\"")
}

void cUpgradeButtonView::unhovered()
{
    GUARD_BEGIN
    cAnimButton::unhovered();
    hideVariant();
    hideTip();
    GUARD_END("\"void cUpgradeButtonView::unhovered()\"")
}

// Asks for the preview on the map. A visible lock turns the request into a hiding one, unless the
// level has all upgrades opened. Nothing is asked while the ribbon scrolls, since the cards then
// move under the pointer.
void cUpgradeButtonView::showUpgradeVariantOnMap()
{
    GUARD_BEGIN
    if (m_owner->isScrolling() || !m_item)
        return;
    const cGame* game = m_owner->getModel();
    const Bool opened = game && game->isAllUpgradesOpened();
    cBalancePanel* panel = m_owner->getBalancePanel();
    panel->showUnitVariant(m_item, !(m_lock_icon->isAbsoluteVisible() && !opened));
    GUARD_END("void cUpgradeButtonView::showUpgradeVariantOnMap()")
}

void cUpgradeButtonView::hideVariant()
{
    GUARD_BEGIN
    if (m_owner->isScrolling() || !m_item)
        return;
    m_owner->getBalancePanel()->showUnitVariant(m_item, false);
    GUARD_END("void cUpgradeButtonView::hideVariant()")
}

// Fills the tooltip for this card, unless tips are switched off or the syrup machine tutorial tip
// is active. The data is set before updateTooltipData, and the position follows last.
void cUpgradeButtonView::showTip()
{
    GUARD_BEGIN
    if (!m_item)
        return;
    if (!m_owner->getBalancePanel()->getShowTips() || activeTip() == TIP21_SYRUP_MACHINE_BUTTON)
        return;
    cTooltipManager* tooltips = getTooltipManager();
    if (!tooltips)
        return;
    tooltips->ribbonItemHovered(this);
    auto* tip = dynamic_cast<cUpgradeButtonTip*>(tooltips->getTip(this));
    if (!tip)
        return;
    tip->setDataSource(m_item->unit, nullptr);
    const Bool locked = m_lock_icon->isVisible();
    // Only a locked card looks for the purchase that has to come first, so that the tip can name
    // it; otherwise null is passed.
    const cUpgradeForRibbon* previous =
        locked ? m_owner->getPreviousUpgradeInPurchaseOrder(m_item) : nullptr;
    tip->setUpgradeInfo(m_item->up_level, locked, previous);
    tip->updateTooltipData();
    updateTipPos();
    GUARD_END("void cUpgradeButtonView::showTip()")
}

void cUpgradeButtonView::hideTip()
{
    GUARD_BEGIN
    if (cTooltipManager* tooltips = findTooltipManager())
        tooltips->ribbonItemUnhovered(this);
    GUARD_END("void cUpgradeButtonView::hideTip()")
}

// updateButton calls this too, so a tip that is open follows the card to its new place.
void cUpgradeButtonView::updateTipPos()
{
    GUARD_BEGIN
    cTooltipManager* tooltips = findTooltipManager();
    if (!tooltips)
        return;
    if (cToolTip* tip = tooltips->getTip(this))
        tip->updatePos(getPosition());
    GUARD_END("void cUpgradeButtonView::updateTipPos()")
}

void cUpgradeButtonView::s_onBuyBtnClick(cView* _btn)
{
    // The sender is the Buy button, so the card is its parent.
    GUARD_BEGIN
    auto* card = dynamic_cast<cUpgradeButtonView*>(_btn ? _btn->getParent() : nullptr);
    if (!card)
        return;
    // Leaving the hover first takes the card's own preview and tip away before the question opens.
    // A later disabled() then finds the card already left and does not touch the question's
    // preview.
    card->unhovered();
    card->tryBuyUpgrade();
    GUARD_END("\"void cUpgradeButtonView::s_onBuyBtnClick(cView* btn)\"")
}

// Opens the question for the item, or buys at once in the syrup machine step of the tutorial.
// Nothing happens without an item, while the ribbon scrolls, or while the tip about starting the
// next day is active.
void cUpgradeButtonView::tryBuyUpgrade()
{
    GUARD_BEGIN
    if (!m_item || m_owner->isScrolling())
        return;
    cTutorialManager* tutorial = getTutorialManager();
    const Int tip = activeTip();
    if (tip == TIP17_START_NEXT_DAY)
        return;
    cBalancePanel* panel = m_owner->getBalancePanel();
    cGame* game = m_owner->getModel();
    if (tip == TIP21_SYRUP_MACHINE_BUTTON)
    {
        if (!m_item->unit || m_item->unit->getName() != u"SyrupMachine")
            return;
        // The tutorial pointer needs no check here: activeTip can return this tip only when there
        // is a manager.
        tutorial->stopCurrentTip();
        panel->buyUpgrade(m_item);
        if (cGameSounds* sounds = getGameSounds())
            sounds->playImmediately(String("upgrade_buy"), false, 0.0f);
        if (cLevelUI* ui = game ? game->getLevelUI() : nullptr)
            ui->updateStarsProgress();
        panel->onRibbonConfirmationDlgClosed();
        // Reading the list again clears the entries that m_item points into, so this comes last
        // and the item is not used after it.
        m_owner->update(true);
        return;
    }
    if (game && game->isRestorationShown() && tutorial)
    {
        // Buying during the restoration shows the player is still busy, so the tip about going
        // back is cancelled and its timer starts over.
        if (tip == TIP39_RETURN_BACK)
            tutorial->cancelActiveTip();
        tutorial->resetTimer(TIP39_RETURN_BACK);
    }
    m_owner->showConfirmationDlg(m_item, -1);
    GUARD_END("void cUpgradeButtonView::tryBuyUpgrade()")
}

void cUpgradeButtonView::setHalfTransparent(Float _alpha)
{
    GUARD_BEGIN
    m_button_alpha = _alpha;
    // The new alpha reaches the controls only through updateButton. A card without an item just
    // stores it until its next refresh.
    updateButton();
    GUARD_END("\"void cUpgradeButtonView::setHalfTransparent(Float alpha)\"")
}

// Reduces the card to its picture for the variants display, where price, lock and ticks have no
// place.
void cUpgradeButtonView::updateVariant()
{
    GUARD_BEGIN
    m_icon->show();
    m_price->hide();
    m_lock_icon->hide();
    m_tick_icon->hide();
    m_tick_icon2->hide();
    GUARD_END("void cUpgradeButtonView::updateVariant( )")
}

void cUpgradeButtonView::setUpgradeIcon(const cState& _state)
{
    GUARD_BEGIN
    cState& own = *m_icon;
    // Both sides are cState references, so only that part of the picture is compared and copied;
    // its place and its other control settings stay.
    if (own != _state)
    {
        own = _state;
        m_icon->setChanged(false);
    }
    GUARD_END("void cUpgradeButtonView::setUpgradeIcon( const cState& state )")
}
