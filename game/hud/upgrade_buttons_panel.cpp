/*
 * Runs the ribbon of upgrade cards: it reads the offers from the level, shows one page of them,
 * scrolls by a card at a time and leads a purchase through the question dialog. init chooses the
 * class and the look, and update(true) must follow to read the list and fill the cards. The cards
 * hold pointers into m_list, so a list read again is handed out to them anew in the same call. A
 * scroll borrows one spare card, moves the whole row by tweens that process() steps, and ends in
 * update(false). The balance panel is told when the ribbon hides, when the question opens or
 * closes, and when Escape changes hands.
 */
#include "hud/upgrade_buttons_panel.h"

#include <algorithm>
#include <string>

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "hud/confirm_variant_dlg.h"
#include "hud/level_ui.h"
#include "hud/scroll_tween_position.h"
#include "hud/upgrade_button_view.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tutorial_manager.h"
#include "tween/actions_controller.h"
#include "tween/tweener.h"
#include "ui/anim_button.h"
#include "ui/button_table.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;

// Does nothing without a level or a level UI, so callers pass on what they have.
void updateStars(const cGame* _game)
{
    if (cLevelUI* ui = _game ? _game->getLevelUI() : nullptr)
        ui->updateStarsProgress();
}

// An action tip with no pointed control, at the tip's own place.
Bool askActionTip(eTips _tip)
{
    cTutorialManager* tutorial = getTutorialManager();
    // Gives false without a tutorial manager, the same as when the tip is not shown.
    return tutorial && tutorial->checkAndShow(_tip, cTutorialManager::TT_Action, false, nullptr,
                                              Vector2(0.0f, 0.0f), false);
}

}  // namespace

std::span<const sButtonRow<cUpgradeButtonsPanel>> cUpgradeButtonsPanel::buttonRows()
{
    // The scroll arrows and the return button are picture buttons the ribbon
    // shows and greys by its own state: they keep their own callbacks.
    static const sButtonRow<cUpgradeButtonsPanel> rows[] = {
        {"CloseBtn", &cUpgradeButtonsPanel::m_close_btn, &cUpgradeButtonsPanel::onCloseBtnClick},
    };
    return rows;
}

