// Writes the two tiles that fill the bars beside a full-screen picture of
// another shape than the display: dark wooden panelling, planks standing for
// the bars at the left and right, lying for the bars above and below. Each
// tile repeats seamlessly in both directions.
//
//   border_maker <output folder>
// writes <folder>/border_left.png and <folder>/border_up.png (64 x 64 RGBA).

#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_arguments/output_folder.h"

namespace
{

constexpr int kSize = 64;
constexpr int kPlankWidth = 16;
constexpr double kTwoPi = 6.283185307179586;

// One texel of planks that run along y; _across is the position across the
// planks, _along the position along them.
void plankTexel(int _across, int _along, std::uint8_t* _rgba)
{
    const int plank = _across / kPlankWidth;
    const int inside = _across % kPlankWidth;
    // The gap between two planks and the bevel beside it.
    const double edge = inside == 0 ? 0.5 : (inside == 1 ? 0.78 : 1.0);
    // Grain: frequencies that are whole numbers over the tile, so that the
    // tile repeats without a seam.
    const double u = double(_across) / kSize;
    const double v = double(_along) / kSize;
    const double grain = 0.86 + 0.07 * std::sin(kTwoPi * (3.0 * v + 4.0 * u + plank * 0.37)) +
                         0.05 * std::sin(kTwoPi * (7.0 * v + plank * 0.61)) +
                         0.02 * std::sin(kTwoPi * (16.0 * u + 2.0 * v));
    const double shade = edge * grain;
    const double base[3] = {96.0, 60.0, 38.0};
    for (int c = 0; c < 3; ++c)
    {
        double value = base[c] * shade;
        if (value < 0.0)
            value = 0.0;
        if (value > 255.0)
            value = 255.0;
        _rgba[c] = std::uint8_t(value + 0.5);
    }
    _rgba[3] = 255;
}

bool writeTile(const std::string& _path, bool _standing)
{
    std::vector<std::uint8_t> pixels(std::size_t(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
    {
        for (int x = 0; x < kSize; ++x)
        {
            std::uint8_t* texel = &pixels[(std::size_t(y) * kSize + x) * 4];
            if (_standing)
                plankTexel(x, y, texel);
            else
                plankTexel(y, x, texel);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kSize;
    image.height = kSize;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, _path.c_str(), 0, pixels.data(), 0, nullptr))
    {
        std::fprintf(stderr, "border_maker: %s: %s\n", _path.c_str(), image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    int exit_code = 0;
    if (!Tools::readOutputFolder(argc, argv, "border_maker", folder, exit_code))
        return exit_code;
    if (!writeTile(folder + "/border_left.png", true) ||
        !writeTile(folder + "/border_up.png", false))
        return 1;
    return 0;
}
