#pragma once
// What the OpenGL backend's adapter offers: the depth formats it makes, the
// capabilities it reports and the desktop's display mode.

#include "platform/gfx/gfx_types.h"

namespace Platform
{

// D24S8, D24X8 and D16.
Bool isSupportedDepth(eGfxFormat _format);
// The capabilities of the backend, with the largest texture side and
// anisotropy that the context allows.
void fillDefaultCaps(sGfxCaps& _caps, UInt _max_texture, UInt _max_anisotropy);
// The desktop's mode on the display; false when SDL cannot tell it.
Bool desktopMode(int _display, sGfxDisplayMode& _mode);

}  // namespace Platform
