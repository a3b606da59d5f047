// Between two days and the start of a day: the balance panel that stands
// between them, and the four steps that put a day into play once the loading
// screen has built it (or, on the very first day, once the level is shown):
// the expense figures and the views, the day's clients, the units and the
// level switched on but paused, and the day running once the new-day dialog
// has gone.

#include "base/error.h"
#include "base/log.h"
#include "core/timer.h"
#include "frontend/log_load.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

void cGame::showBalanceLayer()
{
    GUARD_BEGIN
    m_balance_panel = new cBalancePanel(this);
    m_balance_panel->presets(m_day_number);
    m_balance_panel->start();
    GUARD_END("void cGame::showBalanceLayer()")
}

void cGame::onBalancePanelEnabled(Bool _enabled)
{
    GUARD_BEGIN
    if (m_level_ui)
    {
        if (_enabled)
            m_level_ui->enable();
        else
            m_level_ui->disable();
    }
    m_pause_flag = !_enabled;
    GUARD_END("void cGame::onBalancePanelEnabled( Bool enabled )")
}

void cGame::onBalanceLayerHid()
{
    GUARD_BEGIN
    if (m_level_ui)
        m_level_ui->hide();
    disableUnits(false, WString(), nullptr);
    new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
    GUARD_END("void cGame::onBalanceLayerHid()")
}

void cGame::startGame_step1()
{
    GUARD_BEGIN
    if (m_balance_panel)
    {
        m_balance_panel->getBalanceValues(m_total_expenses, m_staff_salaries,
                                          m_electricity_expenses, m_foodstuff_expenses);
        m_balance_panel->hide();
        m_balance_panel->disable();
        discard(m_balance_panel, KORVANE_WHERE);
        m_balance_panel = nullptr;
    }
    else
        cBalancePanel::calculateExpenses(0, m_total_expenses, m_staff_salaries,
                                         m_electricity_expenses, m_foodstuff_expenses);

    cTooltipManager* tooltips = getTooltipManager();
    tooltips->resetAll();
    tooltips->enableTooltips();

    if (m_level_ui)
    {
        // Set up for the day, but deaf until the day is switched on.
        m_level_ui->enable(cLevelUI::SCENE_LEVEL);
        m_level_ui->disable();
    }
    disable();
    hideAllFakeUpgradeUnits();

    if (!m_continue_saved_day && m_new_day_dlg)
        m_new_day_dlg->start();
    GUARD_END("void cGame::startGame_step1()")
}

void cGame::startGame_step21()
{
    GUARD_BEGIN
    generateAllClients();
    GUARD_END("void cGame::startGame_step21()")
}

void cGame::startGame_step22()
{
    GUARD_BEGIN
    // First every unit enabled and resumed, then every inactive look cleared.
    enableUnits(false, WString(), UNITS_MAP());
    enableUnits(true, WString(), UNITS_MAP());
    m_running = true;
    m_level_running = true;
    if (m_continue_saved_day)
    {
        try
        {
            loadGame();
        }
        catch (...)
        {
            // A day that could not be read is no day in progress: leaving
            // it must not save the half-read level over nothing.
            m_level_running = false;
            throw;
        }
        unpause();
    }
    if (m_level_ui)
    {
        m_level_ui->show();
        m_level_ui->updateScoreText();
        m_level_ui->enable();
    }
    enable();
    // Still until the day really starts.
    pause();
    if (m_continue_saved_day)
        startGame_step3();
    else if (m_new_day_dlg)
        m_new_day_dlg->enableTermination();
    GUARD_END("void cGame::startGame_step22()")
}

void cGame::startGame_step3()
{
    GUARD_BEGIN
    unpause();
    m_day_started = true;
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->checkAndShow(TIP00_LEVEL_START, cTutorialManager::TT_Common, true, nullptr,
                               Vector2(0.0f, 0.0f), false);
    const cGameUnitPtr musician = getUnitById(u"Musician");
    if (musician && musician->isBought())
        m_musician_tutor_pending = true;
    if (const iTimer* timer = getTimer())
        m_level_start_time = timer->getTime();
    // The log is only a record: one that cannot be written (a writable
    // folder the game cannot save in) must not end the day.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Day started: week %d, day %d, cafe level %d, goal %d\n", m_week_number,
                         m_day_number, m_shop_level, m_day_clients_count);
    }
    catch (...)
    {
    }
    GUARD_END("void cGame::startGame_step3()")
}
