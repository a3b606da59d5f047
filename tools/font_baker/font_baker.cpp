// Bakes a TrueType face into a bitmap font of the engine: an atlas picture
// (white glyphs, coverage as alpha) and the ".fnt" file that maps printable
// ASCII, Latin-1 and Cyrillic characters onto it. The font file is read back
// through the engine's own parser before anything is written.
//
//   font_baker <face.ttf> <pixels per em> <output.fnt> <output.png>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "baked_font.h"

namespace
{

const std::vector<FontBaker::sCharSpan> kSpans = {
    {u' ', u'~'},            // printable ASCII
    {u'\u00A0', u'\u00FF'},  // Latin-1, from the no-break space
    {u'\u0400', u'\u045F'},  // Cyrillic
};
// The text box draws its caret with the underscore.
const std::u16string kRequired = u"_";

// The written file, parsed as the engine parses it, must give every baked
// character its own record.
bool checkFontFile(const std::vector<std::uint8_t>& _file, const FontBaker::sBakedFont& _font,
                   std::string& _error)
{
    Engine::cFontData parsed;
    try
    {
        parsed.parse("baked font", _file.data(), _file.size());
    }
    catch (const char* _text)
    {
        _error = _text;
        return false;
    }
    catch (const std::string& _text)
    {
        _error = _text;
        return false;
    }
    for (const Engine::sFontRange& range : _font.ranges)
    {
        for (unsigned c = range.first; c <= range.last; ++c)
        {
            const Engine::sFontCoord* coord = parsed.findCharCoord(char16_t(c));
            const Engine::sFontCoord& expected = _font.coords[range.index + (c - range.first)];
            if (!coord || coord->left != expected.left || coord->top != expected.top ||
                coord->advance != expected.advance)
            {
                _error = "U+" + std::to_string(c) + " does not read back";
                return false;
            }
        }
    }
    for (char16_t c : kRequired)
    {
        if (!parsed.isCharAvail(c))
        {
            _error = "U+" + std::to_string(unsigned(c)) + " is missing";
            return false;
        }
    }
    return true;
}

bool writeBytes(const std::string& _path, const std::vector<std::uint8_t>& _bytes)
{
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_bytes.data()), std::streamsize(_bytes.size()));
    out.close();
    return bool(out);
}

bool writePng(const std::string& _path, const FontBaker::sBakedFont& _font, std::string& _error)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(_font.width);
    image.height = png_uint_32(_font.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, _path.c_str(), 0, _font.pixels.data(), 0, nullptr))
    {
        _error = image.message;
        return false;
    }
    return true;
}

}  // namespace

int main(int _argc, char** _argv)
{
    if (_argc != 5)
    {
        std::fprintf(stderr,
                     "usage: font_baker <face.ttf> <pixels per em> <output.fnt> <output.png>\n");
        return 2;
    }
    const std::string ttf = _argv[1];
    const int pixel_size = std::atoi(_argv[2]);
    const std::string fnt_path = _argv[3];
    const std::string png_path = _argv[4];
    if (pixel_size <= 0 || pixel_size > 256)
    {
        std::fprintf(stderr, "font_baker: bad size %s\n", _argv[2]);
        return 2;
    }

    FontBaker::sBakedFont font;
    std::string error;
    if (!FontBaker::bakeFont(ttf, pixel_size, kSpans, kRequired, font, error))
    {
        std::fprintf(stderr, "font_baker: %s: %s\n", ttf.c_str(), error.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> file = FontBaker::encodeFontFile(font);
    if (!checkFontFile(file, font, error))
    {
        std::fprintf(stderr, "font_baker: the font file does not read back: %s\n", error.c_str());
        return 1;
    }
    if (!writePng(png_path, font, error))
    {
        std::fprintf(stderr, "font_baker: %s: %s\n", png_path.c_str(), error.c_str());
        return 1;
    }
    if (!writeBytes(fnt_path, file))
    {
        std::fprintf(stderr, "font_baker: cannot write %s\n", fnt_path.c_str());
        std::remove(png_path.c_str());
        return 1;
    }
    return 0;
}
