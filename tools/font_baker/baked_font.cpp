/*
 * Renders the wanted characters of a face with FreeType, packs them onto one image and produces
 * the records that locate them, which encodeFontFile then turns into bytes. The order of glyphs
 * ties the data together: a run's index, the coords and the glyph list all count the same
 * sequence, so nothing may be sorted or dropped between rendering and encoding. Cells must be
 * fitted before they are packed, and the atlas size must be settled before any position is divided
 * by it.
 */
#include "baked_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace FontBaker
{

namespace
{

// Transparent texels between cells, so that filtering never picks up a
// neighbour's edge.
constexpr int kGap = 2;
constexpr int kMaxAtlasSide = 4096;

// Filled in stages: renderGlyph sets the ink and the advance, fitCell the cell's extent, packCells
// its place.
struct sGlyph
{
    char16_t chr = 0;
    FT_Pos advance = 0;  // 26.6 pixels
    int bitmap_left = 0;
    int bitmap_top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    // The cell relative to the pen, in whole pixels.
    int cell_left = 0;
    int cell_width = 0;
    // Top-left corner of the cell on the atlas.
    int x = 0;
    int y = 0;
};

class cFreeType
{
public:
    ~cFreeType()
    {
        // The face goes first, because FT_Done_FreeType also destroys the faces that belong to the
        // library.
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// Copies the bitmap out of the face's single glyph slot, which the next load overwrites. The
// caller sets chr beforehand, since the error texts use it.
bool renderGlyph(FT_Face _face, FT_UInt _index, sGlyph& _glyph, std::string& _error)
{
    if (FT_Load_Glyph(_face, _index, FT_LOAD_RENDER) != 0)
    {
        _error = "cannot render the glyph of U+" + std::to_string(unsigned(_glyph.chr));
        return false;
    }
    const FT_GlyphSlot slot = _face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A blank glyph such as the space has no rows, so its pixel mode does not matter.
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.rows != 0)
    {
        _error = "unexpected bitmap mode of U+" + std::to_string(unsigned(_glyph.chr));
        return false;
    }
    _glyph.advance = slot->advance.x;
    _glyph.bitmap_left = slot->bitmap_left;
    _glyph.bitmap_top = slot->bitmap_top;
    _glyph.width = int(bitmap.width);
    _glyph.rows = int(bitmap.rows);
    _glyph.coverage.resize(std::size_t(_glyph.width) * _glyph.rows);
    for (int row = 0; row < _glyph.rows; ++row)
    {
        // Rendered grey bitmaps run downward: the pitch is positive.
        const unsigned char* source = bitmap.buffer + std::ptrdiff_t(row) * std::abs(bitmap.pitch);
        // Source rows may be padded to the pitch, while coverage is stored without padding, hence
        // one copy per row.
        std::memcpy(&_glyph.coverage[std::size_t(row) * _glyph.width], source, _glyph.width);
    }
    return true;
}

// The narrowest cell that holds the ink and the advance and whose middle is
// the middle of the advance (to the half pixel).
void fitCell(sGlyph& _glyph)
{
    // The rounded advance in pixels is twice its middle, so halves stay in integers. With advance
    // 10, bitmap_left -2 and ink width 9, ink_left is -2 and ink_right 10; the width becomes
    // max(14, 10) = 14 and cell_left -2, so the cell spans -2 to 12 around the middle 5.
    const long centre2 = std::lround(double(_glyph.advance) / 64.0);
    const long ink_left = std::min(0, _glyph.bitmap_left);
    const long ink_right = std::max<long>(centre2, _glyph.bitmap_left + _glyph.width);
    long width = std::max(centre2 - 2 * ink_left, 2 * ink_right - centre2);
    if ((centre2 - width) % 2 != 0)
        ++width;
    // A glyph with neither ink nor advance still gets a cell one texel wide.
    _glyph.cell_width = int(std::max(width, 1L));
    _glyph.cell_left = int((centre2 - _glyph.cell_width) / 2);
}

// Shelf packing, row after row; the height the rows need.
int packCells(std::vector<sGlyph>& _glyphs, int _width, int _cell_height)
{
    int x = kGap;
    int y = kGap;
    for (sGlyph& glyph : _glyphs)
    {
        // At width 128, cells 30 wide start at 2, 34 and 66; a fourth at 98 would need 130 and
        // moves to the next row.
        if (x + glyph.cell_width + kGap > _width)
        {
            x = kGap;
            y += _cell_height + kGap;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.cell_width + kGap;
    }
    return y + _cell_height + kGap;
}

int powerOfTwoAtLeast(int _value)
{
    int side = 1;
    while (side < _value)
        side *= 2;
    return side;
}

// Low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void putULong(std::vector<std::uint8_t>& _out, std::uint32_t _value)
{
    for (int shift = 0; shift < 32; shift += 8)
        _out.push_back(std::uint8_t(_value >> shift));
}

void putUInt16(std::vector<std::uint8_t>& _out, std::uint16_t _value)
{
    _out.push_back(std::uint8_t(_value));
    _out.push_back(std::uint8_t(_value >> 8));
}

void putFloat(std::vector<std::uint8_t>& _out, float _value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &_value, sizeof bits);
    putULong(_out, bits);
}

}  // namespace

bool bakeFont(const std::string& _ttf_path, int _pixel_size, const std::vector<sCharSpan>& _spans,
              const std::u16string& _required, sBakedFont& _font, std::string& _error)
{
    // Its destructor releases FreeType on each of the early returns below.
    cFreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0)
    {
        _error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(ft.library, _ttf_path.c_str(), 0, &ft.face) != 0)
    {
        _error = "cannot open the face " + _ttf_path;
        return false;
    }
    if (FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(_pixel_size)) != 0)
    {
        _error = "the face has no size of " + std::to_string(_pixel_size) + " pixels";
        return false;
    }

    // Built locally and moved out at the end, so a failure leaves the caller's _font untouched.
    sBakedFont font;
    std::vector<sGlyph> glyphs;
    for (const sCharSpan& span : _spans)
    {
        bool in_run = false;
        // The counter is wider than char16_t: with a span ending at 0xFFFF, a 16-bit one would
        // wrap to 0 and never stop.
        for (char32_t c = span.first; c <= span.last; ++c)
        {
            const FT_UInt index = FT_Get_Char_Index(ft.face, FT_ULong(c));
            // Index 0 means the face has no such character. It gets no record and ends the run, so
            // a later character opens a new range.
            if (index == 0)
            {
                in_run = false;
                continue;
            }
            sGlyph glyph;
            glyph.chr = char16_t(c);
            if (!renderGlyph(ft.face, index, glyph, _error))
                return false;
            if (in_run)
            {
                font.ranges.back().last = glyph.chr;
            }
            else
            {
                Engine::sFontRange range;
                range.first = range.last = glyph.chr;
                // Taken before the push, so it is this glyph's own position. If A to C is asked
                // for and B is missing, A gets index n and C starts a range at n + 1.
                range.index = Engine::UInt16(glyphs.size());
                font.ranges.push_back(range);
                in_run = true;
            }
            glyphs.push_back(std::move(glyph));
        }
    }
    for (char16_t c : _required)
    {
        // Only glyphs baked from the spans count, so a required character must also lie in one of
        // them.
        auto has = [c](const sGlyph& _g) { return _g.chr == c; };
        if (std::find_if(glyphs.begin(), glyphs.end(), has) == glyphs.end())
        {
            _error = "the face lacks U+" + std::to_string(unsigned(c));
            return false;
        }
    }

    // One cell height and one baseline for all: the text controls centre
    // every glyph on the line's middle.
    const FT_Size_Metrics& metrics = ft.face->size->metrics;
    // Both edges round away from the baseline, in 1/64 pixel units: an ascender of 833 gives 14, a
    // descender of -200 gives -4, where integer division would cut to -3.
    int cell_top = int((metrics.ascender + 63) / 64);
    int cell_bottom = int(std::floor(double(metrics.descender) / 64.0));
    for (sGlyph& glyph : glyphs)
    {
        if (glyph.rows > 0)
        {
            cell_top = std::max(cell_top, glyph.bitmap_top);
            cell_bottom = std::min(cell_bottom, glyph.bitmap_top - glyph.rows);
        }
        fitCell(glyph);
    }
    const int cell_height = cell_top - cell_bottom;

    int width = 128;
    int used_height = packCells(glyphs, width, cell_height);
    // Each try packs from the start and overwrites the earlier positions, until the rows are no
    // higher than the atlas is wide or the width limit is reached.
    while (used_height > width && width < kMaxAtlasSide)
    {
        width *= 2;
        used_height = packCells(glyphs, width, cell_height);
    }
    const int height = powerOfTwoAtLeast(used_height);
    if (height > kMaxAtlasSide)
    {
        _error = "the glyphs do not fit on one atlas";
        return false;
    }

    font.width = width;
    font.height = height;
    font.pixels.assign(std::size_t(width) * height * 4, 255);
    // Only alpha is cleared; the colour stays white under transparent texels, so filtering at a
    // glyph's edge does not darken it.
    for (std::size_t i = 3; i < font.pixels.size(); i += 4)
        font.pixels[i] = 0;
    const float w = float(width);
    const float h = float(height);
    for (const sGlyph& glyph : glyphs)
    {
        // Moves from pen-relative to atlas positions: with cell_top 14 and bitmap_top 10, the ink
        // starts 4 rows below the cell's top.
        const int left = glyph.x + glyph.bitmap_left - glyph.cell_left;
        const int top = glyph.y + cell_top - glyph.bitmap_top;
        for (int row = 0; row < glyph.rows; ++row)
        {
            for (int col = 0; col < glyph.width; ++col)
            {
                const std::size_t texel = (std::size_t(top + row) * width + (left + col)) * 4;
                font.pixels[texel + 3] = glyph.coverage[std::size_t(row) * glyph.width + col];
            }
        }
        Engine::sFontCoord coord;
        coord.left = float(glyph.x) / w;
        coord.right = float(glyph.x + glyph.cell_width) / w;
        // Upward from the image's bottom edge.
        coord.top = 1.0f - float(glyph.y) / h;
        coord.bottom = 1.0f - float(glyph.y + cell_height) / h;
        // In atlas widths like left and right: 640 units are 10 pixels, or 0.0390625 on an atlas
        // 256 wide.
        coord.advance = float(glyph.advance) / 64.0f / w;
        font.coords.push_back(coord);
    }
    _font = std::move(font);
    return true;
}

// The size is 12 + 6 per range + 20 per glyph bytes, so one range of 95 glyphs takes 1918.
std::vector<std::uint8_t> encodeFontFile(const sBakedFont& _font)
{
    std::vector<std::uint8_t> out;
    putULong(out, Engine::kFontMagic);
    putULong(out, std::uint32_t(_font.ranges.size()));
    for (const Engine::sFontRange& range : _font.ranges)
    {
        putUInt16(out, range.first);
        putUInt16(out, range.last);
        putUInt16(out, range.index);
    }
    putULong(out, std::uint32_t(_font.coords.size()));
    for (const Engine::sFontCoord& coord : _font.coords)
    {
        putFloat(out, coord.left);
        putFloat(out, coord.top);
        putFloat(out, coord.right);
        putFloat(out, coord.bottom);
        putFloat(out, coord.advance);
    }
    return out;
}

}  // namespace FontBaker
