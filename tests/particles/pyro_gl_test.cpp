// Effects drawn by the graphics object on the OpenGL backend, in a window of
// a virtual X server of its own (Xvfb with Mesa's software rasteriser), and
// read back: a particle appears at the emitter point, flies and fades out
// over its life, sprites drawn after an effect keep their own look, and the
// game's own effect files play. The textures are the game's, drawn at build
// time by tools/images/particle_maker.

#include <SDL.h>

#include "../gfx/gl_test_support.h"
#include "graphics/pyro_data.h"
#include "pyro_kit_support.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

constexpr DWORD kBackground = 0x204060;
constexpr UInt kWidth = 800;
constexpr UInt kHeight = 600;

// One white particle of 16 pixels with the soft round texture, flying right
// at 100 pixels a second and fading from opaque to nothing in one second.
const char* const kOneParticle =
    "<pyro><emitter name=\"one\">"
    "<layer texture=\"Textures/Particles/puff.png\" life=\"1 1\" size=\"16 16\" speed=\"100 100\""
    " angle=\"0 0\" alpha=\"1 0\"><burst time=\"0\" count=\"1\"/></layer>"
    "</emitter></pyro>";

std::string built(const std::string& _name)
{
    return readBytes(std::string(KORVANE_DATA_OUT) + "/" + _name);
}

class PyroGl : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        s_display = new GfxTest::cVirtualDisplay;
        ASSERT_TRUE(s_display->start(error)) << error;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }

    static void TearDownTestSuite()
    {
        delete s_display;
        s_display = nullptr;
    }

    void SetUp() override
    {
        world.null_device.reset();
        world.constants_graphics = "back_color=\"FF204060\"";
        for (const char* name : {"Textures/Particles/puff.png", "Textures/Particles/spark.png",
                                 "Effects/sparkle.pyro", "Effects/steam.pyro", "Effects/smoke.pyro"})
            world.writeData(name, built(name));
        world.startServices();
        m_window = SDL_CreateWindow("particle test", 0, 0, int(kWidth), int(kHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        world.context.hWnd = m_window;
        world.graphics = std::make_unique<cGraphics>(world.context);
    }

    void TearDown() override
    {
        m_emitters.clear();
        world.stop();
        if (m_window)
            SDL_DestroyWindow(m_window);
    }

    // The first emitter of an effect file's text, prepared for drawing.
    PyroParticles::IPyroParticleEmitter* emitter(const std::string& _text)
    {
        PyroTest::cMemoryFile file(_text);
        PyroParticles::IPyroFile* loaded = world.graphics->getPyroLibrary()->loadPyroFile(&file);
        loaded->prepare();
        m_emitters.emplace_back(loaded->createEmitter(loaded->getEmitterPrototype(0)->getName()));
        return m_emitters.back().get();
    }

    // Moves the effect on to _time in the slices a view would use.
    static void advance(sPyroData& _data, Float _time)
    {
        while (_data.time < _time - 1e-6f)
        {
            const Float slice = std::min(0.05f, _time - _data.time);
            _data.emitter->prepare(_data.time, slice);
            _data.emitter->move(_data.time, slice, _data.position.x, _data.position.y,
                                _data.position.z, true);
            _data.time += slice;
        }
    }

    std::vector<DWORD> readBack()
    {
        std::vector<DWORD> pixels;
        iGfxDevice* device = world.graphics->getDevice();
        iGfxSurface* back = nullptr;
        iGfxSurface* copy = nullptr;
        if (device->getBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back) == D3D_OK &&
            device->createImageSurface(kWidth, kHeight, D3DFMT_X8R8G8B8, &copy) == D3D_OK &&
            device->copyRects(back, nullptr, 0, copy, nullptr) == D3D_OK)
        {
            sGfxLockedRect locked;
            if (copy->lockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK)
            {
                for (UInt y = 0; y < kHeight; ++y)
                {
                    const DWORD* row = reinterpret_cast<const DWORD*>(
                        static_cast<const Byte*>(locked.pBits) + std::size_t(y) * locked.Pitch);
                    for (UInt x = 0; x < kWidth; ++x)
                        pixels.push_back(row[x] & 0xFFFFFFu);
                }
                copy->unlockRect();
            }
        }
        if (copy)
            copy->release();
        if (back)
            back->release();
        EXPECT_EQ(pixels.size(), std::size_t(kWidth) * kHeight);
        pixels.resize(std::size_t(kWidth) * kHeight);
        return pixels;
    }

    static DWORD at(const std::vector<DWORD>& _pixels, Int _x, Int _y)
    {
        return _pixels[std::size_t(_y) * kWidth + std::size_t(_x)];
    }

    static Int red(DWORD _pixel) { return Int((_pixel >> 16) & 0xFF); }

    // The pixels that are not the background.
    static std::size_t lit(const std::vector<DWORD>& _pixels)
    {
        std::size_t count = 0;
        for (DWORD pixel : _pixels)
            count += pixel != kBackground;
        return count;
    }

    static inline GfxTest::cVirtualDisplay* s_display = nullptr;
    cGraphicsWorld world;
    SDL_Window* m_window = nullptr;
    std::vector<PyroTest::EmitterPtr> m_emitters;
};

}  // namespace

