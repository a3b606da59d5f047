// The credits on the game's own layout, UI/Credits.xml (hand-written in
// UTF-16 with a byte-order mark and CRLF line ends), and on a layout of the
// test whose "Texts" children have different names; real logic steps under
// scripted input.

#include "dialogs/credits.h"
#include "../ui/widget_test_support.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace ui_test;

namespace
{

// The count lives in a function-local static because the close callback is a plain function and
// has no fixture to write to. It outlives each test, so open() sets it back to zero through the
// returned reference.
int& closes()
{
    static int s_closes = 0;
    return s_closes;
}
void countClose(cView*)
{
    ++closes();
}

// Keeps the order of getBackViews() and skips every view that is not a cTextLine, so a test can
// compare the result with the layout's text children alone.
std::vector<std::string> lineTexts(cCredits* _credits)
{
    std::vector<std::string> texts;
    for (cView* view : _credits->getBackViews())
        if (auto* line = dynamic_cast<cTextLine*>(view))
            texts.push_back(toUTF8(line->getText()));
    return texts;
}

class GameCredits : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/Credits.xml", "UI/dialog.png",    "UI/button.png",   "Fonts/main.fnt",
                "Fonts/main.png", "Sounds/click.ogg", "Sounds/hover.ogg"};
    }
};

// The strings table is not among the built files, so each line shows its own key. That lets the
// test recognise the first and last of the ten lines without depending on any translation.
TEST_F(GameCredits, TheGameLayoutLoadsEveryLineInOrder)
{
    auto* credits = new cCredits();
    EXPECT_TRUE(credits->isEnabled()) << "the layout enables it";
    const std::vector<std::string> texts = lineTexts(credits);
    ASSERT_EQ(texts.size(), 10u);
    EXPECT_EQ(texts.front(), "IDS_CREDITS_TITLE") << "no text table here";
    EXPECT_EQ(texts.back(), "IDS_CREDITS_JPEG");
    EXPECT_EQ(credits->getReturnButton()->getText(), u"IDS_CREDITS_RETURN");
    delete credits;
}

class Credits : public WidgetWorld
{
protected:
    void beforeStart() override
    {
        WidgetWorld::beforeStart();
        for (const char* name : {"UI/button.png", "Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, readBuilt(name));
        // Role stands second in the file, between two Line elements, so reading in file order and
        // reading grouped by name give different results. The button's position is the point that
        // the Return case clicks.
        world.writeData(
            "UI/Credits.xml",
            "<Credits Visible=\"1\" Enable=\"1\" TranparencySpeed=\"10\"><Texts>"
            "<Line Visible=\"1\" String=\"First\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/>"
            "<Role Visible=\"1\" String=\"Role\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/>"
            "<Line Visible=\"1\" String=\"Second\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/>"
            "<Line Visible=\"1\" String=\"Third\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/>"
            "</Texts><ReturnButton Visible=\"1\" Enable=\"1\" position=\"400 500\" size=\"160 48\""
            " Picture=\"UI/button.png\" anim_columns=\"1\" anim_rows=\"4\" frames_count=\"4\"/>"
            "</Credits>");
    }
    // Starts each case with a zero count and a screen that has had 30 steps to fade in. The caller
    // must let the previous screen go first, since a second cCredits throws while one exists.
    cCredits* open()
    {
        closes() = 0;
        auto* credits = new cCredits();
        credits->setOnCloseCallback(&countClose)->showTransparently();
        for (int i = 0; i < 30; ++i)
            step();
        return credits;
    }
    static constexpr std::uint8_t kEscape = 1, kEnter = 28;
};

TEST_F(Credits, EveryChildOfAnyNameGivesOneLine)
{
    auto* credits = new cCredits();
    // Children of one name keep their order; the engine's XML walks the
    // names in sorted order.
    EXPECT_EQ(lineTexts(credits), (std::vector<std::string>{"First", "Second", "Third", "Role"}));
    delete credits;
}

// Each row closes a fresh screen in its own way, then tries three more times while it fades out. A
// count of 2 or more would mean that a screen already closing had called back again.
TEST_F(Credits, ReturnEscapeAndEnterCloseItOnceAndCallBackOnce)
{
    struct sCase
    {
        const char* what;
        std::function<void()> close;
    };
    const sCase cases[] = {
        {"Escape", [this]() { stroke(kEscape); }},
        {"Enter", [this]() { stroke(kEnter); }},
        {"Return",
         [this]()
         {
             moveTo(Vector2(400.0f, 500.0f));
             click();
         }},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        cCredits* credits = open();
        ASSERT_EQ(getCredits(), credits);
        row.close();
        // Further presses while it fades out do nothing.
        cCredits::onOk(credits->getReturnButton());
        m_script->strokeKey(kEnter);
        m_script->strokeKey(kEscape);
        step();
        EXPECT_EQ(closes(), 1);
        // The limit of 100 steps turns a screen that never goes into a failed check instead of an
        // endless loop. The screen deletes itself, so the test must not delete it, and the next
        // row can open its own only after that.
        for (int i = 0; i < 100 && getCredits(); ++i)
            step();
        EXPECT_EQ(getCredits(), nullptr) << "deleted once faded out";
    }
}

// A closing screen still counts as the existing one: the constructor throws both before the close
// and during the fade, and works again only when getCredits() is null.
TEST_F(Credits, OnlyOneScreenExistsUntilTheFirstIsDeleted)
{
    cCredits* credits = open();
    EXPECT_THROW(new cCredits(), const char*);
    // The handler gets no button here and must still close the screen, so it cannot rely on its
    // argument.
    cCredits::onOk(nullptr);
    step();
    EXPECT_EQ(getCredits(), credits) << "still fading out";
    EXPECT_THROW(new cCredits(), const char*);
    for (int i = 0; i < 100 && getCredits(); ++i)
        step();
    // Has to be an ASSERT, because the constructor below would throw if the old screen were still
    // there.
    ASSERT_EQ(getCredits(), nullptr);
    // Without a close callback it only fades out and goes.
    credits = new cCredits();
    cCredits::onOk(credits->getReturnButton());
    for (int i = 0; i < 100 && getCredits(); ++i)
        step();
    EXPECT_EQ(getCredits(), nullptr);
}

}  // namespace
