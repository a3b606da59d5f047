// The front-end screens drawn by the logic's per-control draw on the OpenGL
// backend, in a window of a virtual X server of its own, compared with
// golden images in tests/fixtures/frontend/golden: the options screen at
// rest with the sound at 64 and the music at 81, the level's loading screen
// half way and the first comics in the middle of its first zoom. Layouts,
// pictures, font and texts are the build's; the buttons have no sounds (a
// stand-in sound service keeps the volumes).
//
// When a layout or a picture changes, the images change with them: delete
// the golden image, run the test once (it writes the frame and fails), look
// at the new image and commit it.

#include <regex>

#include "../ui/screens_gl_world.h"
#include "frontend/comics.h"
#include "frontend/log_load.h"
#include "frontend/options.h"
#include "hud/suggestion_manager.h"
#include "sound/i_sound_manager.h"
#include "support/test_paths.h"
#include "ui/progress_float.h"

namespace GraphicsTest
{

namespace
{

class cFixedSounds : public iSoundManager
{
public:
    cChannel* playSound(iResourcePtr, Bool, Bool) override { return nullptr; }
    void playSoundImmediately(iResourcePtr) override {}
    cChannel* playMusic(iResourcePtr, Bool, Bool) override { return nullptr; }
    Bool isSoundOff() override { return false; }
    UInt getSoundVolume() override { return 64; }
    void setSoundVolume(UInt) override {}
    UInt getMusicVolume() override { return 81; }
    void setMusicVolume(UInt) override {}
    Bool isPaused() override { return false; }
    void pause(Bool) override {}
};

class FrontendGl : public cScreensGlTest
{
protected:
    FrontendGl()
        : cScreensGlTest("frontend test", {"UI/dialog.png",
                                           "UI/button.png",
                                           "UI/options_logo.png",
                                           "UI/options_strip.png",
                                           "UI/scrollbar.png",
                                           "UI/slider.png",
                                           "UI/scrollbar_disabled.png",
                                           "UI/slider_disabled.png",
                                           "UI/progress.png",
                                           "UI/checkbox.png",
                                           "UI/tick.png",
                                           "UI/Load.xml",
                                           "UI/load_back.png",
                                           "UI/Suggestions.xml",
                                           "Units/Icons/task_recipes.png",
                                           "Units/Icons/task_staff.png",
                                           "Units/Icons/task_money.png",
                                           "Units/Icons/task_upgrade.png",
                                           "Units/Icons/task_clients.png",
                                           "Comics/fade.png",
                                           "Comics/scene1.png",
                                           "Comics/scene2.png",
                                           "Comics/scene3.png",
                                           "Fonts/main.fnt",
                                           "Fonts/main.png",
                                           "sys/strings.xml"})
    {
    }
    void SetUp() override
    {
        // The stand-in sound service plays nothing: the buttons go without
        // their sounds.
        for (const char* name : {"UI/Options.xml", "Comics/Comics.xml"})
        {
            const std::string layout = readFile(TestSupport::dataOut() + "/" + name);
            world.writeData(name, std::regex_replace(layout, std::regex("<Sounds[^>]*/>"), ""));
        }
        cScreensGlTest::SetUp();
        m_sounds = std::make_unique<cFixedSounds>();
    }
    void TearDown() override
    {
        m_sounds.reset();
        cScreensGlTest::TearDown();
    }

    std::unique_ptr<cFixedSounds> m_sounds;
};

TEST_F(FrontendGl, TheOptionsScreenAtRest)
{
    auto* options = new cOptions();
    options->show();
    steps(5);
    compareWithGolden(drawFrame(), kGlWidth, "options", {130, 60, 540, 470});
    delete options;
}

// The level's loading screen half way: its back, the bar (anchored at its
// right end) half filled, and above the screen the hint a fresh hints view
// moves on to in its first frame. The screen is not processed, so that no
// level is built behind it.
TEST_F(FrontendGl, TheLoadingScreenAtHalfProgress)
{
    auto* load = new cLogLoad(cLogLoad::LOADING_LEVEL);
    load->disable();
    load->showProgress();
    cProgressFloat* bar = load->getProgress();
    bar->setValue(bar->getMaxValue() / 2.0f);
    steps(2);
    compareWithGolden(drawFrame(), kGlWidth, "loading_half", {0, 0, 800, 600});
    delete load;
    delete getSuggestionManager();
}

// The first comics 3 s into its first scene, faded in from black, with its
// title and first caption: the camera, on its way from scale 1 to 1.6 about
// (210, 180), places the picture by the end key's scale. The picture keeps
// its layout size on screen: sprites are drawn at their size, whatever the
// scale the camera gives them.
TEST_F(FrontendGl, AComicsSceneMidZoom)
{
    auto* comics = new cComics(nullptr, 1);
    comics->showComics();
    steps(300);
    ASSERT_EQ(comics->getCurrentScene(), 0u);
    ASSERT_NEAR(comics->getSceneTime(), 3.0f, 0.05f);
    compareWithGolden(drawFrame(), kGlWidth, "comics_mid_zoom", {0, 0, 800, 600});
    delete comics;
}

}  // namespace

}  // namespace GraphicsTest
