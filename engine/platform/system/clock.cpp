#include "platform/system/clock.h"

#include <sched.h>

#include <cerrno>
#include <ctime>

namespace Platform
{

namespace
{
cManualClock* s_manual = nullptr;
}  // namespace

std::uint32_t getTime()
{
    if (s_manual)
        return s_manual->now();
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::uint64_t ms = std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
    return std::uint32_t(ms);
}

void sleepFor(std::uint32_t _milliseconds)
{
    if (s_manual)
    {
        ++s_manual->m_sleep_count;
        s_manual->m_last_sleep = _milliseconds;
        s_manual->m_total_slept += _milliseconds;
        if (s_manual->m_sleep_advances)
            s_manual->advance(_milliseconds);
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
    if (s_manual)
    {
        ++s_manual->m_yield_count;
        return;
    }
    ::sched_yield();
}

cManualClock::cManualClock(std::uint32_t _start) : m_now(_start)
{
    if (s_manual)
        throw "A manual clock is already installed.";
    s_manual = this;
}

cManualClock::~cManualClock()
{
    if (s_manual == this)
        s_manual = nullptr;
}

}  // namespace Platform