cUpgradeButtonsPanel::cUpgradeButtonsPanel(cBalancePanel* _parent)
    : cPicture(_parent), m_parent(_parent)
{
    GUARD_BEGIN
    m_tweener = new tween::Tweener(this);
    // Made without a parent, so the destructor has to discard it itself.
    m_actions_controller = new cActionsController(nullptr);
    m_scroll_left = new cAnimButton(this);
    m_scroll_right = new cAnimButton(this);
    // A page of N cards needs N + 1 while it scrolls, one leaving and one arriving. The spare is
    // that extra card and stays hidden at rest.
    m_spare = new cUpgradeButtonView(this);
    m_spare->hide();
    m_return_btn = new cAnimButton(this);
    makeButtons(*this);
    m_close_btn_back_pic = new cPicture(this);
    m_ribbon_back = new cButtonPrototype(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(
        resources->getXML(String("UI/UpgradesRibbon/UpgradeButtonsPanel.xml")));
    // The layout sets m_buttons_number, so it is loaded before the cards are made.
    loadXML(layout.get());
    for (Int i = 0; i < m_buttons_number; ++i)
    {
        auto* button = new cUpgradeButtonView(this);
        button->hide();
        m_buttons.push_back(button);
    }
    for (Int i = 0; i < 3; ++i)
    {
        m_variant_buttons[i] = new cUpgradeButtonView(this);
        m_variant_buttons[i]->hide();
        // Each further variant card lies 10 lower in depth than the one before: 0, 10 and 20 below
        // the depth they were made with.
        m_variant_buttons[i]->setDeep(m_variant_buttons[i]->getDeep() - 10.0f * Float(i));
    }
    m_scroll_left->setClickCallback([](cButtonPrototype* _b) { onLeftScrollClick(_b); });
    m_scroll_right->setClickCallback([](cButtonPrototype* _b) { onRightScrollClick(_b); });
    m_return_btn->setClickCallback([](cButtonPrototype* _b) { onReturnBtnClick(_b); });
    connectButtons(*this);
    m_confirm_dlg = new cConfirmVariantDlg(this);
    m_confirm_dlg->enable();
    GUARD_END("cUpgradeButtonsPanel::cUpgradeButtonsPanel( cBalancePanel* parent )")
}

cUpgradeButtonsPanel::~cUpgradeButtonsPanel() noexcept(false)
{
    GUARD_BEGIN
    // The panel is being destroyed around its ribbon: it is not told.
    bindEscape(false, false);
    // The check skips a controller that has already been destroyed.
    if (m_actions_controller && cView::isValid(m_actions_controller))
        discard(m_actions_controller, KORVANE_WHERE);
    // The question is a top-level view that would outlive the ribbon it
    // points at.
    if (m_confirm_dlg && cView::isValid(m_confirm_dlg))
        discard(m_confirm_dlg, KORVANE_WHERE);
    // Cleared after the question is gone, because the question points at an entry of this list.
    m_list.clear();
    GUARD_END("cUpgradeButtonsPanel::~cUpgradeButtonsPanel()")
}

void cUpgradeButtonsPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cPicture::loadXML(_xml_doc);
    const iXML& root = *_xml_doc;
    // An absent attribute reads as an empty text, which keeps the default.
    fromString(m_position_in_upgrade_mode, root[u"position_in_upgrade_mode"]);
    fromString(m_position_in_restoration_mode, root[u"position_in_restoration_mode"]);
    fromString(m_deep_in_upgrade_mode, root[u"deep_in_upgrade_mode"]);
    fromString(m_deep_in_restoration_mode, root[u"deep_in_restoration_mode"]);
    fromString(m_half_trancparent_alpha, root[u"half_trancparent_alpha"]);
    fromString(m_first_icon_pos, root[u"first_icon_pos"]);
    fromString(m_icons_offset, root[u"icons_offset"]);
    fromString(m_buttons_number, root[u"buttons_number"]);
    fromString(m_scroll_time, root[u"scroll_time"]);
    // A negative count would break the page arithmetic and the loops over the cards; 0 gives a
    // ribbon without cards that does not scroll.
    m_buttons_number = std::max(m_buttons_number, 0);
    // Kept relative to the ribbon because init moves it. With the ribbon at (0, 500) and the first
    // icon at (120, 520) the offset is (120, 20), so a ribbon moved to (0, 300) starts its cards
    // at (120, 320).
    m_first_icon_offset = m_first_icon_pos - getPosition();

    auto child = [&](const char* _name, cControl* _control) -> iXML*
    {
        iXML* node = nullptr;
        // A child without a node keeps the settings it was made with.
        if (_xml_doc->get(String(_name), node) && node)
        {
            _control->loadXML(node);
            return node;
        }
        return nullptr;
    };
    child("ScrollLeft", m_scroll_left);
    child("ScrollRight", m_scroll_right);
    m_scroll_left->enable();
    m_scroll_right->enable();
    child("ReturnBtn", m_return_btn);
    m_return_btn->hide();
    child("CloseBtnBackPic", m_close_btn_back_pic);
    loadButtons(*this, _xml_doc);
    // The close button carries a different caption in each mode. Both are read from its node here,
    // and init picks one.
    if (iXML* close = nullptr; _xml_doc->get(String("CloseBtn"), close) && close)
    {
        m_upgrade_time_scene_string = (*close)[u"upgrade_time_scene_string"];
        m_restoration_scene_string = (*close)[u"restoration_scene_string"];
    }
    child("RibbonBack", m_ribbon_back);
    GUARD_END("void cUpgradeButtonsPanel::loadXML( iXML* xml_doc )")
}

void cUpgradeButtonsPanel::process()
{
    GUARD_BEGIN
    cPicture::process();
    // The tweener is stepped only during a scroll, so it costs nothing while the ribbon rests.
    if (m_scroll_state != SCROLL_IDLE)
        m_tweener->step(getFrameDt());
    GUARD_END("void cUpgradeButtonsPanel::process()")
}

