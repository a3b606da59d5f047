// Effects drawn by the graphics object on the OpenGL backend, in a window of
// a virtual X server of its own (Xvfb with Mesa's software rasteriser), and
// read back: a particle appears at the emitter point, flies and fades out
// over its life, sprites drawn after an effect keep their own look, and the
// game's own effect files play. The textures are the game's, drawn at build
// time by tools/images/particle_maker.

#include "../graphics/gl_world.h"
#include "graphics/pyro_data.h"
#include "particle_kit_support.h"
#include "sprite_test_support.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

constexpr DWORD kBackground = 0x204060;

// One white particle of 16 pixels with the soft round texture, flying right
// at 100 pixels a second and fading from opaque to nothing in one second.
const char* const kOneParticle =
    "<pyro><emitter name=\"one\">"
    "<layer texture=\"Textures/Particles/puff.png\" life=\"1 1\" size=\"16 16\" speed=\"100 100\""
    " angle=\"0 0\" alpha=\"1 0\"><burst time=\"0\" count=\"1\"/></layer>"
    "</emitter></pyro>";

std::string built(const std::string& _name)
{
    return readBytes(TestSupport::dataOut() + "/" + _name);
}

class PyroGl : public cGlTest
{
protected:
    void SetUp() override
    {
        world.constants_graphics = "back_color=\"FF204060\"";
        for (const char* name : {"Textures/Particles/puff.png", "Textures/Particles/spark.png",
                                 "Effects/sparkle.pyro", "Effects/steam.pyro", "Effects/smoke.pyro"})
            world.writeData(name, built(name));
        startGraphics("particle test");
    }

    // The emitters go before the library that made them.
    void TearDown() override
    {
        m_emitters.clear();
        cGlTest::TearDown();
    }

    // The first emitter of an effect file's text, prepared for drawing.
    Engine::Particles::iParticleEmitter* emitter(const std::string& _text)
    {
        ParticleKitTest::cMemoryFile file(_text);
        Engine::Particles::iEffectFile* loaded = world.graphics->getPyroLibrary()->loadEffectFile(&file);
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

    static Int red(DWORD _pixel) { return Int((_pixel >> 16) & 0xFF); }

    // The pixels that are not the background.
    static std::size_t lit(const std::vector<DWORD>& _pixels)
    {
        std::size_t count = 0;
        for (DWORD pixel : _pixels)
            count += pixel != kBackground;
        return count;
    }

    std::vector<ParticleKitTest::EmitterPtr> m_emitters;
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
