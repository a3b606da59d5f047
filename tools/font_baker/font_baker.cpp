// Bakes a TrueType face into a bitmap font of the engine: an atlas picture
// (white glyphs, coverage as alpha) and the ".fnt" file that maps its
// characters onto it: printable ASCII, Latin-1 and Cyrillic, or the ranges
// given as hexadecimal first-last pairs ("20-7E,5D0-5EA" for ASCII and the
// Hebrew letters). The font file is read back through the engine's own
// parser before anything is written.
//
//   font_baker <face.ttf> <pixels per em> <output.fnt> <output.png> [ranges]

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "baked_font.h"
#include "tool_arguments/help_request.h"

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

// "20-7E,5D0-5EA": inclusive ranges of hexadecimal character codes; a
// single code stands for a range of one.
bool parseSpans(const std::string& _text, std::vector<FontBaker::sCharSpan>& _spans)
{
    _spans.clear();
    std::size_t from = 0;
    while (from <= _text.size())
    {
        std::size_t comma = _text.find(',', from);
        if (comma == std::string::npos)
            comma = _text.size();
        const std::string item = _text.substr(from, comma - from);
        const std::size_t dash = item.find('-');
        const std::string first = item.substr(0, dash);
        const std::string last = dash == std::string::npos ? first : item.substr(dash + 1);
        char* end = nullptr;
        const unsigned long a = std::strtoul(first.c_str(), &end, 16);
        if (first.empty() || *end)
            return false;
        const unsigned long b = std::strtoul(last.c_str(), &end, 16);
        if (last.empty() || *end || a > b || b > 0xFFFF)
            return false;
        _spans.push_back({char16_t(a), char16_t(b)});
        from = comma + 1;
    }
    return !_spans.empty();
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
    static const char* const kUsage =
        "usage: font_baker <face.ttf> <pixels per em> <output.fnt> <output.png> [ranges]\n";
    if (Tools::answerHelpRequest(_argc, _argv, kUsage))
        return 0;
    if (_argc != 5 && _argc != 6)
    {
        std::fputs(kUsage, stderr);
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

    std::vector<FontBaker::sCharSpan> spans = kSpans;
    if (_argc == 6 && !parseSpans(_argv[5], spans))
    {
        std::fprintf(stderr, "font_baker: bad ranges %s\n", _argv[5]);
        return 2;
    }

    FontBaker::sBakedFont font;
    std::string error;
    if (!FontBaker::bakeFont(ttf, pixel_size, spans, kRequired, font, error))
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
