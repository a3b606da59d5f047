/*
 * Renders a line of text into a texture of its own. Construction, update() and setText() all end
 * in blit(), which drops the old texture, renders the line to a coverage bitmap and copies that
 * into a new texture. The text and scale are kept, so update() can repeat the work without
 * arguments.
 */
#include "graphics/font_render_target.h"

#include <cmath>
#include <cstring>

#include "base/error.h"
#include "graphics/graphics.h"
#include "platform/text/text_face.h"

namespace Engine
{

Int fontRenderTargetPixels(Float _scale)
{
    // A logical font asks for -MulDiv(points, 96, 72): the product rounded
    // half away from zero.
    const Int points = Int(20.0f * _scale);
    const LongLong product = LongLong(points) * 96;
    // Scale 1 gives 20 points: 1920 + 36 = 1956, and 1956 / 72 is cut to 27 pixels. Scale 1.04
    // gives 27 too, because 20.8 points were already cut to 20.
    const LongLong rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
    return Int(rounded);
}

// The base starts with no texture and blit() supplies it. Called from a constructor, the virtual
// blit() runs this class's version, not a derived one's.
cFontRenderTarget::cFontRenderTarget(const WString& text, const String&, Float scale)
    : cTexture(static_cast<Platform::iGfxTexture*>(nullptr)), m_text(text), m_scale(scale)
{
    GUARD_BEGIN
    blit();
    GUARD_END("cFontRenderTarget::cFontRenderTarget")
}

void cFontRenderTarget::update()
{
    GUARD_BEGIN
    blit();
    GUARD_END("cFontRenderTarget::update")
}

void cFontRenderTarget::setText(const WString& text, Float scale)
{
    m_text = text;
    m_scale = scale;
    blit();
}

void cFontRenderTarget::blit()
{
    GUARD_BEGIN
    releaseTexture();
    // These sizes stand when no texture is made and keep the half-texel divisions at the end away
    // from zero.
    Int width = 1;
    Int height = 1;
    if (!m_text.empty())
    {
        Platform::cTextFace face;
        Platform::sTextBitmap bitmap;
        std::string error;
        if (!face.open(Platform::getMonoBoldFacePath(), -fontRenderTargetPixels(m_scale),
                       Platform::TRM_MONO, error) ||
            !face.renderLine(std::u16string(m_text.begin(), m_text.end()), bitmap, error))
            throw String(error);
        // Characters that draw nothing (spaces alone) still measure; a line
        // of no width at all makes no texture, as an empty text does.
        if (bitmap.width > 0 && bitmap.height > 0)
        {
            width = bitmap.width;
            height = bitmap.height;
            createDynamic(UInt(width), UInt(height), PF_A8R8G8B8);

            Platform::sGfxSurfaceDesc desc;
            // The device may make the texture larger than asked. The scale is then the part the
            // line covers, such as 100 / 128 = 0.78125.
            const Platform::GfxResult described = m_texture->getLevelDesc(0, &desc);
            if (Platform::gfxSucceeded(described) && desc.Width && desc.Height)
                m_uv_scale =
                    Vector2(Float(width) / Float(desc.Width), Float(height) / Float(desc.Height));

            iGraphics* graphics = getGraphics();
            const sTextureLock lock = graphics->lockTexture(this);
            for (Int y = 0; y < height; ++y)
            {
                Byte* row =
                    static_cast<Byte*>(lock.bits) + std::size_t(y) * std::size_t(lock.pitch);
                // Coverage rows follow each other without padding, unlike the locked rows, which
                // are stepped by the pitch: row 2 of a 50-pixel line starts at byte 100.
                const Byte* source = &bitmap.coverage[std::size_t(y) * std::size_t(width)];
                // Texel bytes B, G, R, R: the drawn colour, with its red as
                // alpha.
                for (Int x = 0; x < width; ++x)
                    std::memset(row + std::size_t(x) * 4, source[x], 4);
            }
            graphics->unlockTexture(this);
        }
    }
    m_texture_size = Point2(width, height);
    m_image_size = Point2(width, height);
    m_half_texel = Vector2(0.5f / Float(width), 0.5f / Float(height));
    GUARD_END("cFontRenderTarget::blit()")
}

}  // namespace Engine
