// The new-day dialog on the game's own layout (UI/NewDayDlg.xml) over a level
// of one unit, driven by logic steps of 0.01 s under scripted input: it shows
// itself with its sound and the day's date, fades the week day and the day
// in, stays until the level lets it go, then closes once, on its time or on
// Escape or Enter, and starts the day.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/new_day_dlg.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "level_world.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

const std::uint8_t kEscapeKey = 1;
const std::uint8_t kEnterKey = 28;

class NewDayDialog : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        world.writeData("GameSounds.xml", UnitBaseTest::sourceData("GameSounds.xml"));
        for (const std::string& sound : UnitBaseTest::builtSounds())
            world.writeData(sound, UnitBaseTest::builtData(sound));
        world.writeData("Config/no_time.xml", R"(<NewDayDlg Enable="1"/>)");
        world.writeData("Config/zero_time.xml", R"(<NewDayDlg Enable="1" TimeToHide="0"/>)");
        world.writeData("Config/zero_fade.xml", R"(<NewDayDlg Enable="1" ShowTextAlphaTime="0"/>)");
        // The game's own week-day names.
        writeDemoGame();
        // The game's own layout without its text fade time.
        std::string layout = UnitBaseTest::sourceData("UI/NewDayDlg.xml");
        const std::string fade = R"( ShowTextAlphaTime=")";
        const std::size_t at = layout.find(fade);
        ASSERT_NE(at, std::string::npos);
        layout.erase(at, layout.find('"', at + fade.size()) + 1 - at);
        world.writeData("UI/NewDayDlg.xml", layout);
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        // The catalogue makes its sounds before the recording service stands in.
        m_game_sounds = std::make_unique<cGameSounds>();
        startSounds();
    }
    void TearDown() override
    {
        delete m_dialog;
        m_dialog = nullptr;
        m_game_sounds.reset();
        LevelTest::LevelWorld::TearDown();
    }

    // A built level held paused, as the day's last loading step leaves it,
    // and a dialog of its own, started.
    cNewDayDlg& started()
    {
        cGame& game = build();
        game.pause();
        m_dialog = new cNewDayDlg();
        m_dialog->start();
        return *m_dialog;
    }
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
            step();
    }
    // The day started: the level runs.
    Bool dayStarted() const { return !m_game->isPaused(); }

    cNewDayDlg* m_dialog = nullptr;

private:
    std::unique_ptr<cGameSounds> m_game_sounds;
};

TEST_F(NewDayDialog, ItShowsWithItsSoundAndTheLayoutsTime)
{
    cNewDayDlg& dialog = started();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_EQ(dialog.getTimeToHide(), 2.0f);
    ASSERT_NE(m_sounds, nullptr);
    EXPECT_NE(std::find(m_sounds->played.begin(), m_sounds->played.end(), "sounds/new_day.ogg"),
              m_sounds->played.end());

    // "0" stays a short while; no time stays the least time.
    dialog.loadXML(document("Config/zero_time.xml"));
    EXPECT_EQ(dialog.getTimeToHide(), 2.5f);
    cNewDayDlg fresh;
    fresh.loadXML(document("Config/no_time.xml"));
    EXPECT_EQ(fresh.getTimeToHide(), 2.0f);
}

