// Packs pictures into one atlas page and writes what the resource manager
// reads at start-up: the page (a PNG), the page's map document and
// "atlases.xml" listing the page.
//
//   atlas_packer <data folder> <page path> <map path> (<picture file> <picture name>)...
//
// Paths are relative to the data folder. Pictures are laid out in rows, the
// tallest first, with a 2-pixel gap so that filtering at a region's edge does
// not pick up its neighbour; the page is the smallest power-of-two square
// that takes them all (at most 4096).

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tool_arguments/help_request.h"

namespace
{

// Reads the pictures into memory as RGBA, finds a place for each one, copies them onto a single
// page and writes the page with two XML documents. The pictures stay in command-line order, while
// a separate list of pointers is sorted by height and handed to layOut. The main function doubles
// the page side until layOut succeeds, and that last call leaves in each picture the position used
// by both the texel copy and the map. The exit code is 0 on success or help, 1 when reading,
// fitting or writing fails, and 2 for wrong arguments.
constexpr unsigned kGap = 2;
constexpr unsigned kMaxPage = 4096;

// The file is opened exactly as given, without the data folder in front, and the name is used only
// in the map. Size and texels come from readPicture, x and y from layOut.
struct sPicture
{
    std::string file;
    std::string name;
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;
    unsigned x = 0;
    unsigned y = 0;
};

bool readPicture(sPicture& _picture)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, _picture.file.c_str()))
    {
        std::fprintf(stderr, "atlas_packer: %s: %s\n", _picture.file.c_str(), image.message);
        return false;
    }
    // The format must be set before the buffer is sized, because PNG_IMAGE_SIZE depends on it: a
    // 10 x 5 picture needs 10 * 5 * 4 = 200 bytes.
    image.format = PNG_FORMAT_RGBA;
    _picture.width = image.width;
    _picture.height = image.height;
    _picture.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, which the row copy in main relies on.
    if (!png_image_finish_read(&image, nullptr, _picture.rgba.data(), 0, nullptr))
    {
        std::fprintf(stderr, "atlas_packer: %s: %s\n", _picture.file.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

// Rows from the top, each as high as its first (tallest) picture.
bool layOut(std::vector<sPicture*>& _order, unsigned _side)
{
    // The next free place. With side 64, a 40 x 20 picture goes to (0, 0) and x becomes 42. A 30 x
    // 10 one would then end at 72, so it starts a new row at (0, 22).
    unsigned x = 0;
    unsigned y = 0;
    unsigned row_height = 0;
    for (sPicture* picture : _order)
    {
        // Starting a new row cannot help a picture wider than the page, so this is checked before
        // wrapping.
        if (picture->width > _side)
            return false;
        if (x + picture->width > _side)
        {
            x = 0;
            y += row_height + kGap;
            row_height = 0;
        }
        if (y + picture->height > _side)
            return false;
        // A failed attempt may leave some positions behind, but the next attempt starts over and
        // overwrites them.
        picture->x = x;
        picture->y = y;
        x += picture->width + kGap;
        row_height = std::max(row_height, picture->height);
    }
    return true;
}

// Works character by character, so an ampersand it has added is never escaped again: "a<b&c"
// becomes "a&lt;b&amp;c".
std::string escaped(const std::string& _text)
{
    std::string result;
    for (char c : _text)
    {
        switch (c)
        {
            case '&':
                result += "&amp;";
                break;
            case '<':
                result += "&lt;";
                break;
            case '>':
                result += "&gt;";
                break;
            case '"':
                result += "&quot;";
                break;
            case '\'':
                result += "&apos;";
                break;
            default:
                result += c;
                break;
        }
    }
    return result;
}

bool writeText(const std::filesystem::path& _path, const std::string& _text)
{
    std::filesystem::create_directories(_path.parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << _text;
    // Closing flushes the buffer, so the test below also catches errors that appear only then.
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "atlas_packer: cannot write %s\n", _path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int _argc, char** _argv)
{
    static const char* const kUsage =
        "usage: atlas_packer <data folder> <page path> <map path> "
        "(<picture file> <picture name>)...\n";
    if (Tools::answerHelpRequest(_argc, _argv, kUsage))
        return 0;
    // Six arguments are the program, three paths and one pair. Seven would leave three after the
    // paths, an incomplete pair.
    if (_argc < 6 || (_argc - 4) % 2 != 0)
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::filesystem::path data = _argv[1];
    const std::string page_path = _argv[2];
    const std::string map_path = _argv[3];

    std::vector<sPicture> pictures;
    for (int i = 4; i + 1 < _argc; i += 2)
    {
        sPicture picture;
        picture.file = _argv[i];
        picture.name = _argv[i + 1];
        // One unreadable picture ends the run before anything is written.
        if (!readPicture(picture))
            return 1;
        pictures.push_back(std::move(picture));
    }

    std::vector<sPicture*> order;
    // These pointers go into the vector's storage, so no picture may be added after this point.
    for (sPicture& picture : pictures)
        order.push_back(&picture);
    // A stable sort keeps pictures of equal height in command-line order, so the same arguments
    // give the same layout.
    std::stable_sort(order.begin(), order.end(),
                     [](const sPicture* _a, const sPicture* _b)
                     { return _a->height > _b->height; });
    unsigned side = 1;
    // The limit is tested first, so layOut never runs for a side above 4096. A side of 8192 after
    // the loop means that nothing fitted.
    while (side <= kMaxPage && !layOut(order, side))
        side *= 2;
    if (side > kMaxPage)
    {
        std::fprintf(stderr, "atlas_packer: the pictures do not fit a %u x %u page\n", kMaxPage,
                     kMaxPage);
        return 1;
    }

    // Texels outside every region stay transparent black.
    std::vector<std::uint8_t> page(std::size_t(side) * side * 4, 0);
    for (const sPicture& picture : pictures)
    {
        // Page rows are wider than picture rows, so each row is copied alone. On a 64 page, row 1
        // of a 30-wide picture at (0, 22) goes from byte 120 to byte (23 * 64 + 0) * 4 = 5888.
        for (unsigned row = 0; row < picture.height; ++row)
            std::memcpy(&page[(std::size_t(picture.y + row) * side + picture.x) * 4],
                        &picture.rgba[std::size_t(row) * picture.width * 4],
                        std::size_t(picture.width) * 4);
    }
    const std::filesystem::path page_file = data / page_path;
    // The PNG writer does not create folders, so they have to exist before it opens the file.
    std::filesystem::create_directories(page_file.parent_path());
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = side;
    image.height = side;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, page_file.c_str(), 0, page.data(), 0, nullptr))
    {
        std::fprintf(stderr, "atlas_packer: %s: %s\n", page_file.c_str(), image.message);
        return 1;
    }

    // Every picture under one tag name, so that the document keeps their order.
    std::string map = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Atlas>\n";
    for (const sPicture& picture : pictures)
    {
        map += "  <Picture>\n    <Name>" + escaped(picture.name) + "</Name>\n    <Pos>" +
               std::to_string(picture.x) + " " + std::to_string(picture.y) + "</Pos>\n    <Size>" +
               std::to_string(picture.width) + " " + std::to_string(picture.height) +
               "</Size>\n  </Picture>\n";
    }
    map += "</Atlas>\n";
    const std::string atlases =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Atlases>\n  <Page>\n"
        "    <Path>" +
        escaped(page_path) + "</Path>\n    <Map>" + escaped(map_path) +
        "</Map>\n  </Page>\n</Atlases>\n";
    // The list goes last and is skipped if the map fails, so a run that fails earlier does not
    // write an "atlases.xml" naming files it did not finish.
    if (!writeText(data / map_path, map) || !writeText(data / "atlases.xml", atlases))
        return 1;
    return 0;
}
