// The ribbon's cards under the pointer and the tutorial (preview, tooltip,
// tips 17, 21 and 39), an item that follows its master's level, and layouts
// made by hand: UTF-16 with a byte-order mark, no cards a page, a step of no
// time, six-digit colours without the inactive icon's alpha.

#include <gtest/gtest.h>

#include "ribbon_world.h"
#include "support/test_paths.h"
#include "tutorial/tool_tip.h"
#include "ui/text_money.h"

using namespace BalanceTest;

namespace
{

// Plays the pointer and the tutorial against single cards of an open ribbon and watches what
// follows: the upgrade previewed on the panel, the tooltip, the question and the money. A test
// builds a level, opens the panel and then the ribbon, and takes a card from it, so the cards
// belong to the ribbon and live no longer than its level. Some tests call hovered() or
// tryBuyUpgrade() directly to try one reaction, others drive the cursor through the input frame by
// frame. The derived fixtures change what is loaded, and so do their work before the level is
// built.
class UpgradeCard : public RibbonWorld
{
protected:
    static cToolTip* tipOf(cUpgradeButtonView* _card)
    {
        // Null means either no tooltip or no manager, so a check for null says something only
        // where the manager is known to exist.
        cTooltipManager* tooltips = findTooltipManager();
        return tooltips ? tooltips->getTip(_card) : nullptr;
    }
    // A shown card whose Buy button works.
    static cUpgradeButtonView* buyableCard(cUpgradeButtonsPanel& _ribbon, const char16_t* _not = u"")
    {
        // Takes the first match in page order. It returns null when no card fits, and the callers
        // assert on that before using the card.
        for (cUpgradeButtonView* card : _ribbon.getButtons())
            if (card->isVisible() && card->getBuyButton()->isEnabled() &&
                card->getUpgradeItem()->unit->getName() != _not)
                return card;
        return nullptr;
    }
};

TEST_F(UpgradeCard, PointingPreviewsAndExplainsButALockedCardOrAScrollOnlyExplains)
{
    buildAt(2, 100000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    cUpgradeButtonView* card = buyableCard(ribbon);
    ASSERT_NE(card, nullptr);
    card->hovered();
    EXPECT_EQ(panel.getPreviewedUpgrade(), card->getUpgradeItem());
    EXPECT_NE(tipOf(card), nullptr);
    card->unhovered();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_EQ(tipOf(card), nullptr);

    // Locked: the espresso machine bought at level 0 offered at level 2.
    const cGameUnitPtr machine = m_game->getUnitById(u"EspressoMachine");
    machine->setBought(true);
    // Levels are bought one after another: from level 0 the next is 1, so an offer of level 2 is
    // locked.
    machine->setUpgradeLevel(0, US_IDLE, true);
    cUpgradeForRibbon locked{machine, 2, 0};
    // The spare card is borrowed for this, which leaves the page's own cards and their items
    // untouched.
    cUpgradeButtonView& spare = *ribbon.getSpareButton();
    spare.setUpgradeItem(&locked);
    spare.updateButton();
    spare.show();
    ASSERT_TRUE(spare.getLockIcon()->isVisible());
    spare.hovered();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_NE(tipOf(&spare), nullptr);
    spare.unhovered();
    spare.hide();
    // The card holds only the address of the local item, so it is cleared before that item goes
    // out of scope.
    spare.setUpgradeItem(nullptr);

    // While the ribbon scrolls: the tooltip, no preview, and Buy does nothing.
    ASSERT_TRUE(ribbon.getScrollRight()->isEnabled());
    click(ribbon.getScrollRight());
    ASSERT_TRUE(ribbon.isScrolling());
    cUpgradeButtonView* moving = ribbon.getButtons()[1];
    moving->hovered();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_NE(tipOf(moving), nullptr);
    // Called directly, so the refusal is that of the card itself and not of a disabled Buy button.
    moving->tryBuyUpgrade();
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible());
    moving->unhovered();
    finishScroll(ribbon);
}

// The spare card of a step shows where the pointer rests after a click on
// the right arrow's left: the engine hovers a button shown under the
// pointer at once. That hover comes while the ribbon scrolls, so it only
// explains, and no preview is left on the map once the step has ended.
TEST_F(UpgradeCard, ASpareCardShownUnderTheRestingPointerLeavesNoPreview)
{
    buildAt(2, 100000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    ASSERT_TRUE(ribbon.getScrollRight()->isEnabled());
    // One offset past the last card: with cards at places 0 to 3 this is place 4, where the spare
    // appears when the ribbon steps to the right. The cursor is put there before the click, so it
    // is already resting when the card is shown.
    cursor = ribbon.getButtons().back()->getPosition() + ribbon.getIconsOffset();
    click(ribbon.getScrollRight());
    ASSERT_TRUE(ribbon.isScrolling());
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    // Without this check the test could pass with the spare never hovered, and the missing preview
    // would prove nothing.
    EXPECT_NE(tipOf(ribbon.getSpareButton()), nullptr) << "the spare was hovered";
    finishScroll(ribbon);
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr) << "a preview stayed on the map";
}

TEST_F(UpgradeCard, Tip17LetsBuyOnlyTakeThePreviewAndTheTooltipAway)
{
    buildAt(2, 100000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    cUpgradeButtonView* card = buyableCard(ribbon);
    ASSERT_NE(card, nullptr);
    card->hovered();
    ASSERT_NE(panel.getPreviewedUpgrade(), nullptr);
    // The tip comes up after the hover, so that there is a preview and a tooltip for the click to
    // take away.
    showTip(17);
    const Int money = m_game->getGlobalScore();
    click(card->getBuyButton());
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_EQ(tipOf(card), nullptr);
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible());
    EXPECT_EQ(m_game->getGlobalScore(), money);
}

// A card bought through its Buy button and the question's Enter, the
// pointer resting on it: once the pointer leaves (while the bought units
// wink, or after), no tooltip stays, nor any preview.
TEST_F(UpgradeCard, ABoughtCardKeepsNoTooltipOnceThePointerLeaves)
{
    // Each round builds its own level. The first moves the pointer away during the wink, the
    // second keeps it on the card until the wink is over.
    for (const Bool leave_while_winking : {true, false})
    {
        SCOPED_TRACE(leave_while_winking);
        buildAt(2, 100000);
        cBalancePanel& panel = openPanel();
        cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
        cUpgradeButtonView* card = buyableCard(ribbon);
        ASSERT_NE(card, nullptr);
        // The pointer enters the card first and its Buy button after that, the way a hand would
        // move it.
        moveTo(card->getPosition());
        moveTo(card->getBuyButton()->getPosition());
        m_script->pressButton(0);
        // A frame runs between press and release, so the two are seen as separate events.
        step();
        m_script->releaseButton(0);
        step();
        ASSERT_TRUE(ribbon.isConfirmationDlgVisible());
        // The question fades in, and the key is sent only once that is done.
        settle(*ribbon.getConfirmationDlg());
        const Int money = m_game->getGlobalScore();
        m_script->strokeKey(28);
        step();
        ASSERT_LT(m_game->getGlobalScore(), money) << "Enter bought it";
        if (leave_while_winking)
        {
            // If the wink were already over, this round would test the same thing as the other
            // one.
            ASSERT_FALSE(panel.isWinksFinished());
            moveTo(Vector2(700.0f, 300.0f));
        }
        // The bound keeps a wink that never ends from hanging the test.
        for (Int i = 0; i < 1800 && !panel.isWinksFinished(); ++i)
            step();
        for (Int i = 0; i < 60; ++i)
            step();
        // In the second round this is where the pointer leaves the card; in the first it only
        // moves a little further down.
        moveTo(Vector2(700.0f, 310.0f));
        // Waits on, so that a tooltip which comes up late is caught as well.
        for (Int i = 0; i < 120; ++i)
            step();
        cTooltipManager* tooltips = findTooltipManager();
        // tipOf() also gives null without a manager, so the checks below need this one.
        ASSERT_NE(tooltips, nullptr);
        for (cUpgradeButtonView* shown : ribbon.getButtons())
            EXPECT_EQ(tipOf(shown), nullptr);
        // Catches a tooltip that belongs to something other than the cards of the page.
        EXPECT_EQ(tooltips->getCurrentTip(), nullptr);
        EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
        endLevel();
    }
}

TEST_F(UpgradeCard, Tip21BuysTheSyrupMachineAtOnceAndNothingElse)
{
    buildAt(0, 100000);
    setUnit(u"SyrupMachine", false);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int syrup = offerOf(ribbon, u"SyrupMachine");
    // A negative index means that the unit is not among the offers.
    ASSERT_GE(syrup, 0);
    cUpgradeButtonView* syrup_card = cardFor(ribbon, syrup);
    ASSERT_NE(syrup_card, nullptr);
    cUpgradeButtonView* other = nullptr;
    // Ends with the last visible card that is not the syrup machine's.
    for (cUpgradeButtonView* card : ribbon.getButtons())
        if (card != syrup_card && card->isVisible())
            other = card;
    ASSERT_NE(other, nullptr);
    // Taken before the purchase, which shortens the list by one.
    const std::size_t offers = ribbon.getItems().size();
    showTip(21);
    const Int money = m_game->getGlobalScore();

    // The refused purchase must leave three things alone: no question opens, no money goes, and
    // the tip stays up.
    other->tryBuyUpgrade();
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible());
    EXPECT_EQ(m_game->getGlobalScore(), money);
    EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), 21);
    // Its tooltip waits for the tip.
    other->hovered();
    EXPECT_EQ(tipOf(other), nullptr);
    other->unhovered();

    click(syrup_card->getBuyButton());
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible()) << "no question";
    EXPECT_TRUE(m_game->getUnitById(u"SyrupMachine")->isBought());
    EXPECT_LT(m_game->getGlobalScore(), money);
    EXPECT_NE(getTutorialManager()->getActiveTipIndex(), 21);
    EXPECT_EQ(ribbon.getItems().size(), offers - 1) << "the list is read again";
}

