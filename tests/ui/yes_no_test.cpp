// The yes/no widget on the game's own layout, UI/YesNo.xml, with the panel,
// button sheet, font and sounds as the build renders, bakes and synthesises
// them: answers by key and by click, the default callback, the locked view,
// the delay of the Yes button, and answers that fall into one step.

#include "ui/yes_no.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

constexpr std::uint8_t kEscape = 1;
constexpr std::uint8_t kEnter = 28;
constexpr std::uint8_t kSpace = 57;
constexpr std::uint8_t kAlt = 56;

std::vector<std::string>& callLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

// Writes the answer and whether the widget was still open when it came.
void note(const char* _answer, cView* _widget)
{
    callLog().push_back(
        std::string(_answer) +
        (_widget->isAbsoluteVisible() && _widget->isAbsoluteEnabled() ? " (open)" : " (closed)"));
}
void yesKeeps(cView* _widget)
{
    note("yes", _widget);
}
void noKeeps(cView* _widget)
{
    note("no", _widget);
}
void yesDiscards(cView* _widget)
{
    note("yes", _widget);
    discard(_widget, KORVANE_WHERE);
}
void noDiscards(cView* _widget)
{
    note("no", _widget);
    discard(_widget, KORVANE_WHERE);
}
void yesFades(cView* _widget)
{
    note("yes", _widget);
    _widget->discardTransparently();
}

using Log = std::vector<std::string>;

class YesNoWidget : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/YesNo.xml",   "UI/dialog.png",    "UI/button.png",   "Fonts/main.fnt",
                "Fonts/main.png", "Sounds/click.ogg", "Sounds/hover.ogg"};
    }
    void beforeStart() override
    {
        WidgetWorld::beforeStart();
        // The game's layout with a delay of 2 s on Yes.
        std::string layout = readBuilt("UI/YesNo.xml");
        const std::string pause = "PauseYes=\"0\"";
        layout.replace(layout.find(pause), pause.size(), "PauseYes=\"2\"");
        world.writeData("UI/YesNoPause.xml", layout);
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        callLog().clear();
    }
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(callLog());
        return taken;
    }
    cYesNo* open(cView* _locked = nullptr, const char* _layout = nullptr)
    {
        auto* widget = new cYesNo(_locked, _layout);
        widget->setText(u"Leave the café?");
        widget->enable();
        widget->show();
        m_opened = widget->getId();
        return widget;
    }
    // Whether the view of that id still exists (the view may be gone).
    static bool alive(ViewId _id) { return UI::allViews().containsId(_id); }
    // The widget open() made last.
    ViewId m_opened = 0;
};

