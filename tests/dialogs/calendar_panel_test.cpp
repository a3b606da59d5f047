// The calendar of daily profit on the game's own layout over a running day:
// it opens on the current month with today's cell and the profits of the
// days before, pages back through the months played, and closes once.

#include "dialogs/calendar_panel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "day_dialogs_world.h"
#include "files/file_manager.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "ui/anim_button.h"
#include "ui/button_table.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "ui/text_money.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

class CalendarPanel : public DayDialogsWorld
{
protected:
    // The panel of a level on that day, opened and faded in.
    cCalendarPanel& openedOn(Int _day)
    {
        cGame& game = dayOn(_day);
        game.showCalendarPanel();
        steps(40);
        cCalendarPanel* panel = game.getCalendarPanel();
        EXPECT_TRUE(panel->isVisible());
        return *panel;
    }
    // The column and row of a position on the panel's grid.
    static std::pair<Int, Int> cellOf(const cCalendarPanel& _panel, const Vector2& _position,
                                      const Vector2& _offset)
    {
        const Vector2 zero = _panel.getCellPosition(0, true);
        const Vector2 step = _panel.getCellPosition(8, true) - zero;
        return {Int(std::lround((_position.x - _offset.x - zero.x) / step.x)),
                Int(std::lround((_position.y - _offset.y - zero.y) / step.y))};
    }
    static std::vector<Int> shownProfits(const cCalendarPanel& _panel)
    {
        std::vector<Int> days;
        for (Int d = 0; d < cCalendarPanel::kDaysInMonth; ++d)
            if (_panel.getProfitText(d)->isVisible())
                days.push_back(d + 1);
        return days;
    }
    // The player's values as the game writes them, the UTF-16 file's ASCII
    // letters without their high bytes.
    static std::string savedValues()
    {
        getProfile()->save();
        std::unique_ptr<iFile> file(getFileManager()->open(
            cProfile::getProfilesDir() + getProfile()->getProfileID() + ".xml"));
        if (!file)
            return std::string();
        std::string bytes(std::size_t(file->getSize()), '\0');
        file->read(bytes.data(), bytes.size());
        bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
        return bytes;
    }
    static Bool sameRgb(const DXColor& _a, const DXColor& _b)
    {
        return _a.r == _b.r && _a.g == _b.g && _a.b == _b.b;
    }
};

TEST_F(CalendarPanel, TheFirstDayIsOnePageWithTodayInTheFirstCellAndNoProfit)
{
    cCalendarPanel& panel = openedOn(0);
    EXPECT_TRUE(m_game->isPaused());
    EXPECT_EQ(panel.getPageText()->getText(), u"1/1");
    EXPECT_FALSE(panel.getPrevButton()->isEnabled());
    EXPECT_FALSE(panel.getNextButton()->isEnabled());
    const Vector2 today_offset =
        panel.getTodayCellPicture()->getPosition() - panel.getCellPosition(0);
    EXPECT_EQ(cellOf(panel, panel.getTodayCellPicture()->getPosition(), today_offset),
              std::make_pair(0, 0));
    EXPECT_TRUE(panel.getTodayCellPicture()->isVisible());
    EXPECT_EQ(panel.getTodayNumberText()->getText(), u"1");
    EXPECT_FALSE(panel.getDayNumberText(0)->isVisible()) << "today's number stands in its place";
    EXPECT_TRUE(panel.getDayNumberText(1)->isVisible());
    EXPECT_TRUE(shownProfits(panel).empty());
    // What the log tells the program tests, which find the page buttons by
    // their names: each button where the layout puts it.
    EXPECT_EQ(describeButtons(panel),
              "ReturnBtn 315 524 170 48, PrevBtn 314 478 32 32, NextBtn 454 478 32 32");

    // The headers are the short week-day names from the first column on.
    const std::vector<WString>& names = getGameConfig().week_days_short;
    ASSERT_EQ(names.size(), 7u);
    for (Int i = 0; i < 7; ++i)
        EXPECT_EQ(panel.getWeekDayText(i)->getText(), names[std::size_t(i)]);
}

