// The icon text: its icon at a fixed offset from the line, the icon's name
// and visibility, the disabled frame, the time-out that fades the icon, hides
// the line and calls its target once, and copies. Also the game's own
// prototype of a client's state line, read from Units/common.xml.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/icon_text.h"
#include "level/game_config.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

// Loads cIconText lines from small layouts written into the test world, changes them through their
// own methods and reads the icon back. load() and keep() collect the lines in m_lines, and
// TearDown discards them before the game configuration and the world go. The time-out tests move
// time on with step() and learn of the call through these three variables, which s_onTimeout fills
// and the test resets for each case.
Int s_timeouts = 0;
cView* s_target_seen = nullptr;
Bool s_line_visible_at_call = true;

// Samples the line's visibility at the moment of the call, because afterwards a test could not
// tell whether hiding came first. It reads through _target, so it needs a real view.
void s_onTimeout(cView* _target)
{
    ++s_timeouts;
    s_target_seen = _target;
    s_line_visible_at_call = _target->isVisible();
}

// A line at (300, 40) whose icon, a two-frame picture, sits 20 left of it.
std::string iconTextLayout(const std::string& _extra, Bool _with_icon = true)
{
    // _extra lands inside the opening Line tag, so it must be written as attributes. Without the
    // icon the Line element has no child at all.
    return std::string(R"(<Layout><Line Visible="1" Enable="1" position="300 40" )") +
           R"(Font="Fonts/main.fnt" Texture="Fonts/main.png" Align="1" String="Tea" )" + _extra +
           ">" +
           (_with_icon ? R"(<Icon Visible="1" Enable="1" position="-20 0" size="16 16" )"
                         R"(Picture="UI/tick.png" anim_columns="2" frames_count="2"/>)"
                       : "") +
           "</Line></Layout>";
}

class IconText : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        // The three layouts differ in one point each, so a test picks the behaviour it needs by
        // the file name.
        world.writeData("UI/IconText.xml", iconTextLayout(""));
        world.writeData("UI/IconTextDisable.xml", iconTextLayout(R"(HasDisableView="1")"));
        world.writeData("UI/IconTextNoIcon.xml", iconTextLayout("", false));
    }

    void TearDown() override
    {
        // The lines go first, while the configuration and the world they were loaded from still
        // stand.
        for (cView* line : m_lines)
            discard(line, KORVANE_WHERE);
        destroyGameConfig();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }

    cIconText* load(const char* _file)
    {
        auto* line = new cIconText(nullptr);
        // Registered before the XML is read: when loadXML() throws, as it does without an Icon,
        // TearDown still finds the line and discards it.
        m_lines.push_back(line);
        iXML* doc = world.resources->getXML(_file);
        iXML* node = nullptr;
        EXPECT_TRUE(doc->get("Line", node));
        line->loadXML(node);
        doc->release();
        return line;
    }

    // Hands a line the test made itself, such as a copy, to TearDown, and returns it so that the
    // call can wrap the new expression.
    cIconText* keep(cIconText* _line)
    {
        m_lines.push_back(_line);
        return _line;
    }

    std::vector<cView*> m_lines;
};

TEST_F(IconText, TheIconKeepsItsLayoutOffsetFromTheLine)
{
    cIconText* line = load("UI/IconText.xml");
    // The line's 300 with the icon's -20 gives 280; after the move to (310, 45) the same offset
    // gives (290, 45).
    EXPECT_EQ(line->getIcon()->getPosition(), Vector2(280.0f, 40.0f));
    line->setPosition(Vector2(310.0f, 45.0f));
    EXPECT_EQ(line->getIcon()->getPosition(), Vector2(290.0f, 45.0f));

    // Neither a longer text nor none moves it.
    for (const char16_t* text : {u"A much longer text than before", u""})
    {
        line->setText(text);
        EXPECT_EQ(line->getIcon()->getPosition(), Vector2(290.0f, 45.0f));
        EXPECT_EQ(line->getText(), WString(text));
    }
}

