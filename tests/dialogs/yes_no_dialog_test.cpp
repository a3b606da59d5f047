// The yes/no dialog on the game's own layout, UI/YesNoFrame.xml (written by
// hand with CRLF line ends), with the panel, button sheet and font as the
// build renders and bakes them, under scripted input: keys and clicks, the
// order of hook and handler, the text during and after the fade-in.

#include "dialogs/yes_no_dialog.h"
#include "../ui/widget_test_support.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace ui_test;

namespace
{

// One log for hooks and handlers alike, so comparing it with a list checks what ran, how often and
// in which order. It is static and outlives a test, hence the clear() in SetUp().
std::vector<std::string>& answers()
{
    static std::vector<std::string> s_answers;
    return s_answers;
}

// Overrides both hooks to log "hook yes" and "hook no", texts that differ from those of the
// handlers, so the log tells the two apart.
class cRecordingQuestion : public cYesNoDialog
{
public:
    cRecordingQuestion() : cYesNoDialog(nullptr, "") {}

protected:
    void onYesClicked() override { answers().push_back("hook yes"); }
    void onNoClicked() override { answers().push_back("hook no"); }
};

void onYes(cYesNoDialog*)
{
    answers().push_back("yes");
}
void onNo(cYesNoDialog*)
{
    answers().push_back("no");
}

class YesNoDialogs : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/YesNoFrame.xml", "UI/dialog.png",    "UI/button.png",  "Fonts/main.fnt",
                "Fonts/main.png",    "Sounds/click.ogg", "Sounds/hover.ogg"};
    }
    void beforeStart() override
    {
        WidgetWorld::beforeStart();
        // A layout with nothing but a ShowTime: it shows that the named file was read, and what
        // the dialog holds when no control is described.
        world.writeData("UI/Other.xml", "<Other ShowTime=\"0.3\"/>");
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        answers().clear();
    }
    // Returns the dialog with its fade-in just started; unlike settle(), it makes no step. Tests
    // that need the message or the final button positions call settle() next. The caller deletes
    // the dialog.
    cRecordingQuestion* open()
    {
        auto* dialog = new cRecordingQuestion();
        dialog->setMessage(u"Leave the café for today?");
        dialog->setOnYes(&onYes);
        dialog->setOnNo(&onNo);
        dialog->enable();
        dialog->alphaShow();
        return dialog;
    }
    // Steps until the dialog has faded in and swollen.
    void settle(cYesNoDialog* _dialog)
    {
        // Waits for both animations, as either may end last; the limit of 200 steps keeps a stuck
        // one from hanging the test.
        for (int i = 0; i < 200 && (_dialog->getAlphaState() != cAlphaBack::AS_NONE ||
                                    _dialog->isScaleEffect());
             ++i)
            step();
    }
    static constexpr std::uint8_t kEnter = 28, kSpace = 57, kEscape = 1;
};

TEST_F(YesNoDialogs, AnEmptyNameLoadsTheGameLayoutWithItsControlsRegistered)
{
    auto* dialog = new cYesNoDialog(nullptr, "");
    EXPECT_FALSE(dialog->isVisible()) << "Visible is left out of the layout";
    EXPECT_EQ(dialog->getShowPosition(), Vector2(400.0f, 560.0f));
    // The panel, then Yes, No and the text.
    ASSERT_EQ(dialog->getChildControls().size(), 4u);
    EXPECT_EQ(dialog->getChildControls()[1].control, dialog->getYesButton());
    // The registered position is the button's place in the open dialog. The button itself, checked
    // below, stands at the show position, 400 560, before the dialog is shown.
    EXPECT_EQ(dialog->getChildControls()[1].position, Vector2(305.0f, 360.0f));
    EXPECT_EQ(dialog->getChildControls()[3].control, dialog->getTextView());
    EXPECT_EQ(dialog->getYesButton()->getPosition(), Vector2(400.0f, 560.0f));
    delete dialog;

    // A named layout is loaded instead.
    dialog = new cYesNoDialog(nullptr, "UI/Other.xml");
    EXPECT_FLOAT_EQ(dialog->getShowTime(), 0.3f);
    EXPECT_EQ(dialog->getChildControls().size(), 3u) << "the buttons and the text, unloaded";
    delete dialog;
}

