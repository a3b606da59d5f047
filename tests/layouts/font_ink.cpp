/*
 * Measures how far a text's visible pixels reach above and below the middle of its line, using the
 * font's image. The constructor decodes the PNG once and keeps its pixels. inkOf then joins the
 * spans of the text's characters, which glyphInk finds by scanning the rows of each cell and
 * remembers by character.
 */
#include "font_ink.h"

#include <algorithm>
#include <cmath>

#include "graphics/font.h"
#include "platform/image/image.h"

namespace LayoutCheck
{

namespace
{

// Fainter pixels are the smoothing at a glyph's edge, not seen as ink.
constexpr std::uint32_t kVisibleAlpha = 64;

}  // namespace

cFontInk::cFontInk(const String& _font, const std::string& _texture_png) : m_font(_font)
{
    Platform::sImage image;
    std::string error;
    if (Platform::decodePng(_texture_png.data(), _texture_png.size(), image, error))
    {
        // A failed decode leaves both sizes at zero, so no glyph has ink and inkOf returns false.
        m_width = image.info.width;
        m_height = image.info.height;
        m_pixels = std::move(image.pixels);
    }
}

Bool cFontInk::glyphInk(char16_t _c, sInk& _ink) const
{
    auto known = m_glyphs.find(_c);
    if (known != m_glyphs.end())
    {
        _ink = known->second.second;
        return known->second.first;
    }
    cFont font(m_font);
    cFont::COORD coord;
    Bool found = false;
    sInk ink;
    if (m_width > 0 && font.getCharCoord(_c, coord))
    {
        // The coordinates count from the image's foot; the rows from its top.
        const auto row = [&](Float _v) { return Float(m_height) * (1.0f - _v); };
        const Int first = std::max(0, Int(std::floor(row(coord.top))));
        const Int last = std::min(Int(m_height), Int(std::ceil(row(coord.bottom))));
        const Int left = std::max(0, Int(std::floor(Float(m_width) * coord.left)));
        const Int right = std::min(Int(m_width), Int(std::ceil(Float(m_width) * coord.right)));
        ink.cell = row(coord.bottom) - row(coord.top);
        for (Int y = first; y < last; ++y)
            for (Int x = left; x < right; ++x)
                if ((m_pixels[std::size_t(y) * m_width + std::size_t(x)] >> 24) >= kVisibleAlpha)
                {
                    // The first inked row fixes the top, later ones move the bottom: a cell over
                    // rows 10 to 40 with ink in rows 15 to 29 gives top 5, bottom 20, cell 30.
                    if (!found)
                        ink.top = Float(y) - row(coord.top);
                    ink.bottom = Float(y + 1) - row(coord.top);
                    found = true;
                    break;
                }
    }
    // Glyphs without ink are stored too, so they are not scanned again.
    m_glyphs[_c] = {found, ink};
    _ink = ink;
    return found;
}

Bool cFontInk::inkOf(const WString& _text, sInk& _ink) const
{
    Bool any = false;
    for (const char16_t c : _text)
    {
        sInk glyph;
        if (!glyphInk(c, glyph))
            continue;
        // Every cell is centred on the line: a taller cell reaches further.
        const Float shift = -glyph.cell / 2.0f;
        // The first inked glyph replaces the caller's values, and its cell height stays; without
        // ink _ink is left untouched.
        if (!any)
            _ink = sInk{glyph.top + shift, glyph.bottom + shift, glyph.cell};
        _ink.top = std::min(_ink.top, glyph.top + shift);
        _ink.bottom = std::max(_ink.bottom, glyph.bottom + shift);
        any = true;
    }
    return any;
}

}  // namespace LayoutCheck
