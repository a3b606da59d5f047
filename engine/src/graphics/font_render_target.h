#pragma once
// A whole line of text rendered into a texture with a TrueType face: bold,
// monospaced, 20 points times the scale at 96 dots per inch, two-level
// white on transparent black, the texture exactly the size of the measured
// line. The text controls make and own it; it does not pass through the
// resource manager, and its texture lives in the managed pool, so a device
// reset leaves it in place.

#include "base/engine_string.h"
#include "graphics/texture.h"

namespace Engine
{

class cFontRenderTarget : public cTexture
{
public:
    static constexpr eResourceType kResourceType = RT_FONT_RENDER_TARGET;

    // The String argument has no effect (the text controls pass "").
    cFontRenderTarget(const WString& text, const String& _unused, Float scale);

    eResourceType getType() const override { return RT_FONT_RENDER_TARGET; }
    // Renders the same text at the same scale again.
    void update() override;

    // Stores both and renders at once.
    virtual void setText(const WString& text, Float scale);
    // Renders m_text into a new texture; an empty text makes none and
    // leaves the sizes 1 x 1.
    virtual void blit();

    const WString& getText() const { return m_text; }
    Float getScale() const { return m_scale; }

private:
    WString m_text;
    Float m_scale = 1.0f;
};

// The em height in pixels of a text texture at that scale: 20 x scale
// points (whole points) at 96 dots per inch, rounded as MulDiv rounds.
Int fontRenderTargetPixels(Float _scale);

}  // namespace Engine
