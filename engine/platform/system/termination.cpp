#include "platform/system/termination.h"

#include <signal.h>

#include <csignal>
#include <cstring>

namespace Platform
{

namespace
{

volatile std::sig_atomic_t s_requested = 0;
bool s_installed = false;

extern "C" void onTerminationSignal(int)
{
    s_requested = 1;
}

}  // namespace

void installTerminationHandlers()
{
    if (s_installed)
        return;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted sleeps and reads go on; the loop looks at the flag each turn.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    s_installed = true;
}

bool takeTerminationRequest()
{
    if (!s_requested)
        return false;
    s_requested = 0;
    return true;
}

}  // namespace Platform
