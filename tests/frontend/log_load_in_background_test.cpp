// The loader of the base resources in the quiet moments, over the level's
// world: logs written by hand (comments, lower case as the engine writes
// them, UTF-16 with its byte-order mark), the pictures the build renders,
// and the moments it may load in.

#include <gtest/gtest.h>

#include "awards/award_manager.h"
#include "frontend/log_load.h"
#include "frontend/log_load_in_background.h"
#include "frontend/main_menu.h"
#include "frontend/preload.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_world.h"
#include "profiles/profile.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Three pictures nobody else holds, lower case as the engine writes them.
const char* const kThreeTextures = R"(<?xml version="1.0" encoding="utf-8"?>
<ResourceLog>
  <!-- the menu's pictures -->
  <Resource Path="ui/tick.png" Type="0"/>
  <Resource Path="ui/coin.png" Type="0"/>
  <Resource Path="ui/load_back.png" Type="0"/>
</ResourceLog>
)";

std::string utf16(const std::string& _text)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : _text)
        bytes += std::string(1, c) + '\0';
    return bytes;
}

class LoadInBackground : public LevelWorld
{
protected:
    std::string levelXml() const override { return kRugLevel; }
    virtual std::string log() const { return kThreeTextures; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        world.writeData("base_resources_log.xml", log());
    }
    void TearDown() override
    {
        delete getLogLoadInBackground();
        delete getLogLoad();
        removeMainMenu();
        delete getAwardManager();
        LevelWorld::TearDown();
    }
    // The main menu on screen for a listed player.
    void showMenu()
    {
        delete new cProfile(u"Anna");
        cPreload::createMainMenu(false, true);
        for (Int i = 0; i < 100 && getMainMenu()->isChangingTransparency(); ++i)
            step();
    }
    // Steps for the time given; the loader's index after it.
    UInt after(Float _seconds)
    {
        for (Int i = 0; i < Int(_seconds * 100.0f + 0.5f); ++i)
            step();
        return getLogLoadInBackground() ? getLogLoadInBackground()->getNextIndex() : 99u;
    }
};

template <const char* kLog>
class LoadInBackgroundOf : public LoadInBackground
{
protected:
    std::string log() const override { return kLog; }
};

// A missing file, an entry without a type, a picture held elsewhere, an XML
// document, a type without a getter, and a last picture.
const char kMixedLog[] = R"(<?xml version="1.0" encoding="utf-8"?>
<ResourceLog>
  <Resource Path="ui/missing.png" Type="0"/>
  <Resource Path="ui/coin.png"/>
  <Resource Path="ui/tick.png" Type="0"/>
  <Resource Path="ui/load_back.png" Type="0"/>
  <Resource Path="UI/Options.xml" Type="1"/>
  <Resource Path="ui/coin.png" Type="9"/>
  <Resource Path="ui/progress.png" Type="0"/>
</ResourceLog>
)";
const char kEmptyLog[] = "<ResourceLog/>";

using LoadInBackgroundMixed = LoadInBackgroundOf<kMixedLog>;
using LoadInBackgroundEmpty = LoadInBackgroundOf<kEmptyLog>;

class LoadInBackgroundUtf16 : public LoadInBackground
{
protected:
    std::string log() const override
    {
        return utf16(
            "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<ResourceLog>\n"
            "  <Resource Path=\"ui/tick.png\" Type=\"0\" />\n"
            "  <Resource Path=\"ui/coin.png\" Type=\"0\" />\n</ResourceLog>\n");
    }
};

// The log the build writes (tools/resource_log) with the engine's own writer.
class LoadInBackgroundOfTheBuild : public LoadInBackground
{
protected:
    std::string log() const override { return UnitBaseTest::builtData("base_resources_log.xml"); }
};

}  // namespace

