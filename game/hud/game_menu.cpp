/*
 * Runs the pause menu of a level: its button column, the two backgrounds and the ways out of it.
 * Static handlers find the menu through the pressed button's parent and pass the press on, and
 * m_ready blocks presses until the menu has faded in. Options, awards and the two confirmation
 * questions each hide the menu, and their closing callbacks bring it back through the current
 * game. The questions are held in static pointers shared by all menus, where null means that none
 * is open.
 */
#include "hud/game_menu.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "frontend/options.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button_table.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/yes_no.h"

using namespace Engine;

cYesNo* cGameMenu::s_main_menu_confirmation = nullptr;
cYesNo* cGameMenu::s_replay_confirmation = nullptr;

namespace
{

constexpr eControl kEscapeKey = 1;
constexpr ButtonLayouts kDuringDay = 1;
constexpr ButtonLayouts kBetweenDays = 2;
constexpr Float kQuestionDeep = 1100.0f;

// Without a string table the key itself is returned, so the question still has some text.
WString translated(const WString& _key)
{
    const iStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

// Gives null for a null button and for one whose parent is not a game menu, and the handlers then
// do nothing.
cGameMenu* menuOf(cView* _btn)
{
    return _btn ? dynamic_cast<cGameMenu*>(_btn->getParent()) : nullptr;
}

}  // namespace

// The one table from which the buttons are made, loaded, connected, shown and placed. The order of
// rows is the order on screen, and Resume must stay first because initLayout measures from the
// front row. Replay is limited to the layout used during the day.
std::span<const sButtonRow<cGameMenu>> cGameMenu::buttonRows()
{
    // Top to bottom: under Resume each shown button stands one gap lower.
    static const sButtonRow<cGameMenu> rows[] = {
        {"ResumeBtn", &cGameMenu::m_resume, &cGameMenu::s_onResumeBtn},
        {"MainMenuBtn", &cGameMenu::m_main_menu, &cGameMenu::s_onMainMenuBtn},
        {"ReplayBtn", &cGameMenu::m_replay, &cGameMenu::s_onReplayBtn, kDuringDay},
        {"AwardsBtn", &cGameMenu::m_awards, &cGameMenu::s_onAwardsBtn},
        {"OptionsBtn", &cGameMenu::m_options, &cGameMenu::s_onOptionsBtn},
    };
    return rows;
}

// The parent is kept as the level but is not passed to the base class, which gets null. m_level is
// null if the parent is not a cGame, and initLayout allows for that.
cGameMenu::cGameMenu(cView* _parent) : cAlphaBack(nullptr), m_level(dynamic_cast<cGame*>(_parent))
{
    GUARD_BEGIN
    makeButtons(*this);
    m_upgrade_time_back = new cPicture(this);
    m_game_time_back = new cPicture(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/GameMenu.xml"));
    loadXML(layout.get());
    connectButtons(*this);
    GUARD_END("cGameMenu::cGameMenu(cView *_parent)")
}

cGameMenu::~cGameMenu() noexcept(false) {}

// The base class sees the document first, even a null one; the menu's own part is skipped for
// null.
void cGameMenu::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    WString text;
    // The node holds a key for the string table, not the text itself. If the node is missing, the
    // member keeps its value.
    if (_xml_doc->getNode("ExitCurrentGameString", text))
        m_exit_text = translated(text);
    text.clear();
    if (_xml_doc->getNode("ReplayCurrentGameString", text))
        m_replay_text = translated(text);
    loadChild(_xml_doc, "Background_UpgradeTime", m_upgrade_time_back);
    loadChild(_xml_doc, "Background_GameTime", m_game_time_back);
    loadButtons(*this, _xml_doc);
    fromString(m_gap, (*_xml_doc)[u"buttonsPositioningGap"]);
    GUARD_END("void cGameMenu::loadXML(iXML *xml_doc)")
}

// Fits the menu to the moment: the balance panel being shown means the time between days. Without
// a level the daytime look is used.
void cGameMenu::initLayout()
{
    GUARD_BEGIN
    const Bool between_days = m_level && m_level->isBalancePanelShown();
    if (between_days)
    {
        m_upgrade_time_back->show();
        m_game_time_back->hide();
    }
    else
    {
        m_upgrade_time_back->hide();
        m_game_time_back->show();
    }
    // Must come before the loop below, which tells by visibility which buttons take up a place.
    showButtons(*this, between_days ? kBetweenDays : kDuringDay);
    // Only the top button's place is the layout's.
    const std::span<const sButtonRow<cGameMenu>> rows = buttonRows();
    // With Resume at y 200 and a gap of 60, the daytime menu puts Main Menu at 260, Replay at 320,
    // Awards at 380 and Options at 440. Between days Replay is skipped without leaving a hole, so
    // Awards moves up to 320 and Options to 380.
    Vector2 at = rowButton(*this, rows.front())->getPosition();
    for (const sButtonRow<cGameMenu>& row : rows.subspan(1))
    {
        cAnimButton* button = rowButton(*this, row);
        if (!button->isVisible())
            continue;
        at.y += m_gap;
        button->setPosition(at);
    }
    writeLogLine(u"game", "Buttons shown: GameMenu: " + describeButtons(*this));
    GUARD_END("void cGameMenu::initLayout()")
}

// Dropping m_ready makes the handlers ignore further presses, the Escape key included, until
// onAlphaShow sets it again.
void cGameMenu::alphaHide()
{
    GUARD_BEGIN
    hideButtons(*this);
    cAlphaBack::alphaHide();
    m_ready = false;
    GUARD_END("void cGameMenu::alphaHide()")
}

void cGameMenu::onAlphaShow()
{
    cAlphaBack::onAlphaShow();
    m_ready = true;
}

void cGameMenu::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // The key is bound with the Resume button as its view, because s_onResumeBtn finds the menu
    // through that button's parent.
    if (iInput* input = getInput())
        input->bind(kEscapeKey, &cGameMenu::s_onResumeBtn, m_resume);
    GUARD_END("void cGameMenu::enabled()")
}

