/*
 * Builds a glyph atlas once in the constructor and afterwards only reads it to turn text into
 * textured triangles. Construction renders the glyphs to memory, packs them in rows, sizes the
 * texture to fit and copies the coverage in as alpha. Layout then walks a string with a pen, looks
 * each character up and has addQuad clip the glyph's rectangle and append it to the caller's
 * vertices. Both halves share the glyph table, whose atlas positions are in texels, and the atlas
 * size, which turns them into texture coordinates.
 */
#include "graphics/sys_font.h"

#include <algorithm>

#include "graphics/directx_error.h"
#include "platform/text/text_face.h"

namespace Engine
{

using namespace Platform;

namespace
{

// A range of code points with both ends included.
struct sSpan
{
    char32_t first;
    char32_t last;
};

const sSpan kSpans[] = {
    {U' ', U'~'},            // printable ASCII
    {U'\u00A0', U'\u00FF'},  // Latin-1
    {U'\u0400', U'\u045F'},  // Cyrillic
};

// Empty texels around every glyph, so that neighbours never bleed in.
constexpr Int kGap = 1;
constexpr Int kAtlasWidth = 512;
constexpr Int kMaxAtlasHeight = 4096;

// The face's missing-glyph box, asked for by a code point no face maps.
constexpr char32_t kNoCharacter = 0x10FFFF;

struct sRendered
{
    char32_t chr = 0;
    sTextGlyph glyph;
};

}  // namespace

// Everything that depends on the face or on the packing can fail before the texture is created, so
// those throws leave no device object behind.
cSysFont::cSysFont(iGfxDevice* _device, const std::string& _face_path, Int _cell_height)
{
    cTextFace face;
    std::string error;
    if (!face.open(_face_path, _cell_height, TRM_GREY, error))
        throw String(error);
    m_ascent = face.getAscent();
    m_line_height = face.getLineHeight();

    std::vector<sRendered> rendered;
    for (const sSpan& span : kSpans)
    {
        for (char32_t chr = span.first; chr <= span.last; ++chr)
        {
            // A character the face lacks gets no entry in the table, so glyphOf() later answers
            // with the box.
            if (!face.hasChar(chr))
                continue;
            rendered.emplace_back();
            rendered.back().chr = chr;
            if (!face.getGlyph(chr, rendered.back().glyph, error))
                throw String(error);
        }
    }
    // The box is packed like any other glyph. Its code point lies outside kSpans, so it cannot be
    // mistaken for a listed character when the table is filled.
    sRendered missing;
    missing.chr = kNoCharacter;
    if (!face.getGlyph(kNoCharacter, missing.glyph, error))
        throw String(error);
    rendered.push_back(std::move(missing));

    // Shelves as high as the tallest glyph.
    Int tallest = 1;
    for (const sRendered& item : rendered)
        tallest = std::max(tallest, item.glyph.rows);
    const Int shelf = tallest + kGap;
    Int x = kGap;
    Int y = kGap;
    std::vector<sGlyph> placed;
    placed.reserve(rendered.size());
    for (const sRendered& item : rendered)
    {
        const sTextGlyph& g = item.glyph;
        // This glyph would not fit even on an empty shelf: with a gap on both sides, 510 texels is
        // the widest that passes.
        if (g.width + 2 * kGap > kAtlasWidth)
            throw String("The glyph of U+" + std::to_string(unsigned(item.chr)) +
                         " is too large for the system font's atlas.");
        // The gap to the right must fit too. At x = 504 a glyph 7 wide ends exactly at 512 and
        // stays; at x = 505 it starts the next shelf.
        if (x + g.width + kGap > kAtlasWidth)
        {
            x = kGap;
            y += shelf;
        }
        sGlyph glyph;
        glyph.left = g.left;
        glyph.top = g.top;
        glyph.width = g.width;
        glyph.rows = g.rows;
        glyph.advance = g.advance;
        glyph.x = x;
        glyph.y = y;
        // One entry per rendered glyph in the same order, because the copy below pairs the two
        // vectors by index.
        placed.push_back(glyph);
        x += g.width + kGap;
    }
    // Doubling from 1 gives the smallest power of two that holds the last shelf: 150 rows needed
    // become 256.
    Int height = 1;
    while (height < y + shelf)
        height *= 2;
    if (height > kMaxAtlasHeight)
        throw String("The system font's glyphs do not fit on one atlas.");
    m_atlas_width = kAtlasWidth;
    m_atlas_height = height;

    GfxResult result = _device->createTexture(UInt(m_atlas_width), UInt(m_atlas_height), 1, 0,
                                              D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_texture);
    if (gfxFailed(result) || !m_texture)
    {
        m_texture = nullptr;
        throwDirectXError(result, "CreateTexture(...)");
    }
    sGfxLockedRect locked;
    result = m_texture->lockRect(0, &locked, nullptr, 0);
    // A constructor that throws does not run the destructor, so the texture has to be released
    // here.
    if (gfxFailed(result))
    {
        m_texture->release();
        m_texture = nullptr;
        throwDirectXError(result, "LockRect(...)");
    }
    // White everywhere, the coverage as alpha.
    for (Int row = 0; row < m_atlas_height; ++row)
    {
        // Rows are Pitch bytes apart, which may be more than the width times four, so each row's
        // address is computed in bytes.
        DWORD* line = reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) +
                                               std::size_t(row) * std::size_t(locked.Pitch));
        // Texels without ink are white with alpha 0, so the colour is the same across the atlas
        // and only alpha shapes a glyph.
        std::fill(line, line + m_atlas_width, 0x00FFFFFFu);
    }
    for (std::size_t i = 0; i < rendered.size(); ++i)
    {
        const sTextGlyph& g = rendered[i].glyph;
        const sGlyph& at = placed[i];
        for (Int row = 0; row < g.rows; ++row)
        {
            DWORD* line =
                reinterpret_cast<DWORD*>(static_cast<Byte*>(locked.pBits) +
                                         std::size_t(at.y + row) * std::size_t(locked.Pitch)) +
                at.x;
            // Coverage goes into the top byte of the ARGB texel: 128 becomes 0x80FFFFFF.
            for (Int col = 0; col < g.width; ++col)
                line[col] =
                    (DWORD(g.coverage[std::size_t(row) * std::size_t(g.width) + std::size_t(col)])
                     << 24) |
                    0x00FFFFFFu;
        }
        if (rendered[i].chr == kNoCharacter)
            m_missing = at;
        else
            m_glyphs[rendered[i].chr] = at;
    }
    m_texture->unlockRect(0);
}

