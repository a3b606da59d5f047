/*
 * Runs the main menu: a table drives its buttons, and their handlers open the other screens or
 * start a level. The handlers are static and look the menu up with getMainMenu(), because it may
 * be gone when another screen reports back. Leaving for another screen hides the menu; most ways
 * back lead through comeBack(), which builds a new menu if needed. The Escape binding follows the
 * enabled state, while the fixed back is shared by the class and stays until hideFixedBack() is
 * called.
 */
#include "frontend/main_menu.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "dialogs/credits.h"
#include "dialogs/exit_panel.h"
#include "files/xml.h"
#include "frontend/log_load.h"
#include "frontend/options.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/button_table.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;

// The caller owns the reference it gets; the callers here wrap it in cHeldResource so that it is
// given back even when loading fails.
iXML* layoutOf(const char* _file)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    return resources->getXML(_file);
}

}  // namespace

// Each row ties a layout element to the member that holds the button and to its click handler.
// Both start buttons share onStartGame(), which tells them apart by the sender. The table is
// static, so the returned span stays valid after the call.
std::span<const sButtonRow<cMainMenu>> cMainMenu::buttonRows()
{
    static const sButtonRow<cMainMenu> rows[] = {
        {"StartButton", &cMainMenu::m_start, &cMainMenu::onStartGame},
        {"StartEasyButton", &cMainMenu::m_start_easy, &cMainMenu::onStartGame},
        {"ExitButton", &cMainMenu::m_exit, &cMainMenu::onExit},
        {"ChangeUserButton", &cMainMenu::m_change_user, &cMainMenu::onChangeUser},
        {"Options", &cMainMenu::m_options, &cMainMenu::onOptions},
        {"AwardsButton", &cMainMenu::m_awards, &cMainMenu::onAwards},
        {"CreditsButton", &cMainMenu::m_credits, &cMainMenu::onCredits},
    };
    return rows;
}

// The order matters: the buttons and text lines must exist before loadXML() lays them out, and the
// start buttons before they are given their hover callbacks.
cMainMenu::cMainMenu() : cBack(nullptr)
{
    GUARD_BEGIN
    makeButtons(*this);
    m_user_name = new cTextLine(this);
    m_user_text = new cTextLine(this);
    {
        cHeldResource<iXML> layout(layoutOf("UI/MainMenu.xml"));
        loadXML(layout.get());
    }
    connectButtons(*this);
    for (cTextButton* start : {m_start, m_start_easy})
    {
        // The lambdas bridge the parameter types: the button passes a cButtonPrototype pointer,
        // while the handlers take a cView pointer, and function pointers do not convert between
        // the two.
        start->setHoverCallback([](cButtonPrototype* _b) { onStartGameBtnHover(_b); });
        start->setUnhoverCallback([](cButtonPrototype* _b) { onStartGameBtnUnhover(_b); });
    }
    GUARD_END("cMainMenu::cMainMenu()")
}

cMainMenu::~cMainMenu() noexcept
{
    // An exception leaving a noexcept destructor would end the program, so whatever the clean-up
    // throws stops here.
    try
    {
        hide();
        disable();
        // The binding holds this menu's address and must not outlive it. When disabled() has
        // already removed it, the call does nothing.
        bindEscape(false);
    }
    catch (...)
    {
        // The key goes with the input service anyway.
    }
}

void cMainMenu::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    // Does nothing when an earlier menu has already made the fixed back.
    loadFixedBack();
    loadButtons(*this, _xml_doc);
    if (loadChild(_xml_doc, "UserName", m_user_name))
        if (const cProfile* profile = getProfile())
            m_user_name->setText(profile->getName());
    loadChild(_xml_doc, "UserText", m_user_text);
    GUARD_END("void cMainMenu::loadXML(iXML *xml_doc)")
}

// Fills in the name when no profile existed while the layout was read. A name already shown is
// left alone; a change of player goes through userNameChanged().
void cMainMenu::process()
{
    GUARD_BEGIN
    cBack::process();
    if (const cProfile* profile = getProfile(); profile && m_user_name->getText().empty())
        m_user_name->setText(profile->getName());
    GUARD_END("void cMainMenu::process()")
}

// The flag makes repeated calls harmless: enabling twice binds once. Without an input service the
// flag stays as it was, so a later call can still do the work. Unbinding has to name the same
// handler and object as binding did.
void cMainMenu::bindEscape(Bool _bind)
{
    iInput* input = getInput();
    if (!input || _bind == m_escape_bound)
        return;
    if (_bind)
        input->bind(kEscapeKey, &cMainMenu::onExit, this);
    else
        input->unbind(kEscapeKey, ControlHandler{&cMainMenu::onExit, this});
    m_escape_bound = _bind;
}

