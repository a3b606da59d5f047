// The loading screen with the game's own layout UI/Load.xml and with layouts
// written here: the bar of each kind, the back of the next day, the wait
// cursor of a screen without a bar, the errors of a broken layout, and the
// base resources of resource logs written by hand (comments, entries of other
// names) over the pictures the build renders.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "clients/generator.h"
#include "frontend/comics.h"
#include "frontend/log_load.h"
#include "level/game.h"
#include "level_world.h"
#include "platform/input/cursor.h"
#include "resources/resource_manager.h"
#include "ui/progress_float.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Two units on the floor; comics 2 for star level 0 when _comics.
std::string smallLevel(Bool _comics)
{
    return std::string(R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="160 250"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="100 100">
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
      <Upgrades><U><Cells><c Pos="3,4"/></Cells></U></Upgrades>
    </Unit>
  </Level>
  <Cells><Cell Pos="3 4"/><Cell Pos="4 4"/></Cells>
  <Comics><c>)") +
           (_comics ? "2" : "-1") + R"(</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";
}

// One screen layout for all three kinds, the bar's and the back's attributes
// given.
std::string layoutOfAll(const char* _attributes)
{
    std::string kind = std::string("<Preloader Visible=\"1\" Enable=\"1\" ") + _attributes + R"(>
      <Background><Picture Visible="1" Picture="UI/dialog.png" position="400 300" size="100 100"/></Background>
      <BackText><Text Visible="1" String="IDS_OK" position="400 200" size="200 40"
                Font="Fonts/main.fnt" Texture="Fonts/main.png"/></BackText>
      <Progress Visible="1" Picture="UI/progress.png" position="400 500" size="200 20" Side="0"
                ProgressMaxValue="50"/>
    </Preloader>)";
    return "<Load><Preloaders>" + kind + kind + kind + "</Preloaders></Load>";
}

// Three pictures and a unit's picture, the way the engine writes its logs
// (lower case) with a comment, and entries of two names.
const char* const kHandLog = R"(<?xml version="1.0" encoding="utf-8"?>
<ResourceLog>
  <!-- written by hand -->
  <Resource Path="levels/backdrop_1.png" Type="0"/>
  <Resource Path="units/barista.png" Type="0"/>
  <Resource Path="levels/backdrop_2.png" Type="0"/>
  <Resource Path="levels/backdrop_3.png" Type="0"/>
</ResourceLog>
)";

class LoadScreen : public LevelWorld
{
protected:
    std::string levelXml() const override { return smallLevel(false); }
    virtual std::string loadLayout() const { return UnitBaseTest::sourceData("UI/Load.xml"); }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        world.writeData("UI/Load.xml", loadLayout());
        world.writeData("base_resources_log.xml", kHandLog);
        world.writeData("empty_log.xml", "<ResourceLog/>");
        world.writeData("units/barista.png", UnitBaseTest::builtData("UI/coin.png"));
        for (const char* picture :
             {"Levels/backdrop_1.png", "Levels/backdrop_2.png", "Levels/backdrop_3.png"})
            world.writeData(picture, UnitBaseTest::builtData(picture));
    }
    void TearDown() override
    {
        if (cLogLoad* screen = getLogLoad())
            delete screen;
        cScavenger::freeAll();
        if (!m_game)
            m_game = getGame();
        LevelWorld::TearDown();
    }
    static Float barValue() { return getLogLoad()->getProgress()->getValue(); }
    static Bool isCached(const char* _key)
    {
        std::set<String> names;
        getResourceManager()->collectResources(names);
        return names.count(_key) != 0;
    }
    Platform::CursorHandle cursor() const { return m_input->getCursor(); }
    static Platform::CursorHandle wait()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_WAIT);
    }
    static Platform::CursorHandle arrow()
    {
        return Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW);
    }
    // The next-day screen over a level at its balance panel.
    cGame& balancePanelShown()
    {
        cProfile::setIntProperty(u"T_DayNumber", 1);
        cGame& game = build();
        game.alphaShow();
        return game;
    }
};

class LoadScreenWithoutClients : public LoadScreen
{
protected:
    void beforeStart() override
    {
        LoadScreen::beforeStart();
        for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
            world.writeData(file, "<Generator><Shops/></Generator>");
    }
};

class LoadScreenWithComics : public LoadScreen
{
protected:
    std::string levelXml() const override { return smallLevel(true); }
};

class LoadScreenWithoutBar : public LoadScreen
{
protected:
    std::string loadLayout() const override { return layoutOfAll("show_progress=\"0\""); }
};

class LoadScreenWithBack : public LoadScreen
{
protected:
    std::string loadLayout() const override { return layoutOfAll(""); }
};

Int s_callbacks = 0;