TEST_F(YesNoDialogs, KeysAnswerThroughTheHookThenTheHandler)
{
    struct sCase
    {
        std::uint8_t key;
        std::vector<std::string> answer;
    };
    // Each answer lists the hook before the handler, so a swapped order fails as surely as a
    // missing call.
    const sCase cases[] = {
        {kEnter, {"hook yes", "yes"}},
        {kSpace, {"hook yes", "yes"}},
        {kEscape, {"hook no", "no"}},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(int(row.key));
        answers().clear();
        cRecordingQuestion* dialog = open();
        // No settle() here: the keys have to answer without waiting for the fade-in to end.
        showFrame();
        stroke(row.key);
        EXPECT_EQ(answers(), row.answer);
        // Hiding the dialog is left to the handler, and onYes() and onNo() only write to the log.
        EXPECT_TRUE(dialog->isVisible()) << "the dialog never closes itself";
        delete dialog;
    }
}

TEST_F(YesNoDialogs, EscapeAnswersNoAlsoWithTheNoButtonHidden)
{
    cRecordingQuestion* dialog = open();
    // Escape is not routed through a visible button: hiding No takes away the click target but not
    // the answer.
    dialog->getNoButton()->hide();
    settle(dialog);
    stroke(kEscape);
    EXPECT_EQ(answers(), (std::vector<std::string>{"hook no", "no"}));
    delete dialog;
}

TEST_F(YesNoDialogs, DuringTheFadeOutClicksAreIgnoredButKeysStillAnswer)
{
    cRecordingQuestion* dialog = open();
    settle(dialog);
    // Read after settle(), because the buttons travel while the dialog swells; an earlier position
    // could miss.
    moveTo(dialog->getYesButton()->getPosition());
    click();
    EXPECT_EQ(answers(), (std::vector<std::string>{"hook yes", "yes"}));
    answers().clear();

    dialog->alphaHide();
    // The position is taken afresh, so the click fails because the button is inactive and not
    // because the cursor is elsewhere.
    moveTo(dialog->getYesButton()->getPosition());
    click();
    EXPECT_TRUE(answers().empty()) << "the buttons are inactive";
    stroke(kEnter);
    EXPECT_EQ(answers(), (std::vector<std::string>{"hook yes", "yes"}));
    answers().clear();

    // Once disabled nothing answers.
    dialog->disable();
    // Disabling is what silences the keys; the fade-out alone did not, as the Enter above showed.
    stroke(kEnter);
    stroke(kEscape);
    EXPECT_TRUE(answers().empty());
    delete dialog;
}

TEST_F(YesNoDialogs, TheMessageShowsOnlyWhenTheFadeInHasEnded)
{
    cRecordingQuestion* dialog = open();
    step();
    EXPECT_TRUE(dialog->getTextView()->getText().empty());
    settle(dialog);
    EXPECT_EQ(dialog->getTextView()->getText(), u"Leave the café for today?");
    // A new message empties the text until the next fade-in.
    dialog->setMessage(u"Again?");
    // The dialog is still shown and no new fade-in was started, so "Again?" does not appear yet
    // and the old message is gone.
    step();
    EXPECT_TRUE(dialog->getTextView()->getText().empty());
    delete dialog;
}

TEST_F(YesNoDialogs, ADeletedDialogLeavesNoKeyBound)
{
    cRecordingQuestion* dialog = open();
    settle(dialog);
    delete dialog;
    // Both keys were bound for the dialog while it was enabled. A binding left behind would call
    // into a deleted object or add to the log.
    stroke(kEnter);
    stroke(kEscape);
    EXPECT_TRUE(answers().empty());
}

}  // namespace