TEST_F(CalendarPanel, AMonthBeginsInTheColumnOfItsFirstWeekDay)
{
    struct sRow
    {
        Int month;
        Int column;
    };
    for (const sRow& row : {sRow{1, 0}, sRow{2, 3}, sRow{3, 6}, sRow{4, 2}})
    {
        SCOPED_TRACE(row.month);
        cCalendarPanel& panel = openedOn(31 * (row.month - 1));
        EXPECT_EQ(panel.getPageText()->getText(),
                  toWString(row.month) + u"/" + toWString(row.month));
        const Vector2 offset = panel.getDayCellPicture(0)->getPosition() - panel.getCellPosition(0);
        EXPECT_EQ(cellOf(panel, panel.getDayCellPicture(0)->getPosition(), offset),
                  std::make_pair(row.column, 0));
        EXPECT_EQ(cellOf(panel, panel.getTodayCellPicture()->getPosition(),
                         panel.getTodayCellPicture()->getPosition() - panel.getCellPosition(0)),
                  std::make_pair(row.column, 0));
        // The slider keeps its column and stands on today's row.
        const Int last_row =
            cellOf(panel, panel.getDayCellPicture(30)->getPosition(), offset).second;
        EXPECT_EQ(last_row, row.column == 6 ? 5 : (30 + row.column) / 7)
            << "a month from the last column spans six rows";
        EXPECT_TRUE(panel.getPrevButton()->isEnabled() == (row.month > 1));
        endLevel();
    }
}

TEST_F(CalendarPanel, ItShowsTheProfitsOfTheDaysPlayedInTheirColours)
{
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Timed" : "Relaxed");
        cProfile::clearProperties();
        setTimedModeForProfile(timed);
        const WString other = timed ? u"R_" : u"T_";
        for (Int day = 0; day < 40; ++day)
            if (day != 35 && day != 3)
            {
                setModeProfileInt(u"Profit" + toWString(day), 10 + day);
                cProfile::setIntProperty(other + u"Profit" + toWString(day), 999);
            }
        setModeProfileInt(u"Profit2", -40);
        setModeProfileInt(u"Profit3", 0);
        // Day 10 of month 2.
        cCalendarPanel& panel = openedOn(40);
        std::vector<Int> expected;
        for (Int d = 1; d <= 9; ++d)
            expected.push_back(d);
        EXPECT_EQ(shownProfits(panel), expected);
        EXPECT_EQ(panel.getProfitText(0)->getText(), u"41");
        EXPECT_EQ(panel.getTodayNumberText()->getText(), u"10");
        EXPECT_FALSE(panel.getDayNumberText(9)->isVisible());
        EXPECT_EQ(panel.getDayNumberText(10)->getText(), u"11");
        // The day of index 35 was never booked: it shows 0 and is added.
        EXPECT_EQ(panel.getProfitText(4)->getText(), u"0");

        // Back to month 1: all 31 days, no today.
        click(panel.getPrevButton());
        EXPECT_EQ(panel.getPageText()->getText(), u"1/2");
        EXPECT_EQ(shownProfits(panel).size(), 31u);
        EXPECT_FALSE(panel.getTodayCellPicture()->isVisible());
        EXPECT_FALSE(panel.getSliderPicture()->isVisible());
        EXPECT_TRUE(panel.getDayNumberText(9)->isVisible());
        EXPECT_FALSE(panel.getPrevButton()->isEnabled());
        EXPECT_TRUE(panel.getNextButton()->isEnabled());
        EXPECT_EQ(panel.getProfitText(2)->getText(), u"-40");
        EXPECT_TRUE(sameRgb(panel.getProfitText(2)->getColor(), panel.getLossColor()));
        EXPECT_EQ(panel.getProfitText(3)->getText(), u"0");
        EXPECT_TRUE(sameRgb(panel.getProfitText(3)->getColor(), panel.getProfitColor()));
        EXPECT_TRUE(sameRgb(panel.getProfitText(30)->getColor(), panel.getProfitColor()));
        EXPECT_FALSE(sameRgb(panel.getLossColor(), panel.getProfitColor()));
        EXPECT_EQ(panel.getProfitText(30)->getText(), u"40");
        EXPECT_EQ(cProfile::getIntProperty(prefixProperty(u"Profit35")), 0);

        // Opened again after paging: the current month.
        m_script->strokeKey(kEscapeKey);
        steps(40);
        EXPECT_FALSE(panel.isVisible());
        m_game->showCalendarPanel();
        EXPECT_EQ(panel.getPageText()->getText(), u"2/2");
        endLevel();
    }
}

