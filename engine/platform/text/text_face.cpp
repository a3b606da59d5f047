/*
 * Finds installed fonts through fontconfig and rasterises text with FreeType into byte-per-pixel
 * coverage. A face must be opened before anything can be drawn; opening fixes its size, render
 * mode and line metrics. Drawing a line goes over the text twice, once to add up the advances that
 * size the bitmap and once to blend each glyph in at a moving pen. Both passes load glyphs through
 * the same method, so measured and drawn advances agree.
 */
#include "platform/text/text_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <freetype/freetype.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace Platform
{

struct cTextFace::sImpl
{
    // The face goes before its library, because FT_Done_FreeType also frees the faces still open
    // in it. The null checks let a half-opened sImpl be destroyed when open() returns early.
    ~sImpl()
    {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Int32 load_flags = FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL;
    // The format the rasteriser must deliver under load_flags. The two change together, as
    // getGlyph() refuses a bitmap of another format.
    FT_Pixel_Mode pixel_mode = FT_PIXEL_MODE_GRAY;
    Int ascent = 0;
    Int descent = 0;
};

namespace
{

// FT_Error_String answers null when FreeType was built without its error texts; the message then
// carries the number alone.
std::string freeTypeError(const char* _what, FT_Error _code)
{
    const char* text = FT_Error_String(_code);
    std::string message = _what;
    message += " (FreeType error ";
    message += std::to_string(int(_code));
    if (text)
    {
        message += ": ";
        message += text;
    }
    message += ")";
    return message;
}

// Rounds 26.6 fixed point to whole pixels.
Int pixelsOf(FT_Pos _value)
{
    return Int((_value + 32) >> 6);
}

bool isLineBreak(char32_t _chr)
{
    return _chr == U'\n' || _chr == U'\r';
}

}  // namespace

// Walks the UTF-16 units, joining a high surrogate with the low one right after it. The result
// never has more elements than the input has units, so one reservation is enough.
std::u32string codePointsOf(const std::u16string& _text)
{
    std::u32string out;
    out.reserve(_text.size());
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        const char16_t unit = _text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < _text.size() && _text[i + 1] >= 0xDC00 &&
            _text[i + 1] <= 0xDFFF)
        {
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                          (char32_t(_text[i + 1]) - 0xDC00));
            ++i;
        }
        else if (unit >= 0xD800 && unit <= 0xDFFF)
        {
            out.push_back(0xFFFD);
        }
        else
        {
            out.push_back(unit);
        }
    }
    return out;
}