TEST_F(NewDayDialog, ItShowsTheDaysDateAndFadesTheWeekDayAndTheDayIn)
{
    struct sRow
    {
        Int day_index;
        const char* month;
        const char* day;
        std::size_t week_day;
        const char* layout;  // loaded over the fixture's layout, or none
    };
    const sRow rows[] = {{0, "1", "1", 0, nullptr},
                         {31, "2", "1", 3, "Config/zero_fade.xml"},
                         {372, "13", "1", 1, nullptr}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.day_index);
        setModeProfileInt(u"WeekNumber", row.day_index / 7);
        setModeProfileInt(u"DayNumber", row.day_index % 7);
        cGame& game = build();
        game.pause();
        m_dialog = new cNewDayDlg();
        const Float month_alpha = m_dialog->getMonthText()->getAlpha();
        if (row.layout)
            m_dialog->loadXML(document(row.layout));
        m_dialog->start();
        const std::vector<WString>& names = getGameConfig().week_days_full;
        ASSERT_EQ(names.size(), 7u);
        EXPECT_EQ(m_dialog->getMonthText()->getText(), toWString(row.month));
        EXPECT_EQ(m_dialog->getDayText()->getText(), toWString(row.day));
        EXPECT_EQ(m_dialog->getWeekDayText()->getText(), names[row.week_day]);

        cTextLine* faded[] = {m_dialog->getWeekDayText(), m_dialog->getDayText()};
        step();
        if (row.day_index == 31)
        {
            // "0": opaque from the first frame.
            for (cTextLine* text : faded)
                EXPECT_EQ(text->getAlpha(), 1.0f);
        }
        else if (row.day_index == 0)
        {
            // Absent: 0.2 s.
            steps(9);
            for (cTextLine* text : faded)
                EXPECT_NEAR(text->getAlpha(), 0.5f, 0.01f);
            steps(10);
            for (cTextLine* text : faded)
                EXPECT_NEAR(text->getAlpha(), 1.0f, 0.01f);
            steps(5);
            for (cTextLine* text : faded)
                EXPECT_EQ(text->getAlpha(), 1.0f) << "it ends exactly opaque";
        }
        else
        {
            for (cTextLine* text : faded)
                EXPECT_LT(text->getAlpha(), 0.5f);
            steps(100);
            for (cTextLine* text : faded)
                EXPECT_EQ(text->getAlpha(), 1.0f);
            EXPECT_LT(month_alpha, 1.0f) << "the game's layout sets the month's alpha";
        }
        EXPECT_EQ(m_dialog->getMonthText()->getAlpha(), month_alpha) << "the month never fades";
        delete m_dialog;
        m_dialog = nullptr;
        endLevel();
    }
}

TEST_F(NewDayDialog, NothingClosesItBeforeTheLevelLetsItGo)
{
    cNewDayDlg& dialog = started();
    steps(250);
    m_script->strokeKey(kEscapeKey);
    m_script->strokeKey(kEnterKey);
    step();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isClosed());
    EXPECT_EQ(dialog.getTimeToHide(), 0.0f) << "the time stops at 0";
    EXPECT_FALSE(dayStarted());

    // Its time ran out long ago: the frame after the level lets it go.
    dialog.enableTermination();
    step();
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dayStarted());
}

TEST_F(NewDayDialog, OnceAllowedItClosesOnItsTimeOrAKeyAndStartsTheDayOnce)
{
    struct sRow
    {
        const char* how;
        int key;  // 0: none, wait for the time
    };
    const sRow rows[] = {{"time", 0}, {"Escape", kEscapeKey}, {"Enter", kEnterKey}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.how);
        cNewDayDlg& dialog = started();
        dialog.enableTermination();
        steps(50);
        EXPECT_FALSE(dialog.isClosed());
        if (row.key)
        {
            m_script->strokeKey(std::uint8_t(row.key));
            step();
            EXPECT_TRUE(dialog.isClosed()) << "at once, before its time";
        }
        else
        {
            steps(149);
            EXPECT_FALSE(dialog.isClosed());
            steps(2);
            EXPECT_TRUE(dialog.isClosed());
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dayStarted());

        // Closed for good: neither keys nor time run the day's start again.
        m_game->pause();
        m_script->strokeKey(kEscapeKey);
        m_script->strokeKey(kEnterKey);
        steps(3);
        EXPECT_FALSE(dayStarted());
        delete m_dialog;
        m_dialog = nullptr;
        endLevel();
    }
}

TEST_F(NewDayDialog, AHeldDialogWaitsForTheQuestionOverTheLevel)
{
    cNewDayDlg& dialog = started();
    dialog.enableTermination();
    dialog.holdTermination(true);
    steps(250);
    m_script->strokeKey(kEscapeKey);
    step();
    EXPECT_FALSE(dialog.isClosed());
    EXPECT_FALSE(dayStarted());
    dialog.holdTermination(false);
    step();
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_TRUE(dayStarted());
}

}  // namespace
