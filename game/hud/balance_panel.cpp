/*
 * Runs the screen between two days, from its fade-in to the fade-out that leads into the next one.
 * The start refreshes the figures, connects the buttons and begins the fade-in; once that ends,
 * either a question about a saved game, a closing dialog or upgrade time comes up. Clicks arrive
 * in static handlers that find the panel as the sender's parent and forward to the matching
 * method. Start only begins the fade-out, and the level takes over when it is complete. The Escape
 * key is shared with the ribbon, so all binding goes through one method that remembers the current
 * state.
 */
#include "hud/balance_panel.h"

#include "base/error.h"
#include "base/log.h"
#include "core/constants.h"
#include "dialogs/yes_no_dialog.h"
#include "files/xml.h"
#include "hud/level_ui.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/staff_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button_table.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/yes_no.h"
#include "units/unit_categories.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;
// The buttons on the substrate, which the ribbon covers while it is open.
constexpr ButtonLayouts kBottomRow = 1;
// Start, on its plate, which stays while the ribbon is open.
constexpr ButtonLayouts kPlate = 2;
// The return from the restoration view, which shows in no layout: the
// ribbon leads back.
constexpr ButtonLayouts kNoLayout = 0;

// The café level's entry of a cost list; a list that does not reach it is
// a configuration error.
Int costAt(const std::vector<Int>& _costs, const char* _list, Int _level)
{
    // A list of three entries serves levels 0 to 2; level 3 throws. The sign is tested before the
    // cast, because a negative level would turn into a huge unsigned index.
    if (_level < 0 || std::size_t(_level) >= _costs.size())
        throw String("cBalancePanel::calculateExpenses(): Game.xml \"") + String(_list) +
            "\" has no entry for cafe level " + String(_level);
    return _costs[std::size_t(_level)];
}

// Lets the menu and Start handlers ignore a press while one of the given tutorial tips is active.
Bool isTipOneOf(std::initializer_list<Int> _tips)
{
    const Int active = getTutorialManager()->getActiveTipIndex();
    for (Int tip : _tips)
        if (tip == active)
            return true;
    return false;
}

// Relies on the controls being direct children of the panel. A button moved into a nested
// container would yield null here, and its handlers would silently do nothing.
cBalancePanel* panelOf(cView* _view)
{
    return _view ? dynamic_cast<cBalancePanel*>(_view->getParent()) : nullptr;
}

}  // namespace

// One row ties a button's layout name to its member, its click handler and the layouts it belongs
// to. The array is static because the returned span only points into it. A new button needs a row
// here and a member in the class; its layout value decides whether showBottomPanel hides it.
std::span<const sButtonRow<cBalancePanel>> cBalancePanel::buttonRows()
{
    static const sButtonRow<cBalancePanel> rows[] = {
        {"ReturnFromRestorationButton", &cBalancePanel::m_return_from_restoration_button,
         &cBalancePanel::s_onReturnFromRestorationButton, kNoLayout},
        {"StaffsHireButton", &cBalancePanel::m_staffs_hire_button,
         &cBalancePanel::s_onStaffsHireButton, kBottomRow},
        {"InteriorButton", &cBalancePanel::m_interior_button, &cBalancePanel::s_onInteriorBtn,
         kBottomRow},
        {"RestorationButton", &cBalancePanel::m_restoration_button,
         &cBalancePanel::s_onRestorationBtn, kBottomRow},
        {"StartButton", &cBalancePanel::m_start_button, &cBalancePanel::s_onStartButton, kPlate},
    };
    return rows;
}

// The base gets no parent view; the level is only remembered in m_game. The buttons, the substrate
// and the staff panel are created before the layout is loaded, because loading fills in controls
// that already exist.
cBalancePanel::cBalancePanel(cGame* _parent) : cAlphaBack(nullptr), m_game(_parent)
{
    GUARD_BEGIN
    makeButtons(*this);
    m_buttons_substrate = new cPicture(this);
    m_staff_panel = new cStaffPanel(m_game, this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/Balance.xml")));
    loadXML(layout.get());
    // Until this line m_ribbon is null, also while the layout loads, and bindEscape allows for
    // that. The ribbon starts disabled and hidden.
    m_ribbon = new cUpgradeButtonsPanel(this);
    m_ribbon->disable();
    m_ribbon->hide();
    // Without a constants object m_show_tips keeps its default of true.
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"game", u"show_tips", m_show_tips);
    GUARD_END("cBalancePanel::cBalancePanel( cGame* parent )")
}