// The callback of a base-resource screen opens the level's screen at once.
void openLevelScreen()
{
    ++s_callbacks;
    cLogLoad::onBaseResourcesLoaded();
}

void countCallback()
{
    ++s_callbacks;
}

}  // namespace

// Two units and one client type: the bar counts 2 + 1 + 7 from the first
// step on; the level object exists from the second; after each step the bar
// stands at the steps done, 9 before the last.
TEST_F(LoadScreen, TheLevelsBarCountsUnitsClientTypesAndSevenMore)
{
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(screen->isEnabled()) << "the layout enables it";
    EXPECT_FALSE(screen->getProgress()->isVisible()) << "until the first step";
    step();
    EXPECT_EQ(getGame(), nullptr);
    EXPECT_EQ(screen->getTotal(), 10u);
    EXPECT_EQ(screen->getProgress()->getMaxValue(), 10.0f);
    EXPECT_TRUE(screen->getProgress()->isVisible());
    EXPECT_NE(cursor(), wait()) << "a bar, not the wait cursor";
    UInt steps = 1;
    while (getLogLoad() && screen->getStep() != 8 && steps < 50)
    {
        EXPECT_EQ(barValue(), Float(screen->getDone()));
        step();
        ++steps;
        EXPECT_NE(getGame(), nullptr);
    }
    // The last step counts nothing: the bar stops one short of its end.
    EXPECT_EQ(screen->getDone(), 9u);
    EXPECT_EQ(barValue(), 9.0f);
    step();
    EXPECT_EQ(getLogLoad(), nullptr);
    ASSERT_NE(getGame(), nullptr);
    EXPECT_TRUE(getGame()->isFadeInOnStart());
}

// The next day counts six steps and stops at five; the back shows only for a
// continued saved day.
TEST_F(LoadScreenWithBack, TheNextDaysBarStopsAtFiveOfSixAndItsBackShowsForASavedDay)
{
    cGame& game = balancePanelShown();
    // The set-up step alone decides on the back.
    for (Bool continued : {true, false})
    {
        SCOPED_TRACE(continued ? "continued" : "a new day");
        game.setContinueSavedGame(continued);
        cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
        step();
        EXPECT_EQ(screen->getStep(), 101);
        ASSERT_EQ(screen->getBackViews().size(), 2u);
        for (cView* view : screen->getBackViews())
            EXPECT_EQ(view->isVisible(), continued);
        EXPECT_EQ(screen->getProgress()->getMaxValue(), 6.0f);
        EXPECT_TRUE(screen->getProgress()->isVisible());
        EXPECT_EQ(barValue(), 1.0f);
        if (continued)
            delete screen;
    }
    Float last = 0.0f;
    for (Int i = 0; i < 10 && getLogLoad(); ++i)
    {
        last = barValue();
        step();
    }
    EXPECT_EQ(last, 5.0f);
    EXPECT_EQ(getLogLoad(), nullptr);
    startDay(game);
}

// Without a bar the first step puts up the wait cursor (the level's own
// pointer handling may change it later) and the last the arrow; the bar
// never shows; the level screen that the main menu's
// way opens shows its bar anyway.
TEST_F(LoadScreenWithoutBar, TheWaitCursorStandsInForTheBarUntilTheLastStep)
{
    ASSERT_NE(wait(), arrow());
    cGame& game = balancePanelShown();
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_NEXT_DAY);
    EXPECT_FALSE(screen->isShowProgress());
    step();
    EXPECT_EQ(cursor(), wait());
    for (Int i = 0; i < 5; ++i)
    {
        EXPECT_FALSE(screen->getProgress()->isVisible()) << i;
        step();
    }
    EXPECT_EQ(getLogLoad(), nullptr);
    EXPECT_EQ(cursor(), arrow());
    startDay(game);
}

TEST_F(LoadScreenWithoutBar, TheMainMenusWayShowsTheBarWhateverTheLayoutSays)
{
    cLogLoad::onBaseResourcesLoaded();
    ASSERT_NE(getLogLoad(), nullptr);
    EXPECT_EQ(getLogLoad()->getLoading(), cLogLoad::LOADING_LEVEL);
    EXPECT_TRUE(getLogLoad()->getProgress()->isVisible());
    for (Int i = 0; i < 50 && getLogLoad(); ++i)
        step();
    EXPECT_EQ(getLogLoad(), nullptr);
    EXPECT_EQ(cursor(), arrow());
}

// A broken layout and a second screen are refused with their texts, and
// leave no screen behind.
struct sBrokenLayout
{
    const char* what;
    const char* layout;
    cLogLoad::eLoading kind;
    const char* error;
};

class LoadScreenBroken : public LoadScreen, public ::testing::WithParamInterface<sBrokenLayout>
{
protected:
    std::string loadLayout() const override { return GetParam().layout; }
};

