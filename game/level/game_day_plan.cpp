// The day's clients: the calculated score of the planned day, the groups
// that leave, and the courier's client made on the courier's call.

#include "base/error.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"

using namespace Engine;

// Outside timed mode the generator is asked only when the config wants the calculated score in all
// modes; otherwise m_day_clients_count keeps its earlier value, which startGame_step3 logs as the
// goal.
void cGame::generateAllClients()
{
    GUARD_BEGIN
    if (!m_generator)
        throw "cGame::generateAllClients(). There is no client generator";
    const cGameConfig& config = getGameConfig();
    if (config.isTimedMode() || config.show_calculated_score_in_all_modes)
        m_day_clients_count = m_generator->generateAllClients();
    GUARD_END("void cGame::generateAllClients()")
}

// Without a generator this does nothing rather than throw; destroyMe deletes the generator and
// empties the pointer.
void cGame::decGroupsNumberOnLevel()
{
    if (m_generator)
        m_generator->decGroupsNumber();
}

cClientUnitPtr cGame::getBoughtCourierClient() const
{
    GUARD_BEGIN
    const cGameUnitPtr unit = getUnitById(u"Courier");
    // The cast gives null both for a missing unit and for one of another type, so the single test
    // below covers the two cases.
    const auto* courier = dynamic_cast<const cCourierUnit*>(unit.get());
    if (!courier || !courier->isBought())
        return cClientUnitPtr();
    return courier->getCourierClient();
    GUARD_END("cClientUnitPtr cGame::getBoughtCourierClient() const")
}

cClientUnitPtr cGame::generateCourierClient(Int _up_lvl)
{
    GUARD_BEGIN
    if (!m_generator)
        throw "cGame::generateCourierClient(). There is no client generator";
    return m_generator->generateCourierClient(_up_lvl);
    GUARD_END("cClientUnitPtr cGame::generateCourierClient( Int up_lvl )")
}
