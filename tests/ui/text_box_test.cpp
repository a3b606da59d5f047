// The text box on the fixture font of text_test_support.h ("W" 80 pixels,
// "m" and the caret's "_" 10, "i" 9, as unscaled advances), with characters
// typed through the input object and steps of 0.01 s.

#include "ui/text_box.h"
#include "platform/input/keyboard_layout.h"
#include "text_test_support.h"

using namespace ui_test;

namespace
{

std::vector<std::string>& calls()
{
    static std::vector<std::string> s_calls;
    return s_calls;
}

Bool refuseX(const char16_t& _chr)
{
    calls().push_back("confirm");
    return _chr != u'x';
}

void recordChange(cView* _view)
{
    calls().push_back("changed " + static_cast<cTextBox*>(_view)->getText().toString());
}

int s_layout_questions = 0;

std::uint16_t hebrewLayout()
{
    ++s_layout_questions;
    return Platform::LANGUAGE_HEBREW;
}

std::uint16_t otherLayout()
{
    ++s_layout_questions;
    return 0;
}

class TextBoxes : public TextWorld
{
protected:
    void SetUp() override
    {
        TextWorld::SetUp();
        calls().clear();
        s_layout_questions = 0;
        Platform::setKeyboardLanguageSource(&otherLayout);
    }
    void TearDown() override
    {
        Platform::setKeyboardLanguageSource(nullptr);
        TextWorld::TearDown();
    }

    cTextBox* load(const std::string& _attributes)
    {
        auto* box = new cTextBox(nullptr);
        box->loadXML(layoutOf("<Box " + fixtureFontAttributes() +
                              " Visible=\"1\" Enable=\"1\" position=\"0 0\" " + _attributes +
                              "/>"));
        return box;
    }
    void type(const std::u16string& _characters)
    {
        for (char16_t c : _characters)
            getInput()->insertChar(c);
        step();
    }
};

TEST_F(TextBoxes, TheWidthLimitCountsTextCaretAndTheNewCharacter)
{
    cTextBox* box = load("String=\"W\" MaxLength=\"100\" Align=\"1\"");
    ASSERT_FLOAT_EQ(box->getWidth(), 80.0f);
    ASSERT_FLOAT_EQ(box->getCaretWidth(), 10.0f);
    // 80 + 10 + 10 is not below 100.
    type(u"m");
    EXPECT_EQ(box->getText(), u"W");
    type(u"i");
    EXPECT_EQ(box->getText(), u"Wi");
    EXPECT_FALSE(box->getLocalized());
    delete box;
}

TEST_F(TextBoxes, CharactersOfOneFrameAreMeasuredAgainstTheLayoutBeforeIt)
{
    cTextBox* box = load("String=\"W\" MaxLength=\"100\"");
    type(u"ii");
    EXPECT_EQ(box->getText(), u"Wii");
    type(u"i");
    EXPECT_EQ(box->getText(), u"Wii") << "98 + 10 + 9";
    // A space is SpaceWidth x Multiplier; a character the font lacks is
    // never added.
    box->setText(u"");
    step();
    type(u" Z");
    EXPECT_EQ(box->getText(), u" ");
    delete box;
}

TEST_F(TextBoxes, ANewCharacterIsMeasuredUnscaledAndASpaceScaled)
{
    // Multiplier 2: "W" measures 80 when typed (0 + 10 + 80 < 100), though
    // it lays out 160 wide; a space measures 10 x 2.
    cTextBox* box = load("MaxLength=\"100\" Multiplier=\"2\"");
    type(u"W");
    EXPECT_EQ(box->getText(), u"W");
    EXPECT_FLOAT_EQ(box->getWidth(), 160.0f);
    type(u"i");
    EXPECT_EQ(box->getText(), u"W");
    box->setText(u"");
    step();
    box->setMultiplier(7.0f);
    step();
    // 0 + 10 + 70 < 100, then 70 + 10 + 70 is not.
    type(u" ");
    type(u" ");
    EXPECT_EQ(box->getText(), u" ");
    delete box;
}

TEST_F(TextBoxes, CallbacksSeeEveryHandledCharacter)
{
    cTextBox* box = load("MaxLength=\"1000\"");
    box->setConfirmCharCallback(&refuseX);
    box->setChangedCallback(&recordChange);
    type(u"axb");
    EXPECT_EQ(calls(), (std::vector<std::string>{"confirm", "changed a", "confirm", "confirm",
                                                 "changed ab"}));
    calls().clear();
    type(u"\b\b\b\r\n");
    EXPECT_EQ(box->getText(), u"");
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"confirm", "changed a", "confirm", "changed ", "confirm",
                                        "changed ", "confirm", "changed ", "confirm", "changed "}));
    delete box;
}

