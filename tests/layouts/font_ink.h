#pragma once
// Where a bitmap font's glyphs have ink: the cell a glyph is drawn in is as
// tall as the font's tallest letter with room for accents and descenders, so
// a line's height overstates what the player sees of it. From the font's
// texture, the rows of each glyph's cell that hold a visible pixel.

#include <map>
#include <string>

#include "base/engine_string.h"
#include "base/types.h"

namespace LayoutCheck
{

using namespace Engine;

struct sInk
{
    // From the cell's top, in pixels of the font image at scale 1.
    Float top = 0.0f;
    Float bottom = 0.0f;
    // The whole cell's height, in the same pixels.
    Float cell = 0.0f;
};

class cFontInk
{
public:
    // _font names the font in the running resource base; _texture is the
    // PNG of its image.
    cFontInk(const String& _font, const std::string& _texture_png);

    // The ink of the text's glyphs; false when none has any.
    Bool inkOf(const WString& _text, sInk& _ink) const;

private:
    Bool glyphInk(char16_t _c, sInk& _ink) const;

    String m_font;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    mutable std::map<char16_t, std::pair<Bool, sInk>> m_glyphs;
};

}  // namespace LayoutCheck
