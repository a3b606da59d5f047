// The upgrade ribbon over the balance panel: its page and the arrows, the
// scroll step, the card outcomes, the question, the purchase order, the
// furnishing awards and the ways it closes.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "core/timer.h"
#include "ribbon_world.h"
#include "ui/multiline_text.h"
#include "ui/text_money.h"
#include "units/unit_upgrade.h"

using namespace BalanceTest;

namespace
{

// Checks the ribbon as a window onto a list of offers: which items its cards show, how a step
// moves them, and what buying or closing does to the ribbon, the panel and the game. The cards
// hold addresses of items in the ribbon's list, so after a change of the game's units the list has
// to be read again with update(true), which also sets the page anew. expectPage() compares a
// ribbon at rest with its list, and shortenTo() buys units behind the ribbon's back to make the
// list shorter. Tests with several rows end the level after each round and build a fresh one.
class UpgradeRibbon : public RibbonWorld
{
protected:
    // Every card of the page shows the item of the list at its place.
    static void expectPage(const cUpgradeButtonsPanel& _ribbon)
    {
        const UPGRADES_FOR_RIBBON& items = _ribbon.getItems();
        const Int first = _ribbon.getFirstIndex();
        // With 3 items and 4 cards, 3 cards are shown and the fourth stays hidden.
        const Int shown = std::min(_ribbon.getButtonsNumber(), Int(items.size()));
        // Holds only at rest, as the spare card is counted among the buttons during a step. A
        // failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Int(_ribbon.getButtons().size()), _ribbon.getButtonsNumber());
        // The places are measured from the first card, so at least one card is needed.
        const Vector2 start = _ribbon.getButtons()[0]->getPosition();
        for (Int j = 0; j < _ribbon.getButtonsNumber(); ++j)
        {
            cUpgradeButtonView* card = _ribbon.getButtons()[std::size_t(j)];
            SCOPED_TRACE(j);
            EXPECT_EQ(card->isVisible(), j < shown);
            if (j >= shown)
                continue;
            // Compares addresses, not contents: a card still pointing into an old list would fail
            // even if the offers looked alike.
            EXPECT_EQ(card->getUpgradeItem(), &items[std::size_t(first + j)]);
            const Vector2 at = start + _ribbon.getIconsOffset() * Float(j);
            EXPECT_FLOAT_EQ(card->getPosition().x, at.x);
            EXPECT_FLOAT_EQ(card->getPosition().y, at.y);
        }
        EXPECT_FALSE(_ribbon.getSpareButton()->isVisible());
    }
    // Buys the unit of the dearest interior offer at its dearest level
    // offered, again and again, until the list holds at most _size offers;
    // the new size.
    Int shortenTo(Int _size)
    {
        UPGRADES_FOR_RIBBON list;
        // This list is the test's own, read from the game; an open ribbon keeps its old one until
        // update(true).
        m_game->getUpgradesForRibbon(list, UC_Interior);
        while (Int(list.size()) > _size)
        {
            // The offers come cheapest first, so the last is the dearest. The pointer is copied
            // because the list is cleared below.
            const cGameUnitPtr unit = list.back().unit;
            Int top = 0;
            // Buying at the highest level offered takes the unit's lower offers away too, so one
            // round can remove several offers and the result may be smaller than _size.
            for (const cUpgradeForRibbon& item : list)
                if (item.unit == unit)
                    top = std::max(top, item.up_level);
            unit->setBought(true);
            unit->setUpgradeLevel(top, US_IDLE, true);
            list.clear();
            m_game->getUpgradesForRibbon(list, UC_Interior);
        }
        return Int(list.size());
    }
};

TEST_F(UpgradeRibbon, TheLayoutGivesFourCardsAStepOfAThirdOfASecondAndHalfTransparency)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    // The tests below count on four cards and a step of 0.3 seconds, both taken from the layout.
    EXPECT_EQ(ribbon.getButtonsNumber(), 4);
    EXPECT_FLOAT_EQ(ribbon.getScrollTime(), 0.3f);
    ribbon.setHalfTransparent(true);
    EXPECT_FLOAT_EQ(ribbon.getRibbonBack()->getAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(ribbon.getButtons()[0]->getButtonAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(ribbon.getCloseButton()->getAlpha(), 1.0f) << "the close button stays";
    ribbon.setHalfTransparent(false);
    EXPECT_FLOAT_EQ(ribbon.getRibbonBack()->getAlpha(), 1.0f);
}

TEST_F(UpgradeRibbon, TheCardsAreCheapestFirstAndTheArrowsSlideThemOnePlace)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const UPGRADES_FOR_RIBBON& items = ribbon.getItems();
    ASSERT_GT(items.size(), 5u) << "the level offers more than a page and a card";
    // std::as_const picks the const overload of getUnitType(), as the price is only read.
    auto price = [](const cUpgradeForRibbon& _item)
    { return std::as_const(*_item.unit).getUnitType()->getUpgrade(_item.up_level)->getPrice(); };
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(price(items[i - 1]), price(items[i])) << i;
    expectPage(ribbon);
    EXPECT_FALSE(ribbon.getScrollLeft()->isEnabled());
    EXPECT_TRUE(ribbon.getScrollRight()->isEnabled());

    // A step: every card and the spare slide by one offset, linearly.
    const Vector2 offset = ribbon.getIconsOffset();
    const Vector2 first = ribbon.getButtons()[0]->getPosition();
    click(ribbon.getScrollRight());
    ASSERT_TRUE(ribbon.isScrolling());
    // The spare has joined the page for the length of the step. The page held items 0 to 3, so the
    // spare brings item 4.
    ASSERT_EQ(ribbon.getButtons().size(), 5u);
    EXPECT_TRUE(ribbon.getSpareButton()->isVisible());
    EXPECT_EQ(ribbon.getSpareButton()->getUpgradeItem(), &items[4]);
    step();
    // Read after a frame has run, as it is that frame's time. The sum below takes every further
    // frame to be equally long.
    const Float dt = getFrameDt();
    ASSERT_GT(dt, 0.0f);
    Float elapsed = dt;
    // Runs up to the last frame that does not pass half of the 0.3 seconds. The small margin
    // absorbs rounding in the sum; with frames of a sixtieth of a second it stops after nine.
    while (elapsed + dt <= 0.15f + 1e-4f)
    {
        step();
        elapsed += dt;
    }
    const Float x = ribbon.getButtons()[0]->getPosition().x;
    // Linear motion: after elapsed seconds the card has gone elapsed / 0.3 of one offset.
    EXPECT_NEAR(x, first.x - offset.x * elapsed / 0.3f, 0.01f);
    // The loop may stop up to one frame short of the middle, so the tolerance is one frame's
    // travel and a little more.
    EXPECT_NEAR(x, first.x - offset.x / 2.0f, offset.x * dt / 0.3f + 0.01f) << "half-way at half";
    // A click meanwhile changes nothing.
    click(ribbon.getScrollRight());
    // The index moves when the step begins, so it is 1 already while the cards still slide, and
    // the second click must not make it 2.
    EXPECT_EQ(ribbon.getFirstIndex(), 1);
    click(ribbon.getButtons()[1]->getBuyButton());
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible()) << "no purchase while scrolling";
    finishScroll(ribbon);
    EXPECT_EQ(ribbon.getFirstIndex(), 1);
    expectPage(ribbon);
    // After the step the cards stand where they began, and only their items have moved on by one.
    EXPECT_FLOAT_EQ(ribbon.getButtons()[0]->getPosition().x, first.x);
    EXPECT_TRUE(ribbon.getScrollLeft()->isEnabled());

