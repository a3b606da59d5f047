// The logo screen over the level's world: the logos the build renders with
// rsvg-convert, missing and empty ones, the keys and the click that skip
// them, the constant that turns them off, and the way on to the main menu or
// the new-profile screen.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "frontend/main_menu.h"
#include "frontend/preload.h"
#include "level/game_config.h"
#include "level_world.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "tutorial/tutorial_manager.h"
#include "ui/picture.h"
#include "ui/text_box.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

constexpr std::uint8_t kEscape = 1, kEnter = 28, kSpace = 57;

// Which logo files the data folder has: the built picture, an empty file, or
// none.
enum eLogoFile
{
    BUILT,
    EMPTY,
    NONE,
};

class Preload : public LevelWorld
{
protected:
    std::string levelXml() const override { return kRugLevel; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        const char* const files[] = {"Logo.png", "Logo/Logo2.png", "Logo/Logo3.png"};
        for (int i = 0; i < 3; ++i)
            if (m_logos[i] != NONE)
                world.writeData(files[i], m_logos[i] == BUILT ? UnitBaseTest::builtData(files[i])
                                                              : std::string());
        if (!m_logos_on)
            world.constants_game = "Logo=\"0\"";
    }
    void TearDown() override
    {
        delete getPreload();
        removeMainMenu();
        delete getAwardManager();
        LevelWorld::TearDown();
    }
    // Steps until the logo screen has taken up the logo, at most 1000 frames
    // of _ms each.
    void stepsUntilState(Int _state, ULong _ms = 10)
    {
        for (Int i = 0; i < 1000 && getPreload() && getPreload()->getState() < _state; ++i)
            frame(_ms);
    }
    // One logic step of _ms milliseconds.
    void frame(ULong _ms)
    {
        m_clock.advance(_ms);
        m_logic->process();
    }
    // Frames of 1/8 s: they add up to whole seconds without a rounding error,
    // so one frame lands on a whole second exactly. The timer lets a frame
    // that long through.
    void useEighthFrames() { m_timer->setMinFps(8.0f); }
    void eighths(Int _count)
    {
        for (Int i = 0; i < _count; ++i)
            frame(125);
    }
    // Steps for the frame time given.
    void stepFor(Float _seconds)
    {
        for (Int i = 0; i < Int(_seconds * 100.0f + 0.5f); ++i)
            step();
    }
    // The resource manager's name of the logo, in lower case as it keys it.
    static String logoName() { return getPreload()->getLogo()->getPictureName(); }

    eLogoFile m_logos[3] = {BUILT, BUILT, BUILT};
    Bool m_logos_on = true;
};

class PreloadOnlyLastLogo : public Preload, public ::testing::WithParamInterface<eLogoFile>
{
protected:
    void beforeStart() override
    {
        m_logos[0] = NONE;
        m_logos[1] = GetParam();
        Preload::beforeStart();
    }
};

class PreloadWithoutLogos : public Preload
{
protected:
    void beforeStart() override
    {
        m_logos_on = false;
        Preload::beforeStart();
    }
};

class PreloadWithoutLastLogo : public Preload
{
protected:
    void beforeStart() override
    {
        m_logos[2] = NONE;
        Preload::beforeStart();
    }
};

}  // namespace

// Logos off: no picture, the controls bound all the same; a Space released
// before the first frame takes up no logo (there is nothing to show it in),
// and the first frame opens the new-profile screen in front of the hidden
// menu and removes the logo screen at once.
TEST_F(PreloadWithoutLogos, TheFirstFrameOpensTheMenuAndAKeyBeforeItDoesNothing)
{
    new cPreload();
    ASSERT_NE(getPreload(), nullptr);
    EXPECT_EQ(getPreload()->getLogo(), nullptr);
    EXPECT_TRUE(getPreload()->isNoLogos());
    EXPECT_TRUE(getPreload()->isAbsoluteEnabled());

    cPreload::onAnyKey(nullptr);
    EXPECT_EQ(getPreload()->getState(), 0) << "no logo taken up";
    EXPECT_EQ(getMainMenu(), nullptr);
    // A released Space in the first frame, which opens the menu and ends the
    // screen.
    m_script->strokeKey(kSpace);
    step();
    EXPECT_EQ(getPreload(), nullptr);
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_FALSE(getMainMenu()->isVisible());
    ASSERT_NE(getNewProfile(), nullptr);
    EXPECT_TRUE(getNewProfile()->isEnabled());
    EXPECT_FALSE(getGameConfig().isGameStarted());
}

