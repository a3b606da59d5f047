// A screen of this controls drawn by the logic's per-control draw on
// the OpenGL backend (Xvfb with Mesa's software rasteriser), read back and
// compared with a golden image: a fading backdrop with a picture, a coin
// above a sparkle effect, a progress bar with its lid, a nine-slice border
// and a money text, from tests/fixtures/ui/scene.xml (written by hand) over
// the game's pictures and effect file as the build makes them. The random
// generator is seeded, so the sparks fly the same way on every run.
//
// The golden image in tests/fixtures/ui/golden was written by this test on
// its first run, looked at by eye and committed (golden_image.h).

#include "../graphics/gl_world.h"
#include "base/random.h"
#include "files/xml.h"
#include "golden_image.h"
#include "resources/resource_manager.h"
#include "support/test_paths.h"
#include "ui/alpha_back.h"
#include "ui/border.h"
#include "ui/progress_float.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_money.h"

namespace GraphicsTest
{

namespace
{

using namespace Platform;

class BacksGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name :
             {"UI/dialog.png", "UI/frame9.png", "UI/coin.png", "UI/progress.png",
              "UI/progress_lid.png", "Effects/sparkle.pyro", "Textures/Particles/spark.png",
              "Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.writeData("scene.xml", readFile(TestSupport::fixtures() +
                                              "/" KORVANE_UI_FIXTURE_FOLDER "/scene.xml"));
        world.constants_graphics = "back_color=\"FF304050\"";
        startGraphics("backs test");
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        cGlTest::TearDown();
    }

    // The render states and the first stage's texture states as the device
    // holds them.
    std::vector<DWORD> deviceStates()
    {
        std::vector<DWORD> states;
        iGfxDevice* device = world.graphics->getDevice();
        for (UInt state = 0; state < 256; ++state)
        {
            DWORD value = 0xDEADBEEFu;
            device->getRenderState(eGfxRenderState(state), &value);
            states.push_back(value);
        }
        for (UInt state = 0; state < 32; ++state)
        {
            DWORD value = 0xDEADBEEFu;
            device->getTextureStageState(0, eGfxTextureStageState(state), &value);
            states.push_back(value);
        }
        return states;
    }
};

TEST_F(BacksGl, AScreenOfBackdropBarBorderMoneyAndSparksMatchesItsGoldenImage)
{
    iXML* layout = world.resources->getXML("scene.xml");
    auto element = [layout](const char* _name)
    {
        iXML* node = nullptr;
        EXPECT_TRUE(layout->get(_name, node)) << _name;
        return node;
    };
    Engine::srand(21);
    auto* scene = new cAlphaBack(nullptr);
    scene->loadXML(element("Scene"));
    auto* bar = new cProgressFloat(nullptr);
    bar->loadXML(element("Bar"));
    auto* border = new cBorder(nullptr);
    border->loadXML(element("Border"));
    auto* money = new cMegaTextMoney(nullptr);
    money->loadXML(element("Money"));
    money->setValue(4250);
    layout->release();

    cPyroEffect* effect = nullptr;
    for (cView* view : scene->getBackViews())
        if (auto* found = dynamic_cast<cPyroEffect*>(view))
            effect = found;
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->isPlaying());
    effect->advance(0.4f);

    // The same screen without the effect first: what is drawn after it, and
    // the device's states at the end of the frame, must not change with it.
    effect->stop();
    const std::vector<DWORD> without = drawFrame();
    const std::vector<DWORD> states_without = deviceStates();
    effect->resume();
    const std::vector<DWORD> with = drawFrame();
    EXPECT_EQ(deviceStates(), states_without);

    std::size_t changed = 0;
    for (std::size_t i = 0; i < with.size(); ++i)
        changed += with[i] != without[i];
    EXPECT_GT(changed, 200u) << "the sparks are drawn";
    // The coin above the effect covers the sparks behind its middle, and the
    // bar, the lid, the border and the money text, drawn after the effect,
    // look as they do without it.
    EXPECT_EQ(at(with, 430, 300), at(without, 430, 300));
    for (const sRegion& region :
         {sRegion{90, 520, 240, 40}, sRegion{550, 20, 220, 140}, sRegion{520, 515, 160, 50}})
        for (Int y = region.top; y < region.top + region.height; ++y)
            for (Int x = region.left; x < region.left + region.width; ++x)
                ASSERT_EQ(at(with, x, y), at(without, x, y)) << x << ", " << y;

    compareWithGolden(with, kGlWidth, "backs_screen", {0, 0, Int(kGlWidth), Int(kGlHeight)});
    delete scene;
    delete bar;
    delete border;
    delete money;
}

}  // namespace

}  // namespace GraphicsTest