TEST_F(IconText, AnEmptyNameReleasesAndHidesTheIconAndANameShowsIt)
{
    cIconText* line = load("UI/IconText.xml");
    ASSERT_TRUE(line->getIcon()->isAbsoluteVisible());
    // Under a visible line an empty name drops the picture and lowers the icon's flag, but the
    // icon object stays and can take a new name.
    line->setIcon("");
    EXPECT_FALSE(line->getIcon()->isVisible());
    EXPECT_EQ(line->getIcon()->getPicture(), nullptr);
    line->setIcon("UI/coin.png");
    EXPECT_TRUE(line->getIcon()->isAbsoluteVisible());
    // The name reads back in lower case, so the expected names are written that way and not as
    // they were passed in.
    EXPECT_EQ(line->getIcon()->getPictureName(), "ui/coin.png");

    // Under a hidden line a name raises the icon's own flag, so the icon shows
    // with the line; an empty name releases the picture and leaves the flag.
    line->hide();
    line->getIcon()->hide();
    line->setIcon("UI/tick.png");
    // isVisible() is the icon's own flag, while isAbsoluteVisible() also needs the line shown;
    // that one is checked after show().
    EXPECT_TRUE(line->getIcon()->isVisible());
    line->show();
    EXPECT_TRUE(line->getIcon()->isAbsoluteVisible());
    line->hide();
    line->setIcon("");
    EXPECT_TRUE(line->getIcon()->isVisible());
    EXPECT_EQ(line->getIcon()->getPicture(), nullptr);
}

TEST_F(IconText, AStateReplacesTheIconsLookButNotItsVisibility)
{
    cIconText* line = load("UI/IconText.xml");
    cPicture other(nullptr);
    other.setPicture("UI/coin.png");
    line->getIcon()->hide();
    // The cast picks the overload that takes a state. The icon was hidden just before, so a state
    // that raised its flag would fail the last check.
    line->setIcon(static_cast<const cState&>(other));
    EXPECT_EQ(line->getIcon()->getPictureName(), "ui/coin.png");
    EXPECT_FALSE(line->getIcon()->isVisible());
}

TEST_F(IconText, TheDisabledFrameFollowsTheLineOnlyWithHasDisableView)
{
    struct Case
    {
        const char* file;
        UInt disabled_frame;
        UInt enabled_frame;
    };
    for (const Case& c : {Case{"UI/IconTextDisable.xml", 1, 0}, Case{"UI/IconText.xml", 0, 0}})
    {
        SCOPED_TRACE(c.file);
        cIconText* line = load(c.file);
        line->disable();
        EXPECT_EQ(line->getIcon()->getAnimFrame(), c.disabled_frame);
        line->enable();
        EXPECT_EQ(line->getIcon()->getAnimFrame(), c.enabled_frame);
    }
    // Without the attribute an icon left on frame 1 stays there.
    cIconText* line = load("UI/IconText.xml");
    // Starting from frame 1 tells an untouched icon from one that enable() sets back to 0; from
    // frame 0 both would look alike.
    line->getIcon()->setAnimFrame(1);
    line->disable();
    line->enable();
    EXPECT_EQ(line->getIcon()->getAnimFrame(), 1u);
}

TEST_F(IconText, ALayoutWithoutIconIsAnError)
{
    try
    {
        load("UI/IconTextNoIcon.xml");
        FAIL() << "loaded without an icon";
    }
    catch (const String& error)
    {
        // The thrown String must hold both the reason and the method's signature, so a change to
        // either text has to be made here too.
        EXPECT_NE(error.find("cIconText::loadXML(): can't find Icon tag"), String::npos) << error;
        EXPECT_NE(error.find("void cIconText::loadXML(iXML* xml_doc)"), String::npos) << error;
    }
}

