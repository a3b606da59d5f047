// The exit question: on the game's own layout (UI/YesNoExit.xml, hand-written
// with CRLF line ends) for its pictures, answers and Escape, and on a layout
// of the test with a small Yes button for the dodge, which a wide button
// would cut short by taking the hover. Real logic steps under scripted input.

#include <cmath>

#include "dialogs/yes_no_exit.h"
#include "../ui/widget_test_support.h"
#include "ui/modal.h"
#include "ui/text_button.h"

using namespace ui_test;

namespace
{

std::vector<std::string>& answers()
{
    static std::vector<std::string> s_answers;
    return s_answers;
}
void onYes(cView*)
{
    answers().push_back("yes");
}
void onNo(cView*)
{
    answers().push_back("no");
}

class ExitQuestions : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/YesNoExit.xml",  "UI/dialog.png",   "UI/button.png",   "UI/exit_default.png",
                "UI/exit_yes.png",   "UI/exit_no.png",  "Fonts/main.fnt",  "Fonts/main.png",
                "Sounds/click.ogg",  "Sounds/hover.ogg"};
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        answers().clear();
    }
    static constexpr std::uint8_t kEscape = 1, kEnter = 28, kSpace = 57;
};

TEST_F(ExitQuestions, TheDefaultAnswersHideItAtOnce)
{
    struct sCase
    {
        const char* what;
        std::function<void(cYesNoExit*)> answer;
    };
    const sCase cases[] = {
        {"Yes", [](cYesNoExit* _q) { cYesNoExit::onYesButton(_q->getYesButton()); }},
        {"No", [](cYesNoExit* _q) { cYesNoExit::onNoButton(_q->getNoButton()); }},
        {"Escape",
         [this](cYesNoExit* _q)
         {
             _q->bindEsc(true);
             showFrame();
             stroke(kEscape);
         }},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        auto* question = new cYesNoExit(nullptr);
        ASSERT_TRUE(question->isAbsoluteVisible());
        row.answer(question);
        EXPECT_FALSE(question->isVisible());
        delete question;
    }
}

TEST_F(ExitQuestions, OnlyEscapeAnswersFromTheKeyboardAndOnlyOnceAskedAndEnabled)
{
    auto* question = new cYesNoExit(nullptr);
    question->setOnYes(&onYes)->setOnNo(&onNo);
    showFrame();
    stroke(kEscape);
    stroke(kEnter);
    stroke(kSpace);
    EXPECT_TRUE(answers().empty()) << "Escape is not asked for yet";

    // Asked for while disabled: bound when it is enabled.
    question->disable();
    question->bindEsc(true);
    EXPECT_FALSE(question->isEscBound());
    stroke(kEscape);
    EXPECT_TRUE(answers().empty());
    question->enable();
    question->bindEsc(true);  // a second request binds nothing more
    showFrame();
    stroke(kEscape);
    EXPECT_EQ(answers(), std::vector<std::string>{"no"});

    // Withdrawn on a disabled question: only the request goes.
    question->disable();
    question->bindEsc(false);
    question->enable();
    showFrame();
    stroke(kEscape);
    EXPECT_EQ(answers().size(), 1u);
    delete question;
}

TEST_F(ExitQuestions, ThePictureFollowsTheButtonUnderTheCursor)
{
    auto* question = new cYesNoExit(nullptr);
    question->setOnYes(&onYes)->setOnNo(&onNo);
    const auto shown = [question]()
    {
        std::string names;
        if (question->getDefaultPicture()->isVisible())
            names += "default ";
        if (question->getYesPicture()->isVisible())
            names += "yes ";
        if (question->getNoPicture()->isVisible())
            names += "no ";
        return names;
    };
    EXPECT_EQ(shown(), "default ");
    moveTo(question->getNoButton()->getPosition());
    EXPECT_EQ(shown(), "no ");
    // Pressing keeps the picture; the click answers.
    press();
    EXPECT_EQ(shown(), "no ");
    release();
    EXPECT_EQ(answers(), std::vector<std::string>{"no"});
    moveTo(Vector2(790.0f, 590.0f));
    EXPECT_EQ(shown(), "default ");
    moveTo(question->getHomePosition());
    EXPECT_EQ(shown(), "yes ");
    click();
    EXPECT_EQ(answers(), (std::vector<std::string>{"no", "yes"}));
    delete question;
}

// The question comes over whatever is shown, a panel that holds the pointer
// and the keys among them (the new-award panel does): while it is up its
// buttons and Escape answer it and nothing reaches the panel; once it goes,
// the panel holds them again.
TEST_F(ExitQuestions, OverAPanelThatHoldsThePointerItsButtonsAndEscapeAnswerIt)
{
    static int s_panel_escapes = 0;
    s_panel_escapes = 0;
    auto* panel = new cView(nullptr);
    panel->show();
    panel->enable();
    UI::lockPointer(panel);
    getInput()->bind(
        kEscape, [](cView*) { ++s_panel_escapes; }, panel);

    auto* question = new cYesNoExit(nullptr);
    question->setOnYes(&onYes)->setOnNo(&onNo);
    question->bindEsc(true);
    showFrame();
    stroke(kEscape);
    moveTo(question->getNoButton()->getPosition());
    click();
    EXPECT_EQ(answers(), (std::vector<std::string>{"no", "no"}));
    EXPECT_EQ(s_panel_escapes, 0) << "Escape reached the panel under the question";

    delete question;
    stroke(kEscape);
    EXPECT_EQ(s_panel_escapes, 1) << "the panel holds the keys again";
    UI::unlockPointer(panel);
    delete panel;
}

