// Widgets drawn by the logic's per-control draw on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), and read back. The pictures are the build's own, rendered from
// data/UI/*.svg by rsvg-convert.

#include "../graphics/colour_near.h"
#include "../graphics/gl_world.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/xml.h"
#include "golden_image.h"
#include "support/manual_clock.h"
#include "support/test_paths.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/textured_button.h"
#include "ui/view_registry.h"
#include "ui/yes_no.h"

namespace GraphicsTest
{

namespace
{

constexpr DWORD kBack = 0x806040;

using TestColour::near;

class WidgetsGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"UI/slider.png", "UI/frames.png", "UI/dialog.png", "UI/button.png",
                                 "UI/YesNo.xml", "Fonts/main.fnt", "Fonts/main.png",
                                 "Sounds/click.ogg", "Sounds/hover.ogg", "sys/strings.xml"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.writeData("thumbs.xml",
                        "<?xml version=\"1.0\"?><L>"
                        "<Lit Visible=\"1\" Picture=\"UI/slider.png\" size=\"96 96\" "
                        "position=\"200 300\" OverlayColor=\"FF0000\"/>"
                        "<Plain Visible=\"1\" Picture=\"UI/slider.png\" size=\"96 96\" "
                        "position=\"400 300\" OverlayColor=\"FF0000\"/></L>");
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("widgets test");
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        cGlTest::TearDown();
    }
};

// The round thumb, 96 units wide, drawn twice: hovered with a red overlay at
// x 200 and normal at x 400. The overlay changes the circle and leaves the
// transparent corners of the picture as the back colour.
TEST_F(WidgetsGl, TheOverlayCoversOnlyThePicturesOpaquePixels)
{
    iXML* layout = world.resources->getXML("thumbs.xml");
    cOverlayButton* buttons[2];
    const char* names[2] = {"Lit", "Plain"};
    for (int i = 0; i < 2; ++i)
    {
        iXML* node = nullptr;
        ASSERT_TRUE(layout->get(names[i], node));
        buttons[i] = new cOverlayButton(nullptr);
        buttons[i]->loadXML(node);
    }
    layout->release();
    // No input here: the state is set as the mouse would set it.
    cOverlayButton* hovered = buttons[0];
    hovered->setState(BS_HOVER);
    buttons[1]->setState(BS_NORMAL);
    ASSERT_TRUE(hovered->getOverlay()->isInDrawSet());
    ASSERT_FALSE(buttons[1]->getOverlay()->isAbsoluteVisible());

    const std::vector<DWORD> pixels = drawFrame();
    const auto at = [&](Int _x, Int _y) { return pixels[std::size_t(_y) * kGlWidth + _x]; };
    // Corners of each 96 x 96 picture, well outside its circle.
    for (Int centre : {200, 400})
    {
        SCOPED_TRACE(centre);
        for (const auto& d :
             {std::pair{-44, -44}, std::pair{44, -44}, std::pair{-44, 44}, std::pair{44, 44}})
            EXPECT_TRUE(near(at(centre + d.first, 300 + d.second), kBack))
                << std::hex << at(centre + d.first, 300 + d.second);
    }
    // Inside the circle the hovered thumb differs, and is redder.
    const DWORD lit = at(200 + 20, 300 + 20);
    const DWORD plain = at(400 + 20, 300 + 20);
    EXPECT_FALSE(near(lit, plain, 10)) << std::hex << lit << " " << plain;
    EXPECT_GT(Int((lit >> 16) & 0xFF) - Int(lit & 0xFF),
              Int((plain >> 16) & 0xFF) - Int(plain & 0xFF));
    // Beyond the picture the overlay draws nothing.
    EXPECT_TRUE(near(at(200, 300 - 60), kBack));
    for (cOverlayButton* button : buttons)
        delete button;
}

// The game's yes/no dialog (UI/YesNo.xml) over a picture, with the cursor on
// Yes: its hover frame and its caption's wave after 20 frames of 0.01 s. The
// texts come from the game's text table (data/sys/strings.xml).
TEST_F(WidgetsGl, TheYesNoDialogOverAPictureMatchesItsGoldenImage)
{
    Platform::cManualClock clock(1000);
    clock.setSleepAdvances(false);
    cTimer timer;
    cStringManager strings;
    Vector2 cursor(305.0f, 360.0f);
    UI::setCursorSource(&cursor);

    auto* backdrop = new cPicture(nullptr);
    backdrop->setPicture(String("UI/frames.png"));
    backdrop->setSize(Vector2(800.0f, 600.0f));
    backdrop->setPosition(Vector2(400.0f, 300.0f));
    backdrop->show();
    auto* widget = new cYesNo(nullptr);
    widget->setText(u"Do you really want to leave? The day's money stays in the till.");
    widget->enable();
    widget->show();
    ASSERT_EQ(widget->getYesButton()->getState(), BS_HOVER);
    for (int i = 0; i < 20; ++i)
    {
        clock.advance(10);
        timer.update();
        UI::runProcessPass();
    }
    EXPECT_FALSE(widget->getYesButton()->getLabel()->isAnimating());
    const std::vector<DWORD> pixels = drawFrame();
    compareWithGolden(pixels, kGlWidth, "yes_no_hover_yes", {180, 180, 440, 240});
    UI::setCursorSource(nullptr);
    delete widget;
    delete backdrop;
}

}  // namespace

}  // namespace GraphicsTest