void cUpgradeButtonsPanel::showed()
{
    cPicture::showed();
    if (!m_open)
    {
        writeLogLine(u"game", "Ribbon shown: " + toUTF8(m_close_btn->getText()) + ", " +
                                  std::to_string(m_list.size()) + " offers");
        writeLogLine(u"game", "Buttons shown: UpgradeButtonsPanel: " + describeButtons(*this));
    }
    // Marks a real opening: the log lines above are written once for it, and hid() reacts only
    // after it.
    m_open = true;
}

void cUpgradeButtonsPanel::hid()
{
    GUARD_BEGIN
    cPicture::hid();
    // The balance panel hides the ribbon as soon as it has made it, before
    // it could react to a closing.
    if (!m_open)
        return;
    // Cleared before the panel is told, so that a second hiding caused by the panel's answer
    // returns early.
    m_open = false;
    m_parent->onRibbonHid();
    GUARD_END("void cUpgradeButtonsPanel::hid()")
}

void cUpgradeButtonsPanel::enabled()
{
    GUARD_BEGIN
    cPicture::enabled();
    bindEscape(true);
    GUARD_END("void cUpgradeButtonsPanel::enabled()")
}

void cUpgradeButtonsPanel::disabled()
{
    GUARD_BEGIN
    cPicture::disabled();
    bindEscape(false);
    GUARD_END("void cUpgradeButtonsPanel::disabled()")
}

// Binds or unbinds Escape once, however often it is asked: m_escape_bound drops repeated requests,
// and the panel hears only of real changes. Without input the flag stays as it is. The handler
// gets the close button as its view, so the key takes the same path as a click.
void cUpgradeButtonsPanel::bindEscape(Bool _bind, Bool _tell_panel)
{
    iInput* input = getInput();
    if (!input || _bind == m_escape_bound)
        return;
    if (_bind)
        input->bind(kEscapeKey, &cUpgradeButtonsPanel::onCloseBtnClick, m_close_btn);
    else
        input->unbind(kEscapeKey, ControlHandler{&cUpgradeButtonsPanel::onCloseBtnClick, m_close_btn});
    m_escape_bound = _bind;
    if (_tell_panel)
        m_parent->onRibbonEscapeChanged();
}

// Prepares the ribbon for one class of upgrades: the exterior uses the restoration place, depth
// and caption, and the others use the upgrade ones. It goes back to the first page but does not
// read the list.
void cUpgradeButtonsPanel::init(eUpgradeClass _up_class)
{
    GUARD_BEGIN
    m_class = _up_class;
    m_first_index = 0;
    const Bool restoration = _up_class == UC_Exterior;
    setPosition(restoration ? m_position_in_restoration_mode : m_position_in_upgrade_mode);
    setDeep(restoration ? m_deep_in_restoration_mode : m_deep_in_upgrade_mode);
    m_close_btn->setText(restoration ? m_restoration_scene_string : m_upgrade_time_scene_string);
    // The cards drop their old items, so that updateButton returns early for them until update
    // hands out new ones.
    for (cUpgradeButtonView* button : m_buttons)
        button->setUpgradeItem(nullptr);
    forbidUserInput(false);
    GUARD_END("void cUpgradeButtonsPanel::init(eUpgradeClass up_class)")
}

