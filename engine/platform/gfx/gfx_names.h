#pragma once
// Symbolic names of the device layer's numbers: the failure report names a
// result code, and the Null device writes its call log with them.

#include <string>

#include "platform/gfx/gfx_types.h"

namespace Platform
{

// The symbolic name of a result code ("D3DERR_DEVICELOST"), or "Unknown".
const char* getGfxErrorName(GfxResult _result);

// Names of states and values; a number without a name is written in decimal.
std::string getRenderStateName(DWORD _state);
std::string getTextureStageStateName(DWORD _type);
std::string getTransformStateName(DWORD _state);
std::string getFormatName(DWORD _format);
std::string getPoolName(DWORD _pool);
std::string getPrimitiveTypeName(DWORD _type);

}  // namespace Platform