TEST_P(LoadScreenBroken, RefusesWithItsText)
{
    const cLogLoad::eLoading kind = GetParam().kind;
    const std::string error = errorOf([kind] { new cLogLoad(kind); });
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error) << error;
    EXPECT_EQ(getLogLoad(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LoadScreenBroken,
    ::testing::Values(
        sBrokenLayout{"no Preloaders", "<Load><Other/></Load>", cLogLoad::LOADING_LEVEL,
                      "There is no 'Preloaders' node."},
        sBrokenLayout{"no third child",
                      "<Load><Preloaders><P/><P Enable=\"1\"/></Preloaders></Load>",
                      cLogLoad::LOADING_NEXT_DAY, "Invalid count of the 'Preloaders' node."},
        sBrokenLayout{"an empty document", "<Load/>", cLogLoad::LOADING_BASE_RESOURCES,
                      "There is no 'Preloaders' node."}),
    [](const ::testing::TestParamInfo<sBrokenLayout>& _info) {
        std::string name = _info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A generator file without its client types stops the first step with a text
// that names it.
TEST_F(LoadScreenWithoutClients, TheFirstStepNamesTheGeneratorFile)
{
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    const std::string error = errorOf([screen] { screen->loadGame(false); });
    const std::string expected =
        "cLogLoad::loadGame(). " + std::string(getGeneratorFileName()) + " has no 'Clients'";
    EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
    EXPECT_EQ(getGame(), nullptr);
}

TEST_F(LoadScreen, ASecondScreenIsRefused)
{
    cLogLoad* first = new cLogLoad(cLogLoad::LOADING_LEVEL);
    EXPECT_EQ(errorOf([] { new cLogLoad(cLogLoad::LOADING_NEXT_DAY); }), "Object already exist.");
    EXPECT_EQ(getLogLoad(), first);
}

// No file and an empty log both complete on the sixth frame, with the bar
// full.
TEST_F(LoadScreenWithBack, AnEmptyOrMissingLogCompletesOnTheSixthFrame)
{
    for (const char* log : {"no_such_log.xml", "empty_log.xml"})
    {
        SCOPED_TRACE(log);
        s_callbacks = 0;
        cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_BASE_RESOURCES);
        screen->initBaseResourcesLogLoading(log, &countCallback, 1);
        EXPECT_EQ(screen->getEntryCount(), 0u);
        for (Int frame = 1; frame <= 5; ++frame)
        {
            step();
            ASSERT_EQ(getLogLoad(), screen) << frame;
        }
        EXPECT_TRUE(m_logic->isLoading()) << "from the end of the warm-up";
        EXPECT_TRUE(screen->getProgress()->isVisible());
        step();
        EXPECT_EQ(getLogLoad(), nullptr);
        EXPECT_EQ(s_callbacks, 1);
        EXPECT_FALSE(m_logic->isLoading());
        cScavenger::freeAll();
    }
}

// Three pictures and a unit's, one a frame: the bar stands at 0, 1/4 and 2/4
// of the maximum that the first screen read; the unit's picture is
// never loaded; the callback opens the level's screen within the frame in
// which the first one goes.
TEST_F(LoadScreenWithBack, LoadsOneEntryAFrameAndHandsOverToTheNextScreen)
{
    s_callbacks = 0;
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_BASE_RESOURCES);
    screen->initBaseResourcesLogLoading("base_resources_log.xml", &openLevelScreen, 1);
    ASSERT_EQ(screen->getEntryCount(), 4u);
    for (Int frame = 1; frame <= 5; ++frame)
        step();
    EXPECT_FALSE(isCached("levels/backdrop_1.png"));
    struct sFrame
    {
        Float bar;
        const char* loaded;
    };
    const sFrame frames[] = {
        {0.0f, "levels/backdrop_1.png"}, {12.5f, nullptr}, {25.0f, "levels/backdrop_2.png"}};
    for (const sFrame& frame : frames)
    {
        step();
        ASSERT_EQ(getLogLoad(), screen);
        EXPECT_FLOAT_EQ(barValue(), frame.bar);
        if (frame.loaded)
        {
            EXPECT_TRUE(isCached(frame.loaded)) << frame.loaded;
        }
    }
    EXPECT_FALSE(isCached("units/barista.png"));
    step();
    EXPECT_EQ(s_callbacks, 1);
    EXPECT_TRUE(isCached("levels/backdrop_3.png"));
    EXPECT_FALSE(isCached("units/barista.png"));
    ASSERT_NE(getLogLoad(), nullptr);
    EXPECT_NE(getLogLoad(), screen);
    EXPECT_EQ(getLogLoad()->getLoading(), cLogLoad::LOADING_LEVEL);
    // The first screen goes at the end of the step; the second builds.
    for (Int i = 0; i < 50 && getLogLoad(); ++i)
        step();
    EXPECT_EQ(getLogLoad(), nullptr);
    EXPECT_NE(getGame(), nullptr);
}

// Paths that leave the data folder, up with ".." or from the root, name
// pictures that lie there on the disk; neither is read, and the loading goes
// on to the picture after them.
// A log as the engine writes it (UTF-16, one "Tag" a resource, lower-case
// paths): every entry is read, the units' skipped, and the screen completes.
TEST_F(LoadScreenWithBack, ReadsTheLogTheEngineWrites)
{
    const iResourcePtr backdrop = getResourceManager()->getTexture("Levels/backdrop_2.png");
    ASSERT_TRUE(backdrop);
    std::set<String> cached;
    getResourceManager()->collectResources(cached);
    ASSERT_TRUE(cached.count("levels/backdrop_2.png"));
    getResourceManager()->resourcesToLog("written_log.xml");

    s_callbacks = 0;
    auto* screen = new cLogLoad(cLogLoad::LOADING_BASE_RESOURCES);
    screen->initBaseResourcesLogLoading("written_log.xml", &countCallback, 4);
    EXPECT_EQ(screen->getEntryCount(), UInt(cached.size())) << "one entry a cached resource";
    const std::string error = errorOf([&] {
        for (Int i = 0; i < 500 && getLogLoad(); ++i)
            step();
    });
    EXPECT_EQ(error, "");
    EXPECT_EQ(s_callbacks, 1);
    EXPECT_EQ(getLogLoad(), nullptr);
}

namespace
{

class LoadScreenOutside : public LoadScreenWithBack
{
protected:
    void beforeStart() override
    {
        LoadScreenWithBack::beforeStart();
        const std::filesystem::path outside = world.dataPath("../outside.png");
        std::ofstream(outside, std::ios::binary) << UnitBaseTest::builtData("UI/coin.png");
        const std::string absolute = std::filesystem::absolute(outside).string();
        for (const auto& [log, path] : {std::pair<std::string, std::string>("up_log.xml", "../outside.png"),
                                        std::pair<std::string, std::string>("root_log.xml", absolute)})
            world.writeData(log, "<ResourceLog>\n  <Tag Path=\"" + path +
                                     "\" Type=\"0\"/>\n"
                                     "  <Tag Path=\"levels/backdrop_1.png\" Type=\"0\"/>\n"
                                     "</ResourceLog>\n");
    }
};

}  // namespace

TEST_F(LoadScreenOutside, PathsOutsideTheDataAreNeverRead)
{
    for (const std::string& log : {std::string("up_log.xml"), std::string("root_log.xml")})
    {
        SCOPED_TRACE(log);
        s_callbacks = 0;
        auto* screen = new cLogLoad(cLogLoad::LOADING_BASE_RESOURCES);
        screen->initBaseResourcesLogLoading(log, &countCallback, 1);
        ASSERT_EQ(screen->getEntryCount(), 2u);
        // A missing file ends the loading through the error report.
        const std::string error = errorOf([&] {
            for (Int i = 0; i < 20 && getLogLoad(); ++i)
                step();
        });
        EXPECT_NE(error.find("outside.png\" not found."), std::string::npos) << error;
        EXPECT_EQ(s_callbacks, 0);
        EXPECT_FALSE(isCached("levels/backdrop_1.png")) << "the entry after it is not reached";
        std::set<String> names;
        getResourceManager()->collectResources(names);
        for (const String& name : names)
            EXPECT_EQ(name.find("outside.png"), std::string::npos) << name;
        delete getLogLoad();
        cScavenger::freeAll();
    }
}

// With a comics the level stays hidden, its units disabled, and the comics
// starts; the level does not fade in.
TEST_F(LoadScreenWithComics, TheComicsStartsInPlaceOfTheLevelsFadeIn)
{
    cLogLoad* screen = new cLogLoad(cLogLoad::LOADING_LEVEL);
    screen->loadGame(true);
    ASSERT_NE(getComics(), nullptr);
    EXPECT_TRUE(getComics()->isVisible());
    cGame& game = *getGame();
    EXPECT_FALSE(game.isVisible());
    EXPECT_FALSE(game.getUnitById(u"BaristaWoman")->isEnabled());
    EXPECT_FALSE(game.getUnitById(u"Table1")->isEnabled());
    EXPECT_FALSE(game.isPlaying());

    // Skip: the comics goes, the level fades in and its day can start.
    cTextButton* skip = getComics()->getSkipButton();
    skip->getClickCallback()(skip);
    EXPECT_TRUE(profileBool(u"ComicsShowed2"));
    step();
    EXPECT_EQ(getComics(), nullptr);
    EXPECT_TRUE(game.isVisible());
    startDay(game);
    EXPECT_TRUE(game.isEnabled());
}
