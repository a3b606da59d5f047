#pragma once
// One piece of a unit's behaviour that runs over many frames. Every action
// here is a movement; this is their common base: the kind, the active,
// paused and cancelled flags, a progress bar over a unit, and three
// notifications (started, finished, cancelled) that hand the action's own
// pointer to their callbacks.
//
// An action must be owned by a shared pointer before it starts, finishes or
// is cancelled; a notification keeps that pointer for the length of the call,
// so a callback may drop the owner's pointer safely. Callbacks run in the
// order they were connected, synchronously.

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "base/types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class iFile;
}

class cUnitProgress;
class cActionItem;
using cActionItemPtr = boost::shared_ptr<cActionItem>;

enum eActionType : Engine::Int
{
    AT_Unknown = 0,
    AT_BaseActions = 1,
    AT_Animation = 2,
    AT_Wait = 3,
    AT_State = 4,
    AT_Unpark = 5,
    AT_Move = 6,
    AT_MoveAlongTrajectory = 7,
    AT_MoveThroughQueue = 8,
    AT_MoveToUnit = 9,
    AT_BabbleWithClient = 10,
    AT_ClientWaitStaff = 11,
    AT_DropOnFloor = 12,
    AT_Count = 13,
};

// The enumerator's name of a kind; empty outside the table.
const char* getActionTypeName(Engine::Int _type);

class cActionItem : public boost::enable_shared_from_this<cActionItem>
{
public:
    using fNotification = std::function<void(cActionItemPtr)>;

    explicit cActionItem(Engine::Int _type);
    cActionItem(const cActionItem&) = delete;
    cActionItem& operator=(const cActionItem&) = delete;
    // Discards a bar still shown: nobody else would take it off the level.
    virtual ~cActionItem() noexcept(false);

    virtual Engine::Bool falseQuery() { return false; }
    // The record: the kind (4 bytes, little-endian), active, paused.
    virtual void save(Engine::iFile& _file, const std::map<cGameUnitPtr, Engine::Int>& _ids);
    // Reads active and paused; the kind was read by whoever chose the class.
    virtual void load(Engine::iFile& _file, const std::vector<cGameUnitPtr>& _units);
    virtual void progressOn(cGameUnitPtr _for_unit, Engine::Bool _inverse);
    virtual void setProgressValue(Engine::Float _value);
    virtual void progressOff();
    virtual void start();
    virtual void cancel();
    virtual void destroy() {}
    virtual void pause() { m_paused = true; }
    virtual void resume() { m_paused = false; }
    virtual void Update() {}

    // active off, then the finished notification. Not virtual: the walks
    // add their own virtual end, which ends here.
    void finish();
    // A callback stays connected for the action's life: no caller ever
    // disconnects one, so no connection is handed back (and the signal
    // library stays out of this widely included header).
    void connectFinished(const fNotification& _callback);
    void connectCancelled(const fNotification& _callback);

    Engine::Int getType() const { return m_type; }
    Engine::Bool isActive() const { return m_active; }
    Engine::Bool isPaused() const { return m_paused; }
    Engine::Bool isCancelled() const { return m_cancelled; }
    cUnitProgress* getProgress() const { return m_progress; }

protected:
    void setType(Engine::Int _type) { m_type = _type; }
    // The owner's pointer; throws when no shared pointer owns the action.
    cActionItemPtr selfPtr();
    // Fires a notification with the own pointer, held for the whole call.
    enum eSignal
    {
        S_Started,
        S_Finished,
        S_Cancelled,
    };
    void notify(eSignal _signal);

private:
    Engine::Bool m_active = false;
    Engine::Bool m_paused = false;
    Engine::Bool m_cancelled = false;
    Engine::Int m_type;
    cUnitProgress* m_progress = nullptr;
    // The three notifications (boost signals), kept out of this header.
    struct sSignals;
    std::unique_ptr<sSignals> m_signals;
};
