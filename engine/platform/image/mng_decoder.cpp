// JNG, and the first frame of an MNG, through libmng. The library calls back
// for the data, the picture size and each canvas row; the callbacks only copy
// bytes and never throw.

// The library header reaches for FILE and the JPEG types.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#define MNG_USE_SO
#include <libmng.h>

#include "platform/image/image.h"
#include "platform/image/image_reader.h"
#include "platform/image/mng_limits.h"

namespace Platform
{

namespace
{

struct sMngDecode
{
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    bool ran_out = false;
    bool header_seen = false;
    bool refreshed = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Zeroed by calloc: a large canvas then takes memory only for the rows
    // the library draws, where zero-filling it would touch all of it, up to
    // 256 MB, before the first byte of picture data was read.
    std::unique_ptr<std::uint8_t, void (*)(void*)> canvas{nullptr, std::free};
    std::vector<std::uint8_t> spare_row;
};

sMngDecode& decodeOf(mng_handle _handle)
{
    return *static_cast<sMngDecode*>(mng_get_userdata(_handle));
}

mng_ptr MNG_DECL allocate(mng_size_t _length)
{
    return cMngMemory::allocate(_length);
}

void MNG_DECL deallocate(mng_ptr _pointer, mng_size_t)
{
    cMngMemory::deallocate(_pointer);
}

mng_bool MNG_DECL openStream(mng_handle)
{
    return MNG_TRUE;
}

mng_bool MNG_DECL closeStream(mng_handle)
{
    return MNG_TRUE;
}

mng_bool MNG_DECL readData(mng_handle _handle, mng_ptr _buffer, mng_uint32 _length,
                           mng_uint32p _read)
{
    sMngDecode& decode = decodeOf(_handle);
    const std::size_t left = decode.size - decode.position;
    const std::size_t count = _length < left ? _length : left;
    if (count < _length)
        decode.ran_out = true;
    std::memcpy(_buffer, decode.data + decode.position, count);
    decode.position += count;
    *_read = mng_uint32(count);
    return MNG_TRUE;
}

mng_bool MNG_DECL processHeader(mng_handle _handle, mng_uint32 _width, mng_uint32 _height)
{
    sMngDecode& decode = decodeOf(_handle);
    if (_width == 0 || _height == 0 || _width > kMaxImageSide || _height > kMaxImageSide)
        return MNG_FALSE;
    decode.header_seen = true;
    decode.width = _width;
    decode.height = _height;
    decode.canvas.reset(static_cast<std::uint8_t*>(std::calloc(std::size_t(_width) * _height, 4)));
    if (!decode.canvas)
        return MNG_FALSE;
    decode.spare_row.assign(std::size_t(_width) * 4, 0);
    return mng_set_canvasstyle(_handle, MNG_CANVAS_BGRA8) == MNG_NOERROR ? MNG_TRUE : MNG_FALSE;
}

mng_ptr MNG_DECL canvasLine(mng_handle _handle, mng_uint32 _line)
{
    sMngDecode& decode = decodeOf(_handle);
    if (_line >= decode.height)
        return decode.spare_row.data();
    return decode.canvas.get() + std::size_t(_line) * decode.width * 4;
}

mng_bool MNG_DECL refresh(mng_handle _handle, mng_uint32, mng_uint32, mng_uint32, mng_uint32)
{
    decodeOf(_handle).refreshed = true;
    return MNG_TRUE;
}

mng_uint32 MNG_DECL tickCount(mng_handle)
{
    return 0;
}

mng_bool MNG_DECL setTimer(mng_handle, mng_uint32)
{
    return MNG_TRUE;
}

}  // namespace

bool decodeMng(const void* _data, std::size_t _size, sImage& _image, std::string& _error)
{
    _image = sImage();
    const eImageFileFormat format = detectImageFormat(_data, _size);
    if (format != IFF_JNG && format != IFF_MNG)
    {
        _error = "MNG: not a JNG or MNG file";
        return false;
    }
    // The library checks only the first header against the decoder's limit.
    if (!mngHeadersWithinLimits(_data, _size))
    {
        _error = "MNG: the image is too large";
        return false;
    }
    if (mngChunkCutOff(_data, _size))
    {
        _error = "MNG: the data is truncated";
        return false;
    }
    if (!mngDataMayFillCanvas(_data, _size))
    {
        _error = "MNG: not enough image data for the picture's size";
        return false;
    }
    sMngDecode decode;
    decode.data = static_cast<const std::uint8_t*>(_data);
    decode.size = _size;
    // Declared before the handle: what the library leaves behind is freed
    // after its cleanup.
    cMngMemory memory;
    mng_handle handle = mng_initialize(&decode, allocate, deallocate, MNG_NULL);
    if (!handle)
    {
        _error = "MNG: out of memory";
        return false;
    }
    mng_setcb_openstream(handle, openStream);
    mng_setcb_closestream(handle, closeStream);
    mng_setcb_readdata(handle, readData);
    mng_setcb_processheader(handle, processHeader);
    mng_setcb_getcanvasline(handle, canvasLine);
    mng_setcb_refresh(handle, refresh);
    mng_setcb_gettickcount(handle, tickCount);
    mng_setcb_settimer(handle, setTimer);
    const mng_retcode result = mng_readdisplay(handle);
    std::string reason;
    if (result != MNG_NOERROR && result != MNG_NEEDTIMERWAIT)
    {
        mng_int8 severity = 0;
        mng_chunkid chunk = 0;
        mng_uint32 sequence = 0;
        mng_int32 extra1 = 0;
        mng_int32 extra2 = 0;
        mng_pchar text = nullptr;
        mng_getlasterror(handle, &severity, &chunk, &sequence, &extra1, &extra2, &text);
        reason = text ? text : "decoding failed";
    }
    mng_cleanup(&handle);
    if (memory.refused())
        reason = "the image is too large";

    // A file that ends before its image is complete is refused, whatever the
    // library made of it.
    if (reason.empty() && (decode.ran_out || !decode.header_seen || !decode.refreshed))
        reason = "the data is truncated";
    if (!reason.empty())
    {
        _error = "MNG: " + reason;
        return false;
    }
    _image.info.width = decode.width;
    _image.info.height = decode.height;
    _image.info.source_format = kFormatA8R8G8B8;
    _image.info.file_format = format;
    _image.pixels.resize(std::size_t(decode.width) * decode.height);
    std::memcpy(_image.pixels.data(), decode.canvas.get(), _image.pixels.size() * 4);
    return true;
}

}  // namespace Platform