TEST_F(CalendarPanel, ReadingADayThatWasNeverBookedAddsItsKeyWithNothingElse)
{
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed ? "Timed" : "Relaxed");
        // A new player each time: the first one's file holds her days.
        delete getProfile();
        new cProfile(timed ? u"Tess" : u"Rita");
        setTimedModeForProfile(timed);
        const std::string mode = timed ? "T_" : "R_";
        const std::string other = timed ? "R_" : "T_";
        setModeProfileInt(u"Profit0", 25);
        setModeProfileInt(u"Profit2", -7);
        // The fifth day: days 1 to 4 are read, days 1 and 3 were booked.
        cGame& game = dayOn(4);
        std::string saved = savedValues();
        ASSERT_NE(saved.find("Name=\"" + mode + "Profit0\" Val=\"25\""), std::string::npos)
            << saved;
        ASSERT_EQ(saved.find(mode + "Profit1\""), std::string::npos) << saved;

        game.showCalendarPanel();
        steps(40);
        ASSERT_TRUE(game.getCalendarPanel()->isVisible());
        saved = savedValues();
        const struct
        {
            std::string key;
            const char* value;
        } rows[] = {{mode + "Profit0", "25"},
                    {mode + "Profit1", "0"},
                    {mode + "Profit2", "-7"},
                    {mode + "Profit3", "0"}};
        for (const auto& row : rows)
            EXPECT_NE(saved.find("Name=\"" + row.key + "\" Val=\"" + row.value + "\""),
                      std::string::npos)
                << row.key << " in " << saved;
        EXPECT_EQ(saved.find(mode + "Profit4\""), std::string::npos) << "today is not booked yet";
        EXPECT_EQ(saved.find(other + "Profit"), std::string::npos)
            << "the other mode's days are not touched";
        endLevel();
        delete getProfile();
    }
}

TEST_F(CalendarPanel, ItClosesOnceAndIsNotOpenedAgainWhileItFadesOut)
{
    cCalendarPanel& panel = openedOn(3);
    const std::pair<std::uint8_t, const char*> keys[] = {{kEscapeKey, "Escape"},
                                                         {kEnterKey, "Enter"}};
    for (const auto& [key, name] : keys)
    {
        SCOPED_TRACE(name);
        if (!panel.isVisible())
        {
            m_game->showCalendarPanel();
            steps(40);
        }
        m_script->strokeKey(key);
        step();
        EXPECT_TRUE(panel.isClosing());
        EXPECT_FALSE(m_game->isPaused()) << "the day runs at once";

        // Opening it while it fades out does nothing.
        m_game->showCalendarPanel();
        EXPECT_TRUE(panel.isClosing());
        EXPECT_FALSE(m_game->isPaused());

        // Something else pauses the day meanwhile: a second press while
        // the calendar fades out does not resume it.
        m_game->pause();
        m_script->strokeKey(kEscapeKey);
        step();
        click(panel.getReturnButton());
        EXPECT_TRUE(m_game->isPaused());
        steps(40);
        EXPECT_FALSE(panel.isVisible());
        m_game->unpause();
    }
}

}  // namespace
