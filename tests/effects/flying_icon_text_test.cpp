// The flying icon text on the game's payment layout (Effects/FlyingIconText.xml
// with the built coin and font) and on small layouts of its own, driven by
// logic steps of 0.01 s: the texts it shows, how it flies and fades, and that
// it discards itself when its life runs out.

#include <gtest/gtest.h>

#include <cmath>

#include "effects/flying_icon_text.h"
#include "support/fixed_step_timer.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"
#include "unit_base_world.h"

using namespace UnitBaseTest;

namespace
{

// Creates each text directly from a layout path and a direction flag, then compares its lines,
// position and alpha with values worked out from the layout's travel and time. Most tests advance
// it through logic steps, while the last one calls process() itself so that it can look at the
// text between its discard and its deletion. A text that reaches the end of its life is deleted by
// the world, so those tests keep its ViewId and ask the registry; a test that stops earlier
// deletes the text itself.
class FlyingIconText : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        // A travel of 100 upwards in 0.5 s makes the expected values easy to derive: 2 units and
        // 0.02 of alpha for each 0.01 s step.
        world.writeData("Effects/half_second.xml",
                        R"(<Fly Visible="1" Enable="1" fly_up_dir="0 -100" fly_up_time="0.5"/>)");
        world.writeData("Effects/no_life.xml",
                        R"(<Fly Visible="1" Enable="1" fly_up_dir="0 -100" fly_up_time="0"/>)");
    }
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
            step();
    }
    // Looks the id up instead of touching the pointer, so it can be asked after the view is
    // deleted.
    static bool alive(ViewId _id) { return UI::allViews().containsId(_id); }
};

TEST_F(FlyingIconText, ThePaymentShowsTheAmountTheTipAndTheCoin)
{
    auto* paid = new cFlyingIconText(nullptr, Vector2(300.0f, 200.0f), u"20", u"3", 0, false,
                                     "Effects/FlyingIconText.xml", true);
    ASSERT_NE(paid->getTextLine(), nullptr);
    ASSERT_NE(paid->getTipLine(), nullptr);
    EXPECT_EQ(paid->getTextLine()->getText(), u"20");
    EXPECT_TRUE(paid->getTextLine()->isVisible());
    EXPECT_EQ(paid->getTipLine()->getText(), u"3");
    EXPECT_TRUE(paid->getTipLine()->isVisible());
    EXPECT_EQ(paid->getIcon()->getPictureName(), "ui/coin.png");
    EXPECT_TRUE(paid->isVisible());
    EXPECT_EQ(paid->getPosition().y, 160.0f) << "the layout's offset lifts it";

    auto* no_tip = new cFlyingIconText(nullptr, Vector2(300.0f, 200.0f), u"20", u"", 0, false,
                                       "Effects/FlyingIconText.xml", true);
    EXPECT_FALSE(no_tip->getTipLine()->isVisible()) << "the layout hides an empty tip";

    // Icon 0 gave the coin above; 5 leaves the picture name empty, but the icon view itself must
    // still exist.
    auto* no_icon = new cFlyingIconText(nullptr, Vector2(300.0f, 200.0f), u"20", u"", 5, false,
                                        "Effects/FlyingIconText.xml", true);
    EXPECT_TRUE(no_icon->getIcon()->getPictureName().empty());
    delete paid;
    delete no_tip;
    delete no_icon;
}

TEST_F(FlyingIconText, ItFliesItsWayWhileFadingAndThenGoes)
{
    for (Bool up : {true, false})
    {
        SCOPED_TRACE(up ? "added" : "subtracted");
        auto* fly = new cFlyingIconText(nullptr, Vector2(400.0f, 300.0f), u"5", u"", 0, false,
                                        "Effects/half_second.xml", up);
        const ViewId id = fly->getId();
        // 25 steps are 0.25 s, half the life: 50 of the 100 units, so y goes from 300 to 250 or
        // 350, and alpha is 0.5.
        steps(25);
        ASSERT_TRUE(alive(id));
        EXPECT_NEAR(fly->getPosition().y, up ? 250.0f : 350.0f, 0.01f);
        EXPECT_EQ(fly->getPosition().x, 400.0f);
        EXPECT_NEAR(fly->getAlpha(), 0.5f, 0.001f);
        // 49 steps make 0.49 s, just short of the end. The next three pass 0.5 s with room for
        // rounding in the summed steps, and fly must not be used after them.
        steps(24);
        ASSERT_TRUE(alive(id));
        steps(3);
        EXPECT_FALSE(alive(id)) << "discarded when its life ran out";
    }
}

TEST_F(FlyingIconText, ALayoutWithoutLifeNeverMovesOrEnds)
{
    auto* fly = new cFlyingIconText(nullptr, Vector2(400.0f, 300.0f), u"5", u"", 0, false,
                                    "Effects/no_life.xml", true);
    const ViewId id = fly->getId();
    steps(100);
    ASSERT_TRUE(alive(id));
    EXPECT_EQ(fly->getPosition().y, 300.0f);
    EXPECT_EQ(fly->getAlpha(), 1.0f);
    delete fly;
}

TEST_F(FlyingIconText, AnEmptyTipKeepsTheLayoutsVisibilityAndFollowsTheFade)
{
    auto* fly = new cFlyingIconText(nullptr, Vector2(300.0f, 200.0f), u"20", u"", 0, false,
                                    "Effects/FlyingIconText.xml", true);
    ASSERT_NE(fly->getTipLine(), nullptr);
    ASSERT_FALSE(fly->getTipLine()->isVisible());
    steps(20);
    // Makes sure the fade has begun; otherwise the comparisons below could pass with every alpha
    // still at 1.
    ASSERT_LT(fly->getAlpha(), 0.95f);
    EXPECT_EQ(fly->getTipLine()->getAlpha(), fly->getAlpha());
    EXPECT_EQ(fly->getTextLine()->getAlpha(), fly->getAlpha());
    EXPECT_EQ(fly->getIcon()->getAlpha(), fly->getAlpha());
    EXPECT_FALSE(fly->getTipLine()->isVisible());
    delete fly;
}

TEST_F(FlyingIconText, AFrameLongerThanTheTimeLeftDiscardsItWithoutALastMove)
{
    auto* fly = new cFlyingIconText(nullptr, Vector2(400.0f, 300.0f), u"5", u"", 0, false,
                                    "Effects/half_second.xml", true);
    const ViewId id = fly->getId();
    // Without this the new timer would be constructed while the old one still exists, since
    // assignment releases the old one last.
    m_timer.reset();
    m_timer = std::make_unique<TestSupport::cFixedStepTimer>(0.3f);
    // The first 0.3 s of 0.5 s covers 60 units, 300 to 240, and leaves 0.2 s, less than the next
    // frame.
    fly->process();
    ASSERT_NEAR(fly->getPosition().y, 240.0f, 0.01f);
    const Float alpha = fly->getAlpha();
    fly->process();
    EXPECT_NEAR(fly->getPosition().y, 240.0f, 0.01f) << "not moved on its last frame";
    EXPECT_EQ(fly->getAlpha(), alpha) << "nor faded";
    EXPECT_FALSE(fly->isVisible());
    // The discarded text stays readable until this call deletes it, so the checks on fly have to
    // come before.
    cScavenger::freeAll();
    EXPECT_FALSE(alive(id));
}

}  // namespace