    // To the last page: the right arrow goes off and a step is refused.
    for (Int i = 0; i < 50 && ribbon.getScrollRight()->isEnabled(); ++i)
    {
        // One step at a time, each finished before the next, since a click during a step is
        // ignored. The bound of 50 ends the loop even if the arrow never goes off.
        click(ribbon.getScrollRight());
        finishScroll(ribbon);
    }
    // The last page begins four before the end: of 10 items it shows 6 to 9.
    EXPECT_EQ(ribbon.getFirstIndex(), Int(items.size()) - 4);
    // Called directly, because the arrow is off and would take no click.
    ribbon.scrollButtonsRight();
    EXPECT_FALSE(ribbon.isScrolling());
    EXPECT_EQ(ribbon.getFirstIndex(), Int(items.size()) - 4);
    expectPage(ribbon);
    // Back by one.
    click(ribbon.getScrollLeft());
    finishScroll(ribbon);
    EXPECT_EQ(ribbon.getFirstIndex(), Int(items.size()) - 5);
    expectPage(ribbon);

    // Reopened, for the other class and back, it starts at the first item.
    ribbon.hide();
    // The class is changed in between, so that a page remembered from either list would show up.
    openRibbon(panel, true);
    EXPECT_EQ(ribbon.getFirstIndex(), 0);
    ribbon.hide();
    openRibbon(panel, false);
    EXPECT_EQ(ribbon.getFirstIndex(), 0);
    expectPage(ribbon);
}

