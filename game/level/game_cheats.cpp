// The developer's switches and shortcuts: the units' diagnostics texts, the
// text next to the cursor, the staff's job texts, and the money and clients
// shortcuts of the cheat keyboard. They change no rule of the game.

#include "awards/award_manager.h"
#include "base/error.h"
#include "hud/level_panels.h"
#include "level/game.h"

using namespace Engine;

namespace
{

// What one money shortcut adds.
constexpr Int kCheatMoney = 500;
// The highest mood, that of the clients the clients shortcut sends away.
constexpr Float kTopMood = 11.999999f;

}  // namespace

void cGame::setDiagnosticsCheat(Bool _flag)
{
    GUARD_BEGIN
    m_diagnostics = _flag;
    for (const auto& [name, unit] : m_units)
        if (unit)
            unit->showDiagnostics(_flag);
    GUARD_END("void cGame::setDiagnosticsCheat( Bool flag )")
}

void cGame::setCursorDiagnostics(const WString& _str)
{
    // Off, the last text is kept for the next time the flag is set.
    if (m_cursor_diagnostics)
        m_cursor_diagnostics_text = _str;
}

void cGame::setJobsQueuesCheat(Bool _flag)
{
    m_jobs_queues_cheat = _flag;
    if (!_flag)
        m_jobs_queues.clear();
}

void cGame::setJobsQueuesDiagnostics(cStaffUnitPtr _staff, const WString& _str)
{
    if (m_jobs_queues_cheat)
        m_jobs_queues[_staff] = _str;
}

void cGame::addMoneyCheat()
{
    GUARD_BEGIN
    // Between two days the money goes to the player; during the day to the
    // day's takings.
    if (m_balance_panel && m_balance_panel->isAbsoluteVisible())
        changeGlobalScore(kCheatMoney);
    else
    {
        addCash(kCheatMoney);
        addScore(kCheatMoney);
    }
    GUARD_END("void cGame::addMoneyCheat()")
}

void cGame::addClientsCheat()
{
    GUARD_BEGIN
    for (Int i = 0; i < 10; ++i)
    {
        ++m_clients_left;
        clientGoAway(true, kTopMood);
        deliveryCouriersOrder();
        incrementGatheredDrinks(true);
    }
    m_served_clients += 10;
    m_satisfied_today += 10;
    addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 10);
    checkTaskImplementation_ServiceXClients();
    GUARD_END("void cGame::addClientsCheat()")
}