// Lays out the current page from m_list. With _refresh_units the list is first read again from the
// level; without it only the cards are refreshed, as after a scroll. A variants display still
// running is ended first.
void cUpgradeButtonsPanel::update(Bool _refresh_units)
{
    GUARD_BEGIN
    if (m_variants_item)
        finishShowVariantsEffect();
    if (_refresh_units && m_model)
    {
        // This invalidates the items the cards point to; the loop at the end of the method gives
        // the shown cards new ones.
        m_list.clear();
        m_model->getUpgradesForRibbon(m_list, m_class);
    }
    // A list read again may be shorter than the page the ribbon was
    // scrolled to (the tutorial's purchase): the last page is shown then.
    const Int size = Int(m_list.size());
    // With 5 cards and a first index of 7, a list that shrinks from 12 to 11 moves the index to 6.
    // A list shorter than a page gives an upper bound of 0, which keeps the clamp's bounds in
    // order.
    m_first_index = std::clamp(m_first_index, 0, std::max(0, size - m_buttons_number));
    updateScrollButtons();
    hideButtons();
    // A unit that follows a master is offered at the master's present level, so the level is
    // copied before the cards read it.
    for (cUpgradeForRibbon& item : m_list)
    {
        if (!item.unit || item.unit->getLevelSlaveOf().empty() || !m_model)
            continue;
        // A name of no unit keeps the level offered.
        if (const cGameUnitPtr master = m_model->getUnitById(item.unit->getLevelSlaveOf()))
            item.up_level = master->getUpgradeLevel();
    }
    const Int count = std::min({m_buttons_number, size, Int(m_buttons.size())});
    Vector2 pos = getPosition() + m_first_icon_offset;
    for (Int j = 0; j < count; ++j)
    {
        cUpgradeButtonView* button = m_buttons[std::size_t(j)];
        // Item and position come before updateButton, which reads the one and places the tip by
        // the other. The card is shown last, because a card shown under a resting pointer is
        // hovered at once and needs its item.
        button->setUpgradeItem(&m_list[std::size_t(m_first_index + j)]);
        button->setPosition(pos);
        button->updateButton();
        button->show();
        pos += m_icons_offset;
    }
    askActionTip(TIP21_SYRUP_MACHINE_BUTTON);
    GUARD_END("void cUpgradeButtonsPanel::update( Bool refresh_units )")
}

void cUpgradeButtonsPanel::hideButtons()
{
    GUARD_BEGIN
    for (cUpgradeButtonView* button : m_buttons)
        button->hide();
    m_spare->hide();
    GUARD_END("void cUpgradeButtonsPanel::hideButtons()")
}

void cUpgradeButtonsPanel::enableScrollButton(cAnimButton* _button, Bool _enable)
{
    if (!_enable)
    {
        _button->disable();
        return;
    }
    _button->enable();
    _button->enabled();
}

void cUpgradeButtonsPanel::updateScrollButtons()
{
    GUARD_BEGIN
    // Without a card on a page there is nowhere to scroll to.
    const Bool any = m_buttons_number > 0;
    enableScrollButton(m_scroll_left, any && m_first_index != 0);
    // With 8 offers and 5 cards the right arrow works at the first indices 0, 1 and 2 and stops at
    // 3.
    enableScrollButton(m_scroll_right,
                       any && m_first_index < Int(m_list.size()) - m_buttons_number);
    GUARD_END("void cUpgradeButtonsPanel::updateScrollButtons()")
}

// Moves the page one offer later. The index changes at once, while the cards slide to their new
// places over m_scroll_time. A click during a scroll is ignored.
void cUpgradeButtonsPanel::scrollButtonsRight()
{
    GUARD_BEGIN
    if (m_scroll_state != SCROLL_IDLE || m_buttons_number <= 0 || m_buttons.empty())
        return;
    const Int last_first = Int(m_list.size()) - m_buttons_number;
    ++m_first_index;
    if (m_first_index > last_first)
    {
        // Already at the end: the step is taken back. With fewer offers than cards last_first is
        // negative, so 0 is the floor.
        m_first_index = std::max(last_first, 0);
        return;
    }
    // Scrolling before the spare shows: shown under a resting pointer it is
    // hovered at once, and a preview it made then would stay on the map.
    m_scroll_state = SCROLL_TO_LATER;
    // The index has already moved on, so this is the last offer of the new page: with 5 cards and
    // a first index of 3 it is entry 7.
    m_spare->setUpgradeItem(&m_list[std::size_t(m_first_index + m_buttons_number - 1)]);
    // One step past the last card, from where it slides into the last place.
    m_spare->setPosition(m_buttons.back()->getPosition() + m_icons_offset);
    m_spare->updateButton();
    m_spare->show();
    m_buttons.push_back(m_spare);
    startScroll(-1.0f);
    GUARD_END("void cUpgradeButtonsPanel::scrollButtonsRight()")
}

