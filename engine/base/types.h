#pragma once
// The engine's names for the basic types. Every signature, store and binary
// file format of the engine and the game uses these names, so their sizes are
// fixed here once: the binary files are written field by field, little-endian.

#include <cstdint>

namespace Engine
{

using Int = std::int32_t;
using UInt = std::uint32_t;
using Long = std::int32_t;
using ULong = std::uint32_t;
using LongLong = std::int64_t;
using UInt16 = std::uint16_t;
using Float = float;
using Double = double;
using Bool = bool;
using Byte = std::uint8_t;
using DWORD = std::uint32_t;

static_assert(sizeof(Int) == 4 && sizeof(UInt) == 4 && sizeof(Long) == 4 && sizeof(ULong) == 4);
static_assert(sizeof(LongLong) == 8 && sizeof(UInt16) == 2 && sizeof(Bool) == 1);
static_assert(sizeof(Float) == 4 && sizeof(Double) == 8);

}  // namespace Engine