TEST_F(UpgradeCard, WithTheExteriorShownBuyCancelsTip39RestartsItsTimerAndAsks)
{
    buildAt(2, 100000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, true);
    ASSERT_TRUE(m_game->isRestorationShown());
    cUpgradeButtonView* card = buyableCard(ribbon);
    ASSERT_NE(card, nullptr);
    showTip(39);
    cTutorialManager& tutorial = *getTutorialManager();
    // Moved off its starting value, so that a restarted timer can be told from one left alone.
    tutorial.getTipData(TIP39_RETURN_BACK).timer = 0.5f;
    click(card->getBuyButton());
    EXPECT_NE(tutorial.getActiveTipIndex(), 39);
    EXPECT_FLOAT_EQ(tutorial.getTipData(TIP39_RETURN_BACK).timer,
                    tutorial.getOriginalTimer(TIP39_RETURN_BACK));
    EXPECT_TRUE(ribbon.isConfirmationDlgVisible());
    ribbon.cancelConfirmationDlg();
}

// A second espresso machine that always has the first one's level.
class UpgradeCardSlave : public UpgradeCard
{
protected:
    std::string levelXml() const override
    {
        std::string level = kBalanceLevel;
        // The unit goes in just before the closing tag. The two leading spaces are part of the
        // searched text; if the level's indentation changes, find() gives npos and insert()
        // throws.
        level.insert(level.find("  </Level>"),
                     "    <Unit Id=\"EspressoMachine2\" Type=\"EspressoMachine\" Pos=\"240 160\">"
                     "<Conditions level_slave_of=\"EspressoMachine\"/><UpTable><S max_lvl=\"2\" "
                     "buy=\"0\"/><S max_lvl=\"2\" buy=\"0\"/><S max_lvl=\"2\" buy=\"0\"/><S "
                     "max_lvl=\"2\" buy=\"0\"/><S max_lvl=\"2\" buy=\"0\"/></UpTable></Unit>\n");
        return level;
    }
};