// Escape is released first, so that no key press can reach a panel being destroyed. Each separate
// view is checked for validity because it may already be gone by the time the panel goes. The
// ribbon is not in the list, since it was created as a child of this panel.
cBalancePanel::~cBalancePanel() noexcept(false)
{
    GUARD_BEGIN
    bindEscape(false);
    // The staff panel, and a notice still up when the level goes, are
    // top-level views of their own.
    for (cView* view :
         {static_cast<cView*>(m_staff_panel), static_cast<cView*>(m_continue_saved_game_panel),
          static_cast<cView*>(m_charity_panel), static_cast<cView*>(m_recipes_dialog)})
        if (view && cView::isValid(view))
            discard(view, KORVANE_WHERE);
    m_staff_panel = nullptr;
    m_continue_saved_game_panel = nullptr;
    m_charity_panel = nullptr;
    m_recipes_dialog = nullptr;
    GUARD_END("cBalancePanel::~cBalancePanel()")
}

void cBalancePanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    loadChild(_xml_doc, "buttons_substrate", m_buttons_substrate);
    loadButtons(*this, _xml_doc);
    // Kept as a member because the question that shows it is created later, when the layout is no
    // longer at hand.
    m_continue_saved_game_text = (*_xml_doc)[u"continue_saved_game_string"];
    GUARD_END("void cBalancePanel::loadXML( iXML* xml_doc )")
}

// May be called repeatedly with the same value: the handler is bound or unbound only when the
// state changes, so it never sits on the key twice. Without an input object the remembered state
// stays as it is, and a later call tries again.
void cBalancePanel::bindEscape(Bool _bind)
{
    iInput* input = getInput();
    // Every handler bound to a key runs on its press: with the ribbon's
    // Escape bound too, one press would close the ribbon and open the menu.
    if (_bind && m_ribbon && m_ribbon->holdsEscape())
        _bind = false;
    if (!input || _bind == m_escape_bound)
        return;
    // The return button serves as the sender because panelOf looks at the sender's parent; the
    // panel itself would not be found that way. Unbinding has to name the same handler and sender.
    if (_bind)
        input->bind(kEscapeKey, &cBalancePanel::s_onMenuButton, m_return_from_restoration_button);
    else
        input->unbind(kEscapeKey, ControlHandler{&cBalancePanel::s_onMenuButton,
                                                 m_return_from_restoration_button});
    m_escape_bound = _bind;
}

// When the ribbon takes the key, bindEscape turns the request below into an unbind. When the
// ribbon gives it back, the menu is bound again, but only if the panel is enabled and visible.
void cBalancePanel::onRibbonEscapeChanged()
{
    GUARD_BEGIN
    if (cLevelUI* ui = m_game ? m_game->getLevelUI() : nullptr)
        ui->holdEscape(m_ribbon && m_ribbon->holdsEscape());
    bindEscape(isAbsoluteEnabled() && isAbsoluteVisible());
    GUARD_END("void cBalancePanel::onRibbonEscapeChanged()")
}

void cBalancePanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // A request only: while the ribbon holds Escape, the key stays unbound here.
    bindEscape(true);
    GUARD_END("void cBalancePanel::enabled()")
}

void cBalancePanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    bindEscape(false);
    GUARD_END("void cBalancePanel::disabled()")
}