bool findSystemFont(const std::string& _family, bool _bold, std::string& _path,
                    std::string& _error)
{
    _path.clear();
    const std::string wanted = "\"" + _family + "\"" + (_bold ? " (bold)" : "");
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
    {
        _error = "The font configuration cannot be read to find the font " + wanted + ".";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(_family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, _bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch. The configuration's rules may add other
    // families to the pattern, one more reason to compare the family of the match below.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // These strings stay owned by the match, so the path is copied into _path before the match is
    // destroyed.
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // The weight is compared by side of the bold threshold, not exactly: a semi-bold face counts
    // as not bold, and a heavier one than bold passes as bold.
    int weight = 0;
    // fontconfig always answers with its nearest font; only the family and
    // weight asked for will do.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(_family.c_str())) == 0 &&
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
        (weight >= FC_WEIGHT_BOLD) == _bold &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        _path = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (_path.empty())
    {
        _error = "The font " + wanted + " is not installed.";
        return false;
    }
    return true;
}

namespace
{
// Asked once a family: reading the font configuration is slow, and the set
// of installed fonts does not change under a running program.
std::string systemFontOrThrow(const char* _family)
{
    static std::map<std::string, std::string> s_found;
    auto found = s_found.find(_family);
    if (found != s_found.end())
        return found->second;
    std::string path;
    std::string error;
    if (!findSystemFont(_family, true, path, error))
        throw error;
    // Only a found path is stored; after a failure the next call searches again.
    s_found.emplace(_family, path);
    return path;
}
}  // namespace

std::string getMonoBoldFacePath()
{
    return systemFontOrThrow("Liberation Mono");
}

std::string getSansBoldFacePath()
{
    return systemFontOrThrow("Liberation Sans");
}

// Defined here, where sImpl is complete, because the unique_ptr needs its full type to delete it.
cTextFace::cTextFace() = default;
cTextFace::~cTextFace() = default;

// Drops the former face first and builds the new one in a local sImpl, handed to m_impl only when
// every step has succeeded. A failed call therefore leaves no face open, and each early return
// frees what was made so far.
bool cTextFace::open(const std::string& _path, Int _height, eTextRenderMode _mode,
                     std::string& _error)
{
    m_impl.reset();
    auto impl = std::make_unique<sImpl>();
    FT_Error code = FT_Init_FreeType(&impl->library);
    if (code)
    {
        _error = freeTypeError("Can't start the font rasteriser", code);
        return false;
    }
    code = FT_New_Face(impl->library, _path.c_str(), 0, &impl->face);
    if (code)
    {
        _error = freeTypeError(("Can't open the font file \"" + _path + "\"").c_str(), code);
        return false;
    }
    if (!FT_IS_SCALABLE(impl->face))
    {
        _error = "The font file \"" + _path + "\" holds no scalable face.";
        return false;
    }
    // A cell height is the face's ascent plus descent; an em height is the
    // nominal size. Less than one pixel is one pixel.
    FT_Size_RequestRec request{};
    request.type = _height > 0 ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    // FreeType takes the height in 64ths of a pixel: -20 asks for an em of 1280, 20 for a cell of
    // 1280, and 0 becomes an em of one pixel. The width left at zero follows the height's scale.
    request.height = FT_Long(std::max(std::abs(_height), 1)) * 64;
    code = FT_Request_Size(impl->face, &request);
    if (code)
    {
        _error = freeTypeError("The font has no such size", code);
        return false;
    }
    if (_mode == TRM_MONO)
    {
        impl->load_flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO;
        impl->pixel_mode = FT_PIXEL_MODE_MONO;
    }
    const FT_Size_Metrics& metrics = impl->face->size->metrics;
    impl->ascent = pixelsOf(metrics.ascender);
    // FreeType's descender is negative below the baseline, hence the sign change. A descender of
    // -270 gives (270 + 32) >> 6 = 4 pixels.
    impl->descent = pixelsOf(-metrics.descender);
    m_impl = std::move(impl);
    return true;
}

bool cTextFace::isOpen() const
{
    return bool(m_impl);
}

Int cTextFace::getAscent() const
{
    return m_impl ? m_impl->ascent : 0;
}

Int cTextFace::getDescent() const
{
    return m_impl ? m_impl->descent : 0;
}

Int cTextFace::getLineHeight() const
{
    return getAscent() + getDescent();
}

bool cTextFace::hasChar(char32_t _chr) const
{
    return m_impl && FT_Get_Char_Index(m_impl->face, FT_ULong(_chr)) != 0;
}

// Loads and renders the character into the face's single glyph slot, then copies the pixels out,
// since the next load overwrites that slot.
bool cTextFace::getGlyph(char32_t _chr, sTextGlyph& _glyph, std::string& _error)
{
    if (!m_impl)
    {
        _error = "No font is open.";
        return false;
    }
    // Index 0 is the face's missing-glyph box.
    const FT_UInt index = FT_Get_Char_Index(m_impl->face, FT_ULong(_chr));
    const FT_Error code = FT_Load_Glyph(m_impl->face, index, m_impl->load_flags);
    if (code)
    {
        _error = freeTypeError(
            ("Can't draw the character U+" + std::to_string(unsigned(_chr))).c_str(), code);
        return false;
    }
    const FT_GlyphSlot slot = m_impl->face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // A glyph without ink, such as a space, skips the format check; its advance still counts.
    if (bitmap.rows && bitmap.width && bitmap.pixel_mode != m_impl->pixel_mode)
    {
        _error = "The character U+" + std::to_string(unsigned(_chr)) +
                 " came out in an unexpected pixel format.";
        return false;
    }
    _glyph.left = slot->bitmap_left;
    _glyph.top = slot->bitmap_top;
    _glyph.width = Int(bitmap.width);
    _glyph.rows = Int(bitmap.rows);
    _glyph.advance = pixelsOf(slot->advance.x);
    _glyph.coverage.assign(std::size_t(_glyph.width) * std::size_t(_glyph.rows), 0);
    // The pitch is the byte distance between stored rows and may include padding, so it can differ
    // from the width.
    const std::size_t pitch = std::size_t(std::abs(bitmap.pitch));
    for (Int row = 0; row < _glyph.rows; ++row)
    {
        // A negative pitch means the rows are stored from the bottom up.
        const Int stored = bitmap.pitch < 0 ? _glyph.rows - 1 - row : row;
        const unsigned char* source = bitmap.buffer + std::size_t(stored) * pitch;
        Byte* target = &_glyph.coverage[std::size_t(row) * std::size_t(_glyph.width)];
        for (Int col = 0; col < _glyph.width; ++col)
        {
            // Mono rows pack eight pixels a byte, leftmost in the highest bit: column 10 is tested
            // in byte 1 with mask 0x20.
            if (m_impl->pixel_mode == FT_PIXEL_MODE_MONO)
                target[col] = (source[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
            else
                target[col] = source[col];
        }
    }
    return true;
}

bool cTextFace::measureLine(const std::u16string& _text, Int& _width, std::string& _error)
{
    _width = 0;
    sTextGlyph glyph;
    for (char32_t chr : codePointsOf(_text))
    {
        if (!getGlyph(chr, glyph, _error))
            return false;
        _width += glyph.advance;
        // Checked after each glyph, so a runaway text stops early. Exactly kMaxTextLineWidth still
        // passes; on failure _width holds the partial sum.
        if (_width > kMaxTextLineWidth)
        {
            _error = "The text is too long for one line (more than " +
                     std::to_string(kMaxTextLineWidth) + " pixels).";
            return false;
        }
    }
    return true;
}

bool cTextFace::renderLine(const std::u16string& _text, sTextBitmap& _bitmap, std::string& _error)
{
    Int width = 0;
    // Measuring first means a character that cannot be drawn, or an overlong text, fails before
    // _bitmap is touched.
    if (!measureLine(_text, width, _error))
        return false;
    _bitmap.width = width;
    _bitmap.height = getLineHeight();
    _bitmap.coverage.assign(std::size_t(width) * std::size_t(std::max(_bitmap.height, 0)), 0);

    Int pen = 0;
    sTextGlyph glyph;
    for (char32_t chr : codePointsOf(_text))
    {
        if (isLineBreak(chr))
            break;
        if (!getGlyph(chr, glyph, _error))
            return false;
        const Int left = pen + glyph.left;
        // The bitmap's baseline lies getAscent() rows down: with an ascent of 16, a glyph whose
        // top is 12 starts at row 4.
        const Int top = getAscent() - glyph.top;
        for (Int row = 0; row < glyph.rows; ++row)
        {
            const Int y = top + row;
            if (y < 0 || y >= _bitmap.height)
                continue;
            for (Int col = 0; col < glyph.width; ++col)
            {
                // Ink may reach outside the advances, for instance left of the pen on the first
                // glyph, so pixels beyond the bitmap are clipped.
                const Int x = left + col;
                if (x < 0 || x >= _bitmap.width)
                    continue;
                Byte& texel =
                    _bitmap.coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)];
                // Neighbouring glyph boxes can overlap; keeping the larger value stops a glyph's
                // empty corner from erasing ink already drawn.
                texel = std::max(
                    texel,
                    glyph.coverage[std::size_t(row) * std::size_t(glyph.width) + std::size_t(col)]);
            }
        }
        pen += glyph.advance;
    }
    return true;
}

}  // namespace Platform
