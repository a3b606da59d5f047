// The tooltip manager's resets: resetAll and reset forget the tooltip shown,
// and enableTooltips forgets it and switches the tooltips on.

#include <gtest/gtest.h>

#include "level/game.h"
#include "level_world_for_tips.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

using TooltipManager = TipsWorld;

TEST_F(TooltipManager, EveryResetForgetsTheTooltipAndEnablingResetsToo)
{
    cGame& game = build();
    cGameUnitPtr rug = game.getUnitById(u"Rug");
    ASSERT_TRUE(rug);
    cTooltipManager& tooltips = *getTooltipManager();
    for (void (cTooltipManager::*reset)() :
         {&cTooltipManager::reset, &cTooltipManager::resetAll, &cTooltipManager::enableTooltips})
    {
        tooltips.disable();
        tooltips.unitHovered(rug.get(), nullptr, 0);
        ASSERT_TRUE(tooltips.isShown());
        (tooltips.*reset)();
        EXPECT_FALSE(tooltips.isShown());
        EXPECT_EQ(tooltips.getShownItem(), nullptr);
    }
    EXPECT_TRUE(tooltips.isEnabled()) << "enableTooltips switched them on";
    tooltips.reset();
    tooltips.resetAll();
    EXPECT_TRUE(tooltips.isEnabled()) << "a reset leaves them on";
}

}  // namespace
