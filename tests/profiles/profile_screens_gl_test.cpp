// The two profile screens drawn on the OpenGL backend, in a window of a
// virtual X server of its own (Xvfb with Mesa's software rasteriser), and
// compared with golden images in tests/fixtures/profiles/golden. Layouts,
// pictures (rendered from data/UI/Profiles/*.svg and data/UI/*.svg by
// rsvg-convert), the font (baked by the font baker) and the captions (the
// text table data/sys/strings.xml) are the build's own.

#include "../graphics/gl_world.h"
#include "../ui/golden_image.h"
#include "app/logic.h"
#include "base/log.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "profile_screen_files.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "support/manual_clock.h"
#include "test_folder.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"
#include "ui/text_box.h"
#include "ui/view_registry.h"

namespace GraphicsTest
{

namespace
{

class ProfileScreensGl : public cGlTest
{
protected:
    void SetUp() override
    {
        std::vector<std::string> files = profileScreenFiles();
        files.push_back("sys/strings.xml");
        for (const std::string& name : files)
            world.writeData(name, readFile(std::string(KORVANE_DATA_OUT "/") + name));
        world.constants_game = "profiles=\"Profiles\"";
        static const cTestFolder s_logs;
        cLog::setFolder(s_logs.path().string());
        startGraphics("profile screens test");
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_strings = std::make_unique<cStringManager>();
        // Far from every button.
        UI::setCursorSource(&m_cursor);
    }
    void TearDown() override
    {
        delete cNewProfile::instance();
        delete cSelectProfile::instance();
        delete getProfile();
        cScavenger::freeAll();
        UI::setCursorSource(nullptr);
        m_strings.reset();
        m_timer.reset();
        cGlTest::TearDown();
    }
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
    std::vector<DWORD> drawFrame()
    {
        world.graphics->beginRender();
        UI::drawVisibleControls(&cLogic::draw);
        world.graphics->endRender();
        return readBack();
    }

    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cStringManager> m_strings;
    Vector2 m_cursor{790.0f, 590.0f};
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
