// A shown window keeps no picture of its own on the virtual X server: hidden
// and shown again, as a desktop minimises and restores it, or covered by
// another window and uncovered, it has lost what it showed. The next frame
// must then be drawn and shown although it repeats the last one shown, which
// would otherwise be neither drawn nor shown again. What the window shows is
// read from the X server, as a screenshot would.

#include <chrono>
#include <thread>
#include <vector>

#include "gl_test_support.h"
// Xlib's macros (Bool among them) must come after the engine's types.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using namespace Platform;
using namespace GfxTest;

namespace
{

using Clock = std::chrono::steady_clock;

class GfxGlLostPicture : public GlDeviceFixture
{
protected:
    void SetUp() override
    {
        GlDeviceFixture::SetUp();
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr);
        m_shown_window = SDL_CreateWindow("gfx lost picture", 0, 0, int(kWidth), int(kHeight),
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
        ASSERT_NE(m_shown_window, nullptr) << SDL_GetError();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(m_shown_window, &info)) << SDL_GetError();
        m_xwindow = info.info.x11.window;
        waitMapState(m_xwindow, IsViewable);
        drainEvents();
        createDevice(m_shown_window, &m_shown);
        std::swap(m_device, m_shown);
        setUp2D();
        std::swap(m_device, m_shown);
    }

    void TearDown() override
    {
        if (m_shown)
            m_shown->release();
        if (m_shown_window)
            SDL_DestroyWindow(m_shown_window);
        if (m_display)
            XCloseDisplay(m_display);
        GlDeviceFixture::TearDown();
    }

    // The same frame every time: a dark clear and two quads.
    void drawAndPresent()
    {
        std::swap(m_device, m_shown);
        m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
        m_device->beginScene();
        m_device->setTexture(0, nullptr);
        m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        m_device->setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        drawQuad(4.5f, 4.5f, 30.5f, 30.5f, 0xFFF08020);
        drawQuad(20.5f, 16.5f, 60.5f, 44.5f, 0x8000FF00);
        m_device->endScene();
        EXPECT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        std::swap(m_device, m_shown);
    }

    // What the window shows, as 0xRRGGBB, top row first.
    std::vector<unsigned long> windowPixels()
    {
        XSync(m_display, False);
        std::vector<unsigned long> pixels;
        XImage* image = XGetImage(m_display, m_xwindow, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image)
            return pixels;
        for (UInt y = 0; y < kHeight; ++y)
            for (UInt x = 0; x < kWidth; ++x)
                pixels.push_back(XGetPixel(image, int(x), int(y)) & 0xFFFFFFul);
        XDestroyImage(image);
        return pixels;
    }

    // The window shows _picture within 30 s (the server takes the swapped
    // picture in its own time).
    bool showsWithin30s(const std::vector<unsigned long>& _picture)
    {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
            if (windowPixels() == _picture)
                return true;
        return false;
    }

    void waitMapState(Window _window, int _state)
    {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        {
            XWindowAttributes attributes;
            XSync(m_display, False);
            if (XGetWindowAttributes(m_display, _window, &attributes) &&
                attributes.map_state == _state)
                return;
        }
        ADD_FAILURE() << "the window's map state stays " << _state;
    }

    // Lets SDL read what the server sent its window, up to its exposure.
    void waitExposed()
    {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
                    return;
        }
        ADD_FAILURE() << "the window was not exposed";
    }

    void drainEvents()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
        {
        }
    }

public:
    // The two ways a window loses its picture.
    void unmapAndMap()
    {
        XUnmapWindow(m_display, m_xwindow);
        waitMapState(m_xwindow, IsUnmapped);
        XMapWindow(m_display, m_xwindow);
        waitMapState(m_xwindow, IsViewable);
        waitExposed();
    }

    void coverAndUncover()
    {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = 0xFF00FF;
        attributes.override_redirect = True;
        const Window cover = XCreateWindow(m_display, DefaultRootWindow(m_display), 0, 0, kWidth,
                                           kHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                           CWBackPixel | CWOverrideRedirect, &attributes);
        XMapRaised(m_display, cover);
        waitMapState(cover, IsViewable);
        XDestroyWindow(m_display, cover);
        XSync(m_display, False);
        waitExposed();
    }

protected:
    SDL_Window* m_shown_window = nullptr;
    iGfxDevice* m_shown = nullptr;
    Display* m_display = nullptr;
    Window m_xwindow = 0;
};

TEST_F(GfxGlLostPicture, TheNextFrameIsShownAgainAfterTheWindowLostItsPicture)
{
    struct sCase
    {
        const char* name;
        void (GfxGlLostPicture::*lose)();
    };
    const sCase cases[] = {
        {"hidden and shown again", &GfxGlLostPicture::unmapAndMap},
        {"covered and uncovered", &GfxGlLostPicture::coverAndUncover},
    };
    drawAndPresent();
    const std::vector<unsigned long> picture = windowPixels();
    ASSERT_EQ(picture.size(), std::size_t(kWidth) * kHeight);
    ASSERT_NE(picture[0], picture[std::size_t(kWidth) * 10 + 10]) << "the frame shows";
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The same frame again stands still: the window keeps its picture.
        drawAndPresent();
        ASSERT_TRUE(showsWithin30s(picture));
        (this->*c.lose)();
        ASSERT_NE(windowPixels(), picture) << "the window lost its picture";
        drawAndPresent();
        EXPECT_TRUE(showsWithin30s(picture));
    }
}

}  // namespace
