// The comics player and its scene items over a Comics.xml written here: the
// items' timetables, the camera's zoom, Next's fast-forward and its scene
// changes, Skip, a comics standing still while disabled, and broken data.

#include <gtest/gtest.h>

#include "core/timer.h"
#include "frontend/comics.h"
#include "level/mode_profile.h"
#include "level_world.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

#define KORVANE_PICTURE R"(Picture="UI/dialog.png" size="10 10" )"
#define KORVANE_FONT R"(Font="Fonts/main.fnt" Texture="Fonts/main.png" Localized="0" )"

const char* const kComicsXml = R"(<Comics Visible="0" Enable="0">
  <Comics1>
    <Scene1 TimeShowing="100">
      <Pictures>
        <p1 )" KORVANE_PICTURE R"(TimeShow="2" TimeShowing="5" SpeedShowing="2" SpeedHiding="1"/>
        <p2 )" KORVANE_PICTURE R"(TimeShow="2" TimeShowing="5" SpeedShowing="-2" SpeedHiding="-1"/>
        <p3 )" KORVANE_PICTURE R"(TimeShow="2" TimeShowing="1" SpeedShowing="2" SpeedHiding="1"/>
        <p4 )" KORVANE_PICTURE R"(TimeShow="2" TimeShowing="5" SpeedShowing="2"/>
        <p5 )" KORVANE_PICTURE R"(TimeShow="0" TimeShowing="5" SpeedShowing="2" SpeedHiding="1" alpha="0.5"/>
        <p6 )" KORVANE_PICTURE R"(TimeShow="1" TimeShowing="3" SpeedShowing="2" SpeedHiding="1"/>
      </Pictures>
    </Scene1>
  </Comics1>
  <Comics2>
    <Scene1 TimeShowing="10">
      <Pictures><p1 )" KORVANE_PICTURE R"(position="100 100" scale="1 1 1" TimeShow="0"/></Pictures>
      <Cameras><p1 pos="0 0" time="0" scale="1"/><p2 time="4" scale="2"/></Cameras>
    </Scene1>
    <Scene2 TimeShowing="10">
      <Pictures><p1 )" KORVANE_PICTURE R"(position="100 100" scale="1 1 1" TimeShow="0"/></Pictures>
    </Scene2>
  </Comics2>
  <Comics3>
    <Scene1 TimeShowing="6">
      <Texts><t1 )" KORVANE_FONT R"(String="title" TimeShow="0"/></Texts>
      <MultilineTexts>
        <t1 )" KORVANE_FONT R"(size="300 100" String="first" TimeShow="1" SpeedShowing="2"/>
        <t2 )" KORVANE_FONT R"(size="300 100" String="second" TimeShow="3" SpeedShowing="2"/>
      </MultilineTexts>
      <Pictures><p1 )" KORVANE_PICTURE R"(TimeShow="0"/></Pictures>
    </Scene1>
    <Scene2 TimeShowing="2"/>
    <Scene3 TimeShowing="2"/>
  </Comics3>
  <Comics4><Scene1/><Scene2 TimeShowing="5"/></Comics4>
  <Comics5/>
  <Comics6><Scene1 TimeShowing="1"><Cameras/></Scene1></Comics6>
  <Comics7><Scene1 TimeShowing="1"/><Scene3 TimeShowing="1"/></Comics7>
</Comics>)";

class Comics : public LevelWorld
{
protected:
    std::string levelXml() const override { return kLevelXmlForComics; }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        world.writeData("Comics/Comics.xml", kComicsXml);
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        delete getComics();
        LevelWorld::TearDown();
    }
    cComics& play(Int _number)
    {
        auto* comics = new cComics(nullptr, _number);
        comics->showComics();
        return *comics;
    }
    // Frames until _done or a limit.
    template <class F>
    void stepUntil(F _done, Int _limit = 2000)
    {
        for (Int i = 0; i < _limit && !_done(); ++i)
            step();
        ASSERT_TRUE(_done());
    }
    static Float speed() { return getTimer()->getSpeed(); }
    static constexpr const char* kLevelXmlForComics = R"(<LevelDocument cell_width="16">
  <Level/><Cells><Cell Pos="3 4"/></Cells>
</LevelDocument>)";
};

// What an item does on its own, driven at 0.01 s a step from its TimeShow.
struct sItemRow
{
    const char* what;
    std::size_t index;
    Float time_show;
    Float full_at;    // the alpha reaches 1; 0: never fades in
    Float fading_at;  // the fade-out begins; 0: never
    Float hidden_at;  // hidden; 0: never
};

}  // namespace

