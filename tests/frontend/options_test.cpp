// The options screen over the game's own layout: the volume bars dragged with
// the mouse and what the sound service hears, sound switched off or absent,
// what the screen says and how its bars look while the sound is off, the
// full-screen box on a desktop the window fits and on one it does not,
// the keys during and after the fade, and an opener that forgot its callback.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "core/text_table.h"
#include "dialogs/system_message.h"
#include "frontend/options.h"
#include "graphics/i_graphics.h"
#include "level_world.h"
#include "ui/anim_button.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

// A sound service that keeps the volumes it is given, switched on or off.
class cVolumeSounds : public iSoundManager
{
public:
    // The off state is fixed at construction, so a test that needs the other state has to build
    // another service.
    explicit cVolumeSounds(Bool _off) : m_off(_off) {}
    cChannel* playSound(iResourcePtr, Bool, Bool) override { return nullptr; }
    void playSoundImmediately(iResourcePtr) override {}
    cChannel* playMusic(iResourcePtr, Bool, Bool) override { return nullptr; }
    Bool isSoundOff() override { return m_off; }
    UInt getSoundVolume() override { return sound; }
    void setSoundVolume(UInt _volume) override { sound = _volume; }
    UInt getMusicVolume() override { return music; }
    void setMusicVolume(UInt _volume) override { music = _volume; }
    Bool isPaused() override { return false; }
    void pause(Bool) override {}

    // The two starting volumes differ from each other and from 0, so swapped bars, or a bar that
    // read nothing, would show up in the checks.
    UInt sound = 64;
    UInt music = 81;

private:
    Bool m_off;
};

// The closings the screen asked for.
Int g_closed = 0;
// It only counts and leaves the screen alive, so a test can close the same screen several times
// and watch the count climb.
void countClose(cBack*)
{
    ++g_closed;
}

constexpr std::uint8_t kEscapeKey = 1;

// Sets up the world with the options layout and pictures, but opens no screen and installs no
// sound service. Each test chooses the service first through sounds(), or goes without, and then
// calls open().
class Options : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        for (const char* layout : {"UI/Options.xml", "UI/SystemMessage.xml"})
            world.writeData(layout, UnitBaseTest::sourceData(layout));
        for (const char* picture :
             {"UI/dialog.png", "UI/options_logo.png", "UI/options_strip.png", "UI/scrollbar.png",
              "UI/slider.png", "UI/scrollbar_disabled.png", "UI/slider_disabled.png",
              "UI/progress.png", "UI/checkbox.png"})
            world.writeData(picture, UnitBaseTest::builtData(picture));
        // The flag is read here, before the test body runs, so a fixture has to set it in its
        // constructor.
        if (m_small_desktop)
        {
            // 640 x 480: an 800 x 600 window with its frame cannot fit.
            world.desktop->work_area = {0, 0, 640, 480};
        }
    }
    void SetUp() override
    {
        UnitBaseTest::UnitBaseWorld::SetUp();
        // The counter is a global and outlives each fixture, so a count left by an earlier test
        // would otherwise leak into this one.
        g_closed = 0;
        // The buttons' sounds are made before the stand-in sound service,
        // which only the engine's own class may load.
        for (const char* sound : {"Sounds/click.ogg", "Sounds/hover.ogg"})
            m_held_sounds.push_back(world.resources->getSound(sound));
    }
    void TearDown() override
    {
        // Handles a screen the test left open as well as none, since deleting null does nothing.
        // messages() returns its own vector, so deleting the views does not disturb the loop. The
        // held sounds came from the world's resources and are let go before the base class tears
        // down.
        delete getOptions();
        for (cSystemMessage* message : messages())
            delete message;
        cScavenger::freeAll();
        m_sounds_kept.reset();
        m_held_sounds.clear();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }
    cVolumeSounds& sounds(Bool _off = false)
    {
        // The new service is constructed before the assignment destroys the one already held. A
        // caller that still has one must reset m_sounds_kept first, or two exist for a moment.
        m_sounds_kept = std::make_unique<cVolumeSounds>(_off);
        return *m_sounds_kept;
    }
    // The screen as its openers bring it: the callback, hidden, faded in.
    cOptions& open()
    {
        // The screen is reached again through getOptions(), which is how TearDown deletes it. A
        // test that opens several must delete each one before the next, because a second screen is
        // refused while the first lives.
        auto* options = new cOptions();
        options->setOnCloseCallback(&countClose);
        options->hide();
        options->showTransparently();
        return *options;
    }
    // Runs a fixed number of frames without looking at the fade, so a test that depends on its end
    // asserts that itself.
    void settle()
    {
        for (Int i = 0; i < 60; ++i)
            step();
    }
    // The pointer is moved before the press, so the press lands on the target. The button stays
    // down until releaseMouse(), which leaves room for a drag in between.
    void pressAt(const Vector2& _where)
    {
        moveTo(_where);
        m_script->pressButton(0);
        step();
    }
    void releaseMouse()
    {
        m_script->releaseButton(0);
        step();
    }
    static Bool fullScreenSetting()
    {
        Bool value = false;
        // A missing property fails here instead of passing for a windowed setting through the
        // initial false.
        EXPECT_TRUE(getSettings()->getPropertyT(u"graphics", u"fullscreen", value));
        return value;
    }
    static void setFullScreen(Bool _value) { getSettings()->setPropertyT(u"graphics", u"fullscreen", _value); }
    static std::vector<cSystemMessage*> messages()
    {
        std::vector<cSystemMessage*> found;
        // Messages already closed are skipped, even if their views are still listed.
        for (cView* view : UI::allViews())
            if (auto* message = dynamic_cast<cSystemMessage*>(view); message && !message->isClosed())
                found.push_back(message);
        return found;
    }

    Bool m_small_desktop = false;
    std::unique_ptr<cVolumeSounds> m_sounds_kept;
    std::vector<iResourcePtr> m_held_sounds;
};

