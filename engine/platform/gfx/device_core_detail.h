#pragma once
// What the two halves of the checking core share (device_core.cpp: life,
// presentation, resources and render targets; device_core_pipeline.cpp:
// states, state blocks, vertex input, shaders and drawing): the texts of the
// call log and the register count of software vertex processing.

#include <cstdio>
#include <string>

#include "platform/gfx/gfx_types.h"

namespace Platform::DeviceCoreDetail
{

// The vertex shader constant registers of software vertex processing.
constexpr UInt kShaderConstantCount = 96;

inline std::string num(DWORD _v)
{
    return std::to_string(_v);
}

inline std::string hex(DWORD _v)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", _v);
    return text;
}

inline std::string ptr(const void* _p)
{
    return _p ? "object" : "null";
}

}  // namespace Platform::DeviceCoreDetail
