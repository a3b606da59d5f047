// The interior ribbon over the demo café drawn on the OpenGL backend and
// compared with a golden image in tests/fixtures/hud/golden: its page of
// four cards showing, left to right, an owned item (both ticks), an item
// locked by its level (the lock, greyed), an item dearer than the money
// (greyed, no lock) and a buyable one.
//
// When the cards' layout or pictures change, the image changes with them:
// delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "hud/balance_panel.h"
#include "hud/upgrade_button_view.h"
#include "hud/upgrade_buttons_panel.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "profiles/profile.h"
#include "ui/anim_button.h"
#include "ui/picture.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class RibbonGl : public LevelDemoGlWorld
{
protected:
    // The demo café at café level 2 on a later day with that much money,
    // its balance panel faded in and the interior ribbon opened by its
    // button.
    cUpgradeButtonsPanel* openInteriorRibbon(Int _money)
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", 2);
        cProfile::setIntProperty(u"T_DayNumber", 3);
        cGame& game = build();
        game.changeGlobalScore(_money - game.getGlobalScore());
        game.alphaShow();
        for (Int i = 0; i < 1800 && !game.getBalancePanel(); ++i)
            step();
        cBalancePanel* panel = game.getBalancePanel();
        if (!panel)
            return nullptr;
        for (Int i = 0; i < 1800 && panel->getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
        if (fButtonCallback open = panel->getInteriorButton()->getClickCallback())
            open(panel->getInteriorButton());
        step();
        return panel->getRibbon();
    }
    // The unit of the demo café bought (or not) at that level.
    cGameUnitPtr unitAt(const char16_t* _id, Bool _bought, Int _level)
    {
        const cGameUnitPtr unit = m_game->getUnitById(_id);
        if (unit)
        {
            unit->setBought(_bought);
            unit->setUpgradeLevel(_level, US_IDLE, true);
        }
        return unit;
    }
};

}  // namespace

TEST_F(RibbonGl, FourCardsShowOwnedLockedTooExpensiveAndBuyable)
{
    // 200 coins: the flowers table's first level (60) is within reach, a
    // two-seat table's second (240) is not.
    cUpgradeButtonsPanel* ribbon = openInteriorRibbon(200);
    ASSERT_NE(ribbon, nullptr);
    ASSERT_TRUE(ribbon->isVisible());
    ASSERT_EQ(ribbon->getButtons().size(), 4u);
    cUpgradeForRibbon items[] = {
        {unitAt(u"Mebel_table_for_2_1", true, 1), 1, 0},
        {unitAt(u"Mebel_table_for_2_3", false, 0), 1, 0},
        {unitAt(u"Mebel_table_for_2_4", true, 0), 1, 0},
        {unitAt(u"FlowersTable", false, 0), 0, 0},
    };
    for (std::size_t i = 0; i < 4; ++i)
    {
        ASSERT_TRUE(items[i].unit) << i;
        cUpgradeButtonView* card = ribbon->getButtons()[i];
        card->setUpgradeItem(&items[i]);
        card->updateButton();
    }
    const auto& cards = ribbon->getButtons();
    EXPECT_TRUE(cards[0]->getTickIcon()->isVisible() && cards[0]->getTickIcon2()->isVisible());
    EXPECT_TRUE(cards[1]->getLockIcon()->isVisible());
    EXPECT_TRUE(!cards[2]->getLockIcon()->isVisible() && cards[2]->isInactive());
    EXPECT_TRUE(cards[3]->getBuyButton()->isEnabled());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "ribbon_four_outcomes",
                                    {0, 440, Int(kWidth), 160});
    for (cUpgradeButtonView* card : ribbon->getButtons())
        card->setUpgradeItem(nullptr);
}