TEST_F(UpgradeRibbon, AShortOrEmptyListShowsWhatItHasWithBothArrowsOff)
{
    for (Int most : {3, 0})
    {
        SCOPED_TRACE(most);
        buildAt(2, 1000);
        // The units are bought before the ribbon opens, so it reads the short list from the start.
        // The result can be below 3, which is why it is kept and compared.
        const Int left = shortenTo(most);
        if (most > 0)
        {
            // Otherwise the round for a short list would repeat the one for an empty list.
            ASSERT_GT(left, 0);
        }
        cBalancePanel& panel = openPanel();
        cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
        ASSERT_EQ(Int(ribbon.getItems().size()), left);
        expectPage(ribbon);
        EXPECT_FALSE(ribbon.getScrollLeft()->isEnabled());
        EXPECT_FALSE(ribbon.getScrollRight()->isEnabled());
        ribbon.scrollButtonsRight();
        EXPECT_FALSE(ribbon.isScrolling());
        endLevel();
        // The managers are reset as well, so the next round does not inherit their state.
        resetManagers();
    }
}

// The tutorial's purchase re-reads the list while the ribbon is scrolled: a
// shorter list used to be read past its end.
TEST_F(UpgradeRibbon, ARereadShorterListShowsItsLastPage)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    const Int size = Int(ribbon.getItems().size());
    ASSERT_GT(size, 5);
    for (Int i = 0; i < 50 && ribbon.getScrollRight()->isEnabled(); ++i)
    {
        click(ribbon.getScrollRight());
        finishScroll(ribbon);
    }
    // The page must stand at the very end, where any shortening of the list leaves it reaching too
    // far.
    ASSERT_EQ(ribbon.getFirstIndex(), size - 4);
    const Int left = shortenTo(size - 1);
    ribbon.update(true);
    ASSERT_EQ(Int(ribbon.getItems().size()), left);
    // The page moves back just far enough to be full: if 10 items become 9, the first index goes
    // from 6 to 5. With fewer than four items it is 0.
    EXPECT_EQ(ribbon.getFirstIndex(), std::max(0, left - 4));
    expectPage(ribbon);
    // Now shorter than a page, so the first index has to stop at 0 and not go below it.
    shortenTo(3);
    ribbon.update(true);
    EXPECT_EQ(ribbon.getFirstIndex(), 0);
    expectPage(ribbon);
}

