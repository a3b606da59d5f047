/*
 * Draws the window icon from rows of text, so there is no image file to load. On its first call
 * getGameIcon has makePixels walk the rows and colourOf turn each character into a colour. The
 * pixel array and the sWindowIcon that points into it are both function statics, so later calls
 * reuse them and the pointer outlives the call.
 */
#include "platform/system/game_icon.h"

#include <array>
#include <cstdint>

namespace Platform
{

namespace
{

// Both sides of the square. makePixels reads x up to 31 in each row, so a row needs 32 characters:
// the compiler doesn't check this, and a shorter one would be read past its end.
constexpr int kSize = 32;

// One character a pixel: steam, the cup with its handle, the coffee and the
// saucer.
// clang-format off
constexpr const char* c_rows[kSize] = {
    "................................",
    "...........s.....s..............",
    "..........s.....s.....s.........",
    "..........s.....s....s..........",
    "...........s.....s...s..........",
    "............s.....s...s.........",
    "............s.....s...s.........",
    "...........s.....s...s..........",
    "..........s.....s....s..........",
    "................................",
    "....oooooooooooooooooooooo......",
    "....occcccccccccccccccccco......",
    "....owcccccccccccccccccwwooooo..",
    "....owwwwwwwwwwwwwwwwwwwwo...oo.",
    "....owhwwwwwwwwwwwwwwwwwwo....o.",
    "....owhwwwwwwwwwwwwwwwwwwo....o.",
    "....owhwwwwwwwwwwwwwwwwwwo....o.",
    ".....owhwwwwwwwwwwwwwwwwo....oo.",
    ".....owhwwwwwwwwwwwwwwwwooooo...",
    ".....owwwwwwwwwwwwwwwwwwo.......",
    "......owwwwwwwwwwwwwwwwo........",
    "......owwwwwwwwwwwwwwwwo........",
    ".......owwwwwwwwwwwwwwo.........",
    "........owwwwwwwwwwwwo..........",
    "..ooooooooooooooooooooooooooo...",
    "..obbbbbbbbbbbbbbbbbbbbbbbbbo...",
    "...obbbbbbbbbbbbbbbbbbbbbbbo....",
    "....ooooooooooooooooooooooo.....",
    "................................",
    "................................",
    "................................",
    "................................",
};
// clang-format on

std::uint32_t colourOf(char _c)
{
    // The values are 0xAARRGGBB, as createWindow's ARGB8888 surface expects: alpha 0xA0 leaves the
    // steam partly see-through.
    switch (_c)
    {
        case 'o':
            return 0xFF3B2314;  // outline
        case 'c':
            return 0xFF6F4325;  // coffee
        case 'w':
            return 0xFFF4EEE4;  // cup
        case 'h':
            return 0xFFFFFFFF;  // highlight
        case 'b':
            return 0xFFC8B9A6;  // saucer
        case 's':
            return 0xA0D8D8D8;  // steam
        default:
            return 0x00000000;
    }
}

std::array<std::uint32_t, kSize * kSize> makePixels()
{
    std::array<std::uint32_t, kSize * kSize> pixels{};
    // Rows follow each other from the top: the 'o' at x 4 of row 10 lands at index 10 * 32 + 4 =
    // 324.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            pixels[std::size_t(y * kSize + x)] = colourOf(c_rows[y][x]);
    return pixels;
}

}  // namespace

const sWindowIcon& getGameIcon()
{
    static const std::array<std::uint32_t, kSize* kSize> s_pixels = makePixels();
    static const sWindowIcon s_icon{kSize, kSize, s_pixels.data()};
    return s_icon;
}

}  // namespace Platform