void cMainMenu::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    bindEscape(true);
    writeLogLine(u"game", "Buttons shown: MainMenu: " + describeButtons(*this));
    // The fixed back is only brought forward here, not made; after hideFixedBack() there is none
    // until a menu reads its layout again.
    if (s_fixed_back)
    {
        s_fixed_back->show();
        s_fixed_back->enable();
    }
    GUARD_END("void cMainMenu::enabled()")
}

void cMainMenu::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    bindEscape(false);
    GUARD_END("void cMainMenu::disabled()")
}

void cMainMenu::loadFixedBack()
{
    GUARD_BEGIN
    if (s_fixed_back)
        return;
    cHeldResource<iXML> layout(layoutOf("Ui/FixedBack.xml"));
    // Made without a parent and left alone by the menu's destructor, so it stays on screen when
    // the menu goes.
    auto* back = new cBack(nullptr);
    s_fixed_back = back;
    back->loadXML(layout.get());
    back->show();
    back->enable();
    GUARD_END("void cMainMenu::loadFixedBack()")
}

void cMainMenu::hideFixedBack()
{
    GUARD_BEGIN
    if (!s_fixed_back)
        return;
    cBack* back = s_fixed_back;
    // Cleared before the discard, so that loadFixedBack() can make a new back and nobody reaches
    // the old one through the pointer.
    s_fixed_back = nullptr;
    back->hide();
    discard(back, KORVANE_WHERE);
    GUARD_END("void cMainMenu::hideFixedBack()")
}

// Expects the new profile to be the current one already; without a profile the name and the
// managers stay as they are.
void cMainMenu::userNameChanged()
{
    GUARD_BEGIN
    const cProfile* profile = getProfile();
    if (!profile)
        return;
    m_user_name->setText(profile->getName());
    writeLogLine(u"game", "Player chosen: \"" + toUTF8(profile->getName()) + "\"");
    resetManagersForNewProfile();
    GUARD_END("void cMainMenu::userNameChanged()")
}

// Each old manager is deleted before its successor is made. Without a profile no successor
// follows, which is one reason why onAwards() tests for a missing award manager.
void cMainMenu::resetManagersForNewProfile()
{
    GUARD_BEGIN
    // The tips done are the chosen player's: the old player's manager goes.
    delete getTutorialManager();
    if (getProfile())
        new cTutorialManager();
    // The awards queued for the old player are never announced.
    delete getAwardManager();
    if (getProfile())
        new cAwardManager();
    cGame::resetOneHourTimer();
    GUARD_END("void cMainMenu::resetManagersForNewProfile()")
}

void cMainMenu::onStartGame(cView* _sender)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    if (!menu)
        return;
    cGameConfig& config = getGameConfig();
    // True for the start button and false for the easy one. It must be set before startGame(),
    // whose check of the saved state depends on the mode.
    config.setGameMode(_sender == menu->m_start);
    config.setGameStarted(true);
    menu->startGame();
    GUARD_END("void cMainMenu::onStartGame( cView *_sender )")
}

// Ends the menu and opens the level's loading screen. The start buttons are cut off first, since a
// second click would ask for a second loading screen, and only one may exist. The saved state is
// checked before that screen opens, so the level is built on the checked result.
void cMainMenu::startGame()
{
    GUARD_BEGIN
    for (cTextButton* start : {m_start, m_start_easy})
    {
        start->setClickCallback(nullptr);
        start->disable();
    }
    getTooltipManager()->resetAll();
    hide();
    discard(this, KORVANE_WHERE);
    // A half-written file, or one of the other mode, must not be offered to
    // be continued.
    getGameConfig().checkSavedState(true);
    cLogLoad::onBaseResourcesLoaded();
    GUARD_END("void cMainMenu::startGame()")
}

void cMainMenu::onStartGameBtnHover(cView* _sender)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    auto* button = dynamic_cast<cButtonPrototype*>(_sender);
    if (!menu || !button)
        return;
    getTooltipManager()->buttonWithDoubleTextHovered(button, _sender == menu->m_start
                                                                 ? cTooltipManager::DI_TimedGame
                                                                 : cTooltipManager::DI_RelaxedGame);
    GUARD_END("void cMainMenu::onStartGameBtnHover( cView *_sender )")
}