TEST_F(YesNoWidget, TheGameLayoutLoads)
{
    cYesNo* widget = new cYesNo(nullptr);
    EXPECT_FALSE(widget->isVisible()) << "the creator shows it";
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_EQ(widget->getPictureName(), "ui/dialog.png");
    EXPECT_EQ(widget->getPosition(), Vector2(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(widget->getDeep(), 100.0f);
    EXPECT_EQ(widget->getPauseYes(), 0.0f);
    EXPECT_EQ(widget->getYesButton()->getText(), u"IDS_YES") << "no text table here";
    EXPECT_EQ(widget->getNoButton()->getText(), u"IDS_NO");
    EXPECT_TRUE(widget->getYesButton()->isVisible());
    EXPECT_TRUE(widget->getTextView()->getWrapText());
    EXPECT_EQ(widget->getTextView()->getSize(), Vector2(380.0f, 120.0f));
    delete widget;
}

TEST_F(YesNoWidget, EachKeyAnswersOnceWhileTheWidgetIsOpen)
{
    const struct
    {
        const char* name;
        std::uint8_t key;
        const char* answer;
    } rows[] = {
        {"Enter", kEnter, "yes (open)"},
        {"Space", kSpace, "yes (open)"},
        {"Escape", kEscape, "no (open)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        cYesNo* widget = open();
        widget->setOnYes(&yesDiscards);
        widget->setOnNo(&noDiscards);
        showFrame();
        stroke(row.key);
        EXPECT_EQ(takeLog(), Log{row.answer});
        EXPECT_FALSE(alive(m_opened)) << "deleted at the end of the step";
    }
}

TEST_F(YesNoWidget, TheDefaultCallbackDiscardsTheWidget)
{
    cYesNo* widget = open();
    showFrame();
    stroke(kEscape);
    EXPECT_FALSE(alive(m_opened));

    // None brings the default back.
    widget = open();
    widget->setOnNo(&noKeeps);
    widget->setOnNo(nullptr);
    widget->setOnYes(nullptr);
    showFrame();
    stroke(kEscape);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(alive(m_opened));

    // A click on Yes answers too.
    widget = open();
    moveTo(Vector2(305.0f, 360.0f));
    click();
    EXPECT_FALSE(alive(m_opened));
}

TEST_F(YesNoWidget, AnAnswerAfterTheWidgetClosedInTheSameStepRunsNothing)
{
    cYesNo* widget = open();
    widget->setOnYes(&yesDiscards);
    widget->setOnNo(&noDiscards);
    showFrame();
    m_script->strokeKey(kEnter);
    m_script->strokeKey(kEscape);
    step();
    EXPECT_EQ(takeLog(), Log{"yes (open)"});
    EXPECT_FALSE(alive(m_opened));

    // A fade-out closes it as well.
    widget = open();
    widget->setOnYes(&yesFades);
    widget->setOnNo(&noDiscards);
    showFrame();
    m_script->strokeKey(kSpace);
    m_script->strokeKey(kEscape);
    moveTo(Vector2(495.0f, 360.0f));
    m_script->pressButton(0);
    m_script->releaseButton(0);
    step();
    EXPECT_EQ(takeLog(), Log{"yes (open)"});
    for (int i = 0; i < 100 && alive(m_opened); ++i)
        step();
    EXPECT_FALSE(alive(m_opened));

    // A callback that keeps the widget open hears every answer.
    widget = open();
    widget->setOnYes(&yesKeeps);
    widget->setOnNo(&noKeeps);
    showFrame();
    m_script->strokeKey(kEnter);
    m_script->strokeKey(kEscape);
    step();
    EXPECT_EQ(takeLog(), (Log{"yes (open)", "no (open)"}));
    delete widget;
}

TEST_F(YesNoWidget, EnterAfterAltEnterAnswersNothing)
{
    cYesNo* widget = open();
    widget->setOnYes(&yesKeeps);
    // One key a step, as a player's hand goes.
    m_script->pressKey(kAlt);
    step();
    m_script->pressKey(kEnter);
    step();
    m_script->releaseKey(kEnter);
    step();
    m_script->releaseKey(kAlt);
    step();
    EXPECT_EQ(takeLog(), Log{});
    stroke(kEnter);
    EXPECT_EQ(takeLog(), Log{"yes (open)"});
    delete widget;
}

TEST_F(YesNoWidget, PauseYesHoldsTheYesButtonForTwoSecondsOfShownFrames)
{
    cYesNo* widget = open(nullptr, "UI/YesNoPause.xml");
    widget->setOnYes(&yesKeeps);
    ASSERT_EQ(widget->getPauseYes(), 2.0f);
    cTextButton* yes = widget->getYesButton();
    for (int frame = 1; frame <= 200; ++frame)
    {
        if (frame == 100)
        {
            // Keys still answer.
            m_script->strokeKey(kEnter);
            step();
            EXPECT_EQ(takeLog(), Log{"yes (open)"});
        }
        else
        {
            step();
        }
        ASSERT_FALSE(yes->isEnabled()) << "frame " << frame << ", 0.01 s each";
    }
    step();
    EXPECT_TRUE(yes->isEnabled()) << "after 2.01 s";

    // Each showing starts the delay again.
    widget->hide();
    widget->show();
    step();
    EXPECT_FALSE(yes->isEnabled());
    delete widget;
}

TEST_F(YesNoWidget, TheLockedViewStaysDisabledWhileTheWidgetIsOpen)
{
    auto* screen = new cView(nullptr);
    screen->show();
    screen->enable();
    cYesNo* widget = open(screen);
    EXPECT_FALSE(screen->isEnabled());
    screen->enable();
    step();
    EXPECT_FALSE(screen->isEnabled()) << "disabled again in the widget's frame";
    widget->hide();
    EXPECT_TRUE(screen->isEnabled());
    widget->show();
    EXPECT_FALSE(screen->isEnabled());
    // A plain discard releases it at once, and so does the deletion.
    showFrame();
    EXPECT_FALSE(screen->isEnabled());
    stroke(kEnter);
    EXPECT_TRUE(screen->isEnabled());
    EXPECT_FALSE(alive(m_opened));
    delete screen;
}

}  // namespace
