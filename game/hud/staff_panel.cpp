/*
 * Builds the panel from its layout, binds its keys, and turns clicks, hovers and answers into
 * hiring, upgrading, firing and saving salaries. Views call static handlers, which find the panel
 * as the view's parent through panelOf, or through s_asking for the fire question, and pass the
 * call to a method of the panel. Those methods look up the staff unit of m_current_tab by name
 * when they need it and call updateControls after changing it. alphaShow resets the tab,
 * onAlphaShow moves the tutorial on, and onBackButton saves the salaries before starting the
 * fade-out.
 */
#include "hud/staff_panel.h"

#include <cstdint>

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_operations.h"
#include "staff/staff_unit.h"
#include "tutorial/tips.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button_table.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"
#include "ui/yes_no.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

// The answer handlers ignore the view they are given and go by this pointer, so it has to be
// cleared before its panel is destroyed; dropFireQuestion does that.
cStaffPanel* cStaffPanel::s_asking = nullptr;

namespace
{

constexpr eControl kEscapeKey = 1;
constexpr eControl kEnterKey = 28;
// Over the panel, whose layout stays below this depth.
constexpr Float kFireQuestionDeep = 1100.0f;
// Indexed by eTabIdx, so the order must follow the enum: TI_WaiterMan is 3 and picks the fourth
// name.
const char16_t* const kTabUnits[cStaffPanel::TI_Count] = {
    u"BaristaMan", u"BaristaWoman", u"WaiterWoman", u"WaiterMan", u"Musician", u"Courier"};

// Without a string manager the key itself is returned, so the caller still gets a text to show.
WString translated(const WString& _key)
{
    const iStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

Bool isTipActive(Int _tip)
{
    const cTutorialManager* tutorial = getTutorialManager();
    return tutorial && tutorial->getActiveTipIndex() == _tip;
}

void stopTipIfActive(Int _tip)
{
    // The manager needs no null check of its own here: isTipActive is true only when there is one.
    if (isTipActive(_tip))
        getTutorialManager()->stopCurrentTip();
}

Bool offerTip(eTips _tip)
{
    cTutorialManager* tutorial = getTutorialManager();
    return tutorial && tutorial->checkAndShow(_tip, cTutorialManager::TT_Arrow, false, nullptr,
                                              Vector2(0.0f, 0.0f), false);
}

// A child made under the panel that loads itself from its element when the
// layout has it.
template <class tView>
tView* makeChild(cView* _panel, iXML* _xml_doc, const char* _name)
{
    // The view is made even when the layout lacks its element, so the panel's members can be used
    // after loading without null checks.
    auto* view = new tView(_panel);
    iXML* node = nullptr;
    if (_xml_doc->get(String(_name), node) && node)
        view->loadXML(node);
    return view;
}

void onButtonUnhover(cButtonPrototype* _btn)
{
    if (cTooltipManager* tooltips = getTooltipManager())
        tooltips->buttonUnhovered(_btn);
}

// The back button's tooltip is for an inactive button, and no rule makes it
// inactive.
void onBackHover(cButtonPrototype* _btn)
{
    if (_btn->isInactive())
        getTooltipManager()->buttonHovered(_btn, cTooltipManager::DI_StaffReturnDisabled);
}

}  // namespace

// A row ties an element name to the member that holds the button and to its click handler. loadXML
// hands the panel to makeButtons, loadButtons and connectButtons, which work from these rows, so a
// new plain button needs a row here and no loading code of its own.
std::span<const sButtonRow<cStaffPanel>> cStaffPanel::buttonRows()
{
    static const sButtonRow<cStaffPanel> rows[] = {
        {"BackButton", &cStaffPanel::m_back_button, &cStaffPanel::s_onBackButton},
        {"upgrade_btn", &cStaffPanel::m_upgrade_button, &cStaffPanel::s_onUpgradeButton},
        {"fire_btn", &cStaffPanel::m_fire_button, &cStaffPanel::s_onFireButton},
        {"hire_btn", &cStaffPanel::m_hire_button, &cStaffPanel::s_onHireButton},
    };
    return rows;
}

cStaffPanel::cStaffPanel(cGame* _game, cBalancePanel* _owner)
    : cAlphaBack(nullptr), m_game(_game), m_owner(_owner)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    // The holder keeps the layout for as long as loadXML reads it and releases it at the end of
    // the constructor.
    const cHeldResource<iXML> layout(resources->getXML(String("UI/StaffPanel.xml")));
    loadXML(layout.get());
    // The panel starts hidden and disabled; the owner enables it and calls alphaShow when it is
    // wanted.
    hide();
    disable();
    GUARD_END("cStaffPanel::cStaffPanel( cGame* game, cBalancePanel* owner )")
}

