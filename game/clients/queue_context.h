#pragma once
// One client's walk through the bar queue: from where it enters to the tail
// of "BarQueue", forward one queue point at a time, and from the head of the
// queue to a free point of the cash desk. The client's queue steps drive the
// walk frame by frame and use this context to start it, for every move along
// the queue and to cancel it when the client becomes angry. Listeners hear
// of the walk through codes: 0 the client first stands on its point, 1 it
// moves up, 2 it leaves the head for the cash desk, 3 it holds no queue
// point and its cash-desk point is taken, 4 the walk was cancelled (point
// -1).
//
// The context holds the client and both units; the client holds the
// context. The cancellation drops the client, which breaks the cycle. No
// visit of the café gives a client a context; the context is not saved.

#include <functional>
#include <vector>

#include "actions/move_action.h"
#include "clients/client_unit.h"

class cMoveThroughQueueContext
{
public:
    using fListener = std::function<void(cClientUnitPtr, Engine::Int, Engine::Int)>;

    // The codes the listeners hear.
    static constexpr Engine::Int kArrivedAtReservedPoint = 0;
    static constexpr Engine::Int kMovedUp = 1;
    static constexpr Engine::Int kLeftForCashDesk = 2;
    static constexpr Engine::Int kStandsAtCashDesk = 3;
    static constexpr Engine::Int kCancelledByAngryClient = 4;

    cMoveThroughQueueContext(cClientUnitPtr _client, cGameUnitPtr _queue, cGameUnitPtr _cash_desk);

    // Reserves the tail of the queue for the client and gives the path to
    // it; throws when no free tail can be reached.
    MapPathPtr moveFromSpawnToQueueu();
    // Registers the client at the point of the unit and starts its walk
    // along the path.
    cMoveActionItemPtr assingMoveActionToBarQueueClient(MapPathPtr _path, cGameUnitPtr _target_unit,
                                                        Engine::UInt _target_access_point);
    // The client's mood ran out; the argument is not used.
    void onClientAngry(cClientUnitPtr _client);
    // Frees the client's queue point, tells the listeners (code 4) and drops
    // the client.
    void cancelByClientAngry();
    // The client gives its queue point up and is no longer inside the queue
    // (nothing when it holds none).
    void leaveQueuePoint();
    // The cash desk's client points that are free and hold no cup.
    POINTS_VECTOR getFreeCashDeskPoints();

    void connect(fListener _listener) { m_listeners.push_back(std::move(_listener)); }
    void notify(Engine::Int _code, Engine::Int _point);

    const cClientUnitPtr& getClient() const { return m_client; }
    const cGameUnitPtr& getQueue() const { return m_queue; }
    const cGameUnitPtr& getCashDesk() const { return m_cash_desk; }
    Engine::Int getReservedPoint() const { return m_reserved_point; }
    Engine::Bool isArrived() const { return m_arrived; }
    void setArrived(Engine::Bool _arrived) { m_arrived = _arrived; }

private:
    std::vector<fListener> m_listeners;
    cClientUnitPtr m_client;
    cGameUnitPtr m_queue;
    cGameUnitPtr m_cash_desk;
    Engine::Int m_reserved_point = -1;
    Engine::Bool m_arrived = false;
};
