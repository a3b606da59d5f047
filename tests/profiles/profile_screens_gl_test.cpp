// The two profile screens drawn on the OpenGL backend, in a window of a
// virtual X server of its own (Xvfb with Mesa's software rasteriser), and
// compared with golden images in tests/fixtures/profiles/golden. Layouts,
// pictures (rendered from data/UI/Profiles/*.svg and data/UI/*.svg by
// rsvg-convert), the font (baked by the font baker) and the captions (the
// text table data/sys/strings.xml) are the build's own.

#include "../ui/golden_image.h"
#include "profile_screens_gl_world.h"
#include "ui/text_box.h"

namespace GraphicsTest
{

namespace
{

class ProfileScreensGl : public cProfileScreensGlTest
{
protected:
    ProfileScreensGl() : cProfileScreensGlTest("profile screens test") {}

    // A few frames of 0.01 s, so that every view has been processed once.
    void frames()
    {
        for (int i = 0; i < 5; ++i)
        {
            m_clock.advance(10);
            m_timer->update();
            UI::runProcessPass();
        }
    }
};

// The first start: "Anna" typed, OK enabled.
TEST_F(ProfileScreensGl, TheNewProfileScreenMatchesItsGoldenImage)
{
    auto* screen = new cNewProfile();
    screen->show();
    screen->enable();
    screen->getNameBox()->setText(u"Anna");
    cNewProfile::onNameChanged(nullptr);
    frames();
    compareWithGolden(drawFrame(), kGlWidth, "new_profile", {0, 0, 800, 600});
}

// Anna (current) and Bob, as the main menu opens the screen.
TEST_F(ProfileScreensGl, TheSelectionScreenMatchesItsGoldenImage)
{
    new cProfile(u"Bob");
    delete getProfile();
    new cProfile(u"Anna");
    auto* screen = new cSelectProfile(true, true);
    screen->show();
    screen->enable();
    frames();
    compareWithGolden(drawFrame(), kGlWidth, "select_profile", {0, 0, 800, 600});
}

}  // namespace

}  // namespace GraphicsTest
