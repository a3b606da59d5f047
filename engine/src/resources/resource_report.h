#pragma once
// The lines of the resource report, each with its line end ("\r\n"). Names
// are cache keys; sizes are in pixels.

#include "base/engine_string.h"

namespace Engine
{

// " 64x32", a second tab when that is shorter than 8 characters, the quoted
// name and the memory of a 32-bit texture in KiB.
WString textureReportLine(const String& _name, UInt _width, UInt _height);
// A skinned mesh (one with a bone list) also gets its bone count.
WString meshReportLine(const String& _name, UInt _vertices, UInt _triangles, Bool _skinned,
                       UInt _bones);
// _keys: the largest key count of any one track.
WString animationReportLine(const String& _name, UInt _tracks, UInt _keys);

// A cache key as text: each byte becomes the character of the same value, so
// that narrowing the text gives the same bytes back.
WString keyText(const String& _key);

// The KiB a texture of that size takes at four bytes a pixel, truncated.
UInt textureKiB(UInt _width, UInt _height);

}  // namespace Engine
