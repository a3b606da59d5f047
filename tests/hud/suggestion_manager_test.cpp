// The hints of the loading screens: which hint the manager starts on from
// the player's stored position, how it moves on by real time and stores each
// position, the second text shown only when a hint has one, and the one
// manager of a run. The layout is a UTF-16 file made by iconv.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/timer.h"
#include "hud/suggestion_manager.h"
#include "profiles/profile.h"
#include "support/test_paths.h"
#include "ui/control.h"
#include "ui/multiline_text.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

class Suggestions : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        world.writeData(
            "UI/Suggestions.xml",
            UnitBaseTest::readFileBytes(TestSupport::fixtures() + "/hud/suggestions_utf16.xml"));
        for (const char* name : {"UI/coin.png", "UI/tick.png"})
            world.writeData(name, UnitBaseTest::builtData(name));
    }
    void SetUp() override
    {
        UnitBaseTest::UnitBaseWorld::SetUp();
        cProfile::clearProperties();
    }
    void TearDown() override
    {
        delete getSuggestionManager();
        delete getProfile();
        cProfile::clearProperties();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }
    static void player() { new cProfile(u"Tess"); }
    static Int stored() { return cProfile::getIntProperty(u"suggestion"); }
    // The manager shown and enabled, as a loading screen has it.
    static cSuggestionManager& make()
    {
        auto* hints = new cSuggestionManager();
        hints->show();
        hints->enable();
        return *hints;
    }
    static WString text(const cSuggestionManager& _hints)
    {
        return _hints.getTextView()->getText();
    }
};

TEST_F(Suggestions, TheFirstChoiceFollowsTheStoredPosition)
{
    struct Case
    {
        const char* name;
        Int stored;  // -1: no key
        Int chosen;
    };
    // Five hints: after 4 comes 0; 9 lies beyond the list and starts again.
    const Case cases[] = {{"no key", -1, 1}, {"0", 0, 1}, {"3", 3, 4},
                          {"the last", 4, 0}, {"past a shorter list", 9, 0},
                          {"below the list", -7, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        player();
        if (c.stored != -1)
            cProfile::setIntProperty(u"suggestion", c.stored);
        cSuggestionManager& hints = make();
        EXPECT_EQ(hints.getCurrentIndex(), c.chosen);
        EXPECT_EQ(stored(), c.chosen);
        EXPECT_EQ(text(hints), hints.getHints()[std::size_t(c.chosen)].Text);
        delete &hints;
        delete getProfile();
        cProfile::clearProperties();
    }
}

TEST_F(Suggestions, WithoutAPlayerTheyStartAtZeroAndStoreNothing)
{
    // A value in the store with no player: nobody's to read or write.
    cProfile::setIntProperty(u"suggestion", 42);
    cSuggestionManager& hints = make();
    EXPECT_EQ(hints.getCurrentIndex(), 0);
    hints.init(true);
    EXPECT_EQ(hints.getCurrentIndex(), 0);
    step();
    EXPECT_EQ(hints.getCurrentIndex(), 1) << "a fresh manager moves on at its first frame";
    EXPECT_EQ(stored(), 42);
}

TEST_F(Suggestions, ALaterLoadingScreenGoesOnAfterTheStoredHint)
{
    player();
    cSuggestionManager& hints = make();
    cProfile::setIntProperty(u"suggestion", 3);
    hints.init(true);
    EXPECT_EQ(hints.getCurrentIndex(), 4);
    EXPECT_EQ(stored(), 4);
    EXPECT_EQ(hints.getAdditionalTextView()->getText(), WString(u"More on four"));
    EXPECT_TRUE(hints.getAdditionalTextView()->isVisible());
    // Its first frame subtracts nothing yet and moves on (nothing remains).
    step();
    EXPECT_EQ(hints.getCurrentIndex(), 0);
    EXPECT_EQ(stored(), 0);
    EXPECT_FALSE(hints.getAdditionalTextView()->isVisible());
    EXPECT_EQ(hints.getPictureView()->getPictureName(), "ui/coin.png");
}

TEST_F(Suggestions, EachHintStaysItsTimerOfRealTime)
{
    struct Case
    {
        const char* name;
        Float speed;
    };
    for (const Case& c : {Case{"speed 1", 1.0f}, Case{"speed 2", 2.0f}})
    {
        SCOPED_TRACE(c.name);
        player();
        cProfile::setIntProperty(u"suggestion", 4);
        // Chosen 0, then 1 at the first frame: 2.5 s of real time follow.
        cSuggestionManager& hints = make();
        step();
        ASSERT_EQ(hints.getCurrentIndex(), 1);
        getTimer()->setSpeed(c.speed);
        Int frames = 0;
        while (hints.getCurrentIndex() == 1 && frames < 1000)
        {
            step();
            ++frames;
        }
        EXPECT_NEAR(frames, 250, 1);
        // Hint 2 has no Timer: replaced at the next frame; hint 3 has no
        // State: its picture is the default, none.
        EXPECT_EQ(hints.getCurrentIndex(), 2);
        EXPECT_EQ(hints.getPictureView()->getPicture(), nullptr);
        step();
        EXPECT_EQ(hints.getCurrentIndex(), 3);
        EXPECT_EQ(stored(), 3);
        getTimer()->setSpeed(1.0f);
        delete &hints;
        delete getProfile();
        cProfile::clearProperties();
    }
}

TEST_F(Suggestions, AStallSkipsNoHint)
{
    cSuggestionManager& hints = make();
    step();
    const Int before = hints.getCurrentIndex();
    m_clock.advance(60000);
    step();
    EXPECT_EQ(hints.getCurrentIndex(), before + 1);
}

TEST_F(Suggestions, ThereIsOneManagerARun)
{
    cSuggestionManager& hints = make();
    try
    {
        new cSuggestionManager();
        FAIL() << "a second manager";
    }
    catch (const String& error)
    {
        EXPECT_NE(error.find("Object already exist."), String::npos) << error;
    }
    catch (const char* error)
    {
        EXPECT_STREQ(error, "Object already exist.");
    }
    EXPECT_EQ(getSuggestionManager(), &hints);
}

// A list of one hint: with nothing stored the one after the first wraps to it.
class SuggestionsOfOne : public Suggestions
{
protected:
    void beforeStart() override
    {
        Suggestions::beforeStart();
        world.writeData("UI/Suggestions.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Suggestions>
  <SuggestionTxt Visible="1" Enable="1" position="440 470" size="460 90" WrapText="1"
      Font="Fonts/main.fnt" Texture="Fonts/main.png" Localized="0"/>
  <SuggestionPic Visible="1" Enable="1" position="150 480" size="64 64"/>
  <SuggestionAddTxt Visible="1" Enable="1" position="440 540" size="460 30" WrapText="1"
      Font="Fonts/main.fnt" Texture="Fonts/main.png" Localized="0"/>
  <SuggestionsItems>
    <Item Timer="3"><Text>The only hint</Text><State Picture="UI/coin.png"/></Item>
  </SuggestionsItems>
</Suggestions>
)");
    }
};

TEST_F(SuggestionsOfOne, StartAtTheirOnlyHintAndStayThere)
{
    player();
    cSuggestionManager& hints = make();
    EXPECT_EQ(hints.getCurrentIndex(), 0);
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(text(hints), WString(u"The only hint"));
    m_clock.advance(4000);
    step();
    step();
    EXPECT_EQ(hints.getCurrentIndex(), 0);
    EXPECT_EQ(text(hints), WString(u"The only hint"));
}

}  // namespace
