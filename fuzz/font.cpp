// Bitmap-font files: the parse, then a lookup of every character it names.

#include "fuzz_support.h"
#include "graphics/font_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cFontData font;
            font.parse("fuzz.fnt", _data, _size);
            Engine::sFontCoord coord;
            for (unsigned ch = 0; ch < 0x10000; ch += 7)
                font.getCharCoord(char16_t(ch), coord);
        });
    return 0;
}
