#pragma once
// The frame timer's clock: a millisecond tick counter that wraps at 2^32 like
// the system's multimedia timer, a sleep and a yield of the time slice.
//
// Tests replace the system clock with a cManualClock: while one exists, the
// three functions use it instead, so frame timing runs without real waiting.

#include <cstdint>

namespace Platform
{

// Milliseconds since an arbitrary start (the system's boot), wrapping at 2^32.
std::uint32_t getTime();
// Sleeps the calling thread for the given milliseconds; 0 returns at once.
void sleepFor(std::uint32_t _milliseconds);
// Gives up the rest of the time slice.
void yieldThread();

// A clock that moves only when told. At most one exists at a time.
class cManualClock
{
public:
    explicit cManualClock(std::uint32_t _start = 0);
    ~cManualClock();
    cManualClock(const cManualClock&) = delete;
    cManualClock& operator=(const cManualClock&) = delete;

    std::uint32_t now() const { return m_now; }
    // Sets the reading; a value below the current one is a wrap of the counter.
    void set(std::uint32_t _milliseconds) { m_now = _milliseconds; }
    // Moves the reading on, wrapping at 2^32.
    void advance(std::uint32_t _milliseconds) { m_now += _milliseconds; }

    // Whether sleepFor moves the reading by the time slept (as a real sleep
    // does; the default) or leaves it still.
    void setSleepAdvances(bool _advances) { m_sleep_advances = _advances; }

    // What the clock's users asked for so far.
    std::uint32_t getSleepCount() const { return m_sleep_count; }
    std::uint32_t getLastSleep() const { return m_last_sleep; }
    std::uint64_t getTotalSlept() const { return m_total_slept; }
    std::uint32_t getYieldCount() const { return m_yield_count; }

private:
    friend void sleepFor(std::uint32_t);
    friend void yieldThread();

    std::uint32_t m_now;
    bool m_sleep_advances = true;
    std::uint32_t m_sleep_count = 0;
    std::uint32_t m_last_sleep = 0;
    std::uint64_t m_total_slept = 0;
    std::uint32_t m_yield_count = 0;
};

}  // namespace Platform
