#pragma once
// Image decoders: files held in memory become A8R8G8B8 pixels (one 32-bit
// value a pixel, alpha in the top byte, rows top to bottom). Every decoder
// checks the sizes and counts it reads against the data it was given; a
// corrupt or truncated file ends in a false result and a readable reason,
// never in a read past the data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

// What kind of file an image came from. The first seven are the numbers the
// texture loader reports for them.
enum eImageFileFormat
{
    IFF_BMP = 0,
    IFF_JPG = 1,
    IFF_TGA = 2,
    IFF_PNG = 3,
    IFF_DDS = 4,
    IFF_JNG = 100,
    IFF_MNG = 101,
    IFF_UNKNOWN = 255,
};

struct sImageInfo
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The pixel format as stored in the file, as a device format number
    // (20 R8G8B8, 21 A8R8G8B8, 22 X8R8G8B8, 41 P8, 50 L8, the DXT codes...).
    std::uint32_t source_format = 0;
    // Mipmap levels the file holds (1 for everything but DDS).
    std::uint32_t mip_levels = 1;
    eImageFileFormat file_format = IFF_UNKNOWN;
};

struct sImage
{
    sImageInfo info;
    // info.width * info.height values 0xAARRGGBB.
    std::vector<std::uint32_t> pixels;
};

// The largest side a decoder accepts; larger files are refused, so that a
// few bytes of header cannot ask for more than 256 MB of pixels.
constexpr std::uint32_t kMaxImageSide = 8192;

// The kind of file by its first bytes: the signatures of PNG, JNG, MNG, JPEG,
// BMP and DDS; anything else is IFF_UNKNOWN (a TGA has no signature).
eImageFileFormat detectImageFormat(const void* _data, std::size_t _size);

// Decodes what the texture loader reads: BMP, JPEG, PNG and DDS by their
// signatures, anything else as TGA.
bool decodeImage(const void* _data, std::size_t _size, sImage& _image, std::string& _error);

bool decodePng(const void* _data, std::size_t _size, sImage& _image, std::string& _error);
bool decodeJpeg(const void* _data, std::size_t _size, sImage& _image, std::string& _error);
bool decodeTga(const void* _data, std::size_t _size, sImage& _image, std::string& _error);
bool decodeBmp(const void* _data, std::size_t _size, sImage& _image, std::string& _error);
bool decodeDds(const void* _data, std::size_t _size, sImage& _image, std::string& _error);
// JNG, and the first frame of an MNG.
bool decodeMng(const void* _data, std::size_t _size, sImage& _image, std::string& _error);

// What the JNG loader of the texture path reads: JNG and MNG through the MNG
// library, PNG through the PNG library.
bool decodeJngOrPng(const void* _data, std::size_t _size, sImage& _image, std::string& _error);

}  // namespace Platform