// The same fixture on a desktop of 640 x 480, where the window cannot fit.
class OptionsOnASmallDesktop : public Options
{
protected:
    OptionsOnASmallDesktop() { m_small_desktop = true; }
};

}  // namespace

TEST_F(Options, DraggingABarSetsTheWholeVolumeAndMirrorsTheExactValue)
{
    cVolumeSounds& service = sounds();
    cOptions& options = open();
    EXPECT_EQ(options.getSoundVolume()->getValue(), 64.0f) << "read from the sound service";
    EXPECT_EQ(options.getMusicVolume()->getValue(), 81.0f);
    EXPECT_EQ(options.getSoundFloat()->getValue(), 64.0f);
    EXPECT_EQ(options.getMusicFloat()->getValue(), 81.0f);
    settle();

    // The bars run over 200 pixels from x 355 for 0 to 100.
    cScrollBox* sound = options.getSoundVolume();
    // The press goes to the slider, which stands at the value 64, and not to the middle of the
    // bar.
    pressAt(sound->getSlider()->getPosition());
    ASSERT_TRUE(sound->isDragging());
    // Two pixels make one unit: 355 + 2 * 37.9 = 430.8, which the bar turns back into 37.9. The
    // fraction is above one half on purpose: rounding would give the service 38, truncation gives
    // 37.
    moveTo(Vector2(355.0f + 2.0f * 37.9f, sound->getPosition().y));
    releaseMouse();
    EXPECT_NEAR(sound->getValue(), 37.9f, 1e-4f);
    EXPECT_EQ(service.sound, 37u) << "truncated toward zero";
    EXPECT_NEAR(options.getSoundFloat()->getValue(), 37.9f, 1e-4f) << "the bar shows the value itself";
    EXPECT_EQ(service.music, 81u);

    cScrollBox* music = options.getMusicVolume();
    pressAt(music->getSlider()->getPosition());
    // x 100 lies 255 pixels left of the bar's zero, which would be -127.5 without a limit. The
    // service takes an unsigned volume, so the value has to stop at 0.
    moveTo(Vector2(100.0f, music->getPosition().y));
    releaseMouse();
    EXPECT_EQ(service.music, 0u) << "dragged past the left end";
    EXPECT_EQ(options.getMusicFloat()->getValue(), 0.0f);
    EXPECT_EQ(g_closed, 0);
}

