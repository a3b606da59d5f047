// DDS: the top level of a 2-D surface, block-compressed (DXT1 to DXT5) or
// uncompressed with colour masks. Cube maps, volumes and the extended header
// are refused. The whole mipmap chain the header announces must be present.

#include <bit>

#include "platform/image/image.h"
#include "platform/image/image_reader.h"

namespace Platform
{

namespace
{

constexpr std::uint32_t kMagic = 0x20534444;  // "DDS "
constexpr std::uint32_t kFlagMipmapCount = 0x20000;
constexpr std::uint32_t kPixelAlpha = 0x1;
constexpr std::uint32_t kPixelFourCC = 0x4;
constexpr std::uint32_t kPixelRgb = 0x40;
constexpr std::uint32_t kPixelLuminance = 0x20000;
constexpr std::uint32_t kCaps2CubeMap = 0x200;
constexpr std::uint32_t kCaps2Volume = 0x200000;

// The first letter goes into the lowest byte, as u32() reads it from the file: DXT1 becomes
// 0x31545844. The casts through uint8_t keep a negative char from spreading its sign into the
// higher bytes.
constexpr std::uint32_t fourCC(char _a, char _b, char _c, char _d)
{
    return std::uint32_t(std::uint8_t(_a)) | (std::uint32_t(std::uint8_t(_b)) << 8) |
           (std::uint32_t(std::uint8_t(_c)) << 16) | (std::uint32_t(std::uint8_t(_d)) << 24);
}


bool fail(std::string& _error, const char* _reason)
{
    _error = std::string("DDS: ") + _reason;
    return false;
}

// A colour mask with its position and width. As the width is a count of set bits, it holds only
// for a mask that passes valid().
struct sMask
{
    std::uint32_t mask;
    unsigned shift = 0;
    unsigned bits = 0;

