/*
 * Turns a failed graphics result into a text report and throws it as a String.
 */
#include "graphics/directx_error.h"

#include "base/error.h"
#include "platform/gfx/gfx_names.h"

namespace Engine
{

void throwDirectXError(Platform::GfxResult _result, const String& _call)
{
    GUARD_BEGIN
    String report = "Direct3D function call failed\n";
    report += _call;
    report += "\n";
    report += Platform::getGfxErrorName(_result);
    // Assigned, not appended, so text from an earlier error is dropped.
    callStack() = report;
    throw report;
    GUARD_END("\nCall Stack:")
    __builtin_unreachable();
}

}  // namespace Engine