cStaffPanel::~cStaffPanel() noexcept(false)
{
    GUARD_BEGIN
    // A question still open would lock a panel that is gone.
    const Bool asking = m_fire_question != nullptr;
    // Whether a question was open is read beforehand, because this call clears m_fire_question.
    dropFireQuestion();
    // Dropping the question lets the panel go, so the panel is disabled once more before it is
    // destroyed.
    if (asking)
        disable();
    GUARD_END("cStaffPanel::~cStaffPanel()")
}

void cStaffPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;

    iXML* info = nullptr;
    if (_xml_doc->get(String("StaffInfo"), info) && info)
    {
        TAG_LIST items;
        info->get(String("i"), items);
        for (iXML* item : items)
        {
            const WString id = (*item)[u"staff_id"];
            // Entries for units the game does not have are skipped, and without a game all of them
            // are, so m_staff_info holds only units the game knew at load time.
            if (!m_game || !m_game->getUnitById(id))
                continue;
            // A staff_id listed twice shares one entry: its photos are added to the same list and
            // the later description replaces the earlier.
            sStaffInfo& entry = m_staff_info[id];
            iXML* photos = nullptr;
            if (item->get(String("photo"), photos) && photos)
            {
                TAG_LIST list;
                photos->get(String("p"), list);
                for (iXML* photo : list)
                    entry.photos.push_back(photo->getValueString());
            }
            iXML* descr = nullptr;
            if (item->get(String("descr"), descr) && descr)
                entry.description = translated(descr->getValueWString());
        }
    }

    iXML* tabs = nullptr;
    // The tab count must match the enum exactly. With five or seven children the loop below would
    // miss a tab or leave one unused, so loading stops here.
    if (!_xml_doc->get(String("TabButtons"), tabs) || !tabs || tabs->getChildCount() != TI_Count)
        throw "cStaffPanel::loadXML(). Invalid config";
    for (Int i = 0; i < TI_Count; ++i)
    {
        iXML* tab = nullptr;
        // Tabs are matched by position, not by name: the first child becomes TI_BaristaMan, the
        // last TI_Courier.
        tabs->get(UInt(i), tab);
        auto* button = new cTextButton(this);
        m_tab_buttons[i] = button;
        button->loadXML(tab);
        // The tab's index travels in the user data pointer itself, which points at nothing: tab 3
        // is stored as the value 3. The click and hover handlers cast it back the same way, so it
        // must not be dereferenced or freed.
        button->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
        button->setClickCallback(&cStaffPanel::s_onTabButton);
        button->setHoverCallback(&cStaffPanel::s_onTabButtonHover);
        button->setUnhoverCallback(&cStaffPanel::s_onTabButtonUnhover);
        m_tab_titles[i] = translated((*tab)[u"panel_title"]);
    }

    fromString(m_low_tab_deep, xml[u"low_tab_deep"]);
    fromString(m_high_tab_deep, xml[u"high_tab_deep"]);
    // Kept as the layout gives it, without the translation the tab titles get; onFireButton passes
    // it to the question.
    m_fire_question_text = xml[u"str_fire_yesno"];

    m_title = makeChild<cTextLine>(this, _xml_doc, "Title");
    m_level_text = makeChild<cTextLine>(this, _xml_doc, "level_no_text");
    // The text the layout gave this line serves as a string key, so it is read right after
    // loading, before anything else can replace it. The two money suffixes below are taken the
    // same way.
    m_level_prefix = translated(m_level_text->getText());
    m_photo = makeChild<cPicture>(this, _xml_doc, "photo_pic");
    m_page_picture = makeChild<cPicture>(this, _xml_doc, "page_pic");
    iXML* node = nullptr;
    // The element is looked up again because makeChild returns only the view, and the page
    // textures are attributes of the same element.
    if (_xml_doc->get(String("page_pic"), node) && node)
    {
        fromString(m_hire_page_texture, (*node)[u"HirePageTexture"]);
        fromString(m_salary_page_texture, (*node)[u"SalaryPageTexture"]);
        fromString(m_stable_page_texture, (*node)[u"StableSalaryPageTexture"]);
    }
    m_upgrade_price_label = makeChild<cTextLine>(this, _xml_doc, "upgrade_price_prefix_text");
    // Made after the price label, which the upgrade button overlaps at the
    // same depth: the later made is drawn over.
    makeButtons(*this);
    // The three calls go in this order: the buttons must exist before they can be loaded or
    // connected. The hover handlers are not part of the rows, so they are set by hand afterwards.
    loadButtons(*this, _xml_doc);
    connectButtons(*this);
    m_back_button->setHoverCallback(&onBackHover);
    m_back_button->setUnhoverCallback(&onButtonUnhover);
    m_upgrade_button->setHoverCallback(&cStaffPanel::s_onUpgradeButtonHover);
    m_upgrade_button->setUnhoverCallback(&onButtonUnhover);
    m_hire_button->setHoverCallback(&cStaffPanel::s_onHireButtonHover);
    m_hire_button->setUnhoverCallback(&onButtonUnhover);
    m_description = makeChild<cMultilineText>(this, _xml_doc, "description_text");
    m_desired_salary_label = makeChild<cTextLine>(this, _xml_doc, "desired_salary_prefix_text");
    m_desired_salary = makeChild<cTextMoney>(this, _xml_doc, "desired_salary_text");
    m_desired_salary_suffix = translated(m_desired_salary->getText());
    m_hire_price_label = makeChild<cTextLine>(this, _xml_doc, "first_upgrade_price_prefix_text");
    m_hire_price = makeChild<cTextMoney>(this, _xml_doc, "first_upgrade_price_text");
    m_hire_price_suffix = translated(m_hire_price->getText());
    m_salary_title = makeChild<cTextLine>(this, _xml_doc, "salary_title_text");
    m_fixed_salary_label = makeChild<cTextLine>(this, _xml_doc, "stable_salary_prefix_text");
    m_fixed_salary_coin = makeChild<cPicture>(this, _xml_doc, "stable_coin_pic");
    m_fixed_salary_frame = makeChild<cPicture>(this, _xml_doc, "stable_salary_form_pic");
    m_fixed_salary = makeChild<cTextLine>(this, _xml_doc, "stable_salary_text");
    m_fixed_salary_suffix = makeChild<cTextLine>(this, _xml_doc, "stable_salary_postfix_text");
    m_salary_label = makeChild<cTextLine>(this, _xml_doc, "salary_prefix_text");
    m_salary_coin = makeChild<cPicture>(this, _xml_doc, "coin_pic");
    m_salary_frame = makeChild<cPicture>(this, _xml_doc, "salary_form_pic");
    m_salary = makeChild<cTextLine>(this, _xml_doc, "salary_text");
    m_salary_suffix = makeChild<cTextLine>(this, _xml_doc, "salary_postfix_text");
    m_salary_scroll = makeChild<cScrollBox>(this, _xml_doc, "salary_scroll");
    m_salary_scroll->setOnChange(&cStaffPanel::s_onSalaryScrollChange);
    m_salary_scroll->setHoverCallback(&cStaffPanel::s_onSalaryScrollHover);
    m_salary_scroll->setUnhoverCallback(&onButtonUnhover);
    m_salary_bar = makeChild<cProgressFloat>(this, _xml_doc, "salary_float");

    // Reads smile0_pic to smile3_pic. Unlike the children made by makeChild, each of them is
    // required.
    for (Int j = 0; j < 4; ++j)
    {
        const String name = String("smile") + String(j) + "_pic";
        iXML* smile = nullptr;
        if (!_xml_doc->get(name, smile) || !smile)
            throw "cStaffPanel::loadXML(). Invalid config";
        m_smiles[j] = new cPicture(this);
        m_smiles[j]->loadXML(smile);
    }
    // Only the two inner positions come from the layout; the outer ones keep the 0 and 100 of the
    // member's initializer. An empty attribute is refused here, since otherwise the initial 0
    // could pass for a real position.
    if (xml[u"smile1_pos"].empty() || xml[u"smile2_pos"].empty())
        throw "cStaffPanel::loadXML(). Invalid config";
    fromString(m_smile_pos[1], xml[u"smile1_pos"]);
    fromString(m_smile_pos[2], xml[u"smile2_pos"]);
    GUARD_END("void cStaffPanel::loadXML( iXML* xml_doc )")
}

void cStaffPanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    if (iInput* input = getInput())
    {
        // Both keys act as the back button: the handler gets m_back_button as its view and finds
        // the panel through the button's parent, just as for a click.
        input->bind(kEscapeKey, &cStaffPanel::s_onBackButton, m_back_button);
        input->bind(kEnterKey, &cStaffPanel::s_onBackButton, m_back_button);
    }
    GUARD_END("void cStaffPanel::enabled()")
}

void cStaffPanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (iInput* input = getInput())
    {
        // The handler and view must be the same pair that enabled() bound, since the pair is what
        // identifies the binding to remove.
        input->unbind(kEscapeKey, ControlHandler{&cStaffPanel::s_onBackButton, m_back_button});
        input->unbind(kEnterKey, ControlHandler{&cStaffPanel::s_onBackButton, m_back_button});
    }
    GUARD_END("void cStaffPanel::disabled()")
}

void cStaffPanel::alphaShow()
{
    GUARD_BEGIN
    cAlphaBack::alphaShow();
    // Set directly and not through showTabHideOthers, which returns early when the tab is already
    // current and would then leave the page with the values of the last visit.
    m_current_tab = TI_BaristaMan;
    updateControls();
    GUARD_END("void cStaffPanel::alphaShow()")
}

void cStaffPanel::onAlphaShow()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaShow();
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial)
        return;
    // The tips go in pairs: the first of a pair brought the player to this panel, and once the
    // panel has faded in, it gives way to the tip that belongs here.
    if (isTipActive(TIP33_BARISTA_AFFORDABLE))
    {
        tutorial->stopCurrentTip();
        // If this tip is shown, the upgrade pair is left alone, so two tips are not started at
        // once. If it is refused, the upgrade pair still gets its turn.
        if (offerTip(TIP34_STAFF_PANEL_OPENED))
            return;
    }
    if (isTipActive(TIP41_BARISTA_UPGRADE_AFFORDABLE))
    {
        tutorial->stopCurrentTip();
        offerTip(TIP42_STAFF_UPGRADE_BUTTON);
    }
    GUARD_END("void cStaffPanel::onAlphaShow()")
}

