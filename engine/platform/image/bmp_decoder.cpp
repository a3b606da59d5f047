// BMP: uncompressed 1, 4, 8, 16, 24 and 32-bit images and bit-field masks,
// with the core (OS/2) and the later information headers, stored bottom-up or
// top-down. Run-length encoded files are refused.

#include <bit>

#include "platform/image/image.h"
#include "platform/image/image_reader.h"

namespace Platform
{

namespace
{


constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

bool fail(std::string& _error, const char* _reason)
{
    _error = std::string("BMP: ") + _reason;
    return false;
}

// One colour channel of a packed pixel, cut out by its mask. shift and bits describe the channel
// only while the mask is one run of bits, so valid() has to pass before get() is used: 0x07E0
// gives shift 5 and bits 6.
struct sChannel
{
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;

    explicit sChannel(std::uint32_t _mask = 0) : mask(_mask)
    {
        // For a zero mask countr_zero would give 32, too wide a shift for a 32-bit value, so an
        // empty channel keeps shift and bits at 0.
        if (mask)
        {
            shift = unsigned(std::countr_zero(mask));
            bits = unsigned(std::popcount(mask));
        }
    }

    // Moves the channel down and scales it to 0..255: under mask 0x7C00 the pixel 0x4000 holds 16
    // of 31 and gives 132. A channel wider than 8 bits keeps its top 8.
    std::uint32_t get(std::uint32_t _pixel) const
    {
        if (!mask)
            return 0;
        return expandBits((_pixel & mask) >> shift, bits) & 0xFF;
    }

