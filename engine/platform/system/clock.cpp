/*
 * Gives the engine its milliseconds, sleep and yield, each call going to the installed clock if
 * there is one and to the system otherwise.
 */
#include "platform/system/clock.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

namespace Platform
{

namespace
{
// Not owned: an installed clock must live until another, or none, replaces it.
iClock* s_installed = nullptr;
}  // namespace

std::uint32_t getTime()
{
    if (s_installed)
        return s_installed->getTime();
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Summed in 64 bits and cut on return: 5,000,000 seconds make 5,000,000,000 ms, returned as
    // 705,032,704.
    std::uint64_t ms = std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
    return std::uint32_t(ms);
}

void sleepFor(std::uint32_t _milliseconds)
{
    if (s_installed)
    {
        s_installed->sleepFor(_milliseconds);
        return;
    }
    if (_milliseconds == 0)
        return;
    timespec left{time_t(_milliseconds / 1000u), long(_milliseconds % 1000u) * 1000000L};
    // A signal cuts the sleep short; sleep the rest, as the frame cap expects.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR)
    {
    }
}

void yieldThread()
{
    if (s_installed)
    {
        s_installed->yieldThread();
        return;
    }
    ::sched_yield();
}

void installClock(iClock* _clock)
{
    s_installed = _clock;
}

iClock* installedClock()
{
    return s_installed;
}

}  // namespace Platform
