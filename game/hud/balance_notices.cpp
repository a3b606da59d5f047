// The notices the balance panel puts before the player one at a time:
// whether to continue a saved game, the recipes a purchase opened, the awards
// earned, the tasks of the star completed (which leads to the new-star
// dialog), and the charity; the panel's per-frame step and its reaction to
// the exit panel. Each notice takes the café out of play and its close
// handler gives it back before the next one comes.

#include "awards/award_manager.h"
#include "base/error.h"
#include "dialogs/yes_no_dialog.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/staff_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

// Shared by the continue question and the charity notice: each sets its own message on the same
// layout, and the charity notice hides the No button.
const char* const kNoticeLayout = "UI/UpgradesRibbon/ConfirmVariantDlg.xml";

// A notice that has done its work: out of play, and deleted later.
void closeNotice(cView* _dialog)
{
    // Discarding does not delete at once, so the view is put out of use first. The callers clear
    // their own pointer straight after, so that the exit-panel switch and the destructor no longer
    // reach a view already given up.
    _dialog->disable();
    _dialog->hide();
    discard(_dialog, KORVANE_WHERE);
}

// Finds the panel through the user data of the dialog's text view, where the show methods put it.
// The cast is unchecked, so only dialogs whose text view carries a cBalancePanel may be passed. A
// null dialog or text view gives null, and the handlers then do nothing.
cBalancePanel* ownerOf(cYesNoDialog* _dialog)
{
    return _dialog && _dialog->getTextView()
        ? static_cast<cBalancePanel*>(_dialog->getTextView()->getUserData())
        : nullptr;
}

}  // namespace

// Runs before a notice opens. Each path that closes the notice, or finds that none opened, has to
// undo it, or the panel stays disabled. When the new-star dialog opens, the café is left out of
// play here.
void cBalancePanel::takeCafeAway()
{
    getTooltipManager()->resetAll();
    m_game->disableUnits(false, WString(), nullptr);
    disable();
    m_game->onBalancePanelEnabled(false);
}

// onCharityPanelClosed does the same steps by hand, with its score update in between, so a change
// here belongs there too.
void cBalancePanel::giveCafeBack()
{
    getTooltipManager()->resetAll();
    m_game->enableUnits(false, WString(), UNITS_MAP());
    enable();
    m_game->onBalancePanelEnabled(true);
}

// Called from onAlphaShow in place of upgrade time, which therefore waits until the player has
// answered.
void cBalancePanel::showContinueSavedGamePanel()
{
    GUARD_BEGIN
    hideChildPanel();
    takeCafeAway();
    m_continue_saved_game_panel = new cYesNoDialog(nullptr, kNoticeLayout);
    // The only link from the dialog back to this panel: the static handlers receive just the
    // dialog and read the panel from here through ownerOf.
    m_continue_saved_game_panel->getTextView()->setUserData(this);
    m_continue_saved_game_panel->setMessage(m_continue_saved_game_text);
    m_continue_saved_game_panel->setOnYes(&cBalancePanel::s_onContinueYes);
    m_continue_saved_game_panel->setOnNo(&cBalancePanel::s_onContinueNo);
    // No deletes the saved day: Escape, pressed to hurry a screen along,
    // must not say it.
    m_continue_saved_game_panel->setEscapeSaysNo(false);
    m_continue_saved_game_panel->enable();
    m_continue_saved_game_panel->alphaShow();
    GUARD_END("void cBalancePanel::showContinueSavedGamePanel()")
}

void cBalancePanel::s_onContinueYes(cYesNoDialog* _dialog)
{
    if (cBalancePanel* panel = ownerOf(_dialog))
        panel->onContinueSavedGamePanelClosed(true);
}

void cBalancePanel::s_onContinueNo(cYesNoDialog* _dialog)
{
    if (cBalancePanel* panel = ownerOf(_dialog))
        panel->onContinueSavedGamePanelClosed(false);
}