void cStaffPanel::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    if (m_owner)
        m_owner->onStaffPanelHid();
    GUARD_END("void cStaffPanel::onAlphaHide()")
}

void cStaffPanel::showTabHideOthers(eTabIdx _tab_idx)
{
    GUARD_BEGIN
    if (_tab_idx == m_current_tab)
        return;
    m_current_tab = _tab_idx;
    updateControls();
    GUARD_END("void cStaffPanel::showTabHideOthers( eTabIdx tab_idx )")
}

cStaffUnitPtr cStaffPanel::getStaffByTabAndFormNumbers(eTabIdx _tab_idx) const
{
    GUARD_BEGIN
    if (_tab_idx < 0 || _tab_idx >= TI_Count)
        return cStaffUnitPtr();
    const cGame* game = getGame();
    // The result is null when there is no game, when the level lacks the unit, or when the unit is
    // not a cStaffUnit, so callers test the pointer.
    return game ? boost::dynamic_pointer_cast<cStaffUnit>(game->getUnitById(kTabUnits[_tab_idx]))
                : cStaffUnitPtr();
    GUARD_END("cStaffUnitPtr cStaffPanel::getStaffByTabAndFormNumbers( eTabIdx tab_idx )")
}

cStaffPanel::eTabState cStaffPanel::getTabState(eTabIdx _tab_idx) const
{
    const cStaffUnitPtr staff = getStaffByTabAndFormNumbers(_tab_idx);
    if (!staff)
        return TS_NotAvailable;
    // Tested before the upgrade level, so a member already hired stays TS_Hired even when the
    // maximum level is -1.
    if (staff->isBought())
        return TS_Hired;
    return staff->getMaxUpgradeLevel() == -1 ? TS_NotAvailable : TS_ForHire;
}