TEST_F(IconText, ATimeOutFadesTheIconPerFrameThenHidesAndCallsOnce)
{
    struct Case
    {
        const char* name;
        Bool with_target;
        Int calls;
    };
    for (const Case& c : {Case{"with a target", true, 1}, Case{"without", false, 0}})
    {
        SCOPED_TRACE(c.name);
        cIconText* line = load("UI/IconText.xml");
        // The line serves as its own target, which lets the callback read the visibility of the
        // very line that timed out. Without a target the line must still fade and hide, with no
        // call made.
        if (c.with_target)
            line->setCallbackTarget(line);
        s_timeouts = 0;
        s_target_seen = nullptr;
        line->startTimer(2.5f, &s_onTimeout);
        EXPECT_TRUE(line->isVisible()) << "starting does not hide or show";

        // Steps of 0.01 s: untouched until 0.4 s is left, then 0.3 of alpha
        // a frame, no floor; hidden at 2.5 s.
        std::vector<Float> alphas;
        Int steps = 0;
        // The limit of 400 ends the loop if the line never hides; the count then fails against 2.5
        // s / 0.01 s = 250.
        for (; steps < 400 && line->isVisible(); ++steps)
        {
            step();
            alphas.push_back(line->getIcon()->getAlpha());
        }
        EXPECT_NEAR(steps, 250, 1);
        Int first_fade = 0;
        // alphas[i] is taken after step i + 1, hence the + 1 below: the fade begins at 2.5 - 0.4 =
        // 2.1 s, which is step 210.
        while (first_fade < Int(alphas.size()) && alphas[first_fade] == 1.0f)
            ++first_fade;
        EXPECT_NEAR(first_fade + 1, 210, 1) << "fading from 2.1 s";
        // Guards the four reads that follow: 1.0 less 0.3 a frame gives 0.7, 0.4, 0.1 and then
        // -0.2, below zero.
        ASSERT_GE(alphas.size(), std::size_t(first_fade + 4));
        const Float expected[] = {0.7f, 0.4f, 0.1f, -0.2f};
        for (Int i = 0; i < 4; ++i)
            EXPECT_NEAR(alphas[first_fade + i], expected[i], 1e-4f);
        EXPECT_EQ(line->getShowTime(), 0.0f);
        EXPECT_EQ(s_timeouts, c.calls);
        if (c.with_target)
        {
            EXPECT_EQ(s_target_seen, line);
            EXPECT_FALSE(s_line_visible_at_call) << "called after hiding";
        }
        // Another 0.5 s with the line shown again: a timer that has run out must neither hide it
        // nor call a second time.
        line->show();
        for (Int i = 0; i < 50; ++i)
            step();
        EXPECT_EQ(s_timeouts, c.calls) << "no second call";
        EXPECT_TRUE(line->isVisible());
    }
}

TEST_F(IconText, ACopyHasItsOwnIconAndTheTimeLeft)
{
    cIconText* line = load("UI/IconTextDisable.xml");
    line->setCallbackTarget(line);
    line->startTimer(1.0f, &s_onTimeout);
    for (Int i = 0; i < 30; ++i)
        step();
    cIconText* copy = keep(new cIconText(*line));
    EXPECT_NEAR(copy->getShowTime(), line->getShowTime(), 1e-6f);
    // Thirty steps of 0.01 s leave 1.0 - 0.3 = 0.7 s; the tolerance allows for one step more or
    // less.
    EXPECT_NEAR(copy->getShowTime(), 0.7f, 0.011f);
    EXPECT_TRUE(copy->hasDisableView());
    ASSERT_NE(copy->getIcon(), line->getIcon());
    EXPECT_EQ(copy->getIcon()->getParent(), copy);
    EXPECT_EQ(copy->getIcon()->getPictureName(), "ui/tick.png");
    // The copy's icon is first emptied and then renamed; if the two lines shared an icon or its
    // state, the original's name would change with it.
    copy->setIcon("");
    EXPECT_EQ(line->getIcon()->getPictureName(), "ui/tick.png");
    EXPECT_TRUE(line->getIcon()->isVisible());
    copy->setIcon("UI/coin.png");
    EXPECT_EQ(line->getIcon()->getPictureName(), "ui/tick.png");
}

TEST_F(IconText, TheGamesPrototypeIsHiddenAndItsCopyGetsAnIconOfItsOwn)
{
    const cIconText* proto = getGameConfig().getIconTextPrototype();
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->isVisible());
    // Only the copy goes to keep(): the prototype comes from the configuration and must not be
    // discarded with the test's lines.
    cIconText* line = keep(new cIconText(*proto));
    EXPECT_NE(line->getIcon(), proto->getIcon());
    EXPECT_EQ(line->getIcon()->getPictureName(), "units/pictures/babble_icon.png");
}

}  // namespace
