#include "frontend/main_menu.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "frontend/log_load.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

cMainMenu::cMainMenu() : cView(nullptr)
{
    GUARD_BEGIN
    loadFixedBack();
    GUARD_END("cMainMenu::cMainMenu()")
}

cMainMenu::~cMainMenu() noexcept = default;

void cMainMenu::process()
{
    GUARD_BEGIN
    cView::process();
    if (m_game_started)
        return;
    m_game_started = true;
    startTimedGame();
    disable();
    discard(this, KORVANE_WHERE);
    GUARD_END("void cMainMenu::process()")
}

void cMainMenu::startTimedGame()
{
    GUARD_BEGIN
    if (getLogLoad())
        return;
    cGameConfig& config = getGameConfig();
    config.setGameMode(true);
    // A half-written file, or one of the other mode, must not be offered
    // to be continued.
    config.checkSavedState(true);
    config.setGameStarted(true);
    new cLogLoad(cLogLoad::LOADING_LEVEL);
    GUARD_END("void cMainMenu::startTimedGame()")
}

void cMainMenu::loadFixedBack()
{
    GUARD_BEGIN
    if (s_fixed_back)
        return;
    s_fixed_back = new cView(nullptr);
    s_fixed_back->show();
    GUARD_END("void cMainMenu::loadFixedBack()")
}

void cMainMenu::hideFixedBack()
{
    GUARD_BEGIN
    if (!s_fixed_back)
        return;
    cView* back = s_fixed_back;
    s_fixed_back = nullptr;
    back->hide();
    discard(back, KORVANE_WHERE);
    GUARD_END("void cMainMenu::hideFixedBack()")
}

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