// Both answers end here. The café comes back before the answer is acted on, because both branches
// go on to use the panel: one starts the day, the other may open upgrade time.
void cBalancePanel::onContinueSavedGamePanelClosed(Bool _continue_saved_game)
{
    GUARD_BEGIN
    if (m_continue_saved_game_panel)
    {
        closeNotice(m_continue_saved_game_panel);
        m_continue_saved_game_panel = nullptr;
    }
    giveCafeBack();
    if (_continue_saved_game)
    {
        // Set before onStartButton, since that call begins the fade-out whose end hands control to
        // the level.
        m_game->setContinueSavedGame(true);
        onStartButton();
        return;
    }
    // The saved state is dropped on either path below. When the level is resuming a saved day,
    // even a No starts the day at once; otherwise the upgrade time that onAlphaShow put off begins
    // now.
    getGameConfig().deleteSavedState();
    if (m_game->isResumeSavedDay())
        onStartButton();
    else
        startUpgradeTimeMode();
    GUARD_END("void cBalancePanel::onContinueSavedGamePanelClosed( Bool continue_saved_game )")
}

// Creates nothing: the dialog must already be in m_recipes_dialog. Without one the method leaves
// before touching the café, so there is nothing to give back.
void cBalancePanel::showNewRecipesAvailablePanel()
{
    GUARD_BEGIN
    if (!m_recipes_dialog)
        return;
    takeCafeAway();
    m_recipes_dialog->enable();
    m_recipes_dialog->updatePageLayout();
    GUARD_END("void cBalancePanel::showNewRecipesAvailablePanel()")
}

void cBalancePanel::onNewRecipesAvailablePanelClosed()
{
    GUARD_BEGIN
    if (m_recipes_dialog)
    {
        closeNotice(m_recipes_dialog);
        m_recipes_dialog = nullptr;
    }
    giveCafeBack();
    // forbidUserInput(false) is the unlocking call: Start, the units and the panel are enabled
    // once more, so that the tip about the next day leaves the player able to act on it.
    if (getTutorialManager()->checkAndShow(TIP17_START_NEXT_DAY, cTutorialManager::TT_Action, false,
                                           nullptr, Vector2(0.0f, 0.0f), false))
        forbidUserInput(false);
    // One notice at a time: new awards go before completed tasks. Progress is compared exactly, so
    // 0.99 does not count as complete, but the pending flag alone is enough.
    if (getAwardManager() && getAwardManager()->hasNewAwards())
        showNewAwardsPanel();
    else if (m_game->getTasksProgress() == 1.0f || m_tasks_completed_pending)
        showTasksCompletedPanel();
    GUARD_END("void cBalancePanel::onNewRecipesAvailablePanelClosed()")
}

// Returns true if an award panel opened; the café then stays out of play until the callback. On
// false the close handler has already run, so the caller must not give the café back again.
Bool cBalancePanel::showNewAwardsPanel()
{
    GUARD_BEGIN
    hideChildPanel();
    takeCafeAway();
    if (cAwardManager* awards = getAwardManager())
    {
        // Registered before the attempt, so that a panel that opens already knows whom to call
        // when it closes.
        awards->setOnPanelClosed(&cBalancePanel::onNewAwardsPanelClosed, this);
        if (awards->tryShowAwardPanel())
            return true;
        // Nothing opened: nobody would call back, so the café comes back now.
        awards->setOnPanelClosed(nullptr, nullptr);
    }
    // Also reached when there is no award manager. Running the close handler directly keeps one
    // path for both cases, including the pending tasks notice.
    onNewAwardsPanelClosed(this);
    return false;
    GUARD_END("Bool cBalancePanel::showNewAwardsPanel()")
}

void cBalancePanel::onNewAwardsPanelClosed(cView* _self)
{
    GUARD_BEGIN
    auto* panel = dynamic_cast<cBalancePanel*>(_self);
    // The callback passes a plain view; null or a view of another type ends here.
    if (!panel)
        return;
    panel->giveCafeBack();
    // showTasksCompletedPanel clears the flag, so the pending notice is shown once.
    if (panel->m_tasks_completed_pending)
        panel->showTasksCompletedPanel();
    GUARD_END("void cBalancePanel::onNewAwardsPanelClosed( cView* self )")
}

Bool cBalancePanel::showTasksCompletedPanel()
{
    GUARD_BEGIN
    hideChildPanel();
    takeCafeAway();
    // Recorded and saved before the dialog is tried, so the transition is kept even when no
    // new-star dialog opens.
    setModeProfileBool(u"TransitionToNextCoffeeShopLevel", true);
    saveModeProfile();
    m_tasks_completed_pending = false;
    if (m_game->showGotNewStarPanel())
        return true;
    // No new-star dialog to lead on: the café comes back.
    giveCafeBack();
    return false;
    GUARD_END("Bool cBalancePanel::showTasksCompletedPanel()")
}

