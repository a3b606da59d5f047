// The game's dialogs drawn by the logic's per-control draw on the OpenGL
// backend, in a window of a virtual X server of its own (Xvfb with Mesa's
// software rasteriser), compared with golden images in
// tests/fixtures/dialogs/golden: the exit question at rest, a yes/no
// question in flight and at rest, and the credits. Layouts, pictures, font
// and texts are the build's.
//
// When a layout or a picture changes, the images change with them: delete
// the golden image, run the test once (it writes the frame and fails), look
// at the new image and commit it.

#include "../ui/screens_gl_world.h"
#include "dialogs/credits.h"
#include "dialogs/yes_no_dialog.h"
#include "dialogs/yes_no_exit.h"

namespace GraphicsTest
{

namespace
{

class DialogsGl : public cScreensGlTest
{
protected:
    DialogsGl()
        : cScreensGlTest("dialogs test",
                         {"UI/dialog.png", "UI/button.png", "UI/exit_default.png",
                          "UI/exit_yes.png", "UI/exit_no.png", "UI/YesNoExit.xml",
                          "UI/YesNoFrame.xml", "UI/Credits.xml", "Fonts/main.fnt", "Fonts/main.png",
                          "Sounds/click.ogg", "Sounds/hover.ogg", "sys/strings.xml"})
    {
    }
};

TEST_F(DialogsGl, TheExitQuestionAtRest)
{
    auto* question = new cYesNoExit(nullptr);
    steps(5);
    compareWithGolden(drawFrame(), kGlWidth, "exit_question", {150, 130, 500, 340});
    delete question;
}

TEST_F(DialogsGl, AYesNoQuestionInFlightAndAtRest)
{
    auto* question = new cYesNoDialog(nullptr, "");
    question->setMessage(u"Continue the day you left?");
    question->enable();
    question->alphaShow();
    // 0.2 s of the 0.4 s fly-in out of the bottom edge.
    steps(20);
    compareWithGolden(drawFrame(), kGlWidth, "yes_no_in_flight", {150, 150, 500, 450});
    steps(100);
    compareWithGolden(drawFrame(), kGlWidth, "yes_no_at_rest", {150, 150, 500, 450});
    delete question;
}

TEST_F(DialogsGl, TheCredits)
{
    auto* credits = new cCredits();
    credits->show();
    steps(5);
    compareWithGolden(drawFrame(), kGlWidth, "credits", {0, 0, 800, 600});
    delete credits;
}

}  // namespace

}  // namespace GraphicsTest
