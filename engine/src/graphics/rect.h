#pragma once
// A rectangle of the screen in pixels: left and top, then right and bottom.

#include "base/math_types.h"
#include "base/types.h"

namespace Engine
{

struct Rect
{
    Float left = 0.0f;
    Float top = 0.0f;
    Float right = 0.0f;
    Float bottom = 0.0f;

    Rect() = default;
    Rect(Float _left, Float _top, Float _right, Float _bottom)
        : left(_left), top(_top), right(_right), bottom(_bottom)
    {
    }

    // Width and height: the far corner less the near one.
    Vector2 getSize() const { return Vector2(right - left, bottom - top); }
};

}  // namespace Engine
