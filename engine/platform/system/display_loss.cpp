#include "platform/system/display_loss.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace Platform
{

namespace
{

bool s_installed = false;

int onDisplayLost(Display* /*_display*/)
{
    static const char kText[] = "The display went away: the game ends.\n";
    // Nothing more can be done about a failed write to standard error.
    if (::write(STDERR_FILENO, kText, sizeof(kText) - 1) < 0)
    {
    }
    ::_exit(kDisplayLostExitCode);
}

}  // namespace

void installDisplayLossHandler()
{
    if (s_installed)
        return;
    XSetIOErrorHandler(&onDisplayLost);
    s_installed = true;
}

}  // namespace Platform