// The opening tip has to be stopped before anything else, because onBackButton refuses to close
// the panel while that tip is active and the hire may end in a close.
void cStaffPanel::onHireButton()
{
    GUARD_BEGIN
    stopTipIfActive(TIP34_STAFF_PANEL_OPENED);
    offerTip(TIP35_STAFF_HIRED);
    const Bool close = upgradeStaff(getStaffByTabAndFormNumbers(m_current_tab));
    // The page is refreshed before a possible close, so the panel fades out showing the new state.
    updateControls();
    if (close)
        onBackButton();
    GUARD_END("void cStaffPanel::onHireButton()")
}

void cStaffPanel::onUpgradeButton()
{
    GUARD_BEGIN
    stopTipIfActive(TIP42_STAFF_UPGRADE_BUTTON);
    if (cTutorialManager* tutorial = getTutorialManager())
    {
        // Both tips are marked done even if neither was showing: a player who upgrades unprompted
        // has no need of them.
        tutorial->setDone(TIP41_BARISTA_UPGRADE_AFFORDABLE);
        tutorial->setDone(TIP42_STAFF_UPGRADE_BUTTON);
    }
    const Bool close = upgradeStaff(getStaffByTabAndFormNumbers(m_current_tab));
    updateControls();
    if (close)
        onBackButton();
    GUARD_END("void cStaffPanel::onUpgradeButton()")
}

Bool cStaffPanel::upgradeStaff(cStaffUnitPtr _staff)
{
    return hireOrUpgradeStaff(m_game, _staff);
}

void cStaffPanel::onFireButton()
{
    GUARD_BEGIN
    stopTipIfActive(TIP35_STAFF_HIRED);
    // One question at a time: a second call while one is open would replace the pointer and lose
    // the first widget.
    if (m_fire_question)
        return;
    // The question locks the panel: disabled behind it, the panel's
    // buttons and keys wait for the answer.
    m_fire_question = new cYesNo(this);
    m_fire_question->setDeep(kFireQuestionDeep);
    m_fire_question->setOnYes(&cStaffPanel::s_onFireYes);
    m_fire_question->setOnNo(&cStaffPanel::s_onFireNo);
    // Set before the question is enabled, so an answer can find its panel.
    s_asking = this;
    m_fire_question->setText(m_fire_question_text);
    m_fire_question->enable();
    m_fire_question->showTransparently();
    GUARD_END("void cStaffPanel::onFireButton()")
}

void cStaffPanel::dropFireQuestion()
{
    if (s_asking == this)
        s_asking = nullptr;
    if (!m_fire_question)
        return;
    // The member is cleared before the widget is touched, so a nested call finds nothing left to
    // drop and the question is not discarded twice.
    cYesNo* question = m_fire_question;
    m_fire_question = nullptr;
    // The widget may already have been destroyed, so the saved pointer is checked before use.
    if (cView::isValid(question))
    {
        // Disabled first, it lets the panel go at once.
        question->disable();
        question->discardTransparently();
    }
}

void cStaffPanel::onFireYes()
{
    // The member is taken from the current tab when the answer comes. That is still the one the
    // question was about, since the tab buttons do not act while the panel is locked.
    GUARD_BEGIN
    fireStaff(getStaffByTabAndFormNumbers(m_current_tab));
    updateControls();
    // Dropped last, so the page already shows the change when the panel is let go.
    dropFireQuestion();
    GUARD_END("void cStaffPanel::onFireYes()")
}

void cStaffPanel::onFireNo()
{
    GUARD_BEGIN
    dropFireQuestion();
    GUARD_END("void cStaffPanel::onFireNo()")
}

void cStaffPanel::fireStaff(cStaffUnitPtr _staff)
{
    fireStaffMember(m_game, _staff);
}

void cStaffPanel::saveSalaryToProfile(cStaffUnitPtr _staff)
{
    saveStaffSalary(_staff);
}