// Begins each stay between days and may run many times on one panel, so it sets up again whatever
// the previous stay changed, such as the click on Start and the return button.
void cBalancePanel::start()
{
    GUARD_BEGIN
    ++m_start_count;
    updateBalance();
    // Connected anew at each start: a click on Start takes its callback
    // away, so that a second click cannot start the day twice.
    connectButtons(*this);
    // The two tooltips telling from which café level a button works.
    m_staffs_hire_button->setHoverCallback(&s_onStaffsHireButtonHover);
    m_staffs_hire_button->setUnhoverCallback(&s_onStaffsHireButtonUnhover);
    m_restoration_button->setHoverCallback(&s_onRestorationBtnHover);
    m_restoration_button->setUnhoverCallback(&s_onRestorationBtnUnhover);
    m_return_from_restoration_button->hide();
    const Int shop_level = m_game->getShopLevel();
    // At café level 0 both buttons are inactive, at level 1 hiring works, and from level 2
    // restoration works too.
    m_staffs_hire_button->setInactive(shop_level < kStaffHireShopLevel);
    m_restoration_button->setInactive(shop_level < kRestorationShopLevel);
    updateControls();
    writeLogLine(u"game", "Buttons shown: Balance: " + describeButtons(*this));
    // Enabled from its layout on, the panel may never have seen a change
    // of its enabled state.
    bindEscape(isAbsoluteEnabled());
    alphaShow();
    // The HUD shows the money rather than the day's score only while this
    // panel is shown: refreshed before it shows, it kept the score.
    m_game->changeGlobalScore(0);
    GUARD_END("void cBalancePanel::start()")
}

// Picks the first thing to happen once the panel is fully shown, and only one per call. The
// saved-game question goes first, as its answer may start the day without any upgrade time.
void cBalancePanel::onAlphaShow()
{
    GUARD_BEGIN
    if (getGameConfig().isSavedStateExist())
    {
        showContinueSavedGamePanel();
        return;
    }
    if (m_game->getEndAchieveDlgFlag())
    {
        // Cleared before the dialog opens, so that the next fade-in does not show it again.
        m_game->setEndAchieveDlgFlag(false);
        auto* dialog = new cYesNo(nullptr, "UI/EndAchieveDlg.xml");
        // Its only button plays on; a "no" by key must not leave the level
        // paused with nothing on screen to resume it.
        dialog->setOnYes(&cGame::s_onEndAchieveDlgYes);
        dialog->setOnNo(&cGame::s_onEndAchieveDlgYes);
        dialog->enable();
        dialog->showTransparently();
        m_game->pause();
        return;
    }
    startUpgradeTimeMode();
    GUARD_END("void cBalancePanel::onAlphaShow()")
}

// The last step of a start: the level is told only after the fade-out has finished, not at the
// click.
void cBalancePanel::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    m_game->onBalanceLayerHid();
    GUARD_END("void cBalancePanel::onAlphaHide()")
}

// Serves the Escape key. Ignored during the listed tips, so the menu cannot cut into them; two of
// these, TIP17 and TIP41, do not block Start.
void cBalancePanel::onMenuButton()
{
    GUARD_BEGIN
    if (isTipOneOf({TIP16_AFTER_BALANCE_PANEL, TIP17_START_NEXT_DAY, TIP20_SYRUP_MACHINE_AFFORDABLE,
                    TIP21_SYRUP_MACHINE_BUTTON, TIP33_BARISTA_AFFORDABLE, TIP38_RESTORATION_BUTTON,
                    TIP41_BARISTA_UPGRADE_AFFORDABLE}))
        return;
    hideChildPanel();
    getTooltipManager()->resetAll();
    m_game->showGameMenu();
    GUARD_END("void cBalancePanel::onMenuButton()")
}

// Reached by a click and also from the saved-game question. While one of the listed tips is active
// the call has no effect, and the click callback stays connected for a later try.
void cBalancePanel::onStartButton()
{
    GUARD_BEGIN
    if (isTipOneOf({TIP16_AFTER_BALANCE_PANEL, TIP20_SYRUP_MACHINE_AFFORDABLE,
                    TIP21_SYRUP_MACHINE_BUTTON, TIP33_BARISTA_AFFORDABLE,
                    TIP38_RESTORATION_BUTTON}))
        return;
    cTutorialManager* tutorial = getTutorialManager();
    // This tip asks for the very press being handled, so it is stopped instead of blocking. It is
    // then marked done whether it was showing or not, so that it does not come up later.
    if (tutorial->getActiveTipIndex() == TIP17_START_NEXT_DAY)
        tutorial->stopCurrentTip();
    tutorial->setDone(TIP17_START_NEXT_DAY);
    tutorial->completeReturnBackTip();
    // Removed before the fade-out, during which the button can still be seen; start() connects it
    // again.
    m_start_button->setClickCallback(nullptr);
    alphaHide();
    GUARD_END("void cBalancePanel::onStartButton()")
}

