// Pictures drawn by the logic's per-control draw on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), read back and compared with golden images: an animated
// picture on frame 5 of the game's 4 x 2 frame grid (UI/frames.png), the
// button sheet's normal frame (UI/button.png) turned by 30 degrees, and its
// hover frame tinted and half transparent. The pictures are the build's own,
// rendered from data/UI/*.svg by rsvg-convert.
//
// The golden images in tests/fixtures/ui/golden were written by this test on
// its first run (golden_image.h), looked at by eye and committed.

#include "../graphics/gl_world.h"
#include "golden_image.h"
#include "platform/image/image.h"
#include "support/test_paths.h"
#include "ui/picture.h"
#include "ui/scavenger.h"

namespace GraphicsTest
{

namespace
{

class ControlsGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"UI/frames.png", "UI/button.png"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("controls test");
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        cGlTest::TearDown();
    }
};

TEST_F(ControlsGl, AnimatedTurnedAndTintedPicturesMatchTheirGoldenImages)
{
    auto* animated = new cPicture(nullptr);
    animated->setPicture(String("UI/frames.png"));
    animated->getAnimColumns() = 4;
    animated->getAnimRows() = 2;
    animated->getFramesCount() = 8;
    animated->setLength(0.8f);
    animated->setAnimFlow(cControl::FLOW_FORWARD);
    animated->setSize(Vector2(128.0f, 128.0f));
    animated->setPosition(Vector2(100.0f, 100.0f));
    animated->rollAnimation(0.55f);
    ASSERT_EQ(animated->getAnimFrame(), 5u);

    auto* turned = new cPicture(nullptr);
    turned->setPicture(String("UI/button.png"));
    turned->getAnimRows() = 4;
    turned->getFramesCount() = 4;
    turned->setSize(Vector2(160.0f, 48.0f));
    turned->setPosition(Vector2(400.0f, 100.0f));
    turned->setAngle(30.0f);

    auto* tinted = new cPicture(nullptr);
    tinted->setPicture(String("UI/button.png"));
    tinted->getAnimRows() = 4;
    tinted->getFramesCount() = 4;
    tinted->setAnimFrame(1);
    tinted->setSize(Vector2(160.0f, 48.0f));
    tinted->setPosition(Vector2(650.0f, 100.0f));
    tinted->setColor(DXColor(0.4f, 0.8f, 1.0f, 0.5f));

    for (cPicture* picture : {animated, turned, tinted})
        picture->show();
    const std::vector<DWORD> pixels = drawFrame();

    compareWithGolden(pixels, kGlWidth, "animated_frame5", {20, 20, 160, 160});
    compareWithGolden(pixels, kGlWidth, "turned_30", {300, 40, 200, 120});
    compareWithGolden(pixels, kGlWidth, "tinted_half", {560, 60, 180, 80});
    delete animated;
    delete turned;
    delete tinted;
}

}  // namespace

}  // namespace GraphicsTest