// While the opening tip is active this returns at once, for the button and for both keys, so the
// panel stays until the tip is gone; pressing hire stops it.
void cStaffPanel::onBackButton()
{
    GUARD_BEGIN
    if (isTipActive(TIP34_STAFF_PANEL_OPENED))
        return;
    stopTipIfActive(TIP35_STAFF_HIRED);
    stopTipIfActive(TIP42_STAFF_UPGRADE_BUTTON);
    if (m_game)
    {
        // Salaries are saved for all the hired staff and not just for the current tab, because the
        // player may have moved the scroll on several tabs during one visit.
        UNITS_LIST staff;
        m_game->getUnitsByCategory(u"staff", staff);
        for (const cGameUnitPtr& unit : staff)
            if (unit && unit->isBought())
                saveSalaryToProfile(boost::dynamic_pointer_cast<cStaffUnit>(unit));
    }
    // This only starts the fade; the owner is told later, from onAlphaHide.
    alphaHide();
    GUARD_END("void cStaffPanel::onBackButton()")
}

// A panel that is not on screen is left alone, so closing the exit question does not enable a
// hidden panel and bind its keys.
void cStaffPanel::enableUnderExitPanel(Bool _enable)
{
    GUARD_BEGIN
    if (!isAbsoluteVisible())
        return;
    // The pointer is checked for validity before the widget is asked anything, and a question that
    // is not visible counts as not open.
    const Bool asking =
        m_fire_question && cView::isValid(m_fire_question) && m_fire_question->isAbsoluteVisible();
    if (_enable)
    {
        // The question, enabled again, locks the panel once more.
        if (asking)
            m_fire_question->enable();
        else
            enable();
        return;
    }
    // The question lets its locked panel go when it is disabled: it goes
    // first, the panel after it.
    if (asking)
        m_fire_question->disable();
    disable();
    GUARD_END("void cStaffPanel::enableUnderExitPanel( Bool enable )")
}

// ---- handlers ----

cStaffPanel* cStaffPanel::panelOf(cView* _view)
{
    // Only the direct parent is tried, so a view nested deeper yields null, as does a null view.
    // Handlers that go through here can then simply do nothing.
    return _view ? dynamic_cast<cStaffPanel*>(_view->getParent()) : nullptr;
}

void cStaffPanel::s_onTabButton(cButtonPrototype* _btn)
{
    GUARD_BEGIN
    cStaffPanel* panel = panelOf(_btn);
    // While the upgrade tip is active the tabs do not switch, so the button it is about stays on
    // the page.
    if (!panel || isTipActive(TIP42_STAFF_UPGRADE_BUTTON))
        return;
    panel->showTabHideOthers(
        eTabIdx(static_cast<Int>(reinterpret_cast<std::intptr_t>(_btn->getUserData()))));
    GUARD_END("void cStaffPanel::s_onTabButton( cView* btn )")
}

void cStaffPanel::s_onTabButtonHover(cButtonPrototype* _btn)
{
    GUARD_BEGIN
    cStaffPanel* panel = panelOf(_btn);
    // The order of the tests matters: panelOf gives null for a null button, so the button is not
    // dereferenced in that case.
    if (!panel || !_btn->isInactive())
        return;
    const auto tab =
        eTabIdx(static_cast<Int>(reinterpret_cast<std::intptr_t>(_btn->getUserData())));
    const cStaffUnitPtr staff = panel->getStaffByTabAndFormNumbers(tab);
    if (!staff)
        return;
    // Level 0 is the hire itself, so the tooltip names the star from which the member can be
    // hired. The upgrade hover asks for the level after the current one instead.
    const WString star = toWString(staff->getAvailableFromStar(0, 0));
    getTooltipManager()->buttonHovered(_btn, cTooltipManager::DI_StaffTab, &star);
    GUARD_END("void cStaffPanel::s_onTabButtonHover( cView* btn )")
}

void cStaffPanel::s_onTabButtonUnhover(cButtonPrototype* _btn)
{
    onButtonUnhover(_btn);
}

void cStaffPanel::s_onBackButton(cView* _btn)
{
    GUARD_BEGIN
    if (!_btn)
        return;
    if (cStaffPanel* panel = panelOf(_btn))
        panel->onBackButton();
    GUARD_END("void cStaffPanel::s_onBackButton( cView* btn )")
}

