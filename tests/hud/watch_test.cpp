// The day clock, loaded from layouts written here and driven by the level's
// elapsed time (the client generator's clock, set by the test): the time
// layer's frame, the end of the day in both modes with its sound and the
// blinking overlay, and layouts without a period or without a time layer.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "clients/generator.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/watch.h"
#include "level/game_config.h"
#include "level_world.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

namespace
{

// Builds a day clock from small layouts and checks it against a level time that the tests set by
// hand. Each test gets its clock from clock(), moves the day with elapsed(), then either calls
// progressChanged() for an immediate update or frame() to run the game's logic for a quarter of a
// second. The sound player's list of played names is shared state that endOfDaySounds() reads and
// empties, so each count covers only what was played since the previous call.
const char* const kClocks = R"(<?xml version="1.0" encoding="utf-8"?>
<Clocks>
  <Clock Visible="1" Enable="1" size="64 64" period="1" min_alpha="0.5" OverlayColor="FF0000">
    <TimeLayer Visible="1" anim_columns="13" anim_rows="1" frames_count="13" size="64 64"/>
    <Overlay Visible="1" size="64 64" RenderType="2"/>
  </Clock>
  <NoPeriod Visible="1" Enable="1" size="64 64">
    <TimeLayer Visible="1" anim_columns="13" anim_rows="1" frames_count="13"/>
  </NoPeriod>
  <Bare Visible="1" Enable="1"/>
</Clocks>
)";

// Owns one clock at a time: clock() overwrites m_watch without deleting the old one, so a test
// calls it once.
class Watch : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        world.writeData("clocks.xml", kClocks);
    }

    // The level built, a day of 100 s, and a clock of the layout _name,
    // top-level, shown and enabled, at the day's start.
    cWatch& clock(const char* _name, Bool _timed)
    {
        // The order matters: the level supplies the generator and the config, and the sound
        // catalogue must exist before init(), which can itself request the end-of-day sound. A day
        // of 100 s makes elapsed seconds read as percent.
        cGame& game = build();
        m_catalogue = std::make_unique<cGameSounds>();
        startSounds();
        getGameConfig().setGameMode(_timed);
        game.getGenerator()->setMaxLevelTime(100.0f);
        // Set before init(), because init() on a day that has run out starts the overlay at once.
        elapsed(0.0f);
        cHeldResource<iXML> doc(world.resources->getXML("clocks.xml"));
        iXML* node = nullptr;
        EXPECT_TRUE(doc->get(_name, node)) << _name;
        m_watch = new cWatch(nullptr);
        m_watch->loadXML(node);
        m_watch->init();
        return *m_watch;
    }
    void elapsed(Float _seconds) { getGame()->getGenerator()->setLevelTime(_seconds); }
    // One frame of 0.25 s with the day's time held where the test put it.
    void frame()
    {
        // Processing may move the level's time, so it is saved here and put back at the end; a
        // test at 97 s stays at 97 s however many frames it runs.
        const Float held = getGame()->getCurrentLevelTime();
        // A floor of 2 fps leaves room for a step of 0.25 s, which is 4 fps.
        getTimer()->setMinFps(2.0f);
        m_clock.advance(250);
        m_logic->process();
        elapsed(held);
    }
    Int endOfDaySounds()
    {
        Int times = 0;
        for (const std::string& name : m_sounds->played)
            times += name.find("end_of_the_day") != std::string::npos ? 1 : 0;
        // Empties the whole list, other sounds included.
        m_sounds->played.clear();
        return times;
    }
    void TearDown() override
    {
        // The clock goes first, while the catalogue and the level it was built in still exist.
        // Deleting null is harmless if clock() was never reached.
        delete m_watch;
        m_catalogue.reset();
        LevelTest::LevelWorld::TearDown();
    }

    cWatch* m_watch = nullptr;
    std::unique_ptr<cGameSounds> m_catalogue;
};

TEST_F(Watch, TheTimeLayerShowsTheShareOfTheDayAndTheLastFrameAtItsEnd)
{
    cWatch& watch = clock("Clock", false);
    EXPECT_EQ(watch.getFramesCount(), 13u);
    EXPECT_EQ(watch.getTimeLayer()->getAnimLength(), 13.0f);
    const struct
    {
        Float elapsed;
        // The position is the share of the day times the last frame's index, not the frame count:
        // 25 s of 100 gives 0.25 * 12 = 3, and 99 s gives 11.88, still short of frame 12.
        Float position;
    } rows[] = {{0.0f, 0.0f}, {25.0f, 3.0f}, {50.0f, 6.0f}, {99.0f, 12.0f * 0.99f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.elapsed);
        elapsed(row.elapsed);
        watch.progressChanged();
        EXPECT_FLOAT_EQ(watch.getTimeLayer()->getAnimPosition(), row.position);
    }
    elapsed(100.0f);
    watch.progressChanged();
    EXPECT_EQ(watch.getTimeLayer()->getAnimFrame(), 12u);

    // Relaxed: the day's end is quiet.
    for (Int i = 0; i < 4; ++i)
        frame();
    EXPECT_EQ(endOfDaySounds(), 0);
    EXPECT_FALSE(watch.isOverlayOn());
    EXPECT_FALSE(watch.getOverlay()->isVisible());

    // The level's time is still 100 because frame() restored it, so a value of 5 would show that
    // the argument had been used.
    watch.onTimerChanged(5.0f);
    EXPECT_EQ(watch.getValue(), 100.0f) << "the level's time, not the argument";
}

