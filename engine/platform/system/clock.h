#pragma once
// The frame timer's clock: a millisecond tick counter that wraps at 2^32 like
// the system's multimedia timer, a sleep and a yield of the time slice.
//
// While another clock is installed (iClock below), the three functions use
// it instead.

#include <cstdint>

namespace Platform
{

// Milliseconds since an arbitrary start (the system's boot), wrapping at 2^32.
std::uint32_t getTime();
// Sleeps the calling thread for the given milliseconds; 0 returns at once.
void sleepFor(std::uint32_t _milliseconds);
// Gives up the rest of the time slice.
void yieldThread();

// Where the three functions take their time from: the system unless another
// is installed. Tests install a clock that moves only when told
// (tests/support/manual_clock.h), so frame timing runs without real waiting.
class iClock
{
public:
    virtual ~iClock() = default;
    virtual std::uint32_t getTime() = 0;
    virtual void sleepFor(std::uint32_t _milliseconds) = 0;
    virtual void yieldThread() = 0;
};

// Installs a clock in place of the system's; none returns to the system's.
void installClock(iClock* _clock);
// The installed clock, or none while the system's is in use.
iClock* installedClock();

}  // namespace Platform
