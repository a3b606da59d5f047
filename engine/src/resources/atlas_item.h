#pragma once
// The region of one picture packed into an atlas page texture.

#include "base/math_types.h"

namespace Engine
{

struct sAtlasItem
{
    // The page's position in the resource manager's list of atlas pages.
    Int index = 0;
    // Top-left corner and size of the region in the page, in pixels.
    Vector2 pos;
    Vector2 size;
};

}  // namespace Engine