void cGameMenu::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    // Names the same handler and view as the binding in enabled(), so the two must be changed
    // together.
    if (iInput* input = getInput())
        input->unbind(kEscapeKey, ControlHandler{&cGameMenu::s_onResumeBtn, m_resume});
    GUARD_END("void cGameMenu::disabled()")
}

void cGameMenu::s_onResumeBtn(cView* _btn)
{
    GUARD_BEGIN
    cGameMenu* menu = menuOf(_btn);
    // Escape arrives here too, so this test also keeps the key from closing a menu that is still
    // fading.
    if (!menu || !menu->m_ready)
        return;
    if (cGame* game = getGame())
        game->closeGameMenu();
    GUARD_END("void cGameMenu::s_onResumeBtn( cView* btn )")
}

void cGameMenu::s_onOptionsBtn(cView* _btn)
{
    if (cGameMenu* menu = menuOf(_btn))
        menu->onOptionsBtn();
}

void cGameMenu::s_onMainMenuBtn(cView* _btn)
{
    if (cGameMenu* menu = menuOf(_btn))
        menu->onMainMenuBtn();
}

void cGameMenu::s_onAwardsBtn(cView* _btn)
{
    if (cGameMenu* menu = menuOf(_btn))
        menu->onAwardsBtn();
}

void cGameMenu::s_onReplayBtn(cView* _btn)
{
    if (cGameMenu* menu = menuOf(_btn))
        menu->onReplayBtn();
}

void cGameMenu::onOptionsBtn()
{
    GUARD_BEGIN
    if (!m_ready)
        return;
    cOptions* options = getOptions();
    // The options screen is created on first need; one that already exists is used again with this
    // menu's callback.
    if (!options)
        options = new cOptions();
    options->setOnCloseCallback(&cGameMenu::onCloseOptions);
    options->enable();
    options->hide();
    options->showTransparently();
    alphaHide();
    GUARD_END("void cGameMenu::onOptionsBtn()")
}

// Runs without a menu object, so it asks the current game to show the menu again. That also covers
// a game that has ended meanwhile, when nothing is shown.
void cGameMenu::onCloseOptions(cBack* /*_options*/)
{
    GUARD_BEGIN
    if (cOptions* options = getOptions())
        options->discardTransparently();
    if (cGame* game = getGame())
        game->showGameMenu();
    GUARD_END("void cGameMenu::onCloseOptions( cBack* options )")
}