cSysFont::~cSysFont()
{
    if (m_texture)
        m_texture->release();
}

// The reference points into the font's own table, which does not change after construction, so it
// holds as long as the font does.
const cSysFont::sGlyph& cSysFont::glyphOf(char32_t _chr) const
{
    auto it = m_glyphs.find(_chr);
    return it == m_glyphs.end() ? m_missing : it->second;
}

void cSysFont::layout(const WString& _text, const Vector2& _origin, DWORD _color,
                      const sGfxRect* _clip, std::vector<sSpriteVertex>& _out) const
{
    const std::u32string text = codePointsOf(_text);
    Float pen = _origin.x;
    Float line_top = _origin.y;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char32_t chr = text[i];
        // A line feed, a carriage return or the pair of them starts a line.
        if (chr == U'\n' || chr == U'\r')
        {
            // The line feed of a pair is skipped here, or it would start a second line.
            if (chr == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                ++i;
            pen = _origin.x;
            line_top += Float(m_line_height);
            continue;
        }
        const sGlyph& glyph = glyphOf(chr);
        // The glyph's top is measured up from the baseline, which lies m_ascent below the line's
        // top: ascent 12 and top 9 put the quad 3 pixels down. A glyph without ink, such as a
        // space, adds no quad but still moves the pen.
        if (glyph.width > 0 && glyph.rows > 0)
            addQuad(glyph, pen + Float(glyph.left), line_top + Float(m_ascent - glyph.top), _color,
                    _clip, _out);
        pen += Float(glyph.advance);
    }
}

// The rectangle is clipped in whole-pixel terms first and shifted by half a pixel last, so the
// clip edges and texel offsets match.
void cSysFont::addQuad(const sGlyph& _glyph, Float _left, Float _top, DWORD _color,
                       const sGfxRect* _clip, std::vector<sSpriteVertex>& _out) const
{
    Float x0 = _left;
    Float y0 = _top;
    Float x1 = _left + Float(_glyph.width);
    Float y1 = _top + Float(_glyph.rows);
    Float tx0 = Float(_glyph.x);
    Float ty0 = Float(_glyph.y);
    if (_clip)
    {
        // Pixels and texels stay one to one, so a cut edge moves both alike.
        const Float cx0 = std::max(x0, Float(_clip->left));
        const Float cy0 = std::max(y0, Float(_clip->top));
        const Float cx1 = std::min(x1, Float(_clip->right));
        const Float cy1 = std::min(y1, Float(_clip->bottom));
        // Nothing is left inside the clip, and a rectangle that only touches its edge counts as
        // outside.
        if (cx0 >= cx1 || cy0 >= cy1)
            return;
        // With the left edge at 10 and the clip starting at 13, the quad starts at 13 and its
        // texels 3 further right.
        tx0 += cx0 - x0;
        ty0 += cy0 - y0;
        x0 = cx0;
        y0 = cy0;
        x1 = cx1;
        y1 = cy1;
    }
    const Float u0 = tx0 / Float(m_atlas_width);
    const Float v0 = ty0 / Float(m_atlas_height);
    const Float u1 = (tx0 + (x1 - x0)) / Float(m_atlas_width);
    const Float v1 = (ty0 + (y1 - y0)) / Float(m_atlas_height);
    // Texel centres on pixel centres.
    x0 -= 0.5f;
    y0 -= 0.5f;
    x1 -= 0.5f;
    y1 -= 0.5f;
    const sSpriteVertex top_left{x0, y0, 0.0f, _color, u0, v0};
    const sSpriteVertex top_right{x1, y0, 0.0f, _color, u1, v0};
    const sSpriteVertex bottom_left{x0, y1, 0.0f, _color, u0, v1};
    const sSpriteVertex bottom_right{x1, y1, 0.0f, _color, u1, v1};
    // A plain triangle list without indices, so two corners are repeated; both triangles run
    // clockwise on screen.
    _out.push_back(top_left);
    _out.push_back(top_right);
    _out.push_back(bottom_left);
    _out.push_back(top_right);
    _out.push_back(bottom_right);
    _out.push_back(bottom_left);
}

}  // namespace Engine
