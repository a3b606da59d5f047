// The end of a day: the clients and drinks counted as the day goes, the end
// of the day once the last client has left (its awards, the pause, the input
// let go, the award panel or the results), and the new-star dialog after the
// banner of a completed task.

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "clients/generator.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

namespace
{

// The largest mood a client can have: a café whose every client left at it
// is pleased at the rate 1.
constexpr Float kMaxMood = 11.999999f;

// Day 0 is a Monday: day 4 of the week is a Friday.
constexpr Int kFriday = 4;

}  // namespace

void cGame::clientGoAway(Bool _satisfied, Float _pleasure)
{
    GUARD_BEGIN
    --m_clients_left;
    m_pleasure_sum += _pleasure;
    if (_satisfied)
    {
        ++m_served_clients;
        ++m_satisfied_today;
        addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 1);
        checkTaskImplementation_ServiceXClients();
    }
    else
        ++m_unsatisfied_today;
    checkFinishLevel();
    GUARD_END("void cGame::clientGoAway( Bool satisfied, Float pleasure )")
}

Bool cGame::isSpeedClientsHackActive() const
{
    GUARD_BEGIN
    if (getGameConfig().isTimedMode())
        return m_level_time_expired;
    return m_clients_left <= getGameConfig().last_clients_number;
    GUARD_END("Bool cGame::isSpeedClientsHackActive() const")
}

void cGame::deliveryCouriersOrder()
{
    GUARD_BEGIN
    ++m_delivered_orders;
    checkTaskImplementation_DeliveryXOrders();
    addAwardCounter(AWARD11_X_ORDERS_DELIVERED, 1);
    GUARD_END("void cGame::deliveryCouriersOrder()")
}

Bool cGame::checkFinishLevel()
{
    GUARD_BEGIN
    // A day ends once: later calls (the clients shortcut's, a late courier's)
    // find it finished.
    if (m_level_finished || m_clients_left != 0 || m_courier_pending)
        return false;
    finishLevel();
    return true;
    GUARD_END("Bool cGame::checkFinishLevel()")
}

Int cGame::getClientsNumber() const
{
    return m_generator ? m_generator->getClientsNumber() : 0;
}

Float cGame::getClientsPleasureRate() const
{
    const Int left = m_satisfied_today + m_unsatisfied_today;
    const Float rate = left > 0 ? m_pleasure_sum / Float(left) : 0.0f;
    return rate / kMaxMood;
}

void cGame::incrementGatheredDrinks(Bool _by_player)
{
    GUARD_BEGIN
    if (_by_player)
    {
        ++m_player_drinks;
        ++m_total_player_drinks;
        checkTaskImplementation_GatherXDrinks();
    }
    else
        ++m_staff_drinks;
    addAwardCounter(AWARD02_X_DRINKS_DONE, 1);
    GUARD_END("void cGame::incrementGatheredDrinks( Bool by_player )")
}

void cGame::finishLevel()
{
    GUARD_BEGIN
    m_level_running = false;
    m_level_finished = true;
    // The log is only a record: one that cannot be written must not keep
    // the day from its end.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf(
                    "Day finished: %d of %d clients served, drinks by staff %d, by the player "
                    "%d\n",
                    m_satisfied_today, getClientsNumber(), m_staff_drinks, m_player_drinks);
    }
    catch (...)
    {
    }
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->cancelActiveTip();

    // Counts the days in a row without an unsatisfied client.
    if (m_unsatisfied_today == 0)
        addAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, 1);
    else
        setAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, 0);
    if (!m_player_clicked)
        cAwardManager::setAward(AWARD12_NO_CLICK_ALL_DAY);
    if (m_day_number == kFriday && getDayOfMonth() == 13)
        cAwardManager::setAward(AWARD13_FRIDAY_13);

    pause();
    if (const boost::shared_ptr<cMusicianUnit> musician =
            boost::dynamic_pointer_cast<cMusicianUnit>(getUnitById(u"Musician")))
        musician->deleteBandMusic();
    if (m_player_unit)
        m_player_unit->deleteHoldingProduct();

    // No drag, no tooltips, and the level's mouse handlers let go.
    endStaffDrag();
    getTooltipManager()->disable();
    if (iInput* input = getInput())
        input->unbindMouse(&cGame::s_onMouse, this);

    checkTaskImplementation_PayXSalary();
    checkTaskImplementation_PlayXDays();
    if (m_level_ui)
        m_level_ui->disable();

    cAwardManager* awards = getAwardManager();
    if (awards && awards->isImmediateShow())
    {
        // The panel shown in the middle of the day hands over to the results.
        awards->setOnPanelClosed(&cGame::s_onNewAwardsPanelClosed, this);
        awards->setImmediateShow(false);
    }
    else if (awards && awards->hasNewAwards())
    {
        awards->setOnPanelClosed(&cGame::s_onNewAwardsPanelClosed, this);
        awards->tryShowAwardPanel();
    }
    else
        onNewAwardsPanelClosed();
    GUARD_END("void cGame::finishLevel()")
}

void cGame::onNewAwardsPanelClosed()
{
    GUARD_BEGIN
    const Int day_score = m_level_score;
    if (m_level_ui)
        m_level_ui->updateScoreText();
    if (m_level_achievements)
        m_level_achievements->start(day_score);
    GUARD_END("void cGame::onNewAwardsPanelClosed()")
}

void cGame::s_onNewAwardsPanelClosed(cView* _level)
{
    GUARD_BEGIN
    // The panel may close after the level went: only the level of now counts.
    cGame* game = getGame();
    if (game && game == _level)
        game->onNewAwardsPanelClosed();
    GUARD_END("void cGame::s_onNewAwardsPanelClosed( cView* level )")
}

void cGame::onTaskCompletedDlgClosed()
{
    GUARD_BEGIN
    const cAwardManager* awards = getAwardManager();
    if (getTasksProgress() == 1.0f && !m_level_finished && !isBalancePanelShown() &&
        (!awards ||
         (awards->getPanelState() == cAwardManager::PANEL_NONE && !awards->hasNewAwards())))
        showGotNewStarPanel();
    GUARD_END("void cGame::onTaskCompletedDlgClosed()")
}
