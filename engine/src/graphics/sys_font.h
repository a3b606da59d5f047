#pragma once
// The system font of the graphics object: the glyphs of a bold sans-serif
// face rendered once into an atlas texture (printable ASCII, Latin-1 and
// Cyrillic, and the face's box for every other character), from which the
// frame text and the positioned diagnostic texts are laid out as quads in
// back-buffer pixels.

#include <string>
#include <unordered_map>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "graphics/sprite_batch.h"
#include "platform/gfx/gfx_device.h"

namespace Engine
{

class cSysFont
{
public:
    // The face at the given cell height (ascent plus descent) in pixels,
    // with its atlas made on the device in the managed pool. Throws the
    // reason as a String.
    cSysFont(Platform::iGfxDevice* _device, const std::string& _face_path, Int _cell_height);
    ~cSysFont();
    cSysFont(const cSysFont&) = delete;
    cSysFont& operator=(const cSysFont&) = delete;

    Platform::iGfxTexture* getTexture() const { return m_texture; }
    Int getLineHeight() const { return m_line_height; }
    // Whether the character has a glyph of its own (the others draw a box).
    Bool hasGlyph(char32_t _chr) const { return m_glyphs.count(_chr) != 0; }

    // Appends two triangles for every glyph of _text that shows: lines
    // start at _origin (top-left) and go down one line height at every line
    // break. With _clip set, what lies outside it is cut away.
    void layout(const WString& _text, const Vector2& _origin, DWORD _color,
                const Platform::sGfxRect* _clip, std::vector<sSpriteVertex>& _out) const;

private:
    struct sGlyph
    {
        // Ink relative to the pen on the baseline, in pixels.
        Int left = 0;
        Int top = 0;
        Int width = 0;
        Int rows = 0;
        Int advance = 0;
        // Top-left texel of the ink on the atlas.
        Int x = 0;
        Int y = 0;
    };

    const sGlyph& glyphOf(char32_t _chr) const;
    void addQuad(const sGlyph& _glyph, Float _left, Float _top, DWORD _color,
                 const Platform::sGfxRect* _clip, std::vector<sSpriteVertex>& _out) const;

    Platform::iGfxTexture* m_texture = nullptr;
    Int m_atlas_width = 0;
    Int m_atlas_height = 0;
    Int m_ascent = 0;
    Int m_line_height = 0;
    std::unordered_map<char32_t, sGlyph> m_glyphs;
    sGlyph m_missing;
};

}  // namespace Engine
