// The panels the level opens over a day. Opening one pauses the level and
// closing one unpauses it; pauses are not counted, so whichever panel closes
// first resumes the café.

#include "awards/award_manager.h"
#include "base/error.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

// The tips under which the recipe book stays shut: they point at other
// things on the screen.
Bool isRecipeBookBarredByTip()
{
    const cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial || !tutorial->isTipActive())
        return false;
    switch (tutorial->getActiveTipIndex())
    {
        case TIP16_AFTER_BALANCE_PANEL:
        case TIP17_START_NEXT_DAY:
        case TIP20_SYRUP_MACHINE_AFFORDABLE:
        case TIP21_SYRUP_MACHINE_BUTTON:
        case TIP33_BARISTA_AFFORDABLE:
        case TIP38_RESTORATION_BUTTON:
        case TIP41_BARISTA_UPGRADE_AFFORDABLE:
            return true;
        default:
            return false;
    }
}

// The first price of the syrup machine's upgrade list; a registry without it
// has no price to reach (0).
Int firstSyrupMachinePrice()
{
    const cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        return 0;
    const cUnitTypePtr type = registry->getUnitType(registry->getUnitTypeId(u"SyrupMachine"));
    const cUnitUpgrade* first = type ? type->getUpgrade(0) : nullptr;
    return first ? first->getPrice() : 0;
}

}  // namespace

// Pauses are not counted: the first close resumes. Closing the diary
// offers the balance's next tip (20 or 17, by the syrup machine's price).
void cGame::showGameMenu()
{
    GUARD_BEGIN
    pause();
    if (m_game_menu)
    {
        m_game_menu->initLayout();
        m_game_menu->alphaShow();
    }
    GUARD_END("void cGame::showGameMenu()")
}

void cGame::closeGameMenu()
{
    GUARD_BEGIN
    if (m_game_menu)
        m_game_menu->alphaHide();
    unpause();
    GUARD_END("void cGame::closeGameMenu()")
}

void cGame::showCalendarPanel()
{
    GUARD_BEGIN
    if (!m_calendar_panel || m_calendar_panel->isVisible())
        return;
    pause();
    m_calendar_panel->alphaShow();
    GUARD_END("void cGame::showCalendarPanel()")
}

void cGame::closeCalendarPanel()
{
    GUARD_BEGIN
    if (m_calendar_panel)
        m_calendar_panel->alphaHide();
    unpause();
    GUARD_END("void cGame::closeCalendarPanel()")
}

void cGame::showTaskDiaryPanel()
{
    GUARD_BEGIN
    if (m_all_stars_opened || !m_task_diary_panel || m_task_diary_panel->isVisible())
        return;
    pause();
    m_task_diary_panel->alphaShow();
    GUARD_END("void cGame::showTaskDiaryPanel()")
}

void cGame::closeTaskDiaryPanel()
{
    GUARD_BEGIN
    if (m_task_diary_panel)
        m_task_diary_panel->alphaHide();
    unpause();

    // The balance's tutorial goes on from the diary.
    cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial || tutorial->isDone(TIP20_SYRUP_MACHINE_AFFORDABLE))
        return;
    if (getGlobalScore() >= firstSyrupMachinePrice())
    {
        tutorial->checkAndShow(TIP20_SYRUP_MACHINE_AFFORDABLE, cTutorialManager::TT_Action, false,
                               nullptr, Vector2(0, 0), false);
        return;
    }
    // Tip 17 belongs to the balance: opened from a day's diary there is no
    // balance panel whose input could be given back.
    if (tutorial->checkAndShow(TIP17_START_NEXT_DAY, cTutorialManager::TT_Action, false, nullptr,
                               Vector2(0, 0), false) &&
        m_balance_panel)
        m_balance_panel->forbidUserInput(false);
    GUARD_END("void cGame::closeTaskDiaryPanel()")
}

void cGame::showRecipesPanel()
{
    GUARD_BEGIN
    if (!m_recipes_panel)
    {
        m_recipes_panel = new cRecipesPanel(this);
        m_recipes_panel->hide();
    }
    if (m_recipes_panel->isEnabled())
        return;
    if (isRecipeBookBarredByTip())
        return;
    pause();
    m_recipes_panel->enable();
    m_recipes_panel->alphaShow();
    GUARD_END("void cGame::showRecipesPanel()")
}

void cGame::onRecipesPanelClosed()
{
    GUARD_BEGIN
    if (m_recipes_panel)
        m_recipes_panel->hide();
    unpause();
    GUARD_END("void cGame::onRecipesPanelClosed()")
}

Bool cGame::showGotNewStarPanel()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return false;
    if (m_new_star_dlg && m_new_star_dlg->isVisible())
        return false;
    if (m_new_star_shown)
        return false;
    const Bool paused_here = !isPaused();
    if (paused_here)
        pause();
    // The dialog of an earlier star has closed; it goes with the new one's
    // arrival rather than staying behind unowned.
    if (m_new_star_dlg && cView::isValid(m_new_star_dlg))
        discard(m_new_star_dlg, KORVANE_WHERE);
    m_new_star_dlg = new cGotNewStarDlg();
    m_new_star_dlg->start(paused_here);
    return true;
    GUARD_END("Bool cGame::showGotNewStarPanel()")
}

void cGame::tryImmediatelyShowNewAwardsPanel()
{
    GUARD_BEGIN
    cAwardManager* awards = getAwardManager();
    if (!awards || !awards->hasNewAwards() || !isPlaying())
        return;
    pause();
    awards->setImmediateShow(true);
    awards->setOnPanelClosed(&cGame::onImmediatelyNewAwardsPanelClosed, this);
    awards->tryShowAwardPanel();
    GUARD_END("void cGame::tryImmediatelyShowNewAwardsPanel()")
}

void cGame::onImmediatelyNewAwardsPanelClosed(cView* _self)
{
    GUARD_BEGIN
    cAwardManager* awards = getAwardManager();
    if (awards)
        awards->setImmediateShow(false);
    cGame* game = dynamic_cast<cGame*>(_self);
    // The panels may close after the level went: only the level of now counts.
    if (!game || game != getGame())
        return;
    game->unpause();
    if (game->getTasksProgress() == 1.0f && !game->isLevelFinished() &&
        (!awards ||
         (awards->getPanelState() == cAwardManager::PANEL_NONE && !awards->hasNewAwards())))
        game->showGotNewStarPanel();
    GUARD_END("void cGame::onImmediatelyNewAwardsPanelClosed(cView* _self))")
}