TEST_F(PyroGl, AParticleAppearsFliesAndFadesOut)
{
    sPyroData data;
    data.position = Vector3(400, 300, 0);
    data.emitter = emitter(kOneParticle);
    struct sFrame
    {
        Float time;
        Int centre_x;
    };
    Int last_red = 256;
    for (const sFrame& frame : {sFrame{0.1f, 410}, sFrame{0.4f, 440}, sFrame{0.7f, 470}})
    {
        advance(data, frame.time);
        world.graphics->beginRender();
        world.graphics->render(data);
        world.graphics->endRender();
        const std::vector<DWORD> pixels = readBack();
        // Lit at its centre, the background a little beyond its edge, and
        // nothing left where it was born.
        const Int centre = red(at(pixels, frame.centre_x, 300));
        EXPECT_GT(centre, red(kBackground) + 20) << "at " << frame.time;
        EXPECT_EQ(at(pixels, frame.centre_x + 12, 300), kBackground) << "at " << frame.time;
        EXPECT_EQ(at(pixels, frame.centre_x, 312), kBackground) << "at " << frame.time;
        if (frame.time > 0.15f)
        {
            EXPECT_EQ(at(pixels, 400, 300), kBackground) << "at " << frame.time;
        }
        // Fading: paler at each frame.
        EXPECT_LT(centre, last_red) << "at " << frame.time;
        last_red = centre;
    }
    // Past its life nothing is drawn.
    advance(data, 1.05f);
    world.graphics->beginRender();
    world.graphics->render(data);
    world.graphics->endRender();
    EXPECT_EQ(lit(readBack()), 0u);
}

TEST_F(PyroGl, SpritesAfterAnEffectLookAsTheyDoWithoutIt)
{
    sPyroData data;
    data.position = Vector3(400, 300, 0);
    data.scale = 2.0f;
    data.emitter = emitter(built("Effects/sparkle.pyro"));
    advance(data, 0.2f);

    auto frame = [&](bool _effect) {
        world.graphics->beginRender();
        world.graphics->render(quad(100, 100, 120, 120, 0xFFFF0000u), nullptr, 0, 0);
        world.graphics->render(quad(130, 100, 150, 120, 0x80FFFFFFu), nullptr, 0, 0);
        if (_effect)
            world.graphics->render(data);
        world.graphics->render(quad(100, 130, 120, 150, 0xFFFF0000u), nullptr, 0, 0);
        world.graphics->render(quad(130, 130, 150, 150, 0x80FFFFFFu), nullptr, 0, 0);
        world.graphics->endRender();
        return readBack();
    };
    const std::vector<DWORD> without = frame(false);
    const std::vector<DWORD> with = frame(true);
    // The sparks are there, around the emitter point.
    EXPECT_GT(lit(with), lit(without) + 200);
    EXPECT_NE(at(with, 400, 300), kBackground);
    // The sprites after the effect (blended and opaque) are drawn as those
    // before it, and as in the frame without the effect.
    for (Int y = 96; y < 154; ++y)
    {
        for (Int x = 96; x < 154; ++x)
        {
            EXPECT_EQ(at(with, x, y), at(without, x, y)) << x << ", " << y;
            if (y >= 130)
            {
                EXPECT_EQ(at(with, x, y), at(with, x, y - 30)) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(at(with, 110, 140), 0xFF0000u);
}

TEST_F(PyroGl, TheGamesEffectsPlay)
{
    for (const char* name : {"Effects/sparkle.pyro", "Effects/steam.pyro", "Effects/smoke.pyro"})
    {
        sPyroData data;
        data.position = Vector3(400, 300, 0);
        data.emitter = emitter(built(name));
        for (Float time : {0.3f, 0.9f})
        {
            advance(data, time);
            world.graphics->beginRender();
            world.graphics->render(data);
            world.graphics->endRender();
            EXPECT_GT(lit(readBack()), 50u) << name << " at " << time;
        }
    }
}

}  // namespace GraphicsTest