TEST_F(Watch, TheOverlayIsRedOverTheFaceOnly)
{
    // No frame runs here, so the checks see just what loadXML() and init() leave behind.
    cWatch& watch = clock("Clock", true);
    const DXColor color = watch.getOverlay()->getColor();
    EXPECT_EQ(color.r, 1.0f);
    EXPECT_EQ(color.g, 0.0f);
    EXPECT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 0.0f) << "init hides it at alpha 0";
    EXPECT_EQ(watch.getOverlay()->getFlags(), 9u) << "the layout's render type replaced";
    EXPECT_FALSE(watch.getOverlay()->isVisible());
}

TEST_F(Watch, InTimedModeTheDaysEndSoundsOnceAndTheOverlayBlinksThenGoes)
{
    cWatch& watch = clock("Clock", true);
    elapsed(97.0f);
    frame();
    EXPECT_EQ(endOfDaySounds(), 0) << "not 3 seconds early";
    EXPECT_FALSE(watch.isOverlayOn());

    elapsed(100.0f);
    // Called without a frame, so the blink time is still 0 when the rows below begin.
    watch.progressChanged();
    EXPECT_EQ(endOfDaySounds(), 1);
    EXPECT_TRUE(watch.isOverlayOn());
    EXPECT_TRUE(watch.getOverlay()->isVisible());
    EXPECT_TRUE(watch.getFlags() & cWatch::kStencilWriteFlag);

    // Period 1, min_alpha 0.5: the curve at 0.25 s is 0, so the alpha is
    // held; at 0.5 s it is 1 and at 0.75 s 2.
    const struct
    {
        // At 1.25 s the curve is back at its 0.25 s value of 0, below min_alpha, so the alpha
        // keeps the previous frame's 1, just as the first row kept init's 0.
        Float blink, alpha;
    } rows[] = {{0.25f, 0.0f}, {0.5f, 1.0f}, {0.75f, 2.0f}, {1.0f, 1.0f}, {1.25f, 1.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.blink);
        frame();
        EXPECT_FLOAT_EQ(watch.getBlinkTime(), row.blink);
        EXPECT_NEAR(watch.getOverlay()->getAlpha(), row.alpha, 1e-5f);
    }
    // Steps of 0.25 s from 1.25 s leave the loop at 3.25 s, the first frame past the 3 s of
    // blinking. The loop relies on frame() advancing the blink time.
    while (watch.getBlinkTime() <= 3.0f)
        frame();
    EXPECT_FALSE(watch.getOverlay()->isVisible());
    EXPECT_EQ(watch.getOverlay()->getAlpha(), 0.0f);
    EXPECT_TRUE(watch.getFlags() & cWatch::kStencilWriteFlag) << "kept until the next init";
    for (Int i = 0; i < 4; ++i)
    {
        frame();
        EXPECT_FALSE(watch.getOverlay()->isVisible()) << "not seen again";
    }
    // The 17 frames since the sound add up to 4.25 s.
    EXPECT_EQ(endOfDaySounds(), 0) << "within the minute's silence";

    // The day is rewound before init(), which would otherwise start the overlay again.
    elapsed(0.0f);
    watch.init();
    EXPECT_FALSE(watch.isOverlayOn());
    EXPECT_FALSE(watch.getFlags() & cWatch::kStencilWriteFlag);
    EXPECT_EQ(watch.getBlinkTime(), 0.0f);
}

TEST_F(Watch, AContinuedDayThatRanOutStartsTheOverlayAtInitWithOneSound)
{
    cWatch& watch = clock("Clock", true);
    // Drops anything recorded during the setup, so the count below belongs to the second init()
    // alone.
    endOfDaySounds();
    elapsed(100.0f);
    watch.init();
    EXPECT_TRUE(watch.isOverlayOn());
    EXPECT_TRUE(watch.getOverlay()->isVisible());
    EXPECT_EQ(endOfDaySounds(), 1) << "the second request falls in the silence";
}

TEST_F(Watch, WithoutAPeriodTheOverlayStaysHiddenAndNothingHangs)
{
    cWatch& watch = clock("NoPeriod", true);
    EXPECT_EQ(watch.getPeriod(), 0.0f);
    elapsed(100.0f);
    // Sixteen frames are 4 s, longer than the 3 s a clock with a period blinks.
    for (Int i = 0; i < 16; ++i)
    {
        frame();
        EXPECT_FALSE(watch.getOverlay()->isVisible());
    }
}

TEST_F(Watch, WithoutATimeLayerTheClockStaysOnTheFirstFrame)
{
    cWatch& watch = clock("Bare", false);
    EXPECT_EQ(watch.getFramesCount(), 1u) << "a new state has one frame";
    elapsed(50.0f);
    watch.progressChanged();
    // With a single frame the last index is 0, so half a day gives 0.5 * 0 = 0.
    EXPECT_EQ(watch.getTimeLayer()->getAnimPosition(), 0.0f);
    elapsed(100.0f);
    watch.progressChanged();
    EXPECT_EQ(watch.getTimeLayer()->getAnimFrame(), 0u);

    // A clock that never loaded counts no frames: still frame 0.
    cWatch unloaded(nullptr);
    // The level's time is still 100 here, so init() meets a finished day with no frames to choose
    // from.
    unloaded.init();
    EXPECT_EQ(unloaded.getFramesCount(), 0u);
    EXPECT_EQ(unloaded.getTimeLayer()->getAnimFrame(), 0u);
}

}  // namespace
