// The balance panel over the demo café drawn on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), compared with golden images in tests/fixtures/hud/golden: at
// café level 0, with the staff-hire and restoration buttons inactive, and at
// café level 2, with every button active. The level document, Game.xml and
// the café looks are the build's.
//
// When the panel's layout or pictures change, the images change with them:
// delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "hud/balance_panel.h"
#include "hud/task_completed_banner.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "profiles/profile.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class BalancePanelGl : public LevelDemoGlWorld
{
protected:
    // The demo café on a later day at that café level, shown as the game
    // shows it: its fade-in makes the balance panel, whose fade-in is run to
    // its end.
    cBalancePanel* openPanelAt(Int _shop_level)
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", _shop_level);
        cProfile::setIntProperty(u"T_DayNumber", 3);
        cGame& game = build();
        game.alphaShow();
        // Nobody looks at the fades: ten steps a frame, one of them drawn.
        m_logic->setStepsPerFrame(10);
        for (Int i = 0; i < 180 && !game.getBalancePanel(); ++i)
            step();
        cBalancePanel* panel = game.getBalancePanel();
        if (!panel)
            return nullptr;
        for (Int i = 0; i < 180 && panel->getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
        // The banner of a task the start steps completed slides over the
        // café for a few seconds; the panel is drawn once it has gone.
        for (Int i = 0; i < 60 && game.getTaskCompletedBanner() &&
                        game.getTaskCompletedBanner()->isVisible();
             ++i)
            step();
        m_logic->setStepsPerFrame(1);
        step();
        return panel;
    }
};

}  // namespace

TEST_F(BalancePanelGl, AtCafeLevel0TheStaffAndRestorationButtonsAreInactive)
{
    cBalancePanel* panel = openPanelAt(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->getStaffsHireButton()->isInactive());
    ASSERT_TRUE(panel->getRestorationButton()->isInactive());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "balance_cafe_level_0",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}

TEST_F(BalancePanelGl, AtCafeLevel2EveryButtonIsActive)
{
    cBalancePanel* panel = openPanelAt(2);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->getStaffsHireButton()->isInactive());
    ASSERT_FALSE(panel->getRestorationButton()->isInactive());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "balance_cafe_level_2",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}
