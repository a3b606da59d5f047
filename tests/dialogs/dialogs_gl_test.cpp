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

#include "../graphics/gl_world.h"
#include "../ui/golden_image.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "dialogs/credits.h"
#include "dialogs/yes_no_dialog.h"
#include "dialogs/yes_no_exit.h"
#include "support/manual_clock.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"

namespace GraphicsTest
{

namespace
{

class DialogsGl : public cGlTest
{
protected:
    void SetUp() override
    {
        for (const char* name :
             {"UI/dialog.png", "UI/button.png", "UI/exit_default.png", "UI/exit_yes.png",
              "UI/exit_no.png", "UI/YesNoExit.xml", "UI/YesNoFrame.xml", "UI/Credits.xml",
              "Fonts/main.fnt", "Fonts/main.png", "Sounds/click.ogg", "Sounds/hover.ogg",
              "sys/strings.xml"})
            world.writeData(name, readFile(std::string(KORVANE_DATA_OUT "/") + name));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics("dialogs test");
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_strings = std::make_unique<cStringManager>();
        UI::setCursorSource(&m_cursor);
    }
    void TearDown() override
    {
        UI::setCursorSource(nullptr);
        cScavenger::freeAll();
        m_strings.reset();
        m_timer.reset();
        cGlTest::TearDown();
    }
    // Processing passes of 0.01 s each.
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
        {
            m_clock.advance(10);
            m_timer->update();
            UI::runProcessPass();
        }
    }

    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cStringManager> m_strings;
    Vector2 m_cursor{790.0f, 590.0f};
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
