#pragma once
// The clock of tests: it moves only when told. While one exists it is the
// installed clock (platform/system/clock.h), so frame timing runs without real
// waiting. At most one exists at a time.

#include <cstdint>
#include <functional>

#include "platform/system/clock.h"
#include "support/manual_clock.h"

namespace Platform
{

class cManualClock : public iClock
{
public:
    explicit cManualClock(std::uint32_t _start = 0);
    ~cManualClock() override;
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
    // Called after every sleep, on the sleeping thread: a test ends a loop
    // after so many turns of it.
    void setOnSleep(std::function<void()> _on_sleep) { m_on_sleep = std::move(_on_sleep); }

    // What the clock's users asked for so far.
    std::uint32_t getSleepCount() const { return m_sleep_count; }
    std::uint32_t getLastSleep() const { return m_last_sleep; }
    std::uint64_t getTotalSlept() const { return m_total_slept; }
    std::uint32_t getYieldCount() const { return m_yield_count; }

    std::uint32_t getTime() override { return m_now; }
    void sleepFor(std::uint32_t _milliseconds) override;
    void yieldThread() override { ++m_yield_count; }

private:
    std::uint32_t m_now;
    bool m_sleep_advances = true;
    std::uint32_t m_sleep_count = 0;
    std::uint32_t m_last_sleep = 0;
    std::uint64_t m_total_slept = 0;
    std::uint32_t m_yield_count = 0;
    std::function<void()> m_on_sleep;
};

}  // namespace Platform
