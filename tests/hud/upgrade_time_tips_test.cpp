// The tooltips of the upgrade time where the code places them, with the
// shipped layouts, whole inside the 800 x 600 window: the ribbon's, beside
// the card that shows each offer of the interior and the restoration
// ribbons (cUpgradeButtonView's own hover), and the description beside the
// balance panel's staff and restoration buttons.

#include <gtest/gtest.h>

#include <sstream>

#include "ribbon_world.h"
#include "support/tip_in_window.h"
#include "tutorial/tool_tip.h"

using namespace BalanceTest;

namespace
{

class UpgradeTimeTips : public RibbonWorld
{
protected:
    static void expectInside(const cToolTip* _tip, const std::string& _where)
    {
        TestSupport::expectTipInsideWindow(_tip, _where);
    }
    // Hovers the card of every offer of the ribbon and checks its tooltip;
    // the number of tooltips shown.
    Int hoverEveryOffer(Bool _restoration)
    {
        buildAt(2, 100000);
        cBalancePanel& panel = openPanel();
        cUpgradeButtonsPanel& ribbon = openRibbon(panel, _restoration);
        EXPECT_FALSE(ribbon.getItems().empty());
        Int shown = 0;
        for (std::size_t offer = 0; offer < ribbon.getItems().size(); ++offer)
        {
            cUpgradeButtonView* card = cardFor(ribbon, Int(offer));
            EXPECT_NE(card, nullptr) << "offer " << offer;
            if (!card)
                continue;
            card->hovered();
            cTooltipManager* tooltips = findTooltipManager();
            const cToolTip* tip = tooltips ? tooltips->getTip(card) : nullptr;
            if (tip)
            {
                ++shown;
                const Vector2 at = tip->getPosition();
                const Vector2 half = tip->getSize() * 0.5f;
                EXPECT_TRUE(at.x - half.x >= -0.5f && at.y - half.y >= -0.5f &&
                            at.x + half.x <= 800.5f && at.y + half.y <= 600.5f)
                    << card->getUpgradeItem()->unit->getName().toString().c_str()
                    << " on the card at " << card->getPosition().x << " " << card->getPosition().y
                    << ": the bubble spans (" << at.x - half.x << ", " << at.y - half.y << ") to ("
                    << at.x + half.x << ", " << at.y + half.y << ")";
            }
            card->unhovered();
        }
        return shown;
    }
};

}  // namespace

TEST_F(UpgradeTimeTips, EveryInteriorCardsTooltipStaysInsideTheWindow)
{
    EXPECT_GT(hoverEveryOffer(false), 3);
}

TEST_F(UpgradeTimeTips, EveryRestorationCardsTooltipStaysInsideTheWindow)
{
    EXPECT_GT(hoverEveryOffer(true), 0);
}

TEST_F(UpgradeTimeTips, TheBalancePanelsButtonDescriptionsStayInsideTheWindow)
{
    buildAt(0, 100000);
    cBalancePanel& panel = openPanel();
    cTooltipManager& tooltips = *getTooltipManager();
    const WString level = u"8";
    TestSupport::expectDescriptionsInsideWindow(
        tooltips,
        {{panel.getStaffsHireButton(), cTooltipManager::DI_BalanceStaffsHire, "the staff button"},
         {panel.getRestorationButton(), cTooltipManager::DI_BalanceRestoration,
          "the restoration button"}},
        &level, nullptr, "UI/Balance.xml");
}
