// The level torn down: what the level owns let go in a fixed order, the day
// saved when it is left for the main menu while it runs, and then either the
// next level built behind a new loading screen (a restart) or the main menu
// shown. The level object itself is deleted at the end of the logic step in
// which it was torn down; the next level is built only after that.

#include "base/error.h"
#include "base/log.h"
#include "clients/generator.h"
#include "core/delayed_tasks.h"
#include "core/settings.h"
#include "core/timer.h"
#include "dialogs/window_notice.h"
#include "frontend/log_load.h"
#include "frontend/preload.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "platform/input/cursor.h"
#include "staff/staff_kinds.h"
#include "tutorial/tooltip_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

// Hides a panel still held and hands it to deferred deletion; the pointer
// is emptied.
template <class T>
void discardPanel(T*& _panel, Bool _disable)
{
    if (_panel && cView::isValid(_panel))
    {
        _panel->hide();
        if (_disable)
            _panel->disable();
        discard(_panel, KORVANE_WHERE);
    }
    _panel = nullptr;
}

// A panel the level deletes without waiting for the fade of others: taken
// out of the tree at once, deleted at the end of the step.
template <class T>
void detachPanel(T*& _panel)
{
    if (_panel && cView::isValid(_panel))
    {
        _panel->hide();
        _panel->disable();
        _panel->setParent(nullptr);
        discard(_panel, KORVANE_WHERE);
    }
    _panel = nullptr;
}

// Deletes the units that wait for deletion; true when any was left to look at.
Bool deleteDestroyedUnits()
{
    const UNITS_SET units = cGameUnit::getAllUnits();
    for (cGameUnit* unit : units)
        if (cGameUnit::getAllUnits().count(unit) && unit->isDestroyed())
            delete unit;
    return !cGameUnit::getAllUnits().empty();
}

// The second half of a restart, run by a delayed task once the step that
// tore the old level down has ended (and deleted it): the old loading screen
// goes, the units still waiting are deleted, and a new loading screen builds
// the next level within this call.
Float restartDelay();

void buildNextLevel(void* /*_user_data*/)
{
    GUARD_BEGIN
    // Several logic steps may run in one frame, and the old level goes only
    // at the frame's end: until then the next one waits.
    if (getGame())
    {
        new cSleepingTask(restartDelay(), &buildNextLevel, nullptr);
        return;
    }
    delete getLogLoad();
    // Deleting a unit can leave others waiting: a second pass takes them.
    if (deleteDestroyedUnits())
        deleteDestroyedUnits();
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    screen->loadGame(true);
    GUARD_END("void buildNextLevel( void* user_data )")
}

// Longer than any frame step (at most 1/MinFps), so that the task does not
// fire in the step that made it, before the old level is deleted.
Float restartDelay()
{
    const iTimer* timer = getTimer();
    const Float min_fps = timer ? timer->getMinFps() : 0.0f;
    return min_fps > 0.0f ? 1.5f / min_fps : 0.1f;
}

}  // namespace

void cGame::logLevelEnd()
{
    if (m_end_logged)
        return;
    m_end_logged = true;
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Level ended: level time %.3f s\n", Double(getCurrentLevelTime()));
    }
    catch (...)
    {
        // The log is only a record.
    }
}

void cGame::destroyMe(Bool _increment_day, Bool _restart_game)
{
    GUARD_BEGIN
    if (m_destroying)
        return;
    logLevelEnd();
    iInput* input = getInput();
    if (input)
        input->setCursor(Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_WAIT));

    // The new-star reload from the balance panel has saved the day already.
    if (_increment_day && !m_balance_panel)
        saveLevelToProfile();
    detachPanel(m_balance_panel);

    bindEscape(false);
    cTooltipManager* tooltips = getTooltipManager();
    tooltips->reset();
    tooltips->disable();

    m_destroying = true;
    m_running = false;
    disable();
    setGraphCheat(false);
    endStaffDrag();
    if (input)
    {
        input->unbind(CONTROL_MOUSE_RELEASED, ControlHandler{&cGame::s_onUnClick, this});
        input->unbindMouse(&cGame::s_onMouse, this);
        if (m_right_click_bound)
            input->unbind(CONTROL_MOUSE_RELEASED + 1, ControlHandler{&cGame::s_onRightClick, this});
        m_right_click_bound = false;
    }
    // The access-point pictures belong to the level: none outlives it.
    discardAccessPoints();

    discardPanel(m_level_ui, true);
    discardPanel(m_level_achievements, false);
    discardPanel(m_game_menu, false);
    discardPanel(m_calendar_panel, false);
    detachPanel(m_recipes_panel);
    discardPanel(m_task_diary_panel, false);
    discardPanel(m_new_day_dlg, false);
    discardPanel(m_new_star_dlg, false);
    discardPanel(m_task_completed_banner, false);
    setDeepCheat(false);

    // A day left for the main menu while it runs can be continued later;
    // one whose new-day dialog is still up has nothing to continue yet. A
    // folder that cannot take the file (full, read-only, a folder in its
    // place) must not end the game: the player is told why and goes on.
    if (isLevelInProgress() && isDayStarted() && !_restart_game)
    {
        try
        {
            saveGame();
        }
        catch (const String& _error)
        {
            writeLogLine(u"error", "The day can't be saved: " + _error);
            showWindowNotice(u"IDS_NOTICE_DAY_NOT_SAVED", {toWString(errorCause(_error))});
        }
    }

    delete m_generator;
    m_generator = nullptr;
    delete m_mood_speed_factor;
    m_mood_speed_factor = nullptr;
    m_jobs_queues.clear();
    m_job_suitability.clear();

    if (m_player_unit)
    {
        m_player_unit->hide();
        m_player_unit->disable();
        m_player_unit->terminate();
        m_player_unit.reset();
    }
    m_debug_unit.reset();
    // The tutorial's target is one of these units: none of them outlives
    // the level through it.
    cGameUnit::setTutorTarget(cGameUnitPtr());
    removeUnits();
    hide();
    disable();

    // The level object's own code is still running: it goes at the end of
    // the step.
    discard(this, KORVANE_WHERE);
    if (_restart_game)
    {
        new cSleepingTask(restartDelay(), &buildNextLevel, nullptr);
        return;
    }
    if (iSettings* settings = getSettings())
        settings->save();
    if (input)
        input->setCursor(Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW));
    cPreload::createMainMenu(false, false);
    GUARD_END("void cGame::destroyMe( Bool increment_day, Bool restart_game )")
}