// The mirror of scrollButtonsRight: the index goes down first, and the spare takes the new first
// offer and waits one step before the first card.
void cUpgradeButtonsPanel::scrollButtonsLeft()
{
    GUARD_BEGIN
    if (m_scroll_state != SCROLL_IDLE || m_buttons_number <= 0 || m_buttons.empty())
        return;
    --m_first_index;
    if (m_first_index < 0)
    {
        m_first_index = 0;
        return;
    }
    m_scroll_state = SCROLL_TO_EARLIER;
    m_spare->setUpgradeItem(&m_list[std::size_t(m_first_index)]);
    m_spare->setPosition(m_buttons.front()->getPosition() - m_icons_offset);
    m_spare->updateButton();
    m_spare->show();
    // The spare has to stand at the front for this direction, because stopScrollEffect takes it
    // away from there.
    m_buttons.insert(m_buttons.begin(), m_spare);
    startScroll(1.0f);
    GUARD_END("void cUpgradeButtonsPanel::scrollButtonsLeft()")
}

// Slides the cards, the spare among them, by one m_icons_offset; -1 moves the row towards earlier
// places and 1 towards later ones.
void cUpgradeButtonsPanel::startScroll(Float _direction)
{
    for (cUpgradeButtonView* button : m_buttons)
    {
        // The spare's updateButton may have left it buyable; no card may be bought while the row
        // moves.
        button->pseudo_disable();
        const Vector2 from = button->getPosition();
        auto* tween =
            new cScrollTweenPosition(this, button, from, from + m_icons_offset * _direction, m_scroll_time);
        tween->attach(m_tweener);
    }
    m_finished_tweens = 0;
}

// Counts the finished tweens and ends the scroll with the last one. With 5 cards 6 tweens run, so
// the first five calls only count.
void cUpgradeButtonsPanel::stopScrollEffect()
{
    GUARD_BEGIN
    ++m_finished_tweens;
    if (m_finished_tweens != m_buttons_number + 1)
        return;
    // The spare leaves from the end it was put in at. The regular cards have each slid one place
    // off, and update(false) puts them back in their places with the offers of the new page.
    if (m_scroll_state == SCROLL_TO_LATER)
        m_buttons.pop_back();
    else
        m_buttons.erase(m_buttons.begin());
    m_spare->hide();
    // The state is idle before update shows the cards, so a card under a resting pointer can make
    // its preview again.
    m_scroll_state = SCROLL_IDLE;
    m_finished_tweens = 0;
    update(false);
    GUARD_END("void cUpgradeButtonsPanel::stopScrollEffect()")
}

void cUpgradeButtonsPanel::forbidUserInput(Bool _forbid)
{
    GUARD_BEGIN
    for (cUpgradeButtonView* button : m_buttons)
    {
        if (_forbid)
            button->pseudo_disable();
        else
            button->pseudo_enable();
        button->updateButton();
    }
    enableScrollButton(m_scroll_left, !_forbid);
    enableScrollButton(m_scroll_right, !_forbid);
    GUARD_END("void cUpgradeButtonsPanel::forbidUserInput( Bool forbid )")
}

void cUpgradeButtonsPanel::onLeftScrollClick(cView* _view)
{
    // The sender is the arrow button, so its parent is the ribbon.
    GUARD_BEGIN
    if (auto* ribbon = dynamic_cast<cUpgradeButtonsPanel*>(_view ? _view->getParent() : nullptr))
        ribbon->scrollButtonsLeft();
    GUARD_END("void cUpgradeButtonsPanel::onLeftScrollClick( cView* view )")
}