// A Yes button of 10 by 10 units at (400, 300), so the cursor may come close
// without taking the hover.
class DodgingYes : public WidgetWorld
{
protected:
    virtual const char* dodge() const { return "1"; }
    void beforeStart() override
    {
        WidgetWorld::beforeStart();
        world.writeData("UI/button.png", readBuilt("UI/button.png"));
        world.writeData("UI/YesNoExit.xml",
                        std::string("<YesNoExit Visible=\"1\" Enable=\"1\" dodge_yes_button=\"") +
                            dodge() +
                            "\"><YesButton Visible=\"1\" Enable=\"1\" position=\"400 300\""
                            " size=\"10 10\" Picture=\"UI/button.png\" anim_columns=\"1\""
                            " anim_rows=\"4\" frames_count=\"4\"/></YesNoExit>");
    }
    // One step of _ms milliseconds with the cursor where it stands.
    void frame(int _ms)
    {
        getTimer()->setMinFps(8.0f);
        m_clock.advance(_ms);
        m_logic->process();
    }
    Vector2 yes() const { return m_question->getYesButton()->getPosition(); }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        m_question = new cYesNoExit(nullptr);
    }
    void TearDown() override
    {
        delete m_question;
        WidgetWorld::TearDown();
    }
    cYesNoExit* m_question = nullptr;
    const Vector2 kHome{400.0f, 300.0f};
};

TEST_F(DodgingYes, TheButtonSlidesAwayFromTheCursorAndBack)
{
    EXPECT_EQ(m_question->getHomePosition(), kHome);
    // The cursor on its very centre gives no direction: it stays home.
    cursor = kHome;
    frame(125);
    EXPECT_EQ(yes(), kHome);

    // 40 units above: the target lies 15 units below home, reached in one
    // step of 0.125 s (at most 15 units).
    cursor = kHome + Vector2(0.0f, -40.0f);
    frame(125);
    EXPECT_NEAR(yes().x, 400.0f, 1e-4f);
    EXPECT_NEAR(yes().y, 315.0f, 1e-4f);

    // Held 40 units left of home on its line, it settles where the push
    // equals its distance from home: 10.9 units right.
    cursor = kHome + Vector2(-40.0f, 0.0f);
    for (int i = 0; i < 400; ++i)
        frame(16);
    EXPECT_NEAR(yes().x, 400.0f + 120.0f / 11.0f, 0.05f);
    EXPECT_NEAR(yes().y, 300.0f, 0.05f);

    // 80 units away or more: home again.
    cursor = kHome + Vector2(-80.0f, 0.0f);
    for (int i = 0; i < 400; ++i)
        frame(16);
    EXPECT_NEAR(yes().x, 400.0f, 1e-3f);
}

TEST_F(DodgingYes, AtSixtyFramesASecondItMovesAtMostTwoUnitsAFrame)
{
    cursor = kHome + Vector2(3.0f, 4.0f);
    Float moved_most = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        const Vector2 before = yes();
        frame(16);
        moved_most = std::max(moved_most, (yes() - before).length());
    }
    EXPECT_GT(moved_most, 1.9f);
    EXPECT_LE(moved_most, 2.0f);
}

TEST_F(DodgingYes, StillWhileHoveredDodgingWhilePressed)
{
    cursor = kHome + Vector2(0.0f, -30.0f);
    for (int i = 0; i < 100; ++i)
        frame(16);
    const Vector2 pushed = yes();
    ASSERT_GT(pushed.y, 305.0f);
    // The cursor onto the button: it holds still under it.
    moveTo(pushed);
    for (int i = 0; i < 20; ++i)
        frame(16);
    EXPECT_EQ(m_question->getYesButton()->getState(), BS_HOVER);
    EXPECT_EQ(yes(), pushed);
    // Pressed it is no longer hovered, and dodges on.
    press();
    ASSERT_EQ(m_question->getYesButton()->getState(), BS_PRESSED);
    for (int i = 0; i < 5; ++i)
        frame(16);
    EXPECT_NE(yes(), pushed);
    release();
}

class StillYes : public DodgingYes
{
protected:
    const char* dodge() const override { return "0"; }
};

TEST_F(StillYes, WithDodgeOffTheButtonStaysHome)
{
    EXPECT_FALSE(m_question->isDodging());
    cursor = kHome + Vector2(0.0f, -40.0f);
    for (int i = 0; i < 50; ++i)
        frame(16);
    EXPECT_EQ(yes(), kHome);
}

}  // namespace
