/*
 * Reads what an X11 window shows back into rows of 4-byte pixels in the order blue, green, red,
 * alpha. The output is first given defined contents, then the window is queried under a temporary
 * error handler, and the image received is converted by a fast copy or channel by channel through
 * its masks.
 */
#include "platform/gfx/window_picture.h"

#include "platform/gfx/x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstring>

namespace Platform
{

namespace
{

// A request the server refuses (the window went away between the questions)
// must not end the program, as Xlib's own handler would.
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// The shift of a channel mask's lowest bit, and its width.
void maskShape(unsigned long _mask, int& _shift, int& _bits)
{
    // For the mask 0xF800 this gives shift 11 and 5 bits.
    _shift = 0;
    _bits = 0;
    // The test for zero ends the loop on an empty mask, which yields 0 bits.
    while (_mask && !(_mask & 1))
    {
        _mask >>= 1;
        ++_shift;
    }
    while (_mask & 1)
    {
        _mask >>= 1;
        ++_bits;
    }
}

// Scales a channel to 8 bits: a 5-bit 16 becomes 16 * 255 / 31 = 131, and a 10-bit 1023 drops two
// bits to 255. A channel without bits gives 0, which also avoids dividing by zero.
Byte channel(unsigned long _pixel, int _shift, int _bits)
{
    if (_bits <= 0)
        return 0;
    const unsigned long value = (_pixel >> _shift) & ((1ul << _bits) - 1);
    return _bits >= 8 ? Byte(value >> (_bits - 8)) : Byte(value * 255 / ((1ul << _bits) - 1));
}

}  // namespace

bool canReadWindowPicture(SDL_Window* _window)
{
    Display* display = nullptr;
    Window handle = 0;
    return x11WindowOf(_window, display, handle);
}

bool readWindowPicture(SDL_Window* _window, UInt _width, UInt _height, cPixelBytes& _pixels)
{
    // Done before any return, so a failed read does not leave an old picture behind.
    std::fill(_pixels.begin(), _pixels.end(), Byte(0));
    Display* display = nullptr;
    Window handle = 0;
    if (!x11WindowOf(_window, display, handle) || _pixels.size() < std::size_t(_width) * _height * 4)
        return false;
    // The copy loops write only the three colour bytes, so alpha is set here; parts the window
    // does not cover stay opaque black.
    for (std::size_t i = 3; i < _pixels.size(); i += 4)
        _pixels[i] = 0xFF;
    // Delivers errors of earlier requests to the handler they belong to before it is replaced.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    // XGetImage on a window that is not viewable is an error, hence the check of the map state.
    if (XGetWindowAttributes(display, handle, &attributes) && attributes.map_state == IsViewable)
    {
        // The request must stay inside the window: asking 1024 x 768 of an 800 x 600 window reads
        // 800 x 600.
        const UInt width = std::min<UInt>(_width, UInt(std::max(attributes.width, 0)));
        const UInt height = std::min<UInt>(_height, UInt(std::max(attributes.height, 0)));
        if (width > 0 && height > 0)
            image = XGetImage(display, handle, 0, 0, width, height, AllPlanes, ZPixmap);
    }
    // Waits for errors of the requests above while they are still ignored; after the restore they
    // would reach the previous handler.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image)
        return false;
    int red_shift = 0, red_bits = 0, green_shift = 0, green_bits = 0, blue_shift = 0, blue_bits = 0;
    maskShape(image->red_mask, red_shift, red_bits);
    maskShape(image->green_mask, green_shift, green_bits);
    maskShape(image->blue_mask, blue_shift, blue_bits);
    // Little-endian order matters as well as the masks, since only then do the bytes lie as blue,
    // green, red.
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                       image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                       image->byte_order == LSBFirst;
    for (int y = 0; y < image->height; ++y)
    {
        // Output rows are spaced by the requested width, which may exceed the image's.
        Byte* out = _pixels.data() + std::size_t(y) * _width * 4;
        if (plain)
        {
            // The common case: the rows are the device's pixels but for alpha.
            const Byte* in = reinterpret_cast<const Byte*>(image->data) +
                             std::size_t(y) * std::size_t(image->bytes_per_line);
            for (int x = 0; x < image->width; ++x, in += 4, out += 4)
            {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            continue;
        }
        for (int x = 0; x < image->width; ++x, out += 4)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            out[0] = channel(pixel, blue_shift, blue_bits);
            out[1] = channel(pixel, green_shift, green_bits);
            out[2] = channel(pixel, red_shift, red_bits);
        }
    }
    XDestroyImage(image);
    return true;
}

}  // namespace Platform
