#pragma once
// The bitmap-font resource: which characters a ".fnt" file has and where
// their glyphs lie on a texture that the text controls name themselves.

#include "files/resource.h"
#include "graphics/font_file.h"

namespace Engine
{

class cFont : public iResource
{
public:
    static constexpr eResourceType kResourceType = RT_FONT;
    using COORD = sFontCoord;
    using RANGE = sFontRange;

    // Loads the font file of that name; "Specified resourse (name) is not
    // font." for a file that is not one.
    explicit cFont(const String& res_name);
    ~cFont() override;

    eResourceType getType() const override { return RT_FONT; }

    Bool isCharAvail(const char16_t chr) const;
    // True and coord filled when the font has a glyph for chr; otherwise
    // false and coord untouched.
    Bool getCharCoord(const char16_t chr, COORD& coord) const;

private:
    cFontData m_data;
};

}  // namespace Engine