void cUpgradeButtonsPanel::onRightScrollClick(cView* _view)
{
    GUARD_BEGIN
    if (auto* ribbon = dynamic_cast<cUpgradeButtonsPanel*>(_view ? _view->getParent() : nullptr))
        ribbon->scrollButtonsRight();
    GUARD_END("void cUpgradeButtonsPanel::onRightScrollClick( cView* view )")
}

void cUpgradeButtonsPanel::onCloseBtnClick(cView* _view)
{
    GUARD_BEGIN
    if (!_view)
        return;
    cTutorialManager* tutorial = getTutorialManager();
    // The syrup machine step of the tutorial needs the ribbon, so neither the button nor Escape
    // closes it then.
    if (tutorial && tutorial->getActiveTipIndex() == TIP21_SYRUP_MACHINE_BUTTON)
        return;
    auto* ribbon = dynamic_cast<cUpgradeButtonsPanel*>(_view->getParent());
    if (!ribbon)
        return;
    if (tutorial)
        tutorial->completeReturnBackTip();
    cBalancePanel* panel = ribbon->m_parent;
    panel->showBottomPanel(true);
    // Hiding leads to hid(), which tells the balance panel that the ribbon has gone.
    ribbon->hide();
    updateStars(panel->getLevel());
    if (askActionTip(TIP17_START_NEXT_DAY))
        panel->forbidUserInput(false);
    GUARD_END("void cUpgradeButtonsPanel::onCloseBtnClick( cView* view )")
}

// ---- the question ----

void cUpgradeButtonsPanel::showConfirmationDlg(cUpgradeForRibbon* _upgrade_item, Int _variant_index)
{
    // Both a plain card, which passes -1, and a chosen variant come here; -1 is turned into
    // variant 0. The item is set before the question is shown, and the panel is told in between.
    GUARD_BEGIN
    m_confirm_dlg->setVariant(_upgrade_item, _variant_index == -1 ? 0 : _variant_index);
    if (_upgrade_item && _upgrade_item->unit)
        writeLogLine(u"game", "Purchase asked: " + toUTF8(_upgrade_item->unit->getName()) +
                                  " at level " + std::to_string(_upgrade_item->up_level));
    m_parent->onRibbonConfirmationDlgOpened();
    m_confirm_dlg->alphaShow();
    GUARD_END("void cUpgradeButtonsPanel::showConfirmationDlg( cUpgradeForRibbon* upgrade_item, Int "
              "variant_index )")
}

// Takes the question away and chooses what comes next. With an item the variant cards become
// usable again. Without one, an open variants display is played back, and otherwise the cards are
// refreshed from the list as it stands.
void cUpgradeButtonsPanel::closeConfirmationDlg(cUpgradeForRibbon* _upgrade_item)
{
    GUARD_BEGIN
    if (_upgrade_item)
        enableVariantsButtons(true);
    else if (m_variants_item)
    {
        enableVariantsButtons(false);
        returnVariantsBack();
    }
    else
        update(false);
    m_confirm_dlg->alphaHide();
    m_parent->onRibbonConfirmationDlgClosed();
    GUARD_END("void cUpgradeButtonsPanel::closeConfirmationDlg( cUpgradeForRibbon* upgrade_item )")
}

// Closes an open question through its own No answer, so it takes the same path as the player's
// refusal; a hidden question is left alone.
void cUpgradeButtonsPanel::cancelConfirmationDlg()
{
    GUARD_BEGIN
    if (m_confirm_dlg && m_confirm_dlg->isAbsoluteVisible())
        m_confirm_dlg->answerNo();
    GUARD_END("void cUpgradeButtonsPanel::cancelConfirmationDlg()")
}

// Switches only a question that is on screen, so a hidden one is not woken by the closing of the
// exit panel.
void cUpgradeButtonsPanel::enableConfirmationDlgUnderExitPanel(Bool _enable)
{
    GUARD_BEGIN
    if (!m_confirm_dlg || !m_confirm_dlg->isAbsoluteVisible())
        return;
    if (_enable)
        m_confirm_dlg->enable();
    else
        m_confirm_dlg->disable();
    GUARD_END("void cUpgradeButtonsPanel::enableConfirmationDlgUnderExitPanel(Bool enable)")
}

