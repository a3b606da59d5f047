// A hint of the loading screens as the game's own layout draws it on the
// OpenGL backend: its text, its picture and its second line, compared with a
// golden image in tests/fixtures/hud/golden. With no player the first hint is
// chosen, and a fresh manager moves on to the next in its first frame: the
// staff hint, which has a second line.
//
// When the hints' layout, texts or pictures change, the image changes with
// them: delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "hud/suggestion_manager.h"
#include "level_demo_gl_world.h"
#include "ui/multiline_text.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The text, the picture beside it and the line below.
const GraphicsTest::sRegion kHint{100, 400, 600, 170};

class SuggestionsGl : public LevelDemoGlWorld
{
protected:
    void TearDown() override
    {
        delete getSuggestionManager();
        LevelDemoGlWorld::TearDown();
    }
};

}  // namespace

TEST_F(SuggestionsGl, TheSecondHintShowsItsTextBesideItsPictureAndItsSecondLine)
{
    auto* hints = new cSuggestionManager();
    hints->show();
    hints->enable();
    hints->init(false);
    ASSERT_EQ(hints->getCurrentIndex(), 0);
    step();
    ASSERT_EQ(hints->getCurrentIndex(), 1);
    ASSERT_FALSE(hints->getAdditionalTextView()->getText().empty());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "suggestion_staff", kHint);
}