// Needs no menu, unlike the hover handler, so a tooltip can be taken down even when the menu is
// gone.
void cMainMenu::onStartGameBtnUnhover(cView* _sender)
{
    GUARD_BEGIN
    if (auto* button = dynamic_cast<cButtonPrototype*>(_sender))
        getTooltipManager()->buttonUnhovered(button);
    GUARD_END("void cMainMenu::onStartGameBtnUnhover( cView *_sender )")
}

// Serves both the exit button and the Escape key, and therefore makes no use of the sender.
void cMainMenu::onExit(cView* /*_sender*/)
{
    GUARD_BEGIN
    cExitPanel::showExitPanel();
    GUARD_END("void cMainMenu::onExit(cView*)")
}

void cMainMenu::onChangeUser(cView* /*_sender*/)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    if (!menu)
        return;
    // Disabling also releases Escape through disabled(), so the key does not open the exit panel
    // from behind the profile screen.
    menu->disable();
    menu->hideTransparently();
    auto* screen = new cSelectProfile(true, true);
    screen->setUserOkCallback(&cMainMenu::onOkChangeUser);
    screen->setUserCancelCallback(&cMainMenu::onCancelChangeUser);
    screen->hide();
    screen->showTransparently();
    screen->enable();
    GUARD_END("void cMainMenu::onChangeUser(cView*)")
}

// The common way back from other screens. Enabling the menu binds Escape again and brings the
// fixed back forward.
void cMainMenu::comeBack()
{
    cMainMenu* menu = getMainMenu();
    if (!menu)
        menu = new cMainMenu();
    menu->showTransparently();
    menu->enable();
}

// comeBack() has to run first: it makes sure that a menu exists, so the next line can use
// getMainMenu() without a test.
void cMainMenu::onOkChangeUser()
{
    GUARD_BEGIN
    comeBack();
    getMainMenu()->userNameChanged();
    GUARD_END("void cMainMenu::onOkChangeUser()")
}

void cMainMenu::onCancelChangeUser()
{
    GUARD_BEGIN
    comeBack();
    GUARD_END("void cMainMenu::onCancelChangeUser()")
}

void cMainMenu::onOptions(cView* /*_sender*/)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    // A second click while the options are open changes nothing.
    if (!menu || getOptions())
        return;
    menu->hideTransparently();
    auto* options = new cOptions();
    options->setOnCloseCallback(&cMainMenu::onCloseOptions);
    options->hide();
    options->showTransparently();
    // The screen makes itself disabled; only enabled does it take its keys.
    options->enable();
    GUARD_END("void cMainMenu::onOptions(cView*)")
}

// Unlike comeBack(), this makes no new menu when there is none. The options screen is passed in
// and is faded out and discarded here.
void cMainMenu::onCloseOptions(cBack* _options)
{
    GUARD_BEGIN
    if (cMainMenu* menu = getMainMenu())
        menu->showTransparently();
    if (_options)
        _options->discardTransparently();
    GUARD_END("void cMainMenu::onCloseOptions( cBack* options )")
}

void cMainMenu::onAwards(cView* /*_sender*/)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    cAwardManager* awards = getAwardManager();
    // Tested before the menu is hidden, so that without an award manager the player is not left
    // with an empty screen.
    if (!menu || !awards)
        return;
    menu->hideTransparently();
    // The menu goes along as the caller, but onAwardsOk() ignores it and looks the menu up afresh.
    awards->showAwardsRoom(&cMainMenu::onAwardsOk, menu);
    GUARD_END("void cMainMenu::onAwards(cView*)")
}

void cMainMenu::onAwardsOk(cView* /*_caller*/)
{
    GUARD_BEGIN
    comeBack();
    GUARD_END("void cMainMenu::onAwardsOk(cView*)")
}

void cMainMenu::onCredits(cView* /*_sender*/)
{
    GUARD_BEGIN
    cMainMenu* menu = getMainMenu();
    if (!menu || getCredits())
        return;
    menu->hideTransparently();
    auto* credits = new cCredits();
    credits->setOnCloseCallback(&cMainMenu::onCloseCredits);
    credits->showTransparently();
    GUARD_END("void cMainMenu::onCredits(cView*)")
}

// Only brings the menu back; the credits passed in are not touched here.
void cMainMenu::onCloseCredits(cView* /*_credits*/)
{
    GUARD_BEGIN
    comeBack();
    GUARD_END("void cMainMenu::onCloseCredits( cBack* credits )")
}
