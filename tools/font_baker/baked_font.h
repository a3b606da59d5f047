#pragma once
// A TrueType face rendered by FreeType into one atlas image and the engine's
// glyph records for it.

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/font_file.h"

namespace FontBaker
{

// Characters first to last, inclusive.
struct sCharSpan
{
    char16_t first;
    char16_t last;
};

struct sBakedFont
{
    // Runs of characters the face has, in rising order; index counts the
    // glyph records of the runs before.
    std::vector<Engine::sFontRange> ranges;
    std::vector<Engine::sFontCoord> coords;
    // RGBA rows from the top: white, the coverage as alpha.
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Renders every character of _spans that the face has at _pixel_size pixels
// per em. Every glyph cell is as high as the tallest glyph and shares the
// baseline, and is centred on the middle of the glyph's advance, because the
// text controls centre a glyph's rectangle in its advance. Returns false with
// _error on a FreeType failure or when a character of _required is missing.
bool bakeFont(const std::string& _ttf_path, int _pixel_size, const std::vector<sCharSpan>& _spans,
              const std::u16string& _required, sBakedFont& _font, std::string& _error);

// The ".fnt" file of the engine for _font.
std::vector<std::uint8_t> encodeFontFile(const sBakedFont& _font);

}  // namespace FontBaker