// Only the last logo (the second missing or empty): taken up in the first
// frame at its own size at the screen's centre, half faded in after 1 s,
// fully after 2 s; the menu opens in the frame that reaches 4 s, not one
// frame before or after it. Frames of 1/8 s land on 4 s exactly.
TEST_P(PreloadOnlyLastLogo, TheLastLogoFadesInAndStandsFourSeconds)
{
    useEighthFrames();
    new cPreload();
    EXPECT_TRUE(getPreload()->isChangingTransparency()) << "the screen fades in";
    // No view is processed while one fades: the first frame follows the
    // screen's fade-in.
    stepsUntilState(3, 125);
    ASSERT_EQ(getPreload()->getState(), 3);
    cPicture* logo = getPreload()->getLogo();
    EXPECT_EQ(logoName(), "logo/logo3.png");
    EXPECT_FLOAT_EQ(logo->getSize().x, 320.0f);
    EXPECT_FLOAT_EQ(logo->getSize().y, 200.0f);
    EXPECT_FLOAT_EQ(logo->getPosition().x, 400.0f);
    EXPECT_FLOAT_EQ(logo->getPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(logo->getDeep(), 7990.0f);
    EXPECT_FLOAT_EQ(logo->getAlpha(), 0.0f) << "drawn unfaded in the frame of the switch";

    // The frame of the switch counted the logo's first 1/8 s: each later
    // frame shows the time before it.
    eighths(8);
    EXPECT_FLOAT_EQ(logo->getAlpha(), 0.5f);
    eighths(8);
    EXPECT_FLOAT_EQ(logo->getAlpha(), 1.0f);
    // 3 7/8 s.
    eighths(15);
    EXPECT_FLOAT_EQ(logo->getAlpha(), 1.0f);
    EXPECT_EQ(getMainMenu(), nullptr);
    EXPECT_FALSE(getPreload()->isMenuCreated()) << "opened before 4 s";
    // The frame that reaches 4 s.
    eighths(1);
    ASSERT_NE(getPreload(), nullptr) << "it fades out";
    EXPECT_TRUE(getPreload()->isMenuCreated()) << "not opened in the frame that reaches 4 s";
    EXPECT_FALSE(getPreload()->isEnabled());
    EXPECT_NE(getMainMenu(), nullptr);
    EXPECT_NE(getNewProfile(), nullptr);
    eighths(16);
    EXPECT_EQ(getPreload(), nullptr) << "discarded once faded out";
}

INSTANTIATE_TEST_SUITE_P(SecondLogo, PreloadOnlyLastLogo, ::testing::Values(NONE, EMPTY),
                         [](const auto& _info)
                         { return _info.param == NONE ? "Missing" : "Empty"; });

// Only releases count: a held Space does nothing until it is released; each
// release, or a click of the primary button, moves on at once; during the
// last logo the menu opens once and later keys do nothing.
TEST_F(Preload, ReleasedKeysAndClicksSkipToTheNextLogoAndThenToTheMenuOnce)
{
    new cPreload();
    stepsUntilState(1);
    ASSERT_EQ(getPreload()->getState(), 1);
    EXPECT_EQ(logoName(), "logo.png");

    m_script->pressKey(kSpace);
    step();
    step();
    EXPECT_EQ(getPreload()->getState(), 1) << "held, not released";
    m_script->releaseKey(kSpace);
    step();
    EXPECT_EQ(getPreload()->getState(), 2);
    EXPECT_EQ(logoName(), "logo/logo2.png");

    m_script->clickButton(0);
    step();
    EXPECT_EQ(getPreload()->getState(), 3);
    EXPECT_EQ(logoName(), "logo/logo3.png");

    m_script->strokeKey(kEnter);
    step();
    ASSERT_NE(getPreload(), nullptr);
    EXPECT_TRUE(getPreload()->isMenuCreated());
    cNewProfile* naming = getNewProfile();
    ASSERT_NE(naming, nullptr);
    // Escape now reaches neither the fading screen nor another opening.
    m_script->strokeKey(kEscape);
    step();
    EXPECT_EQ(getNewProfile(), naming);
    cPreload::onAnyKey(nullptr);
    EXPECT_EQ(getNewProfile(), naming);
}

// A key before the first frame takes up the first logo itself; the frame
// that follows keeps it.
TEST_F(Preload, AKeyBeforeTheFirstFrameTakesUpTheFirstLogo)
{
    new cPreload();
    getPreload()->enable();
    cPreload::onAnyKey(nullptr);
    EXPECT_EQ(getPreload()->getState(), 1);
    step();
    EXPECT_EQ(getPreload()->getState(), 1);
    EXPECT_EQ(logoName(), "logo.png");
}

// The last logo is loaded without the test for a missing file: the resource
// manager's error comes through the screen's guard.
TEST_F(PreloadWithoutLastLogo, AMissingLastLogoIsTheResourceManagersError)
{
    new cPreload();
    cPreload* preload = getPreload();
    preload->switchState();
    preload->switchState();
    const std::string error = errorOf([&] { preload->switchState(); });
    EXPECT_NE(error.find("logo/logo3.png"), std::string::npos) << error;
    EXPECT_NE(error.find("void cPreload::switchState()"), std::string::npos) << error;
}

TEST_F(Preload, ASecondLogoScreenIsRefused)
{
    new cPreload();
    EXPECT_EQ(errorOf([] { new cPreload(); }).rfind("Object already exist.", 0), 0u);
}

TEST_F(Preload, OnlyAMissingOrEmptyFileIsSkipped)
{
    EXPECT_FALSE(cPreload::isNeedSkip("Logo.png"));
    EXPECT_TRUE(cPreload::isNeedSkip("Logo/Missing.png"));
}

// No profiles file: the new-profile screen in front of the hidden menu; the
// name confirmed, the menu fades in with it, and the player gets fresh
// tutorial and award managers.
TEST_F(Preload, ANewPlayersNameBringsTheMenuWithFreshManagers)
{
    cPreload::createMainMenu(false, true);
    cMainMenu* menu = getMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(getAwardManager(), nullptr);
    cNewProfile* naming = getNewProfile();
    ASSERT_NE(naming, nullptr);
    const cTutorialManager* old_tutorial = getTutorialManager();

    naming->getNameBox()->setText(u"Nova");
    cNewProfile::onOk(naming);
    ASSERT_NE(getProfile(), nullptr);
    EXPECT_EQ(getProfile()->getName(), u"Nova");
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isChangingTransparency()) << "it fades in";
    EXPECT_EQ(menu->getUserName()->getText(), u"Nova");
    EXPECT_NE(getTutorialManager(), old_tutorial);
    EXPECT_NE(getAwardManager(), nullptr);
}

// With a listed current player the menu fades in for him at once; from a
// level (both arguments false) the game no longer counts as started, a new
// menu comes, and the player's managers stay.
TEST_F(Preload, AListedPlayerGetsTheMenuAndALevelsEndKeepsHisManagers)
{
    delete new cProfile(u"Anna");
    cPreload::createMainMenu(false, true);
    ASSERT_NE(getProfile(), nullptr);
    EXPECT_EQ(getProfile()->getName(), u"Anna");
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_TRUE(getMainMenu()->isEnabled());
    EXPECT_EQ(getMainMenu()->getUserName()->getText(), u"Anna");
    EXPECT_EQ(getNewProfile(), nullptr);
    removeMainMenu();

    getGameConfig().setGameStarted(true);
    const cTutorialManager* tutorial = getTutorialManager();
    const cAwardManager* awards = getAwardManager();
    cPreload::createMainMenu(false, false);
    EXPECT_FALSE(getGameConfig().isGameStarted());
    ASSERT_NE(getMainMenu(), nullptr);
    EXPECT_TRUE(getMainMenu()->isEnabled());
    EXPECT_EQ(getTutorialManager(), tutorial);
    EXPECT_EQ(getAwardManager(), awards);
}
