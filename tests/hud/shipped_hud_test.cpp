// The HUD as the game ships it (data/Game.xml "LevelUI") over the demo café
// on the Null device: its goal bar and its stars bar grow from their left
// end, as a player reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "hud/level_ui.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

using ShippedHud = LevelTest::LevelDemoWorld;

}  // namespace

TEST_F(ShippedHud, ItsGoalAndStarsBarsFillFromTheirLeftEnd)
{
    cLevelUI* ui = build().getLevelUI();
    ASSERT_TRUE(ui);
    const std::pair<const char*, cUnitProgress*> bars[] = {
        {"goal bar", ui->getScoreProgress()},
        {"stars bar", ui->getStarsProgress()},
    };
    for (const auto& [name, bar] : bars)
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bar);
        const Float left = bar->getPosition().x - bar->getSize().x / 2.0f;
        for (const Float share : {0.25f, 0.75f})
        {
            SCOPED_TRACE(share);
            bar->setValue(share * bar->getMaxValue());
            Float from = bar->getSprite().corners[0].position.x;
            Float to = from;
            for (const auto& corner : bar->getSprite().corners)
            {
                from = std::min(from, corner.position.x);
                to = std::max(to, corner.position.x);
            }
            EXPECT_NEAR(from, left, 0.01f);
            EXPECT_NEAR(to, left + share * bar->getSize().x, 0.01f);
        }
    }
}
