// The staff panel and the task diary over the demo café drawn on the OpenGL
// backend, compared with golden images in tests/fixtures/hud/golden: the
// waitress's hire page and the second barista's salary page with its smiles
// at café level 1, and that level's diary of seven tasks with its spin
// control.
//
// When a layout or its pictures change, the images change with them: delete
// the golden image, run the test once (it writes the frame and fails), look
// at the new image and commit it.

#include "../ui/golden_image.h"
#include "hud/balance_panel.h"
#include "hud/level_panels.h"
#include "hud/staff_panel.h"
#include "hud/task_completed_banner.h"
#include "hud/task_diary_panel.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "profiles/profile.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class StaffPanelGl : public LevelDemoGlWorld
{
protected:
    // The demo café on day 3 at café level 1, its balance panel faded in and
    // the banner of a task the start steps completed gone.
    cGame* openCafe()
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 1);
        cProfile::setIntProperty(u"T_DayNumber", 3);
        cGame& game = build();
        game.alphaShow();
        for (Int i = 0; i < 1800 && !game.getBalancePanel(); ++i)
            step();
        cBalancePanel* panel = game.getBalancePanel();
        if (!panel)
            return nullptr;
        settle(*panel);
        waitBannerGone(game);
        return &game;
    }
    void settle(cAlphaBack& _view)
    {
        for (Int i = 0; i < 1800 && _view.getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
    }
    void waitBannerGone(cGame& _game)
    {
        for (Int i = 0; i < 600 && _game.getTaskCompletedBanner() &&
                        _game.getTaskCompletedBanner()->isVisible();
             ++i)
            step();
        step();
    }
    // The staff panel opened by the balance panel's staff button.
    cStaffPanel* openStaff(cGame& _game)
    {
        cTextButton* button = _game.getBalancePanel()->getStaffsHireButton();
        if (button->isInactive() || !button->getClickCallback())
            return nullptr;
        button->getClickCallback()(button);
        cStaffPanel* panel = _game.getBalancePanel()->getStaffPanel();
        settle(*panel);
        return panel;
    }
};

}  // namespace

TEST_F(StaffPanelGl, TheWaitressHirePage)
{
    cGame* game = openCafe();
    ASSERT_NE(game, nullptr);
    cStaffPanel* panel = openStaff(*game);
    ASSERT_NE(panel, nullptr);
    panel->showTabHideOthers(cStaffPanel::TI_WaiterWoman);
    ASSERT_EQ(panel->getTabState(cStaffPanel::TI_WaiterWoman), cStaffPanel::TS_ForHire);
    step();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "staff_hire_page",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}

TEST_F(StaffPanelGl, TheSecondBaristasSalaryPageWithItsSmiles)
{
    cGame* game = openCafe();
    ASSERT_NE(game, nullptr);
    cStaffPanel* panel = openStaff(*game);
    ASSERT_NE(panel, nullptr);
    panel->showTabHideOthers(cStaffPanel::TI_BaristaWoman);
    ASSERT_EQ(panel->getTabState(cStaffPanel::TI_BaristaWoman), cStaffPanel::TS_Hired);
    cStaffPanel::s_onSalaryScrollChange(panel->getSalaryScroll(), 55.0f);
    step();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "staff_salary_page",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}

TEST_F(StaffPanelGl, TheDiaryOfSevenTasks)
{
    cGame* game = openCafe();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getTasks().size(), 7u);
    game->showTaskDiaryPanel();
    cTaskDiaryPanel* diary = game->getTaskDiaryPanel();
    ASSERT_NE(diary, nullptr);
    settle(*diary);
    step();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "diary_seven_tasks",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}