TEST_F(Options, WithoutSoundTheBarsStandStill)
{
    struct
    {
        const char* what;
        Bool service;
        Float shown_sound;
        Float shown_music;
    } rows[] = {
        {"sound switched off", true, 64.0f, 81.0f},
        // Once read through a null sound manager.
        {"no sound manager", false, 0.0f, 0.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // A service that is off still reports its volumes, so the figures show 64 and 81. With no
        // service there is nothing to read and they show 0.
        cVolumeSounds* service = row.service ? &sounds(true) : nullptr;
        if (!row.service)
            m_sounds_kept.reset();
        cOptions& options = open();
        settle();
        EXPECT_FALSE(options.getSoundVolume()->isEnabled());
        EXPECT_FALSE(options.getMusicVolume()->isEnabled());
        EXPECT_EQ(options.getSoundFloat()->getValue(), row.shown_sound);
        EXPECT_EQ(options.getMusicFloat()->getValue(), row.shown_music);

        pressAt(options.getSoundVolume()->getPosition());
        EXPECT_FALSE(options.getSoundVolume()->isDragging());
        releaseMouse();
        // Called as a bar would call them: nothing changes, nothing fails.
        cOptions::onSoundChange(options.getSoundVolume(), 10.0f);
        cOptions::onMusicChange(options.getMusicVolume(), 10.0f);
        // The switched-off service does receive the 10. It is the disabled bar that keeps the user
        // from changing the volume, not the handler.
        if (service)
        {
            EXPECT_EQ(service->sound, 10u);
            EXPECT_EQ(service->music, 10u);
        }
        else
        {
            EXPECT_EQ(options.getSoundFloat()->getValue(), 0.0f);
        }
        delete &options;
    }
}

TEST_F(Options, WhileTheSoundIsOffTheScreenSaysSoAndItsBarsLookDisabled)
{
    struct
    {
        const char* what;
        Bool service;
        Bool off;
    } rows[] = {
        {"sound on", true, false},
        {"sound switched off (no audio device)", true, true},
        {"no sound manager", false, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // One sound service at a time: the last row's goes first.
        m_sounds_kept.reset();
        // With no service the off column is still true: the screen treats a missing manager like a
        // silent one.
        if (row.service)
            sounds(row.off);
        cOptions& options = open();
        settle();
        cTextLine* note = options.getSoundOffText();
        ASSERT_TRUE(note);
        EXPECT_EQ(note->isAbsoluteVisible(), row.off);
        EXPECT_EQ(note->getText(), getStringManager()->getString(u"IDS_OPTIONS_SOUND_OFF"));
        EXPECT_LE(note->getWidth(), note->getSize().x) << "the note fits its box";
        // The resources name their files in lower case.
        for (cScrollBox* bar : {options.getSoundVolume(), options.getMusicVolume()})
        {
            EXPECT_EQ(bar->getPictureName(),
                      String(row.off ? "ui/scrollbar_disabled.png" : "ui/scrollbar.png"));
            EXPECT_EQ(bar->getSlider()->getPictureName(),
                      String(row.off ? "ui/slider_disabled.png" : "ui/slider.png"));
        }
        delete &options;
    }
}

TEST_F(Options, EscapeAndEnterCloseOnlyOnceFadedInAndOnlyThroughTheCallback)
{
    sounds();
    cOptions& options = open();
    step();
    // Guards the checks below: if the fade had already ended, a count of 0 would prove nothing
    // about it.
    ASSERT_TRUE(options.isChangingTransparency());
    for (std::uint8_t key : {kEscapeKey, LevelTest::kEnterKey})
    {
        m_script->strokeKey(key);
        step();
    }
    // The handler itself refuses during the fade, even when called directly and not through a key
    // or the button.
    cOptions::onOk(options.getOkButton());
    EXPECT_EQ(g_closed, 0) << "during the fade-in";

    settle();
    ASSERT_FALSE(options.isChangingTransparency());
    // The callback leaves the screen open, so one screen takes Escape for 1, Enter for 2 and the
    // button for 3.
    Int expected = 0;
    for (std::uint8_t key : {kEscapeKey, LevelTest::kEnterKey})
    {
        m_script->strokeKey(key);
        step();
        EXPECT_EQ(g_closed, ++expected) << int(key);
    }
    moveTo(options.getOkButton()->getPosition());
    m_script->clickButton(0);
    step();
    step();
    EXPECT_EQ(g_closed, 3) << "the OK button";

    options.setOnCloseCallback(nullptr);
    const std::string error = LevelTest::errorOf([&] { cOptions::onOk(options.getOkButton()); });
    EXPECT_NE(error.find("cOptions::onOk(): handler is not specified"), std::string::npos) << error;
    EXPECT_NE(error.find("void cOptions::onOk(cView* _self)"), std::string::npos) << error;

    // The constructor throws, so no destructor runs for the second object, and the first must
    // remain the registered screen.
    EXPECT_EQ(LevelTest::errorOf([] { cOptions second; }), "Object already exist.");
    EXPECT_EQ(getOptions(), &options);
}

TEST_F(Options, TheBoxFollowsTheSettingAndUntickingAFittingWindowResetsOnce)
{
    sounds();
    setFullScreen(true);
    cOptions& options = open();
    settle();
    cCheckButton* box = options.getFullScreen();
    EXPECT_TRUE(box->isChecked());
    setFullScreen(false);
    step();
    EXPECT_FALSE(box->isChecked()) << "a change made elsewhere shows at the next frame";
    setFullScreen(true);
    step();

    // The changes made through setFullScreen() have requested no reset, so the request seen below
    // can only come from the box.
    ASSERT_FALSE(getGraphics()->isResetRequested());
    box->unclicked();
    EXPECT_FALSE(fullScreenSetting());
    EXPECT_TRUE(getGraphics()->isResetRequested());
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(options.isEnabled());
    // The next frame copies the setting into the box again. It stays unticked because the window
    // fits and the setting was kept.
    step();
    EXPECT_FALSE(box->isChecked());
}

TEST_F(OptionsOnASmallDesktop, UntickingAWindowThatCannotFitIsRefusedWithAMessage)
{
    sounds();
    EXPECT_TRUE(fullScreenSetting()) << "the graphics chose full screen at start";
    cOptions& options = open();
    settle();
    cCheckButton* box = options.getFullScreen();
    ASSERT_TRUE(box->isChecked());

    // The refusal restores the setting but not the box: the setting is true again at once, while
    // the box stays unticked until a frame step runs.
    box->unclicked();
    EXPECT_TRUE(fullScreenSetting()) << "set back at once";
    EXPECT_TRUE(getGraphics()->isResetRequested());
    const std::vector<cSystemMessage*> shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0]->isVisible());
    EXPECT_NE(shown[0]->getOkButton(), nullptr);
    EXPECT_FALSE(options.isEnabled()) << "waits for the message";

    // Disabled: no keys, no OK, no frame step.
    m_script->strokeKey(kEscapeKey);
    step();
    m_script->strokeKey(LevelTest::kEnterKey);
    step();
    // Disabling the screen takes the callback off its OK button, so a click there has nothing to
    // call.
    EXPECT_EQ(options.getOkButton()->getClickCallback(), nullptr);
    EXPECT_EQ(g_closed, 0);
    EXPECT_FALSE(box->isChecked()) << "as the click left it: no frame step while disabled";

    cSystemMessage::onOkButton(shown[0]->getOkButton());
    EXPECT_TRUE(options.isEnabled());
    step();
    EXPECT_TRUE(box->isChecked()) << "the setting went back to full screen";
    // Set elsewhere to windowed: shown for a frame, then written back.
    setFullScreen(false);
    // Within this frame the box takes the false first and the setting is written back to true
    // afterwards. The box therefore catches up only in the next frame.
    step();
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(fullScreenSetting()) << "each frame of the open screen writes full screen back";
    step();
    EXPECT_TRUE(box->isChecked());
    m_script->strokeKey(kEscapeKey);
    step();
    // Exactly 1: the keys work again, and the strokes made while the screen was disabled were
    // dropped, not kept for later.
    EXPECT_EQ(g_closed, 1);
}