// While the menu shows: one picture a second, the first a whole period after
// the loader was made; after the last one the loader goes.
TEST_F(LoadInBackground, OnePictureASecondWhileTheMenuShowsThenItGoes)
{
    showMenu();
    new cLogLoadInBackground();
    EXPECT_EQ(getLogLoadInBackground()->getCount(), 3u);
    EXPECT_FLOAT_EQ(getLogLoadInBackground()->getPeriod(), 1.0f);
    EXPECT_EQ(after(0.9f), 0u);
    EXPECT_EQ(after(0.15f), 1u);
    EXPECT_EQ(after(0.8f), 1u);
    EXPECT_EQ(after(0.2f), 2u);
    after(1.0f);
    EXPECT_EQ(getLogLoadInBackground(), nullptr) << "discarded after the last entry";
}

// Nothing while a loading screen exists, though the menu shows behind it;
// and a period used up while loading is not allowed waits a whole period.
TEST_F(LoadInBackground, NothingWhileALoadingScreenExistsAndThePeriodIsUsedUp)
{
    showMenu();
    new cLogLoadInBackground();
    // Held where it stands: only its being there counts.
    (new cLogLoad(cLogLoad::LOADING_BASE_RESOURCES))->disable();
    ASSERT_TRUE(getMainMenu()->isAbsoluteVisible());
    EXPECT_EQ(after(1.05f), 0u);
    delete getLogLoad();
    EXPECT_EQ(after(0.9f), 0u) << "the period passed while loading was not allowed";
    EXPECT_EQ(after(0.1f), 1u);
}

// No menu and no level: the front end is not quiet, nothing is loaded.
TEST_F(LoadInBackground, NothingWithoutMenuOrLevel)
{
    new cLogLoadInBackground();
    EXPECT_EQ(after(3.05f), 0u);
}

// Entries that do not count are passed over in the same frame: a missing
// file, an entry without a type, a picture held elsewhere; an XML document
// and a type without a getter count.
TEST_F(LoadInBackgroundMixed, EntriesThatDoNotCountArePassedInTheSameFrame)
{
    showMenu();
    iResourcePtr held = world.resources->getTexture("ui/tick.png");
    new cLogLoadInBackground();
    EXPECT_EQ(after(1.05f), 4u) << "up to the first picture nobody held";
    EXPECT_EQ(after(1.0f), 5u) << "the XML document";
    EXPECT_EQ(after(1.0f), 6u) << "type 9";
    after(1.0f);
    EXPECT_EQ(getLogLoadInBackground(), nullptr);
    held->release();
}

TEST_F(LoadInBackgroundEmpty, AnEmptyLogGoesAtItsFirstAllowedPeriod)
{
    new cLogLoadInBackground();
    after(1.05f);
    ASSERT_NE(getLogLoadInBackground(), nullptr) << "not allowed yet";
    showMenu();
    after(1.05f);
    EXPECT_EQ(getLogLoadInBackground(), nullptr);
}

TEST_F(LoadInBackgroundUtf16, AUtf16LogWithItsMarkIsRead)
{
    showMenu();
    new cLogLoadInBackground();
    EXPECT_EQ(getLogLoadInBackground()->getCount(), 2u);
    EXPECT_EQ(after(1.05f), 1u);
}

TEST_F(LoadInBackground, ASecondLoaderIsRefused)
{
    new cLogLoadInBackground();
    EXPECT_EQ(errorOf([] { new cLogLoadInBackground(); }).rfind("Object already exist.", 0), 0u);
}

namespace
{

Float s_clock = 0.0f;

Float testClock()
{
    return s_clock;
}

// The loader on a clock of the test's own, which can go back as a system
// clock set back would.
class LoadInBackgroundOnAClock : public LoadInBackground
{
protected:
    void SetUp() override
    {
        LoadInBackground::SetUp();
        s_clock = 100.0f;
        cLogLoadInBackground::setClock(&testClock);
    }
    void TearDown() override
    {
        cLogLoadInBackground::setClock(nullptr);
        LoadInBackground::TearDown();
    }
    // One frame at the clock's time _now; the loader's index after it.
    UInt at(Float _now)
    {
        s_clock = _now;
        step();
        return getLogLoadInBackground() ? getLogLoadInBackground()->getNextIndex() : 99u;
    }
};

}  // namespace

