// The end-of-day results over a day of the demo café that pays salaries and
// the other expenses (its devices' electricity, its boxes' foodstuff): the
// money figures the dialog shows add up to the profit it shows, and the
// calendar of the next day shows that same profit in the day's cell.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "day_dialogs_world.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/level_achievements.h"
#include "frontend/log_load.h"
#include "level/mode_profile.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

class ResultsMoney : public DayDialogsWorld
{
protected:
    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }
    void SetUp() override
    {
        DayDialogsWorld::SetUp();
        // The comics of a new player's first game would stand over the level.
        setModeProfileBool(u"ComicsShowed1", true);
    }
    void TearDown() override
    {
        delete getLogLoad();
        if (!m_game)
            m_game = getGame();
        DayDialogsWorld::TearDown();
    }

    // The whole number a text shows before any "/" (the money's goal);
    // nothing when it shows none.
    static std::optional<Int> shownNumber(const cTextLine* _text)
    {
        const std::string text = toUTF8(_text->getText());
        const std::string number = text.substr(0, text.find('/'));
        std::size_t end = 0;
        try
        {
            const Int value = Int(std::stoi(number, &end));
            if (end == number.size())
                return value;
        }
        catch (const std::exception&)
        {
        }
        return std::nullopt;
    }
};

TEST_F(ResultsMoney, TheShownFiguresAddUpToTheProfitTheCalendarShows)
{
    // The second day at café level 1: the staff it gives and a barista
    // hired at a salary of his own, the café's own devices and boxes.
    setModeProfileInt(u"CoffeeShopLevel", 1);
    setModeProfileInt(u"BaristaMan", 1);
    setModeProfileInt(u"BaristaMan_Salary", 45);
    cGame& game = dayOn(1, 1);
    Int total = 0, salaries = 0, electricity = 0, foodstuff = 0;
    game.getDayResults(total, salaries, electricity, foodstuff);
    ASSERT_GT(salaries, 45);
    ASSERT_GT(electricity, 0);
    ASSERT_GT(foodstuff, 0);

    // A day that took less than it cost, as the day that showed the fault.
    game.addScore(39);
    game.clientGoAway(true, 6.0f);
    ASSERT_TRUE(game.isLevelFinished());
    cLevelAchievements& results = *game.getLevelAchievements();
    for (int i = 0; i < 200 && !results.isVisible(); ++i)
        step();
    ASSERT_TRUE(results.isVisible());

    const std::optional<Int> money = shownNumber(results.getMoneyText());
    const std::optional<Int> salary = shownNumber(results.getSalaryText());
    const std::optional<Int> other = shownNumber(results.getOtherExpensesText());
    const std::optional<Int> profit = shownNumber(results.getProfitText());
    ASSERT_TRUE(money && salary && other && profit)
        << "money \"" << toUTF8(results.getMoneyText()->getText()) << "\", salaries \""
        << toUTF8(results.getSalaryText()->getText()) << "\", other expenses \""
        << toUTF8(results.getOtherExpensesText()->getText()) << "\", profit \""
        << toUTF8(results.getProfitText()->getText()) << "\"";
    EXPECT_EQ(*money, 39);
    EXPECT_EQ(*salary, salaries);
    EXPECT_EQ(*other, electricity + foodstuff);
    EXPECT_EQ(*money - *salary - *other, *profit);
    EXPECT_LT(*profit, 0);

    // OK books the day; the next day's calendar has its profit in the cell.
    const WString shown_profit = results.getProfitText()->getText();
    click(results.getOkButton());
    // The level goes with its dialog at the end of a step.
    for (int i = 0; i < 200 && m_game && getGame() == m_game && !m_game->isDestroying(); ++i)
        step();
    m_game = nullptr;
    ASSERT_TRUE(stepToTheNextLevel());
    EXPECT_EQ(profileInt(u"Profit1"), *profit);
    m_game->showCalendarPanel();
    steps(40);
    cCalendarPanel* calendar = m_game->getCalendarPanel();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->getProfitText(1)->getText(), shown_profit);
}

}  // namespace
