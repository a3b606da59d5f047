#pragma once
// The engine's bitmap-font file (".fnt"): which characters a font has and
// where each glyph lies on the font's texture. The font holds no image; the
// text controls name the texture themselves.
//
// Layout, little-endian and packed: the magic 0x666F6E74 (bytes 74 6E 6F 66);
// N; N range records of three 16-bit values first, last, index; M; M glyph
// records of five Floats left, top, right, bottom, advance. Bytes after the
// last glyph record are ignored.

#include <cstddef>
#include <map>
#include <vector>

#include "base/engine_string.h"
#include "base/types.h"

namespace Engine
{

constexpr ULong kFontMagic = 0x666F6E74u;

// The characters first to last (inclusive) use the glyph records index,
// index + 1, ... in order.
struct sFontRange
{
    UInt16 first = 0;
    UInt16 last = 0;
    UInt16 index = 0;
};

// A glyph on the font texture, 0 to 1 across it; the vertical values are
// measured upward from the texture's bottom edge, so top is the larger one.
// The advance is the pen's step as a fraction of the texture image's width.
struct sFontCoord
{
    Float left = 0.0f;
    Float top = 0.0f;
    Float right = 0.0f;
    Float bottom = 0.0f;
    Float advance = 0.0f;
};

class cFontData
{
public:
    // Replaces the content with the font file in _source. Throws the standard
    // string "Specified resourse (" + _res_name + ") is not font." for a wrong
    // magic, the C string "Unexpected end of source" for a file shorter than
    // its counts, and "Invalid resource format" for a range whose glyph
    // records lie past the last one. On an error the content stays as it was.
    void parse(const String& _res_name, const Byte* _source, std::size_t _size);

    Bool isCharAvail(char16_t _chr) const { return findCharCoord(_chr) != nullptr; }
    // True and _coord filled when the font has a glyph for _chr; otherwise
    // false and _coord untouched.
    Bool getCharCoord(char16_t _chr, sFontCoord& _coord) const;
    // The glyph of _chr, or null. Only the range with the smallest last
    // character not below _chr is looked at, also where ranges overlap.
    const sFontCoord* findCharCoord(char16_t _chr) const;

    // By last character; a later record with the same last replaces an earlier one.
    const std::map<UInt16, sFontRange>& getRanges() const { return m_ranges; }
    const std::vector<sFontCoord>& getCoords() const { return m_coords; }

private:
    std::map<UInt16, sFontRange> m_ranges;
    std::vector<sFontCoord> m_coords;
};

}  // namespace Engine