Bool cUpgradeButtonsPanel::isConfirmationDlgVisible() const
{
    return m_confirm_dlg && m_confirm_dlg->isAbsoluteVisible();
}

// ---- the purchase order, the awards, the transparency ----

const cUpgradeForRibbon* cUpgradeButtonsPanel::getPreviousUpgradeInPurchaseOrder(
    const cUpgradeForRibbon* _upgrade)
{
    // The purchase order knows one pair of tables: the one for four has to wait until the one for
    // two is at level 1 or higher. For other units there is nothing to buy first and the result is
    // null.
    GUARD_BEGIN
    if (!_upgrade || !_upgrade->unit || _upgrade->unit->getName() != u"Mebel_table_for_4_1")
        return nullptr;
    const cGameUnitPtr table = m_model ? m_model->getUnitById(u"Mebel_table_for_2_2") : cGameUnitPtr();
    // A level without the small table has nothing to buy first.
    if (!table || table->getUpgradeLevel() >= 1)
        return nullptr;
    // The result points into m_list and holds only until the list is read again. If the small
    // table is not on offer the result is null as well, and the large one is not held back.
    for (const cUpgradeForRibbon& item : m_list)
        if (item.unit.get() == table.get())
            return &item;
    return nullptr;
    GUARD_END("\"const cUpgradeForRibbon* cUpgradeButtonsPanel::getPreviousUpgradeInPurchaseOrder("
              "const cUpgradeForRibbon* upgrade)\"")
}

Bool cUpgradeButtonsPanel::isFirstInPurchaseOrder(const cUpgradeForRibbon* _upgrade)
{
    // A null item counts as first too, since nothing comes before it.
    GUARD_BEGIN
    return getPreviousUpgradeInPurchaseOrder(_upgrade) == nullptr;
    GUARD_END("\"Bool cUpgradeButtonsPanel::isFirstInPurchaseOrder(const cUpgradeForRibbon* upgrade)\"")
}

// Gives the award for a completed class. The shop has to be at the last star, counted from 0, and
// each offer in the list must be bought and stand exactly at the offered level; the first one that
// does not ends the check.
void cUpgradeButtonsPanel::checkAwards()
{
    GUARD_BEGIN
    if (!m_model || m_model->getShopLevel() < getStarsCount() - 1)
        return;
    for (const cUpgradeForRibbon& item : m_list)
        if (!item.unit || !item.unit->isBought() || item.unit->getUpgradeLevel() != item.up_level)
            return;
    if (m_class == UC_Interior)
        cAwardManager::setAward(AWARD06_GOT_ALL_UPGRADES);
    else if (m_class == UC_Exterior)
        cAwardManager::setAward(AWARD15_FOR_RESTORATION);
    GUARD_END("\"void cUpgradeButtonsPanel::checkAwards()\"")
}

void cUpgradeButtonsPanel::setHalfTransparent(Bool _val)
{
    GUARD_BEGIN
    m_half_transparent = _val;
    m_half_transparent_calls.push_back(_val);
    const Float alpha = _val ? m_half_trancparent_alpha : 1.0f;
    m_ribbon_back->setAlpha(alpha);
    for (cUpgradeButtonView* button : m_buttons)
        button->setHalfTransparent(alpha);
    // During a scroll the spare is among m_buttons and has had its alpha already; at rest it is
    // not, and would come into the next scroll with the old one.
    if (std::find(m_buttons.begin(), m_buttons.end(), m_spare) == m_buttons.end())
        m_spare->setHalfTransparent(alpha);
    GUARD_END("\"void cUpgradeButtonsPanel::setHalfTransparent(Bool val)\"")
}

Bool cUpgradeButtonsPanel::isUnitUnderRibbon(const WString& _unit_name)
{
    GUARD_BEGIN
    return _unit_name == u"Mebel_table_for_2_1" || _unit_name == u"Mebel_table_for_4_2" ||
           _unit_name == u"Mebel_sofa";
    GUARD_END("\"Bool cUpgradeButtonsPanel::isUnitUnderRibbon(const WString& unit_name)\"")
}