    explicit sMask(std::uint32_t _mask) : mask(_mask)
    {
        if (mask)
        {
            shift = unsigned(std::countr_zero(mask));
            bits = unsigned(std::popcount(mask));
        }
    }
    bool valid() const { return mask == 0 || ((mask >> shift) & ((mask >> shift) + 1)) == 0; }
    // Scales the masked bits to 0..255, or gives 0 for an empty mask: under 0xF000 the value
    // 0xA000 holds 10 and becomes 0xAA, which is 170.
    std::uint32_t get(std::uint32_t _v) const
    {
        return mask ? expandBits((_v & mask) >> shift, bits) & 0xFF : 0;
    }
};

// Repeating the high bits makes full 5 and 6-bit channels reach 255, so 0xF800 becomes 0xFFFF0000.
std::uint32_t rgb565(std::uint16_t _c)
{
    return packArgb(255, expandBits((_c >> 11) & 31, 5), expandBits((_c >> 5) & 63, 6),
                    expandBits(_c & 31, 5));
}

std::uint32_t channel(std::uint32_t _c, unsigned _shift)
{
    return (_c >> _shift) & 0xFF;
}

// The four colours of a colour block. Without the alpha of DXT1's
// three-colour mode the fourth is the two-thirds mix.
void blockColors(const std::uint8_t* _block, bool _dxt1, std::uint32_t _out[4])
{
    // The two end points are little-endian 5-6-5 colours. Their raw values are kept because their
    // order selects the block's mode below.
    const std::uint16_t c0 = std::uint16_t(_block[0] | (_block[1] << 8));
    const std::uint16_t c1 = std::uint16_t(_block[2] | (_block[3] << 8));
    const std::uint32_t a = rgb565(c0);
    const std::uint32_t b = rgb565(c1);
    _out[0] = a;
    _out[1] = b;
    auto mix = [&](unsigned _wa, unsigned _wb, unsigned _d)
    {
        std::uint32_t result = 0xFF000000u;
        // Mixes blue, green and red in turn; the alpha stays at the 255 set above. Division rounds
        // down: channels of 255 and 0 give 170 for weights 2 and 1, and 85 for 1 and 2.
        for (unsigned shift = 0; shift < 24; shift += 8)
            result |= ((channel(a, shift) * _wa + channel(b, shift) * _wb) / _d) << shift;
        return result;
    };
    // In DXT1 the order of the end points picks the mode, with equal values falling into the
    // three-colour one. The other formats carry alpha separately and take four colours whatever
    // the order.
    if (!_dxt1 || c0 > c1)
    {
        _out[2] = mix(2, 1, 3);
        _out[3] = mix(1, 2, 3);
    }
    else
    {
        _out[2] = mix(1, 1, 2);
        _out[3] = 0;  // transparent black
    }
}

// Turns one block into 16 pixels, row by row from the top left. DXT1 blocks are 8 bytes of colour;
// the 16-byte formats put 8 bytes of alpha first, which then replaces the opaque alpha of the
// colour step.
void decodeBlock(const std::uint8_t* _block, std::uint32_t _format, std::uint32_t _out[16])
{
    const bool dxt1 = _format == fourCC('D', 'X', 'T', '1');
    const std::uint8_t* color = dxt1 ? _block : _block + 8;
    std::uint32_t colors[4];
    blockColors(color, dxt1, colors);
    const std::uint32_t indices = std::uint32_t(color[4]) | (std::uint32_t(color[5]) << 8) |
                                  (std::uint32_t(color[6]) << 16) | (std::uint32_t(color[7]) << 24);
    // Two bits a texel, the first texel in the lowest: texel 5 uses bits 10 and 11.
    for (unsigned i = 0; i < 16; ++i)
        _out[i] = colors[(indices >> (2 * i)) & 3];
    if (dxt1)
        return;

    // DXT2 is decoded like DXT3, and DXT4 below like DXT5, with the colours passed on as stored.
    if (_format == fourCC('D', 'X', 'T', '2') || _format == fourCC('D', 'X', 'T', '3'))
    {
        // Four explicit bits of alpha a texel.
        for (unsigned i = 0; i < 16; ++i)
        {
            // Even texels take the low half of a byte, odd ones the high half. Times 17 spreads
            // 0..15 over 0..255: 8 gives 136 and 15 gives 255.
            const std::uint32_t nibble = (_block[i / 2] >> (4 * (i % 2))) & 0xF;
            _out[i] = (_out[i] & 0x00FFFFFFu) | ((nibble * 17) << 24);
        }
        return;
    }

    // Two alpha end points and three-bit indices.
    const std::uint32_t a0 = _block[0];
    const std::uint32_t a1 = _block[1];
    std::uint32_t alphas[8] = {a0, a1, 0, 0, 0, 0, 0, 255};
    // A larger first end point selects six steps between the two: 255 and 0 give 218 at index 2,
    // down to 36 at index 7.
    if (a0 > a1)
    {
        for (unsigned i = 1; i < 7; ++i)
            alphas[i + 1] = ((7 - i) * a0 + i * a1) / 7;
    }
    else
    {
        // Otherwise there are four steps, and the last two indices mean fully transparent and
        // fully opaque: 0 and 255 give 51, 102, 153 and 204 at indices 2 to 5.
        for (unsigned i = 1; i < 5; ++i)
            alphas[i + 1] = ((5 - i) * a0 + i * a1) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
    // The sixteen indices fill 48 bits and cross byte borders (texel 2 uses bits 6 to 8), so all
    // six bytes are joined first.
    std::uint64_t bits = 0;
    for (unsigned i = 0; i < 6; ++i)
        bits |= std::uint64_t(_block[2 + i]) << (8 * i);
    for (unsigned i = 0; i < 16; ++i)
        _out[i] = (_out[i] & 0x00FFFFFFu) | (alphas[(bits >> (3 * i)) & 7] << 24);
}

}  // namespace

namespace
{

// Settles the format, the sides and the length of the data before any pixel is allocated or
// decoded. On failure _image may hold some info fields; decodeDds clears them.
bool decodeDdsInto(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    cImageReader in(_data, _size);
    if (in.u32() != kMagic)
        return fail(_error, "not a DDS file");
    const std::uint32_t header_size = in.u32();
    const std::uint32_t flags = in.u32();
    const std::uint32_t height = in.u32();
    const std::uint32_t width = in.u32();
    in.u32();  // pitch or linear size: often wrong, computed below instead
    in.u32();  // depth
    const std::uint32_t mip_count = in.u32();
    in.skip(11 * 4);
    const std::uint32_t pf_size = in.u32();
    const std::uint32_t pf_flags = in.u32();
    const std::uint32_t pf_fourcc = in.u32();
    const std::uint32_t pf_bits = in.u32();
    // Braces evaluate their reads from left to right, which keeps the masks in file order: red,
    // green, blue, alpha.
    const std::uint32_t masks[4] = {in.u32(), in.u32(), in.u32(), in.u32()};
    in.u32();  // caps
    const std::uint32_t caps2 = in.u32();
    // Ends the 128 bytes of magic and header, so the reader now stands at the first pixel data.
    in.skip(12);
    // Reads past the end gave zeros and set the flag, so this one check covers all the fields
    // above.
    if (in.failed())
        return fail(_error, "the header is truncated");
    if (header_size != 124 || pf_size != 32)
        return fail(_error, "the header has a wrong size");
    if (caps2 & (kCaps2CubeMap | kCaps2Volume))
        return fail(_error, "cube maps and volumes are not supported");

    bool compressed = false;
    std::uint32_t block_bytes = 0;
    std::uint32_t pixel_bytes = 0;
    // A four-character code takes precedence over the colour flags. Codes other than the five
    // listed are refused, which includes the one announcing the extended header.
    if (pf_flags & kPixelFourCC)
    {
        if (pf_fourcc == fourCC('D', 'X', 'T', '1'))
            block_bytes = 8;
        else if (pf_fourcc == fourCC('D', 'X', 'T', '2') ||
                 pf_fourcc == fourCC('D', 'X', 'T', '3') ||
                 pf_fourcc == fourCC('D', 'X', 'T', '4') || pf_fourcc == fourCC('D', 'X', 'T', '5'))
            block_bytes = 16;
        else
            return fail(_error, "unsupported compressed format");
        compressed = true;
        _image.info.source_format = pf_fourcc;
    }
    else if (pf_flags & (kPixelRgb | kPixelLuminance))
    {
        if (pf_bits != 8 && pf_bits != 16 && pf_bits != 24 && pf_bits != 32)
            return fail(_error, "unsupported bit count");
        pixel_bytes = pf_bits / 8;
    }
    else
    {
        return fail(_error, "unsupported pixel format");
    }

    // The alpha mask counts only when the flag announces it; otherwise the pixels are opaque
    // whatever that field holds.
    const sMask red(masks[0]), green(masks[1]), blue(masks[2]),
        alpha((pf_flags & kPixelAlpha) ? masks[3] : 0);
    if (!compressed)
    {
        if (!red.valid() || !green.valid() || !blue.valid() || !alpha.valid())
            return fail(_error, "a colour mask is not one run of bits");
        if (pf_flags & kPixelLuminance)
            _image.info.source_format = kFormatL8;
        else if (pf_bits == 24)
            _image.info.source_format = kFormatR8G8B8;
        else if (pf_bits == 32)
            _image.info.source_format = alpha.mask ? kFormatA8R8G8B8 : kFormatX8R8G8B8;
        else if (pf_bits == 16)
            _image.info.source_format = masks[1] == 0x07E0     ? kFormatR5G6B5
                                        : alpha.mask == 0xF000 ? kFormatA4R4G4B4
                                        : alpha.mask           ? kFormatA1R5G5B5
                                                               : kFormatX1R5G5B5;
    }

    if (width == 0 || height == 0)
        return fail(_error, "the image has no pixels");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return fail(_error, "the image is too large");
    // The count is used only when its flag is set, and a count of 0 means the top level alone.
    const std::uint32_t levels = ((flags & kFlagMipmapCount) && mip_count > 0) ? mip_count : 1;
    if (levels > 32)
        return fail(_error, "too many mipmap levels");

    // The whole chain must be there, so that a cut file is noticed.
    auto levelBytes = [&](std::uint32_t _w, std::uint32_t _h) -> std::uint64_t
    {
        // Partial blocks are stored whole, so the sides round up: 5 x 5 pixels in DXT1 take 2 x 2
        // blocks, 32 bytes.
        if (compressed)
            return std::uint64_t((_w + 3) / 4) * ((_h + 3) / 4) * block_bytes;
        return std::uint64_t(_w) * _h * pixel_bytes;
    };
    // Adds up the levels, halving each side down to no less than 1: a 4 x 4 DXT1 chain of three
    // levels needs 8 + 8 + 8 = 24 bytes.
    std::uint64_t total = 0;
    std::uint32_t w = width;
    std::uint32_t h = height;
    for (std::uint32_t i = 0; i < levels; ++i)
    {
        total += levelBytes(w, h);
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    if (total > in.remaining())
        return fail(_error, "the pixel data is truncated");
    // This cannot come back null: the total just checked includes the top level. The smaller
    // levels are counted but not decoded.
    const std::uint8_t* data = in.bytes(std::size_t(levelBytes(width, height)));
    if (!prepareImage(_image, width, height, _error, "DDS"))
        return false;
    _image.info.file_format = IFF_DDS;
    _image.info.mip_levels = levels;

    if (compressed)
    {
        const std::uint32_t blocks_x = (width + 3) / 4;
        const std::uint32_t blocks_y = (height + 3) / 4;
        std::uint32_t texels[16];
        for (std::uint32_t by = 0; by < blocks_y; ++by)
        {
            for (std::uint32_t bx = 0; bx < blocks_x; ++bx)
            {
                decodeBlock(data + (std::size_t(by) * blocks_x + bx) * block_bytes, pf_fourcc,
                            texels);
                for (std::uint32_t i = 0; i < 16; ++i)
                {
                    // Blocks at the right and bottom edges can reach past the picture. At a width
                    // of 5 the second block covers x = 4 to 7, and its texels from 5 on are
                    // dropped.
                    const std::uint32_t x = bx * 4 + i % 4;
                    const std::uint32_t y = by * 4 + i / 4;
                    if (x < width && y < height)
                        _image.pixels[std::size_t(y) * width + x] = texels[i];
                }
            }
        }
        return true;
    }

    for (std::uint32_t y = 0; y < height; ++y)
    {
        for (std::uint32_t x = 0; x < width; ++x)
        {
            // Rows are taken as packed without padding: at a width of 3 and 3 bytes a pixel, x = 1
            // in row 1 starts at byte 12.
            const std::uint8_t* p = data + (std::size_t(y) * width + x) * pixel_bytes;
            std::uint32_t v = 0;
            for (std::uint32_t b = 0; b < pixel_bytes; ++b)
                v |= std::uint32_t(p[b]) << (8 * b);
            std::uint32_t color;
            if (pf_flags & kPixelLuminance)
            {
                // Grey is read through the red mask, or from the lowest byte when that mask is
                // empty, and copied to all three colours.
                const std::uint32_t l = red.mask ? red.get(v) : (v & 0xFF);
                color = packArgb(alpha.mask ? alpha.get(v) : 255, l, l, l);
            }
            else
            {
                color = packArgb(alpha.mask ? alpha.get(v) : 255, red.get(v), green.get(v),
                                 blue.get(v));
            }
            _image.pixels[std::size_t(y) * width + x] = color;
        }
    }
    return true;
}

}  // namespace

bool decodeDds(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    // Starting from an empty image and emptying it again on failure keeps stale or partial results
    // from the caller.
    _image = sImage();
    if (!decodeDdsInto(_data, _size, _image, _error))
    {
        _image = sImage();
        return false;
    }
    return true;
}

}  // namespace Platform
