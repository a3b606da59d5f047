#pragma once
// The parts of the pick buffer that need no device of their own: the flat
// colours handed to the pickable units, the reading of one pixel of the
// system-memory copy, and the corners of the preview panel. The pass itself
// belongs to the graphics object (pick_buffer.cpp).

#include "base/math_types.h"
#include "base/types.h"
#include "graphics/sprite_batch.h"
#include "platform/gfx/gfx_device.h"

namespace Engine
{

// The colour the pick target is cleared to: a point where no unit was drawn.
constexpr DWORD kPickBackground = 0xFF000000u;

// Hands out the flat colours of one pick pass, one per pickable unit in
// order: red climbs by the step, carrying into green and then into blue.
// The counter runs through every colour once before it comes back to the
// background, so the colours handed out are all different; once it gets
// there every further unit gets 0, which no pixel of the pick buffer holds.
class cPickColors
{
public:
    // A step of 0 would give every unit the background, one above 255 would
    // skip whole channels: the step is kept in 1..255.
    explicit cPickColors(UInt _step);

    // The next unit's colour, or 0 when the distinct colours are used up.
    DWORD next();

private:
    UInt m_step;
    UInt m_red = 0;
    UInt m_green = 0;
    UInt m_blue = 0;
    Bool m_exhausted = false;
};

// The pixel of the pick copy under screen point (_x, _y), the copy being
// _scale times the screen's size: 0 when the point lies beyond the copy or
// the copy cannot be read.
DWORD readPickSurfacePixel(Platform::iGfxSurface* _surface, Float _scale, UInt _x, UInt _y);

// The preview panel in the bottom-right corner of a screen of _screen pixels,
// _scale times its size and 5 pixels from its edges, as a fan of four
// corners: bottom left, bottom right, top right, top left.
void fillPickPanel(sSpriteVertex _corners[4], const Point2& _screen, Float _scale);

}  // namespace Engine