// A clock that goes back waits a whole period from where it now stands,
// neither loading at once nor waiting until it is back where it was.
TEST_F(LoadInBackgroundOnAClock, AClockGoingBackWaitsAPeriod)
{
    showMenu();
    new cLogLoadInBackground();
    EXPECT_EQ(at(100.9f), 0u);
    EXPECT_EQ(at(101.0f), 1u);
    EXPECT_EQ(at(40.0f), 1u) << "loaded as the clock went back";
    EXPECT_EQ(at(40.9f), 1u);
    EXPECT_EQ(at(41.0f), 2u) << "a period after the clock went back";
    EXPECT_EQ(at(41.5f), 2u);
    at(42.0f);
    EXPECT_EQ(getLogLoadInBackground(), nullptr) << "the last entry, then the loader goes";
}

// Between days the level, built and neither playing nor saved, shows the
// balance panel first: nothing is loaded while the panel fades in, and the
// next period once it is fully shown loads again.
TEST_F(LoadInBackgroundOnAClock, NothingWhileTheBalancePanelFadesInBetweenDays)
{
    // Not the level's first day: the balance panel comes before the day.
    cProfile::setIntProperty(u"T_DayNumber", 3);
    cGame& game = build();
    new cLogLoadInBackground();
    game.alphaShow();
    cBalancePanel* panel = game.getBalancePanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(game.isBalancePanelShown());
    ASSERT_NE(panel->getAlphaState(), cAlphaBack::AS_NONE) << "fading in";
    ASSERT_FALSE(game.isPlaying());
    EXPECT_EQ(at(101.0f), 0u) << "a period ended while the panel fades in";
    ASSERT_NE(panel->getAlphaState(), cAlphaBack::AS_NONE) << "still fading in";
    for (Int i = 0; i < 1800 && panel->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    ASSERT_EQ(panel->getAlpha(), 1.0f);
    EXPECT_EQ(at(101.5f), 0u) << "a period from the last attempt";
    // The panel holds the log's pictures: they pass in this frame, and the
    // loader goes.
    EXPECT_EQ(at(102.0f), 99u) << "fully shown, the log was gone through";
}

// The program's end deletes the loader first; one that went past its last
// entry in this frame waits for deferred deletion, and is freed once all the
// same (the sanitizer build reports a second delete).
TEST_F(LoadInBackgroundOnAClock, ALoaderWaitingForDeletionAtTheEndIsFreedOnce)
{
    showMenu();
    new cLogLoadInBackground();
    for (Float now : {101.0f, 102.0f, 103.0f})
    {
        s_clock = now;
        getLogLoadInBackground()->process();
    }
    ASSERT_NE(getLogLoadInBackground(), nullptr) << "deleted before the frame's end";
    EXPECT_EQ(getLogLoadInBackground()->getNextIndex(), 3u);
    delete getLogLoadInBackground();
    EXPECT_EQ(getLogLoadInBackground(), nullptr);
    cScavenger::freeAll();
}

// The build's log as the engine writes it: UTF-16, lower-case paths, the
// menu's layout and pictures, the level's backdrops and the baked font. The
// loader reads every entry; those whose files this world lacks, or that the
// menu holds, pass in the same frame.
TEST_F(LoadInBackgroundOfTheBuild, TheBuildsLogIsReadWhole)
{
    std::string text;
    for (const char c : log())
        if (c > 0 && static_cast<unsigned char>(c) < 0x80)
            text += c;
    std::size_t entries = 0;
    for (std::size_t at = text.find("<Tag "); at != std::string::npos;
         at = text.find("<Tag ", at + 1))
        ++entries;
    ASSERT_GT(entries, 10u);
    for (const char* entry :
         {"Path=\"ui/mainmenu.xml\" Type=\"1\"", "Path=\"ui/mainmenu/board.png\" Type=\"0\"",
          "Path=\"ui/fixedback.xml\" Type=\"1\"", "Path=\"levels/backdrop_0.png\" Type=\"0\"",
          "Path=\"fonts/main.fnt\" Type=\"2\""})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;

    showMenu();
    new cLogLoadInBackground();
    EXPECT_EQ(getLogLoadInBackground()->getCount(), entries);
    after(Float(entries) + 1.05f);
    EXPECT_EQ(getLogLoadInBackground(), nullptr);
}
