// Writes the textures of the particle effects: white shapes whose alpha
// carries the form, so that an effect file tints them with its colours.
//
//   particle_maker <output folder>
// writes <folder>/spark.png (32 x 32: a bright core with four rays fading
// out) and <folder>/puff.png (64 x 64: a soft round cloud).

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tool_arguments/output_folder.h"

namespace
{

// _alpha gets the distance from the centre in texels and the offsets.
bool writeShape(const std::string& _path, int _size,
                const std::function<double(double, double, double)>& _alpha)
{
    std::vector<std::uint8_t> pixels(std::size_t(_size) * _size * 4);
    const double centre = _size / 2.0;
    for (int y = 0; y < _size; ++y)
    {
        for (int x = 0; x < _size; ++x)
        {
            const double dx = (x + 0.5 - centre) / centre;
            const double dy = (y + 0.5 - centre) / centre;
            const double a = std::clamp(_alpha(std::sqrt(dx * dx + dy * dy), dx, dy), 0.0, 1.0);
            std::uint8_t* texel = &pixels[(std::size_t(y) * _size + x) * 4];
            texel[0] = texel[1] = texel[2] = 255;
            texel[3] = std::uint8_t(a * 255.0 + 0.5);
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = std::uint32_t(_size);
    image.height = std::uint32_t(_size);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, _path.c_str(), 0, pixels.data(), 0, nullptr))
    {
        std::fprintf(stderr, "particle_maker: cannot write %s: %s\n", _path.c_str(), image.message);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    int exit_code = 0;
    if (!Tools::readOutputFolder(argc, argv, "particle_maker", folder, exit_code))
        return exit_code;
    const bool spark = writeShape(
        folder + "/spark.png", 32,
        [](double r, double dx, double dy)
        {
            const double core = std::exp(-r * r * 18.0);
            const double rays = std::exp(-std::min(std::abs(dx), std::abs(dy)) * 14.0) * (1.0 - r);
            return core + 0.8 * std::max(rays, 0.0);
        });
    const bool puff = writeShape(folder + "/puff.png", 64,
                                 [](double r, double, double)
                                 {
                                     const double edge = std::max(0.0, 1.0 - r);
                                     return edge * edge * (3.0 - 2.0 * edge);
                                 });
    return spark && puff ? 0 : 1;
}