TEST_F(UpgradeCardSlave, AnItemOfASlaveFollowsItsMastersLevelAndIsNotOwnedUntilBought)
{
    buildAt(2, 100000);
    const cGameUnitPtr master = m_game->getUnitById(u"EspressoMachine");
    // Set before the ribbon opens, so the slave's offer already has level 1 when the list is first
    // read.
    master->setUpgradeLevel(1, US_IDLE, true);
    setUnit(u"EspressoMachine2", false);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int offer = offerOf(ribbon, u"EspressoMachine2");
    ASSERT_GE(offer, 0);
    // A reference into the ribbon's own list. It is read again after update(false), so the test
    // counts on that call changing the item in place instead of rebuilding the list.
    const cUpgradeForRibbon& item = ribbon.getItems()[std::size_t(offer)];
    EXPECT_EQ(item.up_level, 1);
    cUpgradeButtonView* card = cardFor(ribbon, offer);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->getPrice()->isVisible()) << "not owned though at its level";
    EXPECT_FALSE(card->getLockIcon()->isVisible()) << "a slave is not locked by its level";
    EXPECT_FALSE(card->getTickIcon()->isVisible());

    master->setUpgradeLevel(2, US_IDLE, true);
    ribbon.update(false);
    EXPECT_EQ(item.up_level, 2);
}