TEST_F(UpgradeRibbon, EachCardOutcomeSetsItsParts)
{
    buildAt(2, 100);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    // One card serves for all rows. It is given items made by hand, so the outcome depends on the
    // row and not on the ribbon's list.
    cUpgradeButtonView& card = *ribbon.getButtons()[0];
    const cGameUnitPtr machine = m_game->getUnitById(u"EspressoMachine");
    const cUnitTypeCPtr type = std::as_const(*machine).getUnitType();
    const Int price1 = type->getUpgrade(1)->getPrice();
    enum eOutcome
    {
        OWNED,
        LOCKED,
        TOO_EXPENSIVE,
        BUYABLE
    };
    // A level is owned once the bought unit has reached or passed it, whatever the money. Only the
    // next level can be bought: 0 for a unit not yet bought, 1 for one at level 0. Beyond that, or
    // with a café level above the shop's 2, the offer is locked. Money equal to the price is
    // enough.
    const struct
    {
        const char* what;
        Bool bought;
        Int level, offered, star, money;
        eOutcome outcome;
    } rows[] = {
        {"bought at 0, offers 2", true, 0, 2, 0, 100000, LOCKED},
        {"bought at 0, offers 1", true, 0, 1, 0, 100000, BUYABLE},
        {"bought at 1, offers 1", true, 1, 1, 0, 0, OWNED},
        {"bought at 2, offers 1", true, 2, 1, 0, 0, OWNED},
        {"not bought, offers 0", false, 0, 0, 0, 100000, BUYABLE},
        {"not bought, offers 1", false, 0, 1, 0, 100000, LOCKED},
        {"café level above the shop's", true, 0, 1, 3, 100000, LOCKED},
        {"money equal to the price", true, 0, 1, 0, price1, BUYABLE},
        {"one coin short", true, 0, 1, 0, price1 - 1, TOO_EXPENSIVE},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        machine->setBought(row.bought);
        machine->setUpgradeLevel(row.level, US_IDLE, true);
        // The call takes a change, not a total, so the difference brings the money to the row's
        // amount.
        m_game->changeGlobalScore(row.money - m_game->getGlobalScore());
        cUpgradeForRibbon item{machine, row.offered, row.star};
        // The item lives for one round only; the next round hands the card a new one, and after
        // the last the card is cleared.
        card.setUpgradeItem(&item);
        // Both strengths are tried, as the alpha must reach the parts without altering which of
        // them are shown.
        for (Float alpha : {0.5f, 1.0f})
        {
            SCOPED_TRACE(alpha);
            card.setHalfTransparent(alpha);
            const Bool owned = row.outcome == OWNED;
            const Bool usable = row.outcome == BUYABLE;
            EXPECT_EQ(card.getPrice()->isVisible(), !owned);
            EXPECT_EQ(card.getBuyButton()->isVisible(), !owned);
            EXPECT_EQ(card.getLockIcon()->isVisible(), row.outcome == LOCKED);
            EXPECT_EQ(card.getTickIcon()->isVisible(), owned);
            EXPECT_EQ(card.getTickIcon2()->isVisible(), owned);
            EXPECT_EQ(card.isInactive(), !usable);
            EXPECT_EQ(card.getBuyButton()->isEnabled(), usable);
            // Locked and too expensive share the disabled colour; the lock icon alone tells them
            // apart.
            const DXColor colour =
                usable ? card.getEnabledTextColor() : card.getDisabledTextColor();
            EXPECT_EQ(DWORD(card.getPrice()->getColor()), DWORD(colour));
            // An inactive icon is fainter by 1 - 0.4 = 0.6, so it has 0.4 at full strength and
            // -0.1 at half. Owned cards are inactive too but keep the full alpha.
            const Float icon = owned || usable ? alpha : alpha - (1.0f - 0.4f);
            EXPECT_NEAR(card.getIcon()->getAlpha(), icon, 1e-5f);
            EXPECT_FLOAT_EQ(card.getAlpha(), alpha);
            EXPECT_FLOAT_EQ(card.getCaptionText()->getAlpha(), alpha);
            if (!owned)
            {
                // Checked only where the price is shown. It is the price of the level offered, not
                // of the level the unit has.
                EXPECT_EQ(card.getPrice()->getText(),
                          toWString(type->getUpgrade(row.offered)->getPrice()));
            }
        }
    }
    // The last row's item is gone by now, and the card must not keep its address.
    card.setUpgradeItem(nullptr);
}

TEST_F(UpgradeRibbon, TheFourSeatTableWaitsForTheFirstTwoSeatOne)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    // The level has no "Mebel_table_for_2_2": nothing to buy first.
    cGameUnitPtr sofa = m_game->getUnitById(u"Mebel_sofa");
    cUpgradeForRibbon other{sofa, 1, 0};
    // The sofa waits for no other unit, so it may be bought straight away.
    EXPECT_TRUE(ribbon.isFirstInPurchaseOrder(&other));
    // The match is on the whole name and its case: the table 2_1 counts and 2_2 does not, nor does
    // the sofa with a small m.
    for (const char16_t* name : {u"Mebel_sofa", u"Mebel_table_for_2_1", u"Mebel_table_for_4_2"})
    {
        ASSERT_TRUE(m_game->getUnitById(name)) << toUTF8(WString(name));
        EXPECT_TRUE(cUpgradeButtonsPanel::isUnitUnderRibbon(name));
    }
    for (const char16_t* name : {u"mebel_sofa", u"Mebel_table_for_2_2", u"Mebel_table_for_4_1", u""})
        EXPECT_FALSE(cUpgradeButtonsPanel::isUnitUnderRibbon(name)) << toUTF8(WString(name));
}