void cStaffPanel::s_onHireButton(cView* _btn)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = panelOf(_btn))
        panel->onHireButton();
    GUARD_END("void cStaffPanel::s_onHireButton( cView* btn )")
}

void cStaffPanel::s_onHireButtonHover(cButtonPrototype* _btn)
{
    GUARD_BEGIN
    if (_btn->isInactive())
        getTooltipManager()->buttonHovered(_btn, cTooltipManager::DI_StaffHireNoMoney);
    GUARD_END("void cStaffPanel::s_onHireButtonHover( cView* btn )")
}

void cStaffPanel::s_onUpgradeButton(cView* _btn)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = panelOf(_btn))
        panel->onUpgradeButton();
    // The hover tooltip was chosen for the state before the click, so it is ended here without
    // waiting for the pointer to leave. The cast is needed because the handler receives a plain
    // view.
    if (auto* button = dynamic_cast<cButtonPrototype*>(_btn))
        onButtonUnhover(button);
    GUARD_END("void cStaffPanel::s_onUpgradeButton( cView* btn )")
}

void cStaffPanel::s_onUpgradeButtonHover(cButtonPrototype* _btn)
{
    GUARD_BEGIN
    cStaffPanel* panel = panelOf(_btn);
    const cStaffUnitPtr staff =
        panel ? panel->getStaffByTabAndFormNumbers(eTabIdx(panel->getCurrentTab()))
              : cStaffUnitPtr();
    // This also covers a missing panel, which leaves staff null, so panel can be used freely
    // below.
    if (!staff)
        return;
    cTooltipManager* tooltips = getTooltipManager();
    if (_btn->isInactive())
    {
        // An inactive button has one of two reasons. At upgrade level 1 the star for level 2 is
        // asked for: if that is 3 and the shop is at 2, the tooltip names star 3; with the shop at
        // 3 only money can be lacking, and the other text is shown. Without a game the money text
        // is used too.
        const Int star = staff->getAvailableFromStar(0, staff->getUpgradeLevel() + 1);
        if (panel->m_game && panel->m_game->getShopLevel() < star)
        {
            const WString text = toWString(star);
            tooltips->buttonWithDoubleTextHovered(_btn, cTooltipManager::DI_StaffTab, &text);
        }
        else
            tooltips->buttonWithDoubleTextHovered(_btn, cTooltipManager::DI_StaffUpgradeNoMoney);
        return;
    }
    const Int tab = panel->getCurrentTab();
    // An active button describes the upgrade, with texts of their own for the courier and the
    // musician and a common one for the other four tabs.
    tooltips->buttonHovered(_btn, tab == TI_Courier    ? cTooltipManager::DI_StaffUpgradeCourier
                                  : tab == TI_Musician ? cTooltipManager::DI_StaffUpgradeMusician
                                                       : cTooltipManager::DI_StaffUpgrade);
    GUARD_END("void cStaffPanel::s_onUpgradeButtonHover( cView* btn )")
}

void cStaffPanel::s_onFireButton(cView* _btn)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = panelOf(_btn))
        panel->onFireButton();
    GUARD_END("void cStaffPanel::s_onFireButton( cView* btn )")
}

void cStaffPanel::s_onSalaryScrollChange(cView* _self, Float _val)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = panelOf(_self))
        panel->onSalaryScrollChange(_val);
    GUARD_END("void cStaffPanel::s_onSalaryScrollChange( cView* _self, Float _val )")
}

void cStaffPanel::s_onSalaryScrollHover(cButtonPrototype* _btn)
{
    GUARD_BEGIN
    getTooltipManager()->buttonHovered(_btn, cTooltipManager::DI_StaffSalaryScroll);
    GUARD_END("void cStaffPanel::s_onSalaryScrollHover( cView* btn )")
}

// Once the question has been dropped s_asking is null, so an answer that comes late does nothing.
void cStaffPanel::s_onFireYes(cView* /*_widget*/)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = s_asking)
        panel->onFireYes();
    GUARD_END("void cStaffPanel::s_onFireYes()")
}

void cStaffPanel::s_onFireNo(cView* /*_widget*/)
{
    GUARD_BEGIN
    if (cStaffPanel* panel = s_asking)
        panel->onFireNo();
    GUARD_END("void cStaffPanel::s_onFireNo()")
}
