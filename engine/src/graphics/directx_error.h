#pragma once
// The failure report of a device or input call that matters: the failing call
// and the symbolic name of its result, followed by the call stack of the
// methods the error leaves through.

#include "base/engine_string.h"
#include "platform/gfx/gfx_types.h"

namespace Engine
{

// Throws "Direct3D function call failed\n" + _call + "\n" + the result's name
// ("Unknown" for a code without one), with "Call Stack:" after an empty line.
[[noreturn]] void throwDirectXError(Platform::GfxResult _result, const String& _call);

}  // namespace Engine
