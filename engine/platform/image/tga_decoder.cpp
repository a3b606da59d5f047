// TGA: colour-mapped, true-colour and grey images, plain or run-length
// encoded, with the origin at either corner.

#include "platform/image/image.h"
#include "platform/image/image_reader.h"

namespace Platform
{

namespace
{


// Hands back false whatever the reason, so that a failing step can leave with one return
// statement.
bool fail(std::string& _error, const char* _reason)
{
    _error = std::string("TGA: ") + _reason;
    return false;
}

// One stored value (a colour, a grey level or a colour-map entry) to ARGB.
std::uint32_t colorFrom(const std::uint8_t* _p, unsigned _bits, bool _alpha)
{
    // Only the sizes 15, 16, 24 and 32 reach this switch, because decodeTgaInto checks the entry
    // size and the pixel depth before it converts anything.
    switch (_bits)
    {
        case 15:
        case 16:
        {
            // The low byte comes first. Red lies in bits 10 to 14, green in 5 to 9 and blue in 0
            // to 4: the bytes 0x00 0x7C make 0x7C00, which is red 31 with no green or blue.
            const std::uint32_t v = std::uint32_t(_p[0]) | (std::uint32_t(_p[1]) << 8);
            // The top bit counts as alpha only in a 16-bit value of a file that declares alpha
            // bits; otherwise the pixel is opaque.
            const std::uint32_t a = (_alpha && _bits == 16) ? ((v & 0x8000) ? 255 : 0) : 255;
            return packArgb(a, expandBits((v >> 10) & 31, 5), expandBits((v >> 5) & 31, 5),
                            expandBits(v & 31, 5));
        }
        case 24:
            // Colours are stored blue first, so the bytes are taken in reverse.
            return packArgb(255, _p[2], _p[1], _p[0]);
        case 32:
            return packArgb(_alpha ? _p[3] : 255, _p[2], _p[1], _p[0]);
    }
    return 0;
}

}  // namespace

namespace
{

// Works in file order: header, identification field, colour map, pixels. It may return false with
// the format, the size or some pixels already set, so decodeTga has to clear the image after a
// failure.
bool decodeTgaInto(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    cImageReader in(_data, _size);
    const std::uint8_t id_length = in.u8();
    const std::uint8_t map_type = in.u8();
    const std::uint8_t image_type = in.u8();
    const std::uint16_t map_first = in.u16();
    const std::uint16_t map_length = in.u16();
    const std::uint8_t map_entry_bits = in.u8();
    in.u16();  // x origin
    in.u16();  // y origin
    const std::uint16_t width = in.u16();
    const std::uint16_t height = in.u16();
    const std::uint8_t depth = in.u8();
    const std::uint8_t descriptor = in.u8();
    if (in.failed())
        return fail(_error, "the header is truncated");

    // Types 9 to 11 are the run-length forms of 1 to 3, so type 10 becomes kind 2. Types 0 and 8
    // stay as they are and are refused by the range check.
    const bool rle = image_type >= 9;
    const std::uint8_t kind = rle ? image_type - 8 : image_type;
    if (kind < 1 || kind > 3 || map_type > 1)
        return fail(_error, "not a TGA image of a known type");
    const unsigned alpha_bits = descriptor & 0x0F;
    if (descriptor & 0xC0)
        return fail(_error, "interleaved images are not supported");

    // The colour map, when there is one (true-colour files may carry one too).
    std::vector<std::uint32_t> palette;
    // The colour map follows the identification field, so this skip must come before the map is
    // read.
    in.skip(id_length);
    if (map_type == 1)
    {
        if (map_entry_bits != 15 && map_entry_bits != 16 && map_entry_bits != 24 &&
            map_entry_bits != 32)
            return fail(_error, "the colour map has an unknown entry size");
        // Rounded up to whole bytes: a 15-bit entry takes two.
        const std::size_t entry_bytes = (map_entry_bits + 7) / 8;
        const std::uint8_t* entries = in.bytes(entry_bytes * map_length);
        if (!entries)
            return fail(_error, "the colour map is truncated");
        // Entry 0 here belongs to index map_first of the file; decodePixel subtracts that offset.
        palette.resize(map_length);
        for (std::size_t i = 0; i < map_length; ++i)
            palette[i] = colorFrom(entries + i * entry_bytes, map_entry_bits, alpha_bits > 0);
    }
    // Needed for files without a colour map, where no read since the skip has been checked.
    if (in.failed())
        return fail(_error, "the header is truncated");

    unsigned pixel_bytes = 0;
    switch (kind)
    {
        case 1:
            if (map_type != 1 || (depth != 8 && depth != 16))
                return fail(_error,
                            "a colour-mapped image needs a colour map and 8 or 16-bit indices");
            _image.info.source_format = kFormatP8;
            pixel_bytes = depth / 8;
            break;
        case 2:
            if (depth != 15 && depth != 16 && depth != 24 && depth != 32)
                return fail(_error, "unknown pixel depth");
            pixel_bytes = (depth + 7) / 8;
            if (depth == 24)
                _image.info.source_format = kFormatR8G8B8;
            else if (depth == 32)
                _image.info.source_format = alpha_bits ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
            else
                _image.info.source_format = alpha_bits ? kFormatA1R5G5B5 : kFormatX1R5G5B5;
            break;
        case 3:
            if (depth != 8 && depth != 16)
                return fail(_error, "unknown grey depth");
            pixel_bytes = depth / 8;
            _image.info.source_format = depth == 8 ? kFormatL8 : kFormatA8L8;
            break;
    }
    // Enough data for the pixels must be there before room is made for them.
    const std::size_t pixel_count = std::size_t(width) * height;
    // A run-length packet covers at most 128 pixels and costs at least its header and one pixel.
    // For 300 pixels of 3 bytes that is 3 packets of 4 bytes, so 12 bytes at least, against 900
    // for plain data. The packet loop still checks each read, as real data may need more.
    const std::size_t least =
        rle ? ((pixel_count + 127) / 128) * (1 + pixel_bytes) : pixel_count * pixel_bytes;
    if (width != 0 && height != 0 && in.remaining() < least)
        return fail(_error, "the pixel data is truncated");
    // store writes by index without a check of its own, so it depends on the pixels having been
    // sized to width times height here.
    if (!prepareImage(_image, width, height, _error, "TGA"))
        return false;
    _image.info.file_format = IFF_TGA;

    auto decodePixel = [&](const std::uint8_t* _p, std::uint32_t& _out) -> bool
    {
        switch (kind)
        {
            case 1:
            {
                const std::uint32_t index = pixel_bytes == 1 ? _p[0] : (_p[0] | (_p[1] << 8));
                // The lower bound is tested first because the unsigned subtraction would wrap.
                // With map_first 16 and four entries, the indices 16 to 19 are valid and 20 is
                // refused.
                if (index < map_first || index - map_first >= palette.size())
                    return false;
                _out = palette[index - map_first];
                return true;
            }
            case 2:
                _out = colorFrom(_p, depth, alpha_bits > 0);
                return true;
            default:
            {
                // The second byte of a 16-bit grey pixel is its alpha, whatever alpha_bits says.
                const std::uint32_t a = pixel_bytes == 2 ? _p[1] : 255;
                _out = packArgb(a, _p[0], _p[0], _p[0]);
                return true;
            }
        }
    };

    // Pixels arrive in file order; the descriptor says where each lands.
    const std::size_t count = std::size_t(width) * height;
    // With this bit clear, the first row in the file is the bottom row of the picture.
    const bool top_down = (descriptor & 0x20) != 0;
    const bool right_to_left = (descriptor & 0x10) != 0;
    // Takes the pixel's number in file order. In a 4 x 3 picture with both direction bits clear,
    // pixel 1 is row 0, column 1 and lands at y 2, x 1, which is element 9. A width of zero never
    // gets to the division, since count is then zero and the loop does not run.
    auto store = [&](std::size_t _n, std::uint32_t _color)
    {
        const std::size_t row = _n / width;
        const std::size_t column = _n % width;
        const std::size_t y = top_down ? row : height - 1 - row;
        const std::size_t x = right_to_left ? width - 1 - column : column;
        _image.pixels[y * width + x] = _color;
    };

    std::size_t n = 0;
    while (n < count)
    {
        std::size_t run = 1;
        bool repeat = false;
        if (rle)
        {
            const std::uint8_t header = in.u8();
            if (in.failed())
                return fail(_error, "the pixel data is truncated");
            // The low seven bits hold the run less one, giving 1 to 128 pixels, and the top bit
            // tells a repeated pixel from separate ones: 0x83 is one pixel four times, 0x03 is
            // four stored pixels.
            run = std::size_t(header & 0x7F) + 1;
            repeat = (header & 0x80) != 0;
            // A packet may cross the end of a row but not the end of the picture; this keeps the
            // indices given to store in range.
            if (run > count - n)
                return fail(_error, "a run-length packet runs past the image");
        }
        else
        {
            // Plain data is treated as a single packet of separate pixels, so the loop runs once.
            run = count;
        }
        if (repeat)
        {
            const std::uint8_t* p = in.bytes(pixel_bytes);
            std::uint32_t color = 0;
            if (!p)
                return fail(_error, "the pixel data is truncated");
            if (!decodePixel(p, color))
                return fail(_error, "a colour index lies outside the colour map");
            for (std::size_t i = 0; i < run; ++i)
                store(n++, color);
        }
        else
        {
            // The bytes of the whole run are claimed at once, so the pixel offsets below need no
            // check of their own.
            const std::uint8_t* p = in.bytes(run * pixel_bytes);
            if (!p)
                return fail(_error, "the pixel data is truncated");
            for (std::size_t i = 0; i < run; ++i)
            {
                std::uint32_t color = 0;
                if (!decodePixel(p + i * pixel_bytes, color))
                    return fail(_error, "a colour index lies outside the colour map");
                store(n++, color);
            }
        }
    }
    return true;
}

}  // namespace

// Clears the image before decoding and again after a failure, so the caller never sees a
// half-filled picture or the remains of an earlier one.
bool decodeTga(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    _image = sImage();
    if (!decodeTgaInto(_data, _size, _image, _error))
    {
        _image = sImage();
        return false;
    }
    return true;
}

}  // namespace Platform
