// The options screen drawn by the logic's per-control draw on the OpenGL
// backend, in a window of a virtual X server of its own, compared with a
// golden image in tests/fixtures/frontend/golden: the screen at rest with the
// sound at 64 and the music at 81. The layout is the game's, without its
// buttons' sounds (a stand-in sound service keeps the volumes); pictures,
// font and texts are the build's.
//
// When the layout or a picture changes, the image changes with it: delete
// the golden image, run the test once (it writes the frame and fails), look
// at the new image and commit it.

#include <regex>

#include "../graphics/gl_world.h"
#include "../ui/golden_image.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "frontend/options.h"
#include "sound/i_sound_manager.h"
#include "support/manual_clock.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"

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

class FrontendGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name :
             {"UI/dialog.png", "UI/button.png", "UI/options_logo.png", "UI/options_strip.png",
              "UI/scrollbar.png", "UI/slider.png", "UI/progress.png", "UI/checkbox.png",
              "UI/tick.png", "Fonts/main.fnt", "Fonts/main.png", "sys/strings.xml"})
            world.writeData(name, readFile(std::string(KORVANE_DATA_OUT "/") + name));
        const std::string layout = readFile(std::string(KORVANE_DATA_OUT "/UI/Options.xml"));
        world.writeData("UI/Options.xml", std::regex_replace(layout, std::regex("<Sounds[^>]*/>"), ""));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("frontend test");
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_strings = std::make_unique<cStringManager>();
        m_sounds = std::make_unique<cFixedSounds>();
        UI::setCursorSource(&m_cursor);
    }
    void TearDown() override
    {
        UI::setCursorSource(nullptr);
        cScavenger::freeAll();
        m_sounds.reset();
        m_strings.reset();
        m_timer.reset();
        cGlTest::TearDown();
    }
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
        {
            m_clock.advance(10);
            m_timer->update();
            UI::runProcessPass();
        }
    }

    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cStringManager> m_strings;
    std::unique_ptr<cFixedSounds> m_sounds;
    Vector2 m_cursor{790.0f, 590.0f};
};

TEST_F(FrontendGl, TheOptionsScreenAtRest)
{
    auto* options = new cOptions();
    options->show();
    steps(5);
    compareWithGolden(drawFrame(), kGlWidth, "options", {130, 60, 540, 470});
    delete options;
}

}  // namespace

}  // namespace GraphicsTest