// Works on the current game rather than on a panel. All four results are zeroed first, so without
// a game the caller gets zeros and not leftovers.
void cBalancePanel::calculateExpenses(Int _expense_level, Int& _total, Int& _salaries,
                                      Int& _electricity, Int& _foodstuff)
{
    GUARD_BEGIN
    _total = _salaries = _electricity = _foodstuff = 0;
    const cGame* game = getGame();
    if (!game)
        return;
    UNITS_LIST staff;
    game->getUnitsByCategory(kCategoryStaff, staff);
    for (const cGameUnitPtr& unit : staff)
    {
        const auto* member = dynamic_cast<const cStaffUnit*>(unit.get());
        // Staff who are not hired cost nothing, and units of another type in the category are
        // passed over.
        if (member && unit->isBought())
            _salaries += member->getSalary();
    }

    UNITS_LIST devices;
    // The three calls share one list, so the count depends on each of them adding to it rather
    // than replacing it.
    game->getUnitsByCategory(kCategoryBox, devices);
    game->getUnitsByCategory(kCategoryDevice, devices);
    game->getUnitsByCategory(kCategoryDrinkDevice, devices);
    Int device_count = 0;
    Int product_kinds = 0;
    for (const cGameUnitPtr& unit : devices)
    {
        if (!unit->isBought())
            continue;
        // Every bought unit in the list counts for electricity; only product boxes go on to be
        // counted for foodstuff as well.
        ++device_count;
        if (unit->getUnitClass() != kUnitClassProductBox)
            continue;
        // A box with no upgrade, or one of another type, adds no product kinds. Amounts of 5, 0
        // and 3 add two kinds: the sizes do not matter, only whether they are zero.
        if (const auto* upgrade =
                dynamic_cast<const cDeviceUnitUpgrade*>(unit->getCurrentUpgrade()))
            for (UInt amount : upgrade->getProductAmounts())
                product_kinds += amount != 0 ? 1 : 0;
    }
    // A list is read only where it charges something, so a configuration
    // without costs still runs a café that has nothing to pay for.
    const cGameConfig& config = getGameConfig();
    // Four devices at level 1 with a list of 10, 15, 20 cost 4 * 15 = 60.
    if (device_count != 0)
        _electricity = device_count * costAt(config.electricity_expense_per_device,
                                             "electricity_expense_per_device", _expense_level);
    if (product_kinds != 0)
        _foodstuff = product_kinds * costAt(config.foodstuff_expense_per_product_type,
                                            "foodstuff_expense_per_product_type", _expense_level);
    // Salaries of 100, electricity of 60 and foodstuff of 10 give 170.
    _total = _salaries + _electricity + _foodstuff;
    GUARD_END(
        "void cBalancePanel::calculateExpenses( Int expense_level, Int& total, Int& salaries, "
        "Int& electricity, Int& foodstuff )")
}

void cBalancePanel::updateControls()
{
    GUARD_BEGIN
    ++m_update_count;
    // Fixes the order of m_values, on which both getters and the setter depend: total, salaries,
    // electricity, foodstuff.
    calculateExpenses(m_game->getShopLevel(), m_values[0], m_values[1], m_values[2], m_values[3]);
    updateStartButton();
    GUARD_END("void cBalancePanel::updateControls()")
}

void cBalancePanel::updateStartButton()
{
    // Enabled without looking at the money or the expenses: the figures do not keep the player
    // from starting the day.
    m_start_button->enable();
}

