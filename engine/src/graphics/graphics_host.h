#pragma once
// What the graphics object asks of the desktop (the work area, the window's
// frame, style and placement, a pause of the thread), as the engine names it.
// The desktop's own host lives with the window in the platform layer.

#include "platform/system/desktop_host.h"

namespace Engine
{

using Platform::createDesktopGraphicsHost;
using Platform::iGraphicsHost;
using Platform::kWindowStyleFramed;
using Platform::kWindowStyleNone;

}  // namespace Engine
