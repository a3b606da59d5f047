#pragma once
// The JPEG writer of the screenshots: a device-independent bitmap (rows
// bottom-up, each padded to four bytes, pixels blue-green-red) becomes a
// baseline JPEG through libjpeg. libjpeg's own error exit would end the
// process; here a library error ends the compression and comes back as the
// result and a reason.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// The 40-byte header of a device-independent bitmap. A positive height
// stores the rows bottom-up.
struct sDibHeader
{
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t planes = 0;
    std::uint16_t bit_count = 0;
    std::uint32_t compression = 0;
    std::uint32_t size_image = 0;
    std::int32_t x_pels_per_meter = 0;
    std::int32_t y_pels_per_meter = 0;
    std::uint32_t colors_used = 0;
    std::uint32_t colors_important = 0;
};
static_assert(sizeof(sDibHeader) == 40, "the bitmap header is 40 bytes");

// Uncompressed pixels.
constexpr std::uint32_t kDibRgb = 0;

// The bytes one stored row of the bitmap takes: its bits rounded up to a
// multiple of 32. 0 for a header without a positive width.
std::size_t dibRowBytes(const sDibHeader& _header);

// A 16-bit 5-5-5 pixel as 0x00RRGGBB; each 5-bit level k becomes 0 for 0,
// 255 for 31 and 8 * k + 8 in between. Bit 15 plays no part.
std::uint32_t rgb555ToRgb(std::uint16_t _pixel);

// Fills height rows of _row_bytes bytes each, top row first, red-green-blue,
// from the bitmap's 16-, 24- or 32-bit pixels. The bits must hold height
// stored rows of dibRowBytes each. 1 on success; 0 with the reason in
// *_error ("Invalid input data", "Invalid bitmap bit count") otherwise.
int convertDibRows(const sDibHeader* _header, const void* _bits, int _row_bytes,
                   unsigned char** _rows, std::string* _error);

// Compresses the bitmap at the quality (0 to 100) into _jpeg with libjpeg's
// default settings for RGB input, baseline. 1 on success; 0 with the reason
// in *_error otherwise: "Invalid input data" for a bad quality, a missing
// header, pixels or error text, or an empty picture (refused before libjpeg
// sees it), the conversion's reasons, or libjpeg's own message.
int compressJpeg(const sDibHeader* _header, const void* _bits, int _quality,
                 std::vector<unsigned char>& _jpeg, std::string* _error);

}  // namespace Platform
