#pragma once
// A client's mood: a value from 0 to 11.999999 that falls while the client
// waits, rises with good service (action quanta), ends the client's patience
// at 0 and sets the tip of a payment. The range reads as five levels, 0
// (worst) to 4 (best), each about 2.4 wide, and a sub-mood, the position
// inside the level from 0 to 1.
//
// Embedded in every client unit and built with it; the client drives it once
// a frame (process), reports service events (applyQuantum), asks it for the
// tip (getGratuity) and writes it into its unit record (save/load, 26 bytes).
// Start value and decay speed come from the client's type, the band music
// value from the game configuration and the speed factor from the level.
//
// Values stay in range by clamping; an exhausted mood ignores quanta and no
// longer decays. A record that is cut short or carries impossible flags is
// refused with "Error reading save file. pos=" and leaves the mood as it was.

#include "base/types.h"

namespace Engine
{
class iFile;
}

class cGameUnit;

// The service events reported to a mood.
enum eActionQuantum : Engine::Int
{
    AQ_Payment = 4,
    AQ_ProductMatched = 5,
    AQ_ProductPartlyMatched = 6,
    AQ_WaitFreeCashDesk = 7,
    AQ_Ignored = 8,
    AQ_BandMusic = 9,
};

class cMood
{
public:
    // The highest value, the largest Float below 12.
    static constexpr Engine::Float kMaxValue = 11.999999f;
    // The size of the save record in bytes.
    static constexpr Engine::Int kRecordSize = 26;

    // The client owns the mood; it is not owned here and may be null (a mood
    // without a client starts with the default type values).
    explicit cMood(cGameUnit* _client);
    virtual ~cMood() = default;
    cMood(const cMood&) = delete;
    cMood& operator=(const cMood&) = delete;

    // Draws the start value and takes the decay time from the client's type.
    void resetMood();
    // Sets the value to the lower bound of the level (levels above 4 as 4).
    void setMood(Engine::UInt _mood);

    // The level, 0 to 4.
    Engine::UInt getMood() const;
    // The position inside the level, 0 to 1.
    Engine::Float getSubMoodFloat() const;
    Engine::Float getValue() const { return m_value; }
    Engine::Bool isExhausted() const { return m_value <= 0.0f; }

    // A service event; an exhausted mood ignores it.
    void applyQuantum(eActionQuantum _quantum);
    // The tip that goes with a payment of _money.
    Engine::UInt getGratuity(Engine::UInt _money) const;

    // The frame step of a single client; a group member's does nothing.
    void process(Engine::Float _dt);
    // The frame step of a whole group, called on the boss's mood.
    void processGroup(Engine::Float _dt);
    // One mood's decay step; returns the value after it.
    Engine::Float processInner(Engine::Float _dt);

    // Records the current level unless stopped.
    void updateLevel();
    Engine::Bool isLevelChanged() const;
    Engine::UInt getLastLevel() const { return m_last_level; }

    void stop() { m_stopped = 1; }
    void start() { m_stopped = 0; }
    Engine::Bool isStopped() const { return m_stopped != 0; }

    void setGroupMember() { m_group_member = true; }
    void setAsBoss()
    {
        m_group_member = true;
        m_boss = true;
    }
    Engine::Bool isGroupMember() const { return m_group_member; }
    Engine::Bool isBoss() const { return m_boss; }

    Engine::Int getLastQuantum() const { return m_last_quantum; }
    Engine::UInt getRepeatCount() const { return m_repeat_count; }
    Engine::Float getTimePerPleasure() const { return m_time_per_pleasure; }
    // A group's own decay time in place of the type's; a time of 0 or
    // less (a group without one) keeps the type's.
    void setTimePerPleasure(Engine::Float _time)
    {
        if (_time > 0.0f)
            m_time_per_pleasure = _time;
    }
    cGameUnit* getClient() const { return m_client; }

    // The 26-byte record inside the client's unit record.
    virtual void save(Engine::iFile& _saver);
    virtual void load(Engine::iFile& _loader);

    // The "+" or "-" icon over the client: not shown yet, does nothing.
    void showFlyingIcon(Engine::Float _d_mood);

private:
    cGameUnit* m_client = nullptr;
    Engine::Int m_last_quantum = 0;
    Engine::UInt m_repeat_count = 1;
    Engine::Float m_value = kMaxValue;
    Engine::Float m_time_per_pleasure = 10.0f;
    Engine::Int m_stopped = 0;
    Engine::Bool m_group_member = false;
    Engine::Bool m_boss = false;
    Engine::UInt m_last_level = 4;
};
