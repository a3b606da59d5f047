#pragma once
// The window's icon: a cup of coffee, drawn in pixels compiled into the
// program.

#include "platform/system/window.h"

namespace Platform
{

const sWindowIcon& getGameIcon();

}  // namespace Platform