// Layouts written by hand in UTF-16 with a byte-order mark.
class UpgradeCardLayouts : public UpgradeCard
{
protected:
    void useLayout(const char* _data_name, const char* _fixture)
    {
        // Puts the fixture in place of the layout of that name. The tests do this before
        // buildAt(), so the ribbon is made from the fixture.
        world.writeData(_data_name, UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                                "/hud/ribbon/" + _fixture));
    }
};

TEST_F(UpgradeCardLayouts, NoCardsAPageGiveAnEmptyRibbonThatDoesNotScroll)
{
    useLayout("UI/UpgradesRibbon/UpgradeButtonsPanel.xml", "UpgradeButtonsPanel_no_cards.xml");
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    EXPECT_EQ(ribbon.getButtonsNumber(), 0);
    EXPECT_TRUE(ribbon.getButtons().empty());
    // There are offers, so the ribbon is empty for want of cards and not for want of items.
    EXPECT_FALSE(ribbon.getItems().empty());
    EXPECT_FALSE(ribbon.getScrollLeft()->isEnabled());
    EXPECT_FALSE(ribbon.getScrollRight()->isEnabled());
    // Called directly, since a click on a disabled arrow would not show that the step itself is
    // refused.
    ribbon.scrollButtonsRight();
    ribbon.scrollButtonsLeft();
    EXPECT_FALSE(ribbon.isScrolling());
    EXPECT_EQ(ribbon.getFirstIndex(), 0);
}

TEST_F(UpgradeCardLayouts, AStepOfNoTimeEndsInItsFirstFrame)
{
    std::string layout = UnitBaseTest::sourceData("UI/UpgradesRibbon/UpgradeButtonsPanel.xml");
    const std::size_t at = layout.find("scroll_time=\"0.3\"");
    ASSERT_NE(at, std::string::npos);
    // 17 is the length of the searched text, quotes included, and has to follow any change to it.
    layout.replace(at, 17, "scroll_time=\"0\"");
    world.writeData("UI/UpgradesRibbon/UpgradeButtonsPanel.xml", layout);
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    ASSERT_FLOAT_EQ(ribbon.getScrollTime(), 0.0f);
    const Vector2 first = ribbon.getButtons()[0]->getPosition();
    click(ribbon.getScrollRight());
    // A step of no time still begins as a step: it is under way after the click, and the next
    // frame ends it.
    ASSERT_TRUE(ribbon.isScrolling());
    step();
    EXPECT_FALSE(ribbon.isScrolling());
    EXPECT_EQ(ribbon.getFirstIndex(), 1);
    EXPECT_EQ(ribbon.getButtons()[0]->getUpgradeItem(), &ribbon.getItems()[1]);
    // The first card is back at its place, now with the second item. A NaN position, such as zero
    // divided by zero gives, would fail here too.
    EXPECT_FLOAT_EQ(ribbon.getButtons()[0]->getPosition().x, first.x);
}

TEST_F(UpgradeCardLayouts, SixDigitColoursKeepNoAlphaAndAnUnsetIconAlphaIsZero)
{
    useLayout("UI/UpgradesRibbon/UpgradeButtonBonus.xml", "UpgradeButtonBonus_six_digits.xml");
    buildAt(2, 0);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    cUpgradeButtonView& card = *ribbon.getButtons()[0];
    // Six digits fill only the red, green and blue bytes, and the top byte, the alpha, stays 0.
    EXPECT_EQ(DWORD(card.getEnabledTextColor()), 0x002E1C13u);
    EXPECT_EQ(DWORD(card.getDisabledTextColor()), 0x007D756Bu);
    EXPECT_FLOAT_EQ(card.getDisableIconAlpha(), 0.0f);
    // No money: every card not owned is inactive.
    ASSERT_TRUE(card.isInactive());
    // An owned card's icon keeps the full alpha, so the numbers below hold only for a card without
    // the tick.
    ASSERT_FALSE(card.getTickIcon()->isVisible());
    EXPECT_FLOAT_EQ(card.getIcon()->getAlpha(), 0.0f);
    card.setHalfTransparent(0.5f);
    // An inactive icon loses 1 minus its inactive alpha. With that alpha at 0 the loss is 1, so
    // 1.0 gives 0 and 0.5 gives -0.5, which is not clamped.
    EXPECT_FLOAT_EQ(card.getIcon()->getAlpha(), -0.5f) << "handed on below 0";
}

}  // namespace
