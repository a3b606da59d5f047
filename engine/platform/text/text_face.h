#pragma once
// TrueType text rasterised into plain coverage bitmaps: a face opened at a
// size given the way a logical font gives it, lines measured and drawn as
// one line, and single glyphs for glyph atlases. Failures come back as a
// false result and a readable reason; nothing here throws from inside the
// rasteriser.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/types.h"

namespace Platform
{

using Engine::Byte;
using Engine::Int;

// Two-level (on or off) pixels, or 256 levels of coverage.
enum eTextRenderMode
{
    TRM_MONO,
    TRM_GREY,
};

// One glyph's ink, placed relative to the pen on the baseline.
struct sTextGlyph
{
    // Left edge of the ink right of the pen; top edge above the baseline.
    Int left = 0;
    Int top = 0;
    Int width = 0;
    Int rows = 0;
    // How far the pen moves on, in whole pixels.
    Int advance = 0;
    // width x rows values 0 to 255, rows from the top (mono: 0 or 255).
    std::vector<Byte> coverage;
};

// A line of text: width x height values 0 to 255, rows from the top.
struct sTextBitmap
{
    Int width = 0;
    Int height = 0;
    std::vector<Byte> coverage;
};

// The widest line a face draws, so that a runaway text cannot ask for an
// unbounded bitmap.
constexpr Int kMaxTextLineWidth = 16384;

class cTextFace
{
public:
    cTextFace();
    ~cTextFace();
    cTextFace(const cTextFace&) = delete;
    cTextFace& operator=(const cTextFace&) = delete;

    // Opens the font file. _height as a logical font has it: negative is the
    // size of the em in pixels, positive the height of the character cell
    // (ascent plus descent).
    bool open(const std::string& _path, Int _height, eTextRenderMode _mode, std::string& _error);
    bool isOpen() const;

    // Pixels above and below the baseline, and the two together: the
    // height of one line without the gap between lines.
    Int getAscent() const;
    Int getDescent() const;
    Int getLineHeight() const;

    // Whether the face has a glyph of its own for the character.
    bool hasChar(char32_t _chr) const;
    // The glyph of the character, or the face's missing-glyph box.
    bool getGlyph(char32_t _chr, sTextGlyph& _glyph, std::string& _error);
    // The width of the whole text as one line: the sum of its advances. Line
    // breaks are measured like any other character.
    bool measureLine(const std::u16string& _text, Int& _width, std::string& _error);
    // The text drawn at the top-left of a bitmap of its measured size and one
    // line high; what follows the first line break is cut off.
    bool renderLine(const std::u16string& _text, sTextBitmap& _bitmap, std::string& _error);

private:
    struct sImpl;
    std::unique_ptr<sImpl> m_impl;
};

// The code points of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::u32string codePointsOf(const std::u16string& _text);

// The file of the installed system font of that family (matched without
// regard to case) and weight, found through fontconfig as Linux programs find
// their fonts. False with a readable error when no such font is installed:
// fontconfig's nearest other family is never taken in its place.
bool findSystemFont(const std::string& _family, bool _bold, std::string& _path,
                    std::string& _error);

// The faces of the engine's own text: a bold monospaced one for text
// textures and a bold sans-serif one for the diagnostic overlay (Debian's
// fonts-liberation2). A face that is not installed is thrown as its error
// text (std::string).
std::string getMonoBoldFacePath();
std::string getSansBoldFacePath();

}  // namespace Platform
