/*
 * Picks a decoder from the first bytes of the data, not from a file name. Both entry points share
 * the same detection but accept different formats, and each refusal of their own leaves an empty
 * image and a reason.
 */
#include <cstring>

#include "platform/image/image.h"

namespace Platform
{

eImageFileFormat detectImageFormat(const void* _data, std::size_t _size)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(_data);
    if (!p)
        return IFF_UNKNOWN;
    // Each length check comes before the bytes are read, so short data falls through to the
    // shorter signatures.
    if (_size >= 4)
    {
        if (std::memcmp(p, "\x89PNG", 4) == 0)
            return IFF_PNG;
        if (std::memcmp(p, "\x8BJNG", 4) == 0)
            return IFF_JNG;
        if (std::memcmp(p, "\x8AMNG", 4) == 0)
            return IFF_MNG;
        if (std::memcmp(p, "DDS ", 4) == 0)
            return IFF_DDS;
    }
    if (_size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return IFF_JPG;
    if (_size >= 2 && p[0] == 'B' && p[1] == 'M')
        return IFF_BMP;
    return IFF_UNKNOWN;
}

bool decodeImage(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    // Refused here because unknown data would otherwise go on to the TGA decoder.
    if (!_data || _size == 0)
    {
        _image = sImage();
        _error = "no image data";
        return false;
    }
    switch (detectImageFormat(_data, _size))
    {
        case IFF_PNG:
            return decodePng(_data, _size, _image, _error);
        case IFF_JPG:
            return decodeJpeg(_data, _size, _image, _error);
        case IFF_BMP:
            return decodeBmp(_data, _size, _image, _error);
        case IFF_DDS:
            return decodeDds(_data, _size, _image, _error);
        case IFF_JNG:
        case IFF_MNG:
            // Not among the texture loader's formats.
            _image = sImage();
            _error = "JNG and MNG images are read by their own loader";
            return false;
        // With no signature to test, TGA is the last resort, so unrecognised data gets its error
        // from that decoder.
        default:
            return decodeTga(_data, _size, _image, _error);
    }
}

bool decodeJngOrPng(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    // Null or empty data is detected as unknown and ends in the default case.
    switch (detectImageFormat(_data, _size))
    {
        case IFF_PNG:
            return decodePng(_data, _size, _image, _error);
        case IFF_JNG:
        case IFF_MNG:
            return decodeMng(_data, _size, _image, _error);
        default:
            _image = sImage();
            _error = "not a JNG, MNG or PNG image";
            return false;
    }
}

}  // namespace Platform