TEST_F(UpgradeRibbon, TheQuestionBuysOnYesOnlyAndIgnoresAnswersWhileItFades)
{
    buildAt(2, 100000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    cUpgradeButtonView* card = nullptr;
    // Ends with the last buyable card of the page.
    for (cUpgradeButtonView* candidate : ribbon.getButtons())
        if (candidate->isVisible() && candidate->getBuyButton()->isEnabled())
            card = candidate;
    ASSERT_NE(card, nullptr);
    cUpgradeForRibbon* item = card->getUpgradeItem();
    const cGameUnitPtr unit = item->unit;
    // The offer may be a first purchase or a higher level of an owned unit, so both level and
    // ownership are kept for comparison.
    const Int level = unit->getUpgradeLevel();
    const Bool bought = unit->isBought();
    cConfirmVariantDlg& question = *ribbon.getConfirmationDlg();

    // No: the preview goes, nothing is bought, the question fades out.
    card->hovered();
    click(card->getBuyButton());
    ASSERT_TRUE(ribbon.isConfirmationDlgVisible());
    EXPECT_EQ(question.getUpgradeItem(), item);
    EXPECT_EQ(question.getVariantIndex(), 0) << "-1 becomes 0";
    // The preview stays on the map while the question is open, so that the player sees what is
    // being asked about.
    EXPECT_EQ(panel.getPreviewedUpgrade(), item);
    EXPECT_FALSE(panel.isEnabled()) << "the panel is locked under the question";
    // Waits for the fade to end, since an answer given during it may be ignored.
    settle(question);
    question.answerNo();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_EQ(question.getAlphaState(), Int(cAlphaBack::AS_HIDE));
    // A Yes during the fade after a No must not buy after all.
    question.answerYes();
    EXPECT_EQ(unit->getUpgradeLevel(), level);
    EXPECT_EQ(unit->isBought(), bought);
    settle(question);
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible());
    // The panel gets its input back when the question is gone.
    EXPECT_TRUE(panel.isEnabled());

    // Cancelling a hidden question does nothing; an open one says No.
    ribbon.cancelConfirmationDlg();
    EXPECT_FALSE(ribbon.isConfirmationDlgVisible());
    click(card->getBuyButton());
    settle(question);
    // Cancelling goes the way of a No: the question fades out and the unit stays as it was.
    ribbon.cancelConfirmationDlg();
    EXPECT_EQ(question.getAlphaState(), Int(cAlphaBack::AS_HIDE));
    EXPECT_EQ(unit->getUpgradeLevel(), level);
    settle(question);

    // Under the exit question it stays up without input, and takes it back.
    click(card->getBuyButton());
    settle(question);
    ribbon.enableConfirmationDlgUnderExitPanel(false);
    EXPECT_TRUE(ribbon.isConfirmationDlgVisible());
    EXPECT_FALSE(question.isEnabled());
    ribbon.enableConfirmationDlgUnderExitPanel(true);
    EXPECT_TRUE(question.isEnabled());

    // Yes: bought once, the card shows it owned, the question fades out.
    const Int money = m_game->getGlobalScore();
    question.answerYes();
    EXPECT_EQ(panel.getPreviewedUpgrade(), nullptr);
    EXPECT_TRUE(unit->isBought());
    EXPECT_EQ(question.getAlphaState(), Int(cAlphaBack::AS_HIDE));
    const Int paid = money - m_game->getGlobalScore();
    EXPECT_GT(paid, 0);
    // Both answers come during the fade after the Yes; neither may charge again or undo the
    // purchase.
    question.answerYes();
    question.answerNo();
    EXPECT_EQ(money - m_game->getGlobalScore(), paid) << "once";
    // The card still shows the item just bought, now with its ticks.
    EXPECT_TRUE(card->getTickIcon()->isVisible());
    EXPECT_TRUE(card->getTickIcon2()->isVisible());
}