    // A mask must be one run of bits.
    bool valid() const { return mask == 0 || ((mask >> shift) & ((mask >> shift) + 1)) == 0; }
};

}  // namespace

namespace
{

// A failure can leave _image partly filled, even in the middle of the pixel loop; decodeBmp clears
// it.
bool decodeBmpInto(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    cImageReader in(_data, _size);
    if (in.u8() != 'B' || in.u8() != 'M')
        return fail(_error, "not a BMP file");
    in.u32();  // file size, often wrong in the wild: the data's own size counts
    in.u32();
    const std::uint32_t bits_offset = in.u32();
    // The header's size counts from its own size field, so the position is taken before that field
    // is read.
    const std::size_t header_start = in.position();
    const std::uint32_t header_size = in.u32();
    if (in.failed())
        return fail(_error, "the header is truncated");

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bpp = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colors_used = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    bool core = false;
    // The core header has unsigned 16-bit sides and neither compression nor a colour count, so the
    // defaults above stand and the rows are bottom-up.
    if (header_size == 12)
    {
        core = true;
        width = in.u16();
        height = in.u16();
        in.u16();
        bpp = in.u16();
    }
    else if (header_size == 40 || header_size == 52 || header_size == 56 || header_size == 108 ||
             header_size == 124)
    {
        width = in.i32();
        height = in.i32();
        in.u16();  // planes
        bpp = in.u16();
        compression = in.u32();
        in.u32();  // image size
        in.u32();
        in.u32();
        colors_used = in.u32();
        in.u32();
        if (header_size >= 52)
        {
            masks[0] = in.u32();
            masks[1] = in.u32();
            masks[2] = in.u32();
        }
        if (header_size >= 56)
            masks[3] = in.u32();
    }
    else
    {
        return fail(_error, "unknown information header");
    }
    // Passes over the fields of the longer headers that were not read, which leaves the position
    // at the masks or the palette.
    in.seek(header_start + header_size);
    if (in.failed())
        return fail(_error, "the header is truncated");
    // Behind a 40-byte header the three masks follow it instead of being part of it. The alpha
    // mask stays 0, so these pixels come out opaque.
    if (compression == kBiBitfields && header_size == 40)
    {
        masks[0] = in.u32();
        masks[1] = in.u32();
        masks[2] = in.u32();
    }
    if (compression != kBiRgb && compression != kBiBitfields)
        return fail(_error, "compressed bitmaps are not supported");
    if (compression == kBiBitfields && bpp != 16 && bpp != 32)
        return fail(_error, "bit fields need 16 or 32 bits a pixel");
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return fail(_error, "unknown bit count");

    // A negative height marks rows stored top first. In 64 bits even -2147483648 can be negated
    // without overflow, and the size check then refuses it.
    const bool top_down = height < 0;
    if (top_down)
        height = -height;
    if (width <= 0 || height <= 0)
        return fail(_error, "the image has no pixels");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return fail(_error, "the image is too large");

    // The palette follows the header (and its masks).
    std::vector<std::uint32_t> palette;
    if (bpp <= 8)
    {
        const std::uint32_t full = 1u << bpp;
        // A count of 0 stands for the full palette, and a larger one is cut to it: at 4 bits a
        // pixel both 0 and 300 give 16 entries.
        const std::uint32_t count = (colors_used == 0 || colors_used > full) ? full : colors_used;
        const std::size_t entry = core ? 3 : 4;
        const std::uint8_t* p = in.bytes(entry * count);
        if (!p)
            return fail(_error, "the palette is truncated");
        palette.resize(count);
        for (std::uint32_t i = 0; i < count; ++i)
            palette[i] = packArgb(255, p[i * entry + 2], p[i * entry + 1], p[i * entry]);
        _image.info.source_format = kFormatP8;
    }

    // Without bit fields the layout is fixed, so masks that a longer header brought along are
    // replaced for 16 and 32 bits.
    if (compression == kBiRgb)
    {
        if (bpp == 16)
        {
            masks[0] = 0x7C00;
            masks[1] = 0x03E0;
            masks[2] = 0x001F;
            masks[3] = 0;
        }
        else if (bpp == 32)
        {
            // Plain 32-bit pixels carry no alpha.
            masks[0] = 0x00FF0000;
            masks[1] = 0x0000FF00;
            masks[2] = 0x000000FF;
            masks[3] = 0;
        }
    }
    const sChannel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
    if (!red.valid() || !green.valid() || !blue.valid() || !alpha.valid())
        return fail(_error, "a bit field mask is not one run of bits");
    if (bpp == 16)
        _image.info.source_format = masks[1] == 0x07E0 ? kFormatR5G6B5
                                    : masks[3]         ? kFormatA1R5G5B5
                                                       : kFormatX1R5G5B5;
    else if (bpp == 24)
        _image.info.source_format = kFormatR8G8B8;
    else if (bpp == 32)
        _image.info.source_format = masks[3] ? kFormatA8R8G8B8 : kFormatX8R8G8B8;

    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, and (120 + 31)
    // / 32 * 4 gives 16.
    const std::size_t stride = ((std::size_t(width) * bpp + 31) / 32) * 4;
    in.seek(bits_offset);
    // Claims every row at once, so the loops below can read without checks of their own, and a
    // truncated file fails before its pixels are allocated.
    const std::uint8_t* bits = in.bytes(stride * std::size_t(height));
    if (!bits)
        return fail(_error, "the pixel data is truncated");
    if (!prepareImage(_image, std::uint32_t(width), std::uint32_t(height), _error, "BMP"))
        return false;
    _image.info.file_format = IFF_BMP;

    for (std::int64_t row = 0; row < height; ++row)
    {
        const std::uint8_t* src = bits + std::size_t(row) * stride;
        // Bottom-up files store the last row first: with a height of 4, stored row 0 goes to row
        // 3.
        const std::size_t y = top_down ? std::size_t(row) : std::size_t(height - 1 - row);
        std::uint32_t* dst = _image.pixels.data() + y * std::size_t(width);
        for (std::int64_t x = 0; x < width; ++x)
        {
            std::uint32_t color = 0;
            if (bpp <= 8)
            {
                // The leftmost pixel sits in the highest bits of its byte. At 4 bits a pixel, x =
                // 2 starts at bit 8 and takes byte 1 shifted by 4; x = 3 starts at bit 12 and
                // takes the same byte unshifted.
                const std::size_t bit = std::size_t(x) * bpp;
                const std::uint32_t index =
                    (src[bit / 8] >> (8 - bpp - (bit % 8))) & ((1u << bpp) - 1);
                // A palette may hold fewer colours than the index bits can name, so each index is
                // checked before the lookup.
                if (index >= palette.size())
                    return fail(_error, "a colour index lies outside the palette");
                color = palette[index];
            }
            else if (bpp == 24)
            {
                const std::uint8_t* p = src + std::size_t(x) * 3;
                color = packArgb(255, p[2], p[1], p[0]);
            }
            else
            {
                std::uint32_t v;
                if (bpp == 16)
                    v = std::uint32_t(src[x * 2]) | (std::uint32_t(src[x * 2 + 1]) << 8);
                else
                    v = std::uint32_t(src[x * 4]) | (std::uint32_t(src[x * 4 + 1]) << 8) |
                        (std::uint32_t(src[x * 4 + 2]) << 16) |
                        (std::uint32_t(src[x * 4 + 3]) << 24);
                // An absent alpha mask means opaque; get() alone would return 0, fully
                // transparent.
                color = packArgb(alpha.mask ? alpha.get(v) : 255, red.get(v), green.get(v),
                                 blue.get(v));
            }
            dst[x] = color;
        }
    }
    return true;
}

}  // namespace

bool decodeBmp(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    // Cleared before and again on failure, so the caller never sees old pixels or a half-decoded
    // picture.
    _image = sImage();
    if (!decodeBmpInto(_data, _size, _image, _error))
    {
        _image = sImage();
        return false;
    }
    return true;
}

}  // namespace Platform
