// A group at its table: each member sits down and idles until nobody in the
// group walks any more; then every member asks for a waiter at once and the
// boss beckons. While they wait the members idle, beckon now and then (never
// twice in a row) and sometimes play a game together, every free player with
// the same game time.

#include <vector>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

// The chance that a group game starts at the end of an idle, and how many
// free players it needs.
constexpr Float kGameChance = 0.33f;
constexpr std::size_t kGamePlayers = 2;

}  // namespace

void cMemberUnit::startSitDownAtTable()
{
    GUARD_BEGIN
    resetCallbacks();
    connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
    playMemberAnimation(US_SIT_DOWN_AT_TABLE, &cMemberUnit::taskEndSitDownAtTable);
    GUARD_END("void cMemberUnit::startSitDownAtTable()")
}

void cMemberUnit::taskEndSitDownAtTable()
{
    GUARD_BEGIN
    resetCallbacks();
    if (isGroupMoving())
    {
        startRandomIdleAtTable();
        return;
    }
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    for (const cMemberUnitPtr& member : members)
        member->MOHS_doCreateMakeOrderHS();
    GUARD_END("void cMemberUnit::taskEndSitDownAtTable()")
}

void cMemberUnit::MOHS_doCreateMakeOrderHS()
{
    GUARD_BEGIN
    createHotSpot(HST_MakeOrder);
    m_mood.start();
    setHotSpotCondition(
        defineHSConditionByTable(boost::dynamic_pointer_cast<const cTableUnit>(getBoundUnit())));
    if (cGame* game = getGame())
        game->notifyStaffAboutJob();
    // Replaces whatever was pending, a sit-down still playing included.
    if (m_boss)
        playMemberAnimation(US_BECKON_AT_TABLE, &cMemberUnit::endRandomIdleAtTable);
    else
        startRandomIdleAtTable();
    GUARD_END("void cMemberUnit::MOHS_doCreateMakeOrderHS()")
}

void cMemberUnit::startRandomIdleAtTable()
{
    GUARD_BEGIN
    // The first talk to viewing the menu alike; holding a glass, after them,
    // is the drinking's.
    playMemberAnimation(randomUnitState(US_TALK1_AT_TABLE, US_VIEW_MENU_AT_TABLE),
                        &cMemberUnit::endRandomIdleAtTable);
    GUARD_END("void cMemberUnit::startRandomIdleAtTable()")
}

void cMemberUnit::endRandomIdleAtTable()
{
    GUARD_BEGIN
    resetCallbacks();
    if (isGroupMoving())
    {
        startRandomIdleAtTable();
        return;
    }
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    const eHotSpotType type = getHotSpotType();
    if (type != HST_MakeOrder && type != HST_WaitOrder)
    {
        // The group settled while this member idled.
        for (const cMemberUnitPtr& member : members)
            member->MOHS_doCreateMakeOrderHS();
        return;
    }
    const cGameConfig& config = getGameConfig();
    if (getState() != US_BECKON_AT_TABLE && type == HST_MakeOrder &&
        randomFloat(0.0f, 1.0f) <= config.ratio_for_make_attention)
    {
        playMemberAnimation(US_BECKON_AT_TABLE, &cMemberUnit::endRandomIdleAtTable);
        return;
    }
    MEMBERS_LIST players;
    for (const cMemberUnitPtr& member : members)
        if (!member->isDrinking() && member->m_game_time_left <= 0.0f)
            players.push_back(member);
    if (players.size() >= kGamePlayers && randomFloat(0.0f, 1.0f) <= kGameChance)
    {
        const Float time = randomFloat(config.play_game_times.x, config.play_game_times.y);
        for (const cMemberUnitPtr& player : players)
        {
            player->m_game_time_left = time;
            player->startRandomPlayGame();
        }
        return;
    }
    startRandomIdleAtTable();
    GUARD_END("void cMemberUnit::endRandomIdleAtTable()")
}

void cMemberUnit::startRandomPlayGame()
{
    GUARD_BEGIN
    playMemberAnimation(randomUnitState(US_GAME_AT_TABLE, US_LAUGH_AT_TABLE),
                        &cMemberUnit::endRandomPlayGame);
    GUARD_END("void cMemberUnit::startRandomPlayGame()")
}

void cMemberUnit::endRandomPlayGame()
{
    GUARD_BEGIN
    if (m_game_time_left > 0.0f)
    {
        startRandomPlayGame();
        return;
    }
    m_game_time_left = 0.0f;
    startRandomIdleAtTable();
    GUARD_END("void cMemberUnit::endRandomPlayGame()")
}

void cMemberUnit::createWaitOrderHS()
{
    GUARD_BEGIN
    cClientUnit::createWaitOrderHS();
    // The client's own idles give way to the group's.
    resetCallbacks();
    startRandomIdleAtTable();
    GUARD_END("void cMemberUnit::createWaitOrderHS()")
}

void cMemberUnit::DA_setDrinkAnim(eUnitState _state)
{
    GUARD_BEGIN
    playMemberAnimation(_state, &cMemberUnit::DA_makeDecision);
    GUARD_END("void cMemberUnit::DA_setDrinkAnim(eUnitState)")
}

void cMemberUnit::DA_makeDecision()
{
    GUARD_BEGIN
    resetCallbacks();
    if (m_drinking_time_left > 0.0f)
    {
        DA_taskStartDrinkAction();
        return;
    }
    m_drinking_time_left = 0.0f;
    // A member without an order has nothing left to wait for.
    const cOrderPtr order = getOrder();
    const Bool complete = !order || order->isAllOrderItemsCompleted();
    if (!complete || !m_boss || !isGroupServiced())
    {
        // One more animation without a fresh drinking time, then again.
        m_drinking_time_left = 0.001f;
        DA_taskStartDrinkAction();
        return;
    }
    goAway();
    GUARD_END("void cMemberUnit::DA_makeDecision()")
}
