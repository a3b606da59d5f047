/*
 * Installs itself as the program's clock from construction to destruction and records what each
 * sleep asked for without waiting, so loops that sleep run at full speed.
 */
#include "support/manual_clock.h"

namespace Platform
{

cManualClock::cManualClock(std::uint32_t _start) : m_now(_start)
{
    if (installedClock())
        throw "A manual clock is already installed.";
    installClock(this);
}

cManualClock::~cManualClock()
{
    if (installedClock() == this)
        installClock(nullptr);
}

void cManualClock::sleepFor(std::uint32_t _milliseconds)
{
    ++m_sleep_count;
    m_last_sleep = _milliseconds;
    m_total_slept += _milliseconds;
    if (m_sleep_advances)
        advance(_milliseconds);
    // Runs last, so the callback already sees this sleep in the counters and the reading.
    if (m_on_sleep)
        m_on_sleep();
}

}  // namespace Platform