// Only announces the gift; the money is added when the notice closes. A charity of 50 reads "+50$
// money".
void cBalancePanel::showCharityPanel()
{
    GUARD_BEGIN
    hideChildPanel();
    takeCafeAway();
    m_charity_panel = new cYesNoDialog(nullptr, kNoticeLayout);
    m_charity_panel->getTextView()->setUserData(this);
    WString message = u"+";
    message += toWString(String(getGameConfig().charity));
    message += u"$ money";
    m_charity_panel->setMessage(message);
    m_charity_panel->getNoButton()->hide();
    m_charity_panel->setOnYes(&cBalancePanel::s_onCharityClosed);
    m_charity_panel->enable();
    m_charity_panel->alphaShow();
    GUARD_END("void cBalancePanel::showCharityPanel()")
}

void cBalancePanel::s_onCharityClosed(cYesNoDialog* _dialog)
{
    if (cBalancePanel* panel = ownerOf(_dialog))
        panel->onCharityPanelClosed();
}

void cBalancePanel::onCharityPanelClosed()
{
    GUARD_BEGIN
    if (m_charity_panel)
    {
        closeNotice(m_charity_panel);
        m_charity_panel = nullptr;
    }
    getTooltipManager()->resetAll();
    // The amount is read from the configuration again, as it was for the message. The score
    // changes first, then it is saved, and only then are the panel and the stars refreshed from
    // it.
    m_game->changeGlobalScore(getGameConfig().charity);
    m_game->saveScoreToProfile(false);
    updateBalance();
    updateControls();
    if (cLevelUI* ui = m_game->getLevelUI())
        ui->updateStarsProgress();
    m_game->enableUnits(false, WString(), UNITS_MAP());
    enable();
    m_game->onBalancePanelEnabled(true);
    GUARD_END("void cBalancePanel::onCharityPanelClosed()")
}

void cBalancePanel::enableTopPanelUnderExitPanel(Bool _enable)
{
    GUARD_BEGIN
    m_top_panel_enabled = _enable;
    ++m_top_panel_count;
    // The staff panel switches its fire question with it.
    if (m_staff_panel)
        m_staff_panel->enableUnderExitPanel(_enable);
    // The casts give the list a single element type, since the four pointers have different
    // classes.
    for (cView* view : {static_cast<cView*>(m_charity_panel),
                        static_cast<cView*>(m_continue_saved_game_panel),
                        static_cast<cView*>(m_recipes_dialog), static_cast<cView*>(m_ribbon)})
    {
        // A null pointer means that notice is not open. Hidden views are skipped because the
        // ribbon is disabled while hidden, and enabling it here would wake it up unseen.
        if (!view || !view->isAbsoluteVisible())
            continue;
        if (_enable)
            view->enable();
        else
            view->disable();
    }
    // Passed on even when the ribbon itself was skipped above, so its confirmation dialog follows
    // the exit panel in either case.
    if (m_ribbon)
        m_ribbon->enableConfirmationDlgUnderExitPanel(_enable);
    GUARD_END("void cBalancePanel::enableTopPanelUnderExitPanel( Bool enable )")
}

void cBalancePanel::process()
{
    GUARD_BEGIN
    cAlphaBack::process();
    // The flag is cleared before the tutorials are checked, so they start once after the diary
    // closes and not in every frame.
    if (m_tutorials_after_task_diary && !m_game->isTaskDiaryVisible())
    {
        m_tutorials_after_task_diary = false;
        checkTutorialsOnStartUpgradeTimeMode();
    }
    cTutorialManager* tutorial = getTutorialManager();
    // Asked again each frame while the restoration view is shown, until the tip is marked done.
    if (m_game->isRestorationShown() && !tutorial->isDone(TIP39_RETURN_BACK))
        tutorial->checkAndShow(TIP39_RETURN_BACK, cTutorialManager::TT_Arrow, false, nullptr,
                               Vector2(0.0f, 0.0f), false);
    GUARD_END("void cBalancePanel::process()")
}