TEST_F(Comics, ItemsFollowTheirTimetables)
{
    cComics& comics = *new cComics(nullptr, 1);
    const sItemRow rows[] = {
        {"fades in, stays, fades out", 0, 2.0f, 2.5f, 6.0f, 7.0f},
        {"negative speeds act as their sizes", 1, 2.0f, 2.5f, 6.0f, 7.0f},
        {"a stay no longer than its fade-out", 2, 2.0f, 2.5f, 0.0f, 0.0f},
        {"no fade-out: gone in one step", 3, 2.0f, 2.5f, 7.0f, 7.01f},
    };
    for (const sItemRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto* item = comics.getScenes()[0].pictures[row.index];
        item->startShowing();
        EXPECT_TRUE(item->isVisible());
        EXPECT_EQ(item->getAlpha(), 0.0f);
        Float full = 0.0f, fading = 0.0f, hidden = 0.0f;
        for (Int i = 1; i <= 1000 && !hidden; ++i)
        {
            const Float t = row.time_show + Float(i) * 0.01f;
            item->updateFading(0.01f);
            if (!full && item->getAlpha() >= 1.0f)
                full = t;
            if (!fading && item->getFadingSpeed() < 0.0f)
                fading = t;
            if (!hidden && !item->isVisible())
                hidden = t;
        }
        // Within two steps: the alpha adds up steps of 0.01.
        EXPECT_NEAR(full, row.full_at, 0.025f);
        EXPECT_NEAR(fading, row.fading_at, 0.025f);
        EXPECT_NEAR(hidden, row.hidden_at, 0.025f);
        EXPECT_TRUE(item->isStarted());
    }

    // TimeShow 0: at once, with the layout's alpha.
    auto* at_once = comics.getScenes()[0].pictures[4];
    at_once->startShowing();
    EXPECT_TRUE(at_once->isVisible());
    EXPECT_FLOAT_EQ(at_once->getAlpha(), 0.5f);
    EXPECT_EQ(at_once->getFadingSpeed(), 0.0f);

    // Started 0.25 s late and advanced by it: half faded in, its countdown
    // a quarter second shorter.
    auto* late = comics.getScenes()[0].pictures[5];
    const Float countdown = late->getTimeShowing();
    EXPECT_FLOAT_EQ(countdown, 2.0f) << "3 s, less the fade-out's 1 s";
    late->startShowing();
    late->updateFading(0.25f);
    EXPECT_FLOAT_EQ(late->getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(late->getTimeShowing(), countdown - 0.25f);
}

// Keys (0, scale 1) and (4, scale 2) about (0, 0): the sizes grow with the
// interpolated factor, the offsets with the end key's; from 4 on both are
// 2. A scene without keys keeps the layout's places.
TEST_F(Comics, TheCameraZoomsThePicturesAboutItsPoint)
{
    cComics& comics = play(2);
    auto* picture = comics.getScenes()[0].pictures[0];
    EXPECT_EQ(picture->getBaseScale(), Vector3(1.0f, 1.0f, 1.0f));
    stepUntil([&] { return comics.getSceneTime() >= 2.0f; });
    EXPECT_NEAR(picture->getScale().x, 1.5f, 0.01f);
    EXPECT_NEAR(picture->getScale().z, 1.5f, 0.01f);
    EXPECT_FLOAT_EQ(picture->getPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(picture->getPosition().y, 200.0f);
    stepUntil([&] { return comics.getSceneTime() >= 5.0f; });
    EXPECT_EQ(picture->getScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(picture->getPosition(), Vector2(200.0f, 200.0f));

    cComics::onNextButton(nullptr);
    stepUntil([&] { return comics.getCurrentScene() == 1u; });
    step();
    auto* plain = comics.getScenes()[1].pictures[0];
    EXPECT_EQ(plain->getScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(plain->getPosition(), Vector2(100.0f, 100.0f));
    EXPECT_FALSE(picture->isVisible()) << "the first scene's items went with it";
}

// Next with a caption to come hides the texts and runs a hundred times
// faster to it; with none, the next scene; twice before the switch skips a
// scene; after the last it ends the comics.
TEST_F(Comics, NextJumpsToTheNextCaptionThenToTheNextScene)
{
    cComics& comics = play(3);
    const sComicsScene& first = comics.getScenes()[0];
    stepUntil([&] { return first.multiline_texts[0]->isStarted(); });
    EXPECT_TRUE(first.texts[0]->isVisible());

    cComics::onNextButton(nullptr);
    EXPECT_FALSE(first.texts[0]->isVisible());
    EXPECT_FALSE(first.multiline_texts[0]->isVisible());
    EXPECT_TRUE(first.pictures[0]->isVisible()) << "the pictures stay";
    EXPECT_EQ(speed(), 100.0f);
    stepUntil([&] { return speed() == 1.0f; }, 50);
    step();
    EXPECT_GE(comics.getSceneTime(), 3.0f);
    EXPECT_TRUE(first.multiline_texts[1]->isStarted());
    EXPECT_TRUE(first.multiline_texts[1]->isVisible());
    EXPECT_TRUE(comics.getStopTimes().empty());

    cComics::onNextButton(nullptr);
    cComics::onNextButton(nullptr);
    EXPECT_TRUE(comics.isSwitchPending());
    EXPECT_EQ(comics.getSceneTime(), 0.0f);
    stepUntil([&] { return !comics.isSwitchPending(); });
    EXPECT_EQ(comics.getCurrentScene(), 2u) << "the second scene skipped";
    EXPECT_FALSE(first.multiline_texts[1]->isVisible());

    cComics::onNextButton(nullptr);
    EXPECT_TRUE(profileBool(u"ComicsShowed3"));
    step();
    EXPECT_EQ(getComics(), nullptr);
}

// A scene that lasts no time ends the comics within a few frames.
TEST_F(Comics, ASceneWithoutLengthEndsTheComics)
{
    play(4);
    for (Int i = 0; i < 5 && getComics(); ++i)
        step();
    EXPECT_EQ(getComics(), nullptr);
    EXPECT_TRUE(profileBool(u"ComicsShowed4"));
}

// Skip during the fast-forward: the flag under the mode's prefix, and the
// speed back to 1.
TEST_F(Comics, SkipRecordsTheComicsUnderTheModeAndEndsTheFastForward)
{
    for (Bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Timed" : "Relaxed");
        setTimedModeForProfile(timed);
        cComics& comics = play(3);
        stepUntil([&] { return comics.getScenes()[0].multiline_texts[0]->isStarted(); });
        cComics::onNextButton(nullptr);
        ASSERT_EQ(speed(), 100.0f);
        comics.getSkipButton()->getClickCallback()(comics.getSkipButton());
        EXPECT_EQ(speed(), 1.0f);
        EXPECT_FALSE(comics.isEnabled());
        EXPECT_TRUE(cProfile::getBoolProperty(timed ? u"T_ComicsShowed3" : u"R_ComicsShowed3"));
        EXPECT_FALSE(cProfile::getBoolProperty(timed ? u"R_ComicsShowed3" : u"T_ComicsShowed3"));
        step();
        EXPECT_EQ(getComics(), nullptr);
        cProfile::clearProperties();
    }
}

// Disabled from outside (the exit question), the scene clock and the camera
// stand still, and go on once enabled.
TEST_F(Comics, StandsStillWhileDisabled)
{
    cComics& comics = play(2);
    stepUntil([&] { return comics.getSceneTime() >= 1.0f; });
    auto* picture = comics.getScenes()[0].pictures[0];
    const Float time = comics.getSceneTime();
    const Vector3 scale = picture->getScale();
    comics.disable();
    for (Int i = 0; i < 50; ++i)
        step();
    EXPECT_EQ(comics.getSceneTime(), time);
    EXPECT_EQ(picture->getScale(), scale);
    comics.enable();
    step();
    EXPECT_GT(comics.getSceneTime(), time);
}

// Broken data is refused with a text naming what is missing.
TEST_F(Comics, BrokenDataIsRefusedWithItsText)
{
    struct sRow
    {
        Int number;
        const char* error;
    };
    const sRow rows[] = {
        {5, "Comics scenes not found"},
        {6, "Comics/Comics.xml has an empty 'Cameras'"},
        {7, "Comics/Comics.xml has no 'Scene2'"},
        {9, "Comics/Comics.xml has no 'Comics9'"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.number);
        const std::string error = errorOf([&] { new cComics(nullptr, row.number); });
        EXPECT_EQ(error.substr(0, std::string(row.error).size()), row.error) << error;
        EXPECT_EQ(getComics(), nullptr);
    }
}

namespace
{

// The game's own comics, turned into UTF-16 with a byte-order mark by iconv.
class ComicsInUtf16 : public Comics
{
protected:
    void beforeStart() override
    {
        Comics::beforeStart();
        world.writeData("Comics/Comics.xml", GraphicsTest::fixture("frontend", "comics_utf16.xml"));
        for (const char* picture : {"Comics/fade.png", "Comics/scene1.png", "Comics/scene2.png",
                                    "Comics/scene3.png"})
            world.writeData(picture, UnitBaseTest::builtData(picture));
    }
};

}  // namespace

TEST_F(ComicsInUtf16, TheGamesComicsReadsAsItsUtf8Original)
{
    cComics& comics = *new cComics(nullptr, 1);
    const auto& scenes = comics.getScenes();
    ASSERT_EQ(scenes.size(), 3u);
    ASSERT_EQ(scenes[0].texts.size(), 1u);
    ASSERT_EQ(scenes[0].multiline_texts.size(), 2u);
    EXPECT_EQ(scenes[0].pictures.size(), 1u);
    EXPECT_GE(scenes[0].cameras.size(), 2u);
    EXPECT_EQ(scenes[0].time_showing, 9.0f);
    const WString caption = getStringManager()->getString(u"IDS_COMICS1_CAPTION1");
    EXPECT_NE(caption, u"IDS_COMICS1_CAPTION1") << "the game's strings are there";
    EXPECT_EQ(scenes[0].multiline_texts[0]->getText(), caption);
    EXPECT_EQ(scenes[0].stop_times, (std::list<Float>{0.5f, 4.5f}));
}
