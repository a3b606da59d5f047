// The OK dialog on a layout of the test with the game's panel, button sheet
// and font, under scripted input: what closes it, how often the owner's
// function runs, and its text.

#include "dialogs/ok_dialog.h"
#include "../ui/widget_test_support.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace ui_test;

namespace
{

// A function-local static, since the dialog takes a plain function pointer and countOk() has
// nowhere else to keep its count. It outlives a test, so open() sets it back to 0.
int& okCalls()
{
    static int s_calls = 0;
    return s_calls;
}

void countOk(cOkDialog*)
{
    ++okCalls();
}

// Must stay on the OkButton of layout(), placed at 400 360, or moveTo(kOk) and click() miss it.
const Vector2 kOk(400.0f, 360.0f);

class OkDialogs : public WidgetWorld
{
protected:
    std::string layout() const override
    {
        return "<Notice Enable=\"1\" ShowTime=\"0.2\" HideTime=\"0.2\" show_position=\"400 300\""
               " scale_time=\"0.1\" scale_param=\"0.1\">"
               "<Background><Panel Visible=\"1\" Picture=\"UI/dialog.png\" position=\"400 300\""
               " size=\"420 220\"/></Background>"
               "<Text Visible=\"1\" Enable=\"1\" position=\"400 255\" size=\"380 120\""
               " WrapText=\"1\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\" String=\"From the layout\"/>"
               "<OkButton Visible=\"1\" Enable=\"1\" position=\"400 360\" size=\"160 48\""
               " Picture=\"UI/button.png\" anim_columns=\"1\" anim_rows=\"4\" frames_count=\"4\""
               " frame_normal=\"0\" frame_hover=\"1\" frame_pressed=\"2\" frame_disabled=\"3\">"
               "<Text Visible=\"1\" Enable=\"1\" String=\"IDS_OK\" Font=\"Fonts/main.fnt\""
               " Texture=\"Fonts/main.png\"/></OkButton></Notice>"
               "<Bare/>";
    }
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/dialog.png", "UI/button.png", "Fonts/main.fnt", "Fonts/main.png"};
    }
    // Returns the dialog fully shown: it steps until both the fade-in and the swelling are over,
    // at most 100 times, so an animation that never ends can't hang the test. The caller deletes
    // the dialog.
    cOkDialog* open(const char* _element = "Notice")
    {
        okCalls() = 0;
        auto* dialog = new cOkDialog(nullptr);
        dialog->loadXML(element(_element));
        dialog->setOnOk(&countOk);
        dialog->enable();
        dialog->alphaShow();
        for (int i = 0; i < 100 && (dialog->getAlphaState() != cAlphaBack::AS_NONE ||
                                    dialog->isScaleEffect());
             ++i)
            step();
        return dialog;
    }
    static constexpr std::uint8_t kEnter = 28, kSpace = 57, kEscape = 1;
};

TEST_F(OkDialogs, EnterSpaceAndTheButtonCloseItEscapeDoesNot)
{
    for (std::uint8_t key : {kEnter, kSpace})
    {
        SCOPED_TRACE(int(key));
        // A new dialog for each key; open() resets the count, so 1 is right in both rounds.
        cOkDialog* dialog = open();
        stroke(key);
        EXPECT_EQ(okCalls(), 1);
        EXPECT_TRUE(dialog->isClosing());
        // The press only starts the fade-out, HideTime 0.2 s; the dialog turns invisible in the
        // steps that follow.
        for (int i = 0; i < 30; ++i)
            step();
        EXPECT_FALSE(dialog->isVisible());
        delete dialog;
    }
    cOkDialog* dialog = open();
    // Escape must leave the dialog open, as the click below needs it still showing.
    stroke(kEscape);
    EXPECT_EQ(okCalls(), 0);
    EXPECT_FALSE(dialog->isClosing());
    moveTo(kOk);
    click();
    EXPECT_EQ(okCalls(), 1);
    EXPECT_TRUE(dialog->isClosing());
    delete dialog;
}

TEST_F(OkDialogs, TwoPressesDuringTheFadeOutRunTheOwnersFunctionOnce)
{
    cOkDialog* dialog = open();
    cOkDialog::onOkBtn(dialog->getOkButton());
    step();
    // One step into the fade-out the button and then Enter try again; the count must stay at 1.
    cOkDialog::onOkBtn(dialog->getOkButton());
    stroke(kEnter);
    EXPECT_EQ(okCalls(), 1);
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_FALSE(dialog->isVisible());

    // Opened again, it answers again once.
    dialog->alphaShow();
    // Shown again without open(), so the count goes on from 1; two strokes of Space add only one,
    // which gives 2.
    for (int i = 0; i < 40; ++i)
        step();
    stroke(kSpace);
    stroke(kSpace);
    EXPECT_EQ(okCalls(), 2);
    delete dialog;
}

TEST_F(OkDialogs, TheMessageReplacesTheLayoutsTextWhenTheFadeInEnds)
{
    cOkDialog* dialog = open();
    EXPECT_EQ(dialog->getTextView()->getText(), u"From the layout");
    dialog->alphaHide();
    for (int i = 0; i < 30; ++i)
        step();
    dialog->setMessage(u"The café is closed.");
    dialog->alphaShow();
    // One step into the new fade-in the view is empty: neither the old text nor the message shows
    // yet.
    step();
    EXPECT_TRUE(dialog->getTextView()->getText().empty());
    for (int i = 0; i < 40; ++i)
        step();
    EXPECT_EQ(dialog->getTextView()->getText(), u"The café is closed.");
    delete dialog;
}

TEST_F(OkDialogs, WithoutItsElementsTheButtonStillClosesIt)
{
    cOkDialog* dialog = open("Bare");
    // The empty element brings no panel, so both controls here are the dialog's own.
    EXPECT_EQ(dialog->getChildControls().size(), 2u);
    dialog->setOnOk(nullptr);
    cOkDialog::onOkBtn(dialog->getOkButton());
    // With no handler set, only the closing can be observed. Bare gives no HideTime, so a fade
    // under way and an already hidden dialog both pass.
    EXPECT_TRUE(dialog->isClosing() || !dialog->isVisible());
    EXPECT_EQ(okCalls(), 0);
    delete dialog;
}

}  // namespace