TEST_F(TextBoxes, TheCaretBlinksWhileTheBoxIsProcessed)
{
    cTextBox* box = load("BlinkingPeriod=\"0.045\"");
    cLetter* caret = box->getCaret();
    ASSERT_NE(caret, nullptr);
    EXPECT_TRUE(caret->isVisible());
    EXPECT_FLOAT_EQ(caret->getDeep(), box->getDeep() + 20.0f);
    EXPECT_FLOAT_EQ(caret->getTextureRect().left, fixtureLeft(u'_'));
    std::vector<bool> shown;
    for (int i = 0; i < 10; ++i)
    {
        step();
        shown.push_back(caret->isVisible());
    }
    // The flip comes in the fifth step (0.05 > 0.045) and the count
    // restarts.
    EXPECT_EQ(shown,
              (std::vector<bool>{true, true, true, true, false, false, false, false, false, true}));

    // Disabled for 7 steps, which no whole number of 5-step flips fills: a
    // caret that went on blinking would be hidden from the fifth step on.
    box->disable();
    for (int i = 0; i < 7; ++i)
    {
        step();
        EXPECT_TRUE(caret->isVisible()) << "a disabled box keeps its caret's phase, step " << i;
    }
    type(u"a");
    EXPECT_EQ(box->getText(), u"") << "and hears no keys";
    EXPECT_TRUE(caret->isVisible());

    // Enabled again, the count goes on from where it stopped: the next flip
    // is 5 steps away.
    box->enable();
    shown.clear();
    for (int i = 0; i < 5; ++i)
    {
        step();
        shown.push_back(caret->isVisible());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false}));
    delete box;
}

TEST_F(TextBoxes, TheCaretFollowsTheEndOfTheText)
{
    struct sRow
    {
        const char* align;
        Float x;
    };
    // "W" is 80 wide, the caret 10.
    for (const sRow& row : {sRow{"0", 45.0f}, sRow{"1", 85.0f}, sRow{"2", 5.0f}})
    {
        SCOPED_TRACE(row.align);
        cTextBox* box = load(std::string("String=\"W\" Align=\"") + row.align + "\"");
        // Placed at the next layout, as when its screen is shown.
        box->show();
        EXPECT_FLOAT_EQ(box->getCaret()->getPosition().x, row.x);
        delete box;
    }
}

// A text set by the program (a screen filling in the current player's name)
// may first be laid out by the draw pass, which asks a changed line for its
// sprites before the line is processed again.
TEST_F(TextBoxes, TheCaretFollowsATextFirstLaidOutForTheDraw)
{
    cTextBox* box = load("String=\"m\" Align=\"0\"");
    box->show();
    step();
    EXPECT_FLOAT_EQ(box->getCaret()->getPosition().x, 10.0f) << "after the \"m\"";
    box->setText(u"W");
    box->getSprites();
    EXPECT_FLOAT_EQ(box->getCaret()->getPosition().x, 45.0f);
    step();
    EXPECT_FLOAT_EQ(box->getCaret()->getPosition().x, 45.0f);
    delete box;
}

TEST_F(TextBoxes, ADestroyedBoxIsNoLongerCalled)
{
    cTextBox* box = load("");
    delete box;
    type(u"a");
    SUCCEED();
}

TEST_F(TextBoxes, TheKeyboardLayoutIsNotAskedWithoutRightToLeft)
{
    cTextBox* box = load("MaxLength=\"1000\"");
    type(u"a\u05D0");
    EXPECT_EQ(s_layout_questions, 0);
    EXPECT_FALSE(box->isRightToLeftTyping());
    delete box;
}

TEST(KeyboardLayouts, LayoutNamesOfTheXRules)
{
    const std::pair<const char*, std::uint16_t> rows[] = {
        {"il", 0x040D}, {"il(phonetic)", 0x040D}, {"us", 0}, {"", 0}, {"ilx", 0}, {nullptr, 0},
    };
    for (const auto& [name, language] : rows)
    {
        SCOPED_TRACE(name ? name : "null");
        EXPECT_EQ(Platform::languageOfLayout(name), language);
    }
}

class RightToLeftTextBoxes : public TextBoxes
{
protected:
    void beforeTextStart() override { world.constants_game = "RightToLeftEnable=\"1\""; }
};

TEST_F(RightToLeftTextBoxes, HebrewTypingMirrorsTheCaret)
{
    Platform::setKeyboardLanguageSource(&hebrewLayout);
    cTextBox* box = load("MaxLength=\"1000\" Align=\"1\"");
    type(u"\u05D0");
    EXPECT_TRUE(box->isRightToLeftTyping());
    step();
    // -W - c/2 with W = 25.6.
    EXPECT_FLOAT_EQ(box->getCaret()->getPosition().x, -25.6f - 5.0f);
    type(u"\b");
    EXPECT_TRUE(box->isRightToLeftTyping()) << "backspace keeps the direction";
    type(u"a");
    EXPECT_FALSE(box->isRightToLeftTyping());
    EXPECT_GT(s_layout_questions, 0);

    // Another layout never mirrors.
    Platform::setKeyboardLanguageSource(&otherLayout);
    type(u"\u05D1");
    EXPECT_FALSE(box->isRightToLeftTyping());
    delete box;
}

class TrueTypeTextBoxes : public TextBoxes
{
protected:
    void beforeTextStart() override { world.constants_game = "TTFUsage=\"1\""; }
};

TEST_F(TrueTypeTextBoxes, NothingIsRefusedForItsWidth)
{
    auto* box = new cTextBox(nullptr);
    box->show();
    box->enable();
    EXPECT_FLOAT_EQ(box->getMaxLength(), 10.0f);
    type(u"WWWWWWWWWW");
    EXPECT_EQ(box->getText(), u"WWWWWWWWWW");
    EXPECT_GT(box->getWidth(), 10.0f);
    // No layout was loaded: no caret, and processing is harmless.
    EXPECT_EQ(box->getCaret(), nullptr);
    for (int i = 0; i < 100; ++i)
        step();
    delete box;
}

}  // namespace
