// Background views loaded from tests/fixtures/ui/backdrop.xml (written by
// hand) over the game's pictures and effect files as the build makes them:
// the views each section makes, in the order of the layout, the effect that
// runs at the origin and is drawn at its place, and clear.

#include <fstream>
#include <iterator>

#include "control_test_support.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "ui/back.h"
#include "ui/multiline_text.h"
#include "ui/pyro_effect.h"
#include "ui/text_line.h"

using namespace ui_test;

namespace
{

// Loads cBack from sections of a layout and compares the views it made with its list of children.
// The fixture first copies the needed files from disk into the test world, reading each whole with
// readFile; element() then picks a section for loadXML, and viewsOf turns a view set into a vector
// that can be indexed and compared. Deletion of cleared views waits for step(), so the clear test
// looks at them both before and after it.
std::string readFile(const std::string& _path)
{
    // Binary mode keeps the bytes of pictures and fonts as they are on platforms that translate
    // line ends.
    std::ifstream in(_path, std::ios::binary);
    // A file that cannot be opened yields an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Backs : public ControlWorld
{
protected:
    void beforeStart() override
    {
        // Each file keeps its relative name in the world, so the paths written in the layout find
        // it.
        for (const char* name :
             {"UI/frame9.png", "UI/coin.png", "Effects/sparkle.pyro",
              "Textures/Particles/spark.png", "Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        // The folder macro must be a string literal, since it is joined to its neighbours at
        // compile time.
        world.writeData("backdrop.xml", readFile(TestSupport::fixtures() +
                                                 "/" KORVANE_UI_FIXTURE_FOLDER "/backdrop.xml"));
    }
    iXML* element(const char* _name) { return layoutElement("backdrop.xml", _name); }
};

// Copies the pointers in the set's own order. The vector owns nothing, but it still holds the
// views after the set has been emptied.
std::vector<cView*> viewsOf(const UI::VIEW_SET& _set)
{
    std::vector<cView*> views;
    for (cView* view : _set)
        views.push_back(view);
    return views;
}

TEST_F(Backs, TheSectionsMakeTheirViewsInTheOrderOfTheLayout)
{
    auto* back = new cBack(nullptr);
    back->loadXML(element("Backdrop"));
    EXPECT_TRUE(back->isVisible());
    EXPECT_TRUE(back->isEnabled());
    const std::vector<cView*> views = viewsOf(back->getBackViews());
    EXPECT_EQ(views, viewsOf(back->getChildren())) << "every child is a background view";

    // Views are ordered by creation: the sections in their fixed order, the
    // children of each in the order of the layout.
    ASSERT_EQ(views.size(), 6u);
    // A view of another type gives null here, and the assertion below stops the test before any of
    // these pointers is used.
    auto* frame = dynamic_cast<cPicture*>(views[0]);
    auto* coin = dynamic_cast<cPicture*>(views[1]);
    auto* ok = dynamic_cast<cTextLine*>(views[2]);
    auto* today = dynamic_cast<cTextLine*>(views[3]);
    auto* wrapped = dynamic_cast<cMultilineText*>(views[4]);
    auto* effect = dynamic_cast<cPyroEffect*>(views[5]);
    ASSERT_TRUE(frame && coin && ok && today && wrapped && effect);
    for (cView* view : views)
    {
        EXPECT_EQ(view->getParent(), back);
        EXPECT_TRUE(view->isAbsoluteVisible());
    }
    EXPECT_EQ(frame->getPictureName(), "ui/frame9.png");
    EXPECT_EQ(coin->getPictureName(), "ui/coin.png");
    EXPECT_EQ(coin->getPosition(), Vector2(120.0f, 80.0f));
    EXPECT_EQ(ok->getPosition(), Vector2(400.0f, 60.0f));
    EXPECT_EQ(today->getText(), u"Today");
    EXPECT_FALSE(wrapped->getText().empty());

    EXPECT_EQ(effect->getPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(effect->getPyroData().position, Vector3(0.0f, 0.0f, 0.0f));
    // The layout place goes into the offset while the position stays at the origin; the Placed
    // section shows the reverse, position (300, 200) and offset 0.
    EXPECT_EQ(effect->getPyroData().offset, Vector3(300.0f, 200.0f, 0.0f));
    EXPECT_TRUE(effect->isRunning());
    EXPECT_TRUE(effect->isPlaying());
    delete back;
}

TEST_F(Backs, WithoutSectionsNothingIsMadeAndWithoutUseOffsetTheEffectStaysWhereItWasLoaded)
{
    cBack empty(nullptr);
    empty.loadXML(element("Empty"));
    EXPECT_TRUE(empty.getChildren().empty());
    EXPECT_TRUE(empty.getBackViews().empty());

    cBack placed(nullptr);
    placed.loadXML(element("Placed"));
    // Must hold before begin() is dereferenced below.
    ASSERT_EQ(placed.getBackViews().size(), 1u);
    auto* effect = dynamic_cast<cPyroEffect*>(*placed.getBackViews().begin());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), Vector2(300.0f, 200.0f));
    EXPECT_EQ(effect->getPyroData().position, Vector3(300.0f, 200.0f, 0.0f));
    EXPECT_EQ(effect->getPyroData().offset, Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(Backs, ClearHidesTheBackgroundViewsAtOnceAndTheStepDeletesThem)
{
    auto* back = new cBack(nullptr);
    back->loadXML(element("Backdrop"));
    // A child added by hand is not a background view, so clear must leave it alone.
    auto* own = new cPicture(back);
    own->show();
    // Taken before clear, which empties the set.
    const std::vector<cView*> views = viewsOf(back->getBackViews());
    ASSERT_FALSE(views.empty());
    back->clear();
    EXPECT_TRUE(back->getBackViews().empty());
    for (cView* view : views)
        EXPECT_FALSE(view->isVisible()) << "hidden at once";
    // The six background views plus own make 7 children until the step.
    EXPECT_EQ(back->getChildren().size(), views.size() + 1)
        << "deleted only at the end of the step";
    step();
    // The pointers in views dangle from here on, so only the remaining children are looked at.
    EXPECT_EQ(viewsOf(back->getChildren()), std::vector<cView*>{own});
    EXPECT_TRUE(own->isVisible());
    // A second clear has nothing left to discard.
    back->clear();
    step();
    EXPECT_EQ(back->getChildren().size(), 1u);
    delete back;
}

}  // namespace
