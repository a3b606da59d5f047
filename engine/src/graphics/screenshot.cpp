// Screenshots: an area of the picture last shown, written as a JPEG file into
// the writable folder. The picture is read from the device's front buffer, so
// it is what the window showed, whatever has been drawn since.

#include "graphics/screenshot.h"

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "files/atomic_file.h"
#include "files/file_manager.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"

namespace Engine
{

using namespace Platform;

namespace
{

constexpr Int kScreenshotQuality = 80;
// Larger areas are refused: no display gives them, and their bitmap alone
// would take hundreds of megabytes.
constexpr Int kMaxScreenshotSide = 8192;

const char* const kInvalidInput = "Invalid input data";

// The JPEG bytes of the bitmap, or 0 with the reason.
Int encodeJpeg(const sDibHeader* _header, const Byte* _bits, Int _quality,
               std::vector<unsigned char>& _jpeg, WString* _error)
{
    std::string reason;
    if (compressJpeg(_header, _bits, _quality, _jpeg, &reason) == 1)
        return 1;
    if (_error)
        *_error = fromUTF8(reason);
    return 0;
}

// Gives the surface's reference back however the capture ends.
struct sSurfaceHold
{
    iGfxSurface* surface = nullptr;
    ~sSurfaceHold()
    {
        if (surface)
            surface->release();
    }
};

}  // namespace

Int writeJpegFile(const sDibHeader* _header, const Byte* _bits, Int _quality, const WString& _path,
                  WString* _error)
{
    GUARD_BEGIN
    if (_quality < 0 || _quality > 100 || !_header || !_error || _path.empty())
    {
        if (_error)
            *_error = wideFromAscii(kInvalidInput);
        return 0;
    }
    _error->clear();
    std::vector<unsigned char> jpeg;
    if (!encodeJpeg(_header, _bits, _quality, jpeg, _error))
        return 0;
    std::unique_ptr<cAtomicFile> file;
    try
    {
        file = std::make_unique<cAtomicFile>(toUTF8(_path));
    }
    catch (const String&)
    {
        *_error = wideFromAscii("Cannot open ") + _path;
        return 0;
    }
    try
    {
        file->write(jpeg.data(), ULong(jpeg.size()));
        file->commit();
    }
    catch (const String&)
    {
        *_error = wideFromAscii("Cannot write ") + _path;
        return 0;
    }
    return _error->empty() ? 1 : 0;
    GUARD_END("Int writeJpegFile()")
}

void cGraphics::screenshot(const WString& _name, const Rect& _area)
{
    GUARD_BEGIN
    if (_name.empty())
        return;
    Rect area = _area;
    if (area.left == 0.0f && area.top == 0.0f && area.right == 0.0f && area.bottom == 0.0f)
    {
        area.right = Float(m_screen_size.x);
        area.bottom = Float(m_screen_size.y);
    }
    if (!m_backbuff_surface)
    {
        const GfxResult result =
            m_device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_backbuff_surface);
        if (gfxFailed(result))
            throwDirectXError(result,
                              "m_device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, "
                              "&m_backbuff_surface)");
    }
    Vector2 position(area.left, area.top);
    Vector2 size(area.right - area.left, area.bottom - area.top);
    // In full screen the logical picture is shown scaled into the display.
    if (m_is_full_screen)
    {
        position.x = position.x * m_fit_scale.x + m_fit_offset.x;
        position.y = position.y * m_fit_scale.y + m_fit_offset.y;
        size.x *= m_fit_scale.x;
        size.y *= m_fit_scale.y;
    }
    // An empty or reversed area, or one no display has, would give libjpeg
    // nothing to write, or a bitmap beyond any memory: refused here.
    if (!(size.x >= 1.0f && size.y >= 1.0f && size.x <= Float(kMaxScreenshotSide) &&
          size.y <= Float(kMaxScreenshotSide) && position.x > -1.0e9f && position.x < 1.0e9f &&
          position.y > -1.0e9f && position.y < 1.0e9f))
        throw String("Invalid screenshot area");
    sDibHeader header;
    std::vector<Byte> bits;
    captureFrontBuffer(Int(position.x), Int(position.y), Int(size.x), Int(size.y), header, bits);

    // Encoded first, so that a refusal touches no file.
    std::vector<unsigned char> jpeg;
    WString error;
    if (!encodeJpeg(&header, bits.data(), kScreenshotQuality, jpeg, &error))
        throw String(toUTF8(error));
    cFileManager* files = getFileManager();
    if (!files)
        throw String("No file manager for the screenshot");
    std::unique_ptr<cAtomicFile> file(files->createAtomic(toUTF8(_name)));
    file->write(jpeg.data(), ULong(jpeg.size()));
    file->commit();
    GUARD_END("void cGraphics::screenshot()")
}

void cGraphics::captureFrontBuffer(Int _x, Int _y, Int _width, Int _height, sDibHeader& _header,
                                   std::vector<Byte>& _bits)
{
    GUARD_BEGIN
    sGfxSurfaceDesc back;
    GfxResult result = m_backbuff_surface->getDesc(&back);
    if (gfxFailed(result))
        throwDirectXError(result, "m_backbuff_surface->GetDesc(&desc)");
    sSurfaceHold front;
    result = m_device->createImageSurface(back.Width, back.Height, D3DFMT_A8R8G8B8, &front.surface);
    if (gfxFailed(result))
        throwDirectXError(result,
                          "m_device->CreateImageSurface(width, height, "
                          "D3DFMT_A8R8G8B8, &surface)");
    result = m_device->getFrontBuffer(front.surface);
    if (gfxFailed(result))
        throwDirectXError(result, "m_device->GetFrontBuffer(surface)");
    sGfxLockedRect locked;
    result = front.surface->lockRect(&locked, nullptr, D3DLOCK_READONLY);
    if (gfxFailed(result))
        throwDirectXError(result, "surface->LockRect(&locked, NULL, D3DLOCK_READONLY)");

    _header = sDibHeader();
    _header.size = sizeof(sDibHeader);
    _header.width = _width;
    _header.height = _height;
    _header.planes = 1;
    _header.bit_count = 24;
    _header.compression = kDibRgb;
    _header.size_image = UInt(_width) * UInt(_height) * 3;
    const std::size_t row_bytes = dibRowBytes(_header);
    // What lies outside the picture stays black, as on a window partly off
    // the screen.
    _bits.assign(row_bytes * std::size_t(_height), 0);
    const LongLong left = _x;
    const LongLong top = _y;
    for (Int row = 0; row < _height; ++row)
    {
        const LongLong source_y = top + row;
        if (source_y < 0 || source_y >= LongLong(back.Height))
            continue;
        const DWORD* source = reinterpret_cast<const DWORD*>(
            static_cast<const Byte*>(locked.pBits) + std::size_t(source_y) * locked.Pitch);
        // The bitmap stores the bottom row first.
        Byte* out = _bits.data() + std::size_t(_height - 1 - row) * row_bytes;
        for (Int column = 0; column < _width; ++column, out += 3)
        {
            const LongLong source_x = left + column;
            if (source_x < 0 || source_x >= LongLong(back.Width))
                continue;
            const DWORD pixel = source[source_x];
            out[0] = Byte(pixel);
            out[1] = Byte(pixel >> 8);
            out[2] = Byte(pixel >> 16);
        }
    }
    front.surface->unlockRect();
    GUARD_END("void cGraphics::captureFrontBuffer()")
}

}  // namespace Engine
