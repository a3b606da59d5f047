// The shatter effect drawn on the OpenGL backend, in a window of a virtual X
// server of its own (Xvfb with Mesa's software rasteriser), and read back.
// The picture is a palette SVG of four colours (tests/fixtures/effects),
// rendered by rsvg-convert at build time; the effect's node is the "Still"
// one of tests/fixtures/effects/shatter.xml: no speed, gravity or rotation.

#include <cstdlib>

#include "../graphics/colour_near.h"
#include "../graphics/gl_world.h"
#include "effects/breaking_effect.h"
#include "files/xml.h"
#include "golden_image.h"
#include "support/fixed_step_timer.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace GraphicsTest
{

namespace
{

constexpr DWORD kBack = 0x806040;

using TestColour::near;

class ShatterGl : public cGlTest
{
protected:
    void SetUp() override
    {
        world.writeData("Effects/four_colours.png",
                        readFile(TestSupport::inBuild(KORVANE_SHATTER_PICTURE)));
        world.writeData("Effects/shatter.xml",
                        readFile(TestSupport::fixtures() + "/effects/shatter.xml"));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("shatter test");
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        cGlTest::TearDown();
    }
};

// The picture, 120 x 80 at (400, 300), cut 3 x 2 and every piece released
// where its cell was drawn: the frame shows the same picture, pixel for
// pixel but for a pixel's shift along the seams of the cut.
TEST_F(ShatterGl, ThePiecesLyingStillDrawThePictureWhole)
{
    TestSupport::cFixedStepTimer timer(0.01f);
    auto* picture = new cPicture(nullptr);
    picture->setPicture(String("Effects/four_colours.png"));
    picture->setSize(Vector2(120.0f, 80.0f));
    picture->setPosition(Vector2(400.0f, 300.0f));
    picture->show();
    const std::vector<DWORD> whole = drawFrame();

    // The palette's colours where the SVG puts them (data/palette.txt).
    const struct
    {
        Int x, y;
        DWORD colour;
    } quarters[] = {{370, 275, 0xc0456a}, {430, 275, 0x7cc7a4}, {370, 320, 0xd9b48a},
                    {430, 320, 0x2e1c13}};
    for (const auto& q : quarters)
        ASSERT_TRUE(near(at(whole, q.x, q.y), q.colour))
            << std::hex << at(whole, q.x, q.y) << " at " << std::dec << q.x << " " << q.y;
    ASSERT_TRUE(near(at(whole, 330, 300), kBack));

    iXML* layout = world.resources->getXML("Effects/shatter.xml");
    iXML* node = nullptr;
    ASSERT_TRUE(layout->get("Still", node));
    auto* effect = new cBreakingEffect(nullptr, picture);
    effect->loadXML(node);
    layout->release();
    effect->getPosition() = picture->getPosition();
    effect->prepareParticles();
    effect->setParticlesNum(effect->getColumns() * effect->getRows());
    picture->hide();
    effect->setEmitting(true);
    effect->show();
    effect->enable();
    UI::runProcessPass();
    ASSERT_EQ(effect->getParticles().size(), 6u);
    UI::runProcessPass();
    const std::vector<DWORD> pieces = drawFrame();

    // Every pixel of the picture and a border round it: the same, or the
    // same as a neighbour within one pixel on the seams of the cut.
    const auto onSeam = [](Int _x, Int _y)
    {
        for (Int seam : {340, 380, 420, 460})
            if (std::abs(_x - seam) <= 1)
                return true;
        for (Int seam : {260, 300, 340})
            if (std::abs(_y - seam) <= 1)
                return true;
        return false;
    };
    int differing = 0;
    for (Int y = 250; y < 350; ++y)
        for (Int x = 330; x < 470; ++x)
        {
            const DWORD want = at(whole, x, y);
            if (near(at(pieces, x, y), want))
                continue;
            ++differing;
            Bool shifted = false;
            for (Int dy = -1; dy <= 1 && !shifted; ++dy)
                for (Int dx = -1; dx <= 1 && !shifted; ++dx)
                    shifted = near(at(pieces, x + dx, y + dy), want);
            EXPECT_TRUE(onSeam(x, y) && shifted)
                << "at " << x << " " << y << std::hex << ": " << at(pieces, x, y) << " for "
                << want;
        }
    EXPECT_LT(differing, 400) << "only the seams may differ";
    delete effect;
    delete picture;
}

}  // namespace

}  // namespace GraphicsTest
