// One client's walk through the bar queue (clients/queue_context.h).

#include "clients/queue_context.h"

#include "actions/game_controller.h"
#include "base/error.h"
#include "level/game.h"
#include "units/unit_state.h"

using namespace Engine;

cMoveThroughQueueContext::cMoveThroughQueueContext(cClientUnitPtr _client, cGameUnitPtr _queue,
                                                   cGameUnitPtr _cash_desk)
    : m_client(std::move(_client)), m_queue(std::move(_queue)), m_cash_desk(std::move(_cash_desk))
{
}

// Picks the point by path length: the client-side points left after filtering go to the path
// search, which gives the shortest path and writes the chosen point to index. No move action is
// created here.
MapPathPtr cMoveThroughQueueContext::moveFromSpawnToQueueu()
{
    GUARD_BEGIN
    cGame* game = getGame();
    Int index = -1;
    MapPathPtr path;
    if (game && m_client && m_queue)
    {
        POINTS_VECTOR candidates = m_queue->GetRandomAccessPoints();
        cGameUnit::truncateAccessPoints(candidates, false, cAccessPoint::CLIENT_SIDE);
        if (!candidates.empty())
            path = game->findMostShortPathToUnit(m_client->getMapPosition(), candidates,
                                                 cAccessPoint::CLIENT_SIDE, &index);
    }
    // One check covers a missing game, client or queue, no candidate point and no path, as each
    // leaves path empty or index at -1. It stands before the registration, so a failed start puts
    // no client into the queue.
    if (!path || path->empty() || index == -1)
        throw String("cMoveThroughQueueContext::start(): path from '") +
            (m_client ? m_client->getName().toString() : String()) + "' to '" +
            (m_queue ? m_queue->getName().toString() : String()) + "' was not found";
    m_queue->addInsideUnits(m_client);
    m_queue->assingAccessPoint(m_client, index);
    m_queue->showInnerUnits(true);
    // Written only here: later moves through assingMoveActionToBarQueueClient() leave it alone, so
    // it names the point first reserved, not the current one.
    m_reserved_point = index;
    return path;
    GUARD_END("\"MapPathPtr cMoveThroughQueueContext::moveFromSpawnToQueueu()\"")
}

// Gives a null action when the unit or client is missing, as after a cancellation, so callers must
// check the result.
cMoveActionItemPtr cMoveThroughQueueContext::assingMoveActionToBarQueueClient(
    MapPathPtr _path, cGameUnitPtr _target_unit, UInt _target_access_point)
{
    GUARD_BEGIN
    if (!_target_unit || !m_client)
        return cMoveActionItemPtr();
    _target_unit->addInsideUnits(m_client);
    _target_unit->assingAccessPoint(m_client, Int(_target_access_point));
    _target_unit->showInnerUnits(true);
    return cGameController::createMoveAction(true, m_client, _path, US_MOVE, Vector2(0.0f, 0.0f));
    GUARD_END(
        "\"cMoveActionItemPtr cMoveThroughQueueContext::assingMoveActionToBarQueueClient(MapPathPtr "
        "path, cGameUnitPtr target_unit, UInt target_access_point)\"")
}

void cMoveThroughQueueContext::onClientAngry(cClientUnitPtr /*_client*/)
{
    GUARD_BEGIN
    cancelByClientAngry();
    GUARD_END("\"void cMoveThroughQueueContext::onClientAngry(cClientUnitPtr client)\"")
}

void cMoveThroughQueueContext::cancelByClientAngry()
{
    GUARD_BEGIN
    // A walk already cancelled has no client left to free or to report.
    if (!m_client)
        return;
    // The client is dropped last because both calls before it read m_client: with an earlier
    // reset, leaveQueuePoint() would return at once without freeing the point, and the listeners
    // would get a null client.
    leaveQueuePoint();
    notify(kCancelledByAngryClient, -1);
    m_client.reset();
    GUARD_END("\"void cMoveThroughQueueContext::cancelByClientAngry()\"")
}

void cMoveThroughQueueContext::leaveQueuePoint()
{
    GUARD_BEGIN
    if (!m_queue || !m_client)
        return;
    m_queue->changeAccessPointState(m_client, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
    m_queue->removeInsideUnit(m_client);
    GUARD_END("void cMoveThroughQueueContext::leaveQueuePoint()")
}

// An empty list stands both for no cash desk and for no point left after the two filters.
POINTS_VECTOR cMoveThroughQueueContext::getFreeCashDeskPoints()
{
    GUARD_BEGIN
    POINTS_VECTOR points;
    if (!m_cash_desk)
        return points;
    points = m_cash_desk->GetRandomAccessPoints();
    cGameUnit::truncateAccessPoints(points, false, cAccessPoint::CLIENT_SIDE);
    cGameUnit::truncateAccessPointsWithCup(points);
    return points;
    GUARD_END("POINTS_VECTOR cMoveThroughQueueContext::getFreeCashDeskPoints()")
}

void cMoveThroughQueueContext::notify(Int _code, Int _point)
{
    GUARD_BEGIN
    // A listener may connect another while it is told.
    const std::vector<fListener> listeners = m_listeners;
    // Walking the copy means that a listener added during this round first hears the next
    // notification. Empty functions are skipped because calling one throws std::bad_function_call.
    for (const fListener& listener : listeners)
        if (listener)
            listener(m_client, _code, _point);
    GUARD_END("void cMoveThroughQueueContext::notify(Int code, Int point)")
}