// Does not recompute the expenses; a caller that needs fresh figures must call updateControls as
// well.
void cBalancePanel::updateBalance()
{
    GUARD_BEGIN
    updateStartButton();
    GUARD_END("void cBalancePanel::updateBalance()")
}

void cBalancePanel::showBottomPanel(Bool _show)
{
    // Shown or hidden only: whether a button takes clicks is the ribbon's
    // and the tutorial's to say.
    std::vector<cView*> views{m_buttons_substrate};
    // The layout bit selects the hire, interior and restoration buttons. Start and the return
    // button lack it, so they keep their state while the ribbon covers the row.
    for (const sButtonRow<cBalancePanel>& row : buttonRows())
        if (row.layouts & kBottomRow)
            views.push_back(rowButton(*this, row));
    for (cView* view : views)
    {
        if (_show)
            view->show();
        else
            view->hide();
    }
}

// Unlike taking the café away for a notice, this leaves the tooltips alone, so a tip on screen can
// stay while input is locked. It keeps no count of locks.
void cBalancePanel::forbidUserInput(Bool _forbid)
{
    GUARD_BEGIN
    if (_forbid)
    {
        setUnitsEnabled(false);
        m_game->disableUnits(false, WString(), nullptr);
        disable();
        m_game->onBalancePanelEnabled(false);
        return;
    }
    updateStartButton();
    setUnitsEnabled(true);
    m_game->enableUnits(false, WString(), UNITS_MAP());
    enable();
    m_game->onBalancePanelEnabled(true);
    GUARD_END("void cBalancePanel::forbidUserInput( Bool forbid )")
}

// Returns the stored figures without computing them: those of the last updateControls or
// setBalanceValues, or zeros before either.
void cBalancePanel::getBalanceValues(Int& _total, Int& _salaries, Int& _electricity,
                                     Int& _foodstuff) const
{
    _total = m_values[0];
    _salaries = m_values[1];
    _electricity = m_values[2];
    _foodstuff = m_values[3];
}

// The reference to an array of four lets the compiler reject an array of another size.
void cBalancePanel::getBalanceValues(Int (&_values)[4]) const
{
    getBalanceValues(_values[0], _values[1], _values[2], _values[3]);
}

// The total is stored as given and not checked against the other three. The next updateControls
// overwrites all four.
void cBalancePanel::setBalanceValues(Int _total, Int _salaries, Int _electricity, Int _foodstuff)
{
    m_values[0] = _total;
    m_values[1] = _salaries;
    m_values[2] = _electricity;
    m_values[3] = _foodstuff;
}

// Like the handlers below, it does nothing when the sender is null or its parent is not a balance
// panel.
void cBalancePanel::s_onStartButton(cView* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onStartButton();
}

// The key binding passes the return button as the view, although a click on that button goes to a
// different handler.
void cBalancePanel::s_onMenuButton(cView* _view)
{
    if (cBalancePanel* panel = panelOf(_view))
        panel->onMenuButton();
}

void cBalancePanel::s_onStaffsHireButton(cView* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onStaffsHireButton();
}

// Hover handlers take the button type instead of a plain view and are set by hand in start(), as
// the table rows carry only the click handler.
void cBalancePanel::s_onStaffsHireButtonHover(cButtonPrototype* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onStaffsHireButtonHover();
}

void cBalancePanel::s_onStaffsHireButtonUnhover(cButtonPrototype* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onStaffsHireButtonUnhover();
}

void cBalancePanel::s_onInteriorBtn(cView* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onInteriorBtn();
}

void cBalancePanel::s_onRestorationBtn(cView* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onRestorationBtn();
}

void cBalancePanel::s_onRestorationBtnHover(cButtonPrototype* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onRestorationBtnHover();
}

void cBalancePanel::s_onRestorationBtnUnhover(cButtonPrototype* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onRestorationBtnUnhover();
}

// Only the click comes this way; Escape uses the same button as its sender but leads to the menu.
void cBalancePanel::s_onReturnFromRestorationButton(cView* _button)
{
    if (cBalancePanel* panel = panelOf(_button))
        panel->onReturnFromRestorationButton();
}