// The awards room reports back to onAwardsOk, which reopens the menu hidden here.
void cGameMenu::onAwardsBtn()
{
    GUARD_BEGIN
    if (!m_ready)
        return;
    if (cAwardManager* awards = getAwardManager())
        awards->showAwardsRoom(&cGameMenu::onAwardsOk, this);
    alphaHide();
    GUARD_END("void cGameMenu::onAwardsBtn()")
}

void cGameMenu::onAwardsOk(cView* /*_caller*/)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->showGameMenu();
    GUARD_END("void cGameMenu::onAwardsOk()")
}

// Builds a question without a parent view, shows it and returns it. The caller has to store the
// pointer, since dropConfirmation later needs it to take the question away.
cYesNo* cGameMenu::askConfirmation(const WString& _text, void (*_on_yes)(cView*),
                                   void (*_on_no)(cView*))
{
    auto* question = new cYesNo(nullptr);
    // The default layout lies at the depth of a menu screen; over a level
    // it must stand above the café and its HUD like the pause menu.
    question->setDeep(kQuestionDeep);
    question->setOnYes(_on_yes);
    question->setOnNo(_on_no);
    question->setText(_text);
    question->enable();
    question->showTransparently();
    return question;
}

// Takes the pointer by reference so that the static member itself becomes null. That allows the
// question to be asked again, and makes a second call for the same question do nothing.
void cGameMenu::dropConfirmation(cYesNo*& _confirmation)
{
    if (!_confirmation)
        return;
    _confirmation->discardTransparently();
    _confirmation = nullptr;
}

void cGameMenu::onMainMenuBtn()
{
    // The static pointer stops a second question from being opened while the first is unanswered.
    GUARD_BEGIN
    if (!m_ready || s_main_menu_confirmation)
        return;
    alphaHide();
    s_main_menu_confirmation =
        askConfirmation(m_exit_text, &cGameMenu::onMainMenuConfirm, &cGameMenu::onMainMenuDecline);
    GUARD_END("void cGameMenu::onMainMenuBtn()")
}

void cGameMenu::onReplayBtn()
{
    GUARD_BEGIN
    if (!m_ready || s_replay_confirmation)
        return;
    alphaHide();
    s_replay_confirmation =
        askConfirmation(m_replay_text, &cGameMenu::onReplayConfirm, &cGameMenu::onReplayDecline);
    GUARD_END("void cGameMenu::onReplayBtn()")
}

// Ends the running tip and the question before the level goes, as neither should outlive it. It
// differs from onReplayConfirm in the second argument of destroyMe: false here, true for a replay.
void cGameMenu::onMainMenuConfirm(cView* /*_message*/)
{
    GUARD_BEGIN
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->cancelActiveTip();
    dropConfirmation(s_main_menu_confirmation);
    if (cGame* game = getGame())
        game->destroyMe(false, false);
    GUARD_END("void cGameMenu::onMainMenuConfirm(cView *_message)")
}

void cGameMenu::onMainMenuDecline(cView* /*_message*/)
{
    GUARD_BEGIN
    dropConfirmation(s_main_menu_confirmation);
    if (cGame* game = getGame())
        game->showGameMenu();
    GUARD_END("void cGameMenu::onMainMenuDecline(cView *_message)")
}

void cGameMenu::onReplayConfirm(cView* /*_message*/)
{
    GUARD_BEGIN
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->cancelActiveTip();
    dropConfirmation(s_replay_confirmation);
    if (cGame* game = getGame())
        game->destroyMe(false, true);
    GUARD_END("void cGameMenu::onReplayConfirm(cView *_message)")
}

void cGameMenu::onReplayDecline(cView* /*_message*/)
{
    GUARD_BEGIN
    dropConfirmation(s_replay_confirmation);
    if (cGame* game = getGame())
        game->showGameMenu();
    GUARD_END("void cGameMenu::onReplayDecline(cView *_message)")
}

// Switches input for the open questions while the exit panel lies over them. Null or invisible
// questions are passed over, so one that is not on screen is not enabled by accident.
void cGameMenu::enableConfirmationUnderExitPanel(Bool _enable)
{
    GUARD_BEGIN
    for (cYesNo* confirmation : {s_main_menu_confirmation, s_replay_confirmation})
    {
        if (!confirmation || !confirmation->isAbsoluteVisible())
            continue;
        if (_enable)
            confirmation->enable();
        else
            confirmation->disable();
    }
    GUARD_END("void cGameMenu::enableConfirmationUnderExitPanel(Bool enable)")
}