TEST_F(UpgradeRibbon, FurnishingAwardsNeedTheLastCafeLevelAndEveryItemAtItsLevel)
{
    const struct
    {
        const char* what;
        Int shop_level;
        Int up_class;
        Bool all_bought;
        Bool one_offer_per_unit;
        Int award;  // -1: none
    } rows[] = {
        {"café level 3", 3, 0, true, true, -1},
        {"interior", 4, 0, true, true, Int(AWARD06_GOT_ALL_UPGRADES)},
        {"restoration", 4, 1, true, true, Int(AWARD15_FOR_RESTORATION)},
        {"another class", 4, 2, true, true, -1},
        {"an item not bought", 4, 0, false, true, -1},
        {"two offers of one unit", 4, 0, true, false, -1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Awards are kept outside the level, so one won in an earlier row would otherwise still be
        // there.
        cAwardManager::setAwardObtained(AWARD06_GOT_ALL_UPGRADES, false);
        cAwardManager::setAwardObtained(AWARD15_FOR_RESTORATION, false);
        buildAt(row.shop_level, 100000);
        cBalancePanel& panel = openPanel();
        // Set up by hand instead of through openRibbon(), whose flag chooses between two classes
        // only, while one row needs a third.
        cUpgradeButtonsPanel& ribbon = *panel.getRibbon();
        ribbon.setModel(m_game);
        ribbon.init(eUpgradeClass(row.up_class));
        ribbon.update(true);
        if (row.one_offer_per_unit)
        {
            // The demo level offers several levels of some units; a unit
            // bought one level below its last offer leaves that one alone.
            std::map<cGameUnit*, Int> last_offer;
            // operator[] enters a new unit with 0, so the maximum starts from there.
            for (const cUpgradeForRibbon& item : ribbon.getItems())
                last_offer[item.unit.get()] = std::max(last_offer[item.unit.get()], item.up_level);
            for (const auto& [unit, level] : last_offer)
                if (level > 0)
                {
                    unit->setBought(true);
                    unit->setUpgradeLevel(level - 1, US_IDLE, true);
                }
            ribbon.update(true);
        }
        const UPGRADES_FOR_RIBBON& items = ribbon.getItems();
        std::set<cGameUnit*> units;
        for (const cUpgradeForRibbon& item : items)
            units.insert(item.unit.get());
        // The list of the other class may be empty, so nothing is asked of it here.
        if (row.up_class <= 1)
        {
            ASSERT_FALSE(items.empty());
            // Makes sure the row is what it claims to be, and that the row with two offers really
            // has a unit listed twice.
            ASSERT_EQ(units.size() == items.size(), row.one_offer_per_unit);
        }
        // Every offer bought at exactly its level.
        for (const cUpgradeForRibbon& item : items)
        {
            // In the row without purchases the units still get the right level, so ownership alone
            // decides.
            item.unit->setBought(row.all_bought);
            item.unit->setUpgradeLevel(item.up_level, US_IDLE, true);
        }
        ribbon.checkAwards();
        // Both awards are looked at in each row, so one given for the wrong class is noticed too.
        for (Int award : {Int(AWARD06_GOT_ALL_UPGRADES), Int(AWARD15_FOR_RESTORATION)})
            EXPECT_EQ(cAwardManager::isAwardObtained(eAward(award)), award == row.award) << award;
        endLevel();
        resetManagers();
        // This wipes the profile, so the timed mode and the day number have to be set again before
        // the next level is built.
        cProfile::clearProperties();
        setTimedModeForProfile(true);
        cProfile::setIntProperty(u"T_DayNumber", 3);
    }
}

TEST_F(UpgradeRibbon, CloseAndEscapeCloseItExceptUnderTip21)
{
    buildAt(2, 1000);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    ASSERT_TRUE(ribbon.isVisible());
    EXPECT_FALSE(panel.getInteriorButton()->isVisible()) << "the bottom panel makes room";

    showTip(21);
    // Under the tip both ways out are refused, and the ribbon stays open after the two of them.
    click(ribbon.getCloseButton());
    pressEscape();
    EXPECT_TRUE(ribbon.isVisible());
    getTutorialManager()->cancelActiveTip();

    pressEscape();
    EXPECT_FALSE(ribbon.isVisible());
    EXPECT_FALSE(ribbon.isEnabled()) << "the panel disables it when it hides";
    EXPECT_TRUE(panel.getInteriorButton()->isVisible());
    EXPECT_EQ(getTutorialManager()->getActiveTipIndex(), 17) << "the next day's tip is asked";
    EXPECT_TRUE(panel.isEnabled());
    // Closing the ribbon has brought up a tip. It is cancelled and the tutorial switched off, so
    // that no tip interferes with Escape below.
    getTutorialManager()->cancelActiveTip();
    getTutorialManager()->setEnabled(false);

    // With no tip to hold the menu back, one Escape closes the ribbon only
    // (the panel's own Escape, the menu, waits while the ribbon holds the
    // key); the next one opens the menu.
    openRibbon(panel, false);
    ASSERT_TRUE(ribbon.isVisible());
    pressEscape();
    EXPECT_FALSE(ribbon.isVisible());
    EXPECT_FALSE(isMenuOpen()) << "the press that closed the ribbon opened the menu too";
    pressEscape();
    EXPECT_TRUE(isMenuOpen()) << "the panel took its Escape back";
    // Guarded, so that a failed expectation above does not lead to closing a menu that is not
    // open.
    if (isMenuOpen())
        m_game->closeGameMenu();
    // The menu takes some frames to close, and the ribbon is opened again only after that. The
    // bound keeps the wait finite.
    for (Int i = 0; i < 1800 && isMenuOpen(); ++i)
        step();

    // Disabled, Escape does not reach it: the panel's menu takes it (and
    // puts the ribbon away).
    openRibbon(panel, false);
    ASSERT_TRUE(ribbon.isVisible());
    // The ribbon is still visible but no longer listens, so the key goes past it to the panel.
    ribbon.disable();
    pressEscape();
    EXPECT_TRUE(isMenuOpen());
    if (isMenuOpen())
        m_game->closeGameMenu();
    for (Int i = 0; i < 1800 && isMenuOpen(); ++i)
        step();
}

// As a player does it, through the input: a card's Buy and Enter, the
// bought units' wink, the arrow to the last page; then Escape closes the
// ribbon, and, opened again, so does its close button.
TEST_F(UpgradeRibbon, AfterAPurchaseAndTheWayToTheLastPageEscapeAndCloseStillCloseIt)
{
    buildAt(2, 500);
    // Switched off before the panel opens, as a tip could hold back the purchase, the closing or
    // the menu.
    getTutorialManager()->setEnabled(false);
    cBalancePanel& panel = openPanel();
    cUpgradeButtonsPanel& ribbon = openRibbon(panel, false);
    // Unlike a call on the button itself, this moves the pointer and lets a frame pass between
    // press and release, so hovering and the order of input take part.
    const auto clickAt = [&](const Vector2& _at)
    {
        moveTo(_at);
        m_script->pressButton(0);
        step();
        m_script->releaseButton(0);
        step();
    };
    cUpgradeButtonView* card = nullptr;
    // Keeps the first buyable card and ignores the later ones.
    for (cUpgradeButtonView* shown : ribbon.getButtons())
        if (!card && shown->isVisible() && shown->getBuyButton()->isEnabled())
            card = shown;
    ASSERT_NE(card, nullptr);
    clickAt(card->getBuyButton()->getPosition());
    ASSERT_TRUE(ribbon.isConfirmationDlgVisible());
    // The question has to be fully shown before the key answers it.
    settle(*ribbon.getConfirmationDlg());
    m_script->strokeKey(28);
    step();
    // The wink is waited out, and after it the question's fade, so that neither still blocks the
    // arrow.
    for (Int i = 0; i < 1800 && !panel.isWinksFinished(); ++i)
        step();
    ASSERT_TRUE(panel.isWinksFinished());
    settle(*ribbon.getConfirmationDlg());
    for (Int steps = 0; steps < 40 && ribbon.getScrollRight()->isEnabled(); ++steps)
    {
        // The position is read again for each click, and the step is finished before the next one.
        clickAt(ribbon.getScrollRight()->getPosition());
        finishScroll(ribbon);
    }
    ASSERT_FALSE(ribbon.getScrollRight()->isEnabled()) << "the last page";
    // A panel left locked by the question would make the closing below fail for another reason.
    ASSERT_TRUE(panel.isEnabled());

    pressEscape();
    EXPECT_FALSE(ribbon.isVisible()) << "Escape";
    // The press is used up by the ribbon and must not open the menu as well.
    EXPECT_FALSE(isMenuOpen());
    openRibbon(panel, false);
    ASSERT_TRUE(ribbon.isVisible());
    clickAt(ribbon.getCloseButton()->getPosition());
    EXPECT_FALSE(ribbon.isVisible()) << "the close button";
}

}  // namespace