// ---- the variants display ----

void cUpgradeButtonsPanel::onVariantSelected(cUpgradeForRibbon* _upgrade_item, Int _variant_index)
{
    GUARD_BEGIN
    showConfirmationDlg(_upgrade_item, _variant_index);
    GUARD_END("void cUpgradeButtonsPanel::onVariantSelected( cUpgradeForRibbon* upgrade_item, Int "
              "variant_index )")
}

// The variants animation ends here in both directions, and m_returning tells which. Played
// forward, the cards become usable and the return button appears; played back, the display is
// taken down.
void cUpgradeButtonsPanel::onShowVariantsCompleted()
{
    GUARD_BEGIN
    if (m_returning)
    {
        finishShowVariantsEffect();
        // The display was ended just before, so update does not find m_variants_item set and end
        // it again.
        update(false);
    }
    else
    {
        enableVariantsButtons(true);
        m_return_btn->show();
        m_parent->setShowTips(true);
    }
    updateStars(m_model);
    GUARD_END("void cUpgradeButtonsPanel::onShowVariantsCompleted()")
}

void cUpgradeButtonsPanel::onReturnBtnClick(cView* _view)
{
    GUARD_BEGIN
    if (auto* ribbon = dynamic_cast<cUpgradeButtonsPanel*>(_view ? _view->getParent() : nullptr))
        ribbon->returnVariantsBack();
    GUARD_END("void cUpgradeButtonsPanel::onReturnBtnClick( cView* view )")
}

// Starts the way back from the variants. m_returning is set before the actions run in reverse,
// because onShowVariantsCompleted reads it at their end. Tips stay off meanwhile, until
// finishShowVariantsEffect allows them again.
void cUpgradeButtonsPanel::returnVariantsBack()
{
    GUARD_BEGIN
    m_returning = true;
    m_return_btn->hide();
    m_actions_controller->startReverse();
    m_parent->setShowTips(false);
    updateStars(m_model);
    GUARD_END("void cUpgradeButtonsPanel::returnVariantsBack()")
}

// Sets the three variant cards alike, without the checks of lock and money that updateButton
// makes.
void cUpgradeButtonsPanel::enableVariantsButtons(Bool _enable)
{
    GUARD_BEGIN
    for (cUpgradeButtonView* button : m_variant_buttons)
    {
        if (_enable)
            button->pseudo_enable();
        else
            button->pseudo_disable();
    }
    GUARD_END("void cUpgradeButtonsPanel::enableVariantsButtons( Bool enable )")
}

void cUpgradeButtonsPanel::enableDefaultButtons(Bool _enable)
{
    GUARD_BEGIN
    for (cUpgradeButtonView* button : m_buttons)
    {
        if (_enable)
            button->pseudo_enable();
        else
            button->pseudo_disable();
    }
    GUARD_END("void cUpgradeButtonsPanel::enableDefaultButtons( Bool enable )")
}

// Puts the ribbon back into its normal state: the arrows return, the variant cards go and tips are
// allowed. It leaves the regular cards alone, so the callers lay them out afterwards.
void cUpgradeButtonsPanel::finishShowVariantsEffect()
{
    GUARD_BEGIN
    m_return_btn->hide();
    m_scroll_left->show();
    m_scroll_right->show();
    for (cUpgradeButtonView* button : m_variant_buttons)
    {
        button->hide();
        button->pseudo_disable();
    }
    // Disconnected only when the flag says a connection was made; the flag is cleared below, so
    // another call does not disconnect twice.
    if (m_variants_connected)
        m_variants_connection.disconnect();
    // update takes a null item as the sign that no variants display is open.
    m_variants_item = nullptr;
    m_variants_connected = false;
    m_parent->setShowTips(true);
    GUARD_END("void cUpgradeButtonsPanel::finishShowVariantsEffect()")
}
