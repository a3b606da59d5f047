// The game configuration's day values: the week-day names (translated through
// the game's own text table), the per-café-level expense lists and the mood
// speed after closing time, and the band's values, read from the game's own
// Game.xml and from small hand-written documents of faults.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "level/game_config.h"
#include "level_world.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

// Seven week days, each naming keys of the game's text table; _count of them.
std::string weekDays(int _count)
{
    // The entries are identical copies of Monday, so in a list of 6 or 8 the number of entries is
    // the one thing that differs from a usable week. A count of 0 gives an empty week_days
    // element.
    std::string days;
    for (int i = 0; i < _count; ++i)
        days +=
            R"(<d f="IDS_WEEKDAY_MONDAY" s="IDS_WEEKDAY_MONDAY_SHORT" c="IDS_WEEKDAY_MONDAY_DATE"/>)";
    return "<Game><Collections><week_days>" + days + "</week_days></Collections></Game>";
}

// Starts from the game's own Game.xml. The other documents lie beside it under their own names,
// and a test reads them over the same config with readGame(document(name)), so the values of one
// document are still there when the next is read.
class GameConfigDays : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        // The base's setup runs first and Game.xml is written after it. The tests that compare the
        // game's values without calling readGame rely on this document being the one the config
        // was filled from.
        UnitBaseTest::UnitBaseWorld::beforeStart();
        world.writeData("Game.xml", UnitBaseTest::sourceData("Game.xml"));
        // Six and eight lie on either side of the required seven, so a check for too few alone or
        // for too many alone would let one of them pass.
        world.writeData("Config/six_days.xml", weekDays(6));
        world.writeData("Fixtures/game_utf16.xml", UnitBaseTest::unitFixture("game_utf16.xml"));
        world.writeData("Config/eight_days.xml", weekDays(8));
        // The list holds eight elements, of which seven are named d. A reader that counted the d
        // elements alone would find 7 and accept it. The seven spaces add text to the list but no
        // element.
        world.writeData(
            "Config/seven_and_a_note.xml",
            "<Game><Collections><week_days>" + std::string(7, ' ') +
                R"(<d/><d/><d/><d/><d/><d/><d/><note/></week_days></Collections></Game>)");
        // Both elements are present but carry no attributes, and there is no Collections element.
        world.writeData("Config/bare.xml", "<Game><UnitBehaviour/><Balance/></Game>");
        world.writeData("Config/quick_clicks.xml",
                        R"(<Game><ClientBehaviour userDoubleClick_timeout="0.35"/></Game>)");
        world.writeData("Config/bare_clients.xml", "<Game><ClientBehaviour/></Game>");
        // The three values differ from the game's own (2, 0.5 and 1), so an attribute that was not
        // read would show up in the comparison.
        world.writeData("Config/band.xml", R"(<Game after_band_fade_dt="2.5">
            <StaffBehaviour musician_anim_repeat_number="4" musician_activity_factor="0.25"/>
            </Game>)");
        // Leaves out the values in both places: StaffBehaviour has no attributes, and the root has
        // no after_band_fade_dt.
        world.writeData("Config/bare_staff.xml", "<Game><StaffBehaviour/></Game>");
        // Every value differs from the game's own. The ratio of 0 also shows that a zero written
        // in the document is taken over and not treated as a missing attribute.
        world.writeData("Config/slow_drinkers.xml",
                        R"(<Game><ClientBehaviour client_drink_time="10,12.5"
            ratio_for_quit_from_table="1" ratio_for_make_add_order="0"
            order_throw_to_trash_probability="0.25" last_clients_number="3"/></Game>)");
    }
};

TEST_F(GameConfigDays, TheGamesWeekStartsOnMondayAndEveryCafeLevelHasItsCosts)
{
    cGameConfig& config = getGameConfig();
    // The lists are compared as translated words, not as keys, so this test needs the English text
    // table to be the one in use.
    const std::vector<WString> full = {u"Monday", u"Tuesday",  u"Wednesday", u"Thursday",
                                       u"Friday", u"Saturday", u"Sunday"};
    const std::vector<WString> short_names = {u"Mon", u"Tue", u"Wed", u"Thu",
                                              u"Fri", u"Sat", u"Sun"};
    EXPECT_EQ(config.week_days_full, full);
    EXPECT_EQ(config.week_days_short, short_names);
    // The third list is read from keys of its own, the ones ending in _DATE, yet in this table
    // they give the same words as the full names.
    EXPECT_EQ(config.week_days_c, full);
    // Café levels 0 to 4; a day never costs less at a higher level.
    ASSERT_EQ(config.electricity_expense_per_device.size(), 5u);
    // Both sizes are asserted, not just expected, because the loop below indexes levels 0 to 4 and
    // would read past the end of a shorter list.
    ASSERT_EQ(config.foodstuff_expense_per_product_type.size(), 5u);
    // Starts at 1 because a level is compared with the one below it. Equal costs at neighbouring
    // levels are allowed.
    for (std::size_t level = 1; level < 5; ++level)
    {
        EXPECT_GE(config.electricity_expense_per_device[level],
                  config.electricity_expense_per_device[level - 1]);
        EXPECT_GE(config.foodstuff_expense_per_product_type[level],
                  config.foodstuff_expense_per_product_type[level - 1]);
    }
    // Together with the comparison above, a positive cost at level 0 makes the electricity cost
    // positive at all five levels. The foodstuff list has no such lower bound here.
    EXPECT_GT(config.electricity_expense_per_device[0], 0);
    EXPECT_GT(config.end_of_day_mood_speed_factor, 1.0f) << "clients hurry after closing time";
}

TEST_F(GameConfigDays, AWeekOfOtherThanSevenDaysIsRejected)
{
    cGameConfig& config = getGameConfig();
    for (const char* file :
         {"Config/six_days.xml", "Config/eight_days.xml", "Config/seven_and_a_note.xml"})
    {
        SCOPED_TRACE(file);
        const std::string error = LevelTest::errorOf([&] { config.readGame(document(file)); });
        // The path and the reason stand on the first line of the message, and whatever follows is
        // cut off. Without a line break find gives npos and substr keeps the whole text. An
        // accepted document would leave no such message and fail here.
        EXPECT_EQ(error.substr(0, error.find('\n')), "/Game/Collections/week_days. Invalid data");
    }
    // The names read before stay.
    EXPECT_EQ(config.week_days_full.size(), 7u);
}

TEST_F(GameConfigDays, ADocumentWithoutTheDayValuesChangesNone)
{
    cGameConfig& config = getGameConfig();
    // The lists are copied, not referenced: config is the object readGame writes to, so a
    // reference would compare a list with itself.
    const std::vector<Int> electricity = config.electricity_expense_per_device;
    const std::vector<Int> foodstuff = config.foodstuff_expense_per_product_type;
    const Float factor = config.end_of_day_mood_speed_factor;
    config.readGame(document("Config/bare.xml"));
    EXPECT_EQ(config.electricity_expense_per_device, electricity);
    EXPECT_EQ(config.foodstuff_expense_per_product_type, foodstuff);
    // Compared exactly, not within a tolerance, because a value nobody wrote to must be the very
    // same number.
    EXPECT_EQ(config.end_of_day_mood_speed_factor, factor);
    EXPECT_EQ(config.week_days_full.size(), 7u);
}

// A second click on a client within this time is a repeated click: the
// game's 0.6 s, another document's own, and kept where none is given.
TEST_F(GameConfigDays, TheClientsClickTimeoutIsRead)
{
    cGameConfig& config = getGameConfig();
    EXPECT_FLOAT_EQ(config.userDoubleClick_timeout, 0.6f);
    // The order of the two reads matters: 0.6 becomes 0.35 here, and the document without the
    // attribute must then leave 0.35, neither going back to 0.6 nor falling to the default of 0.
    config.readGame(document("Config/quick_clicks.xml"));
    EXPECT_FLOAT_EQ(config.userDoubleClick_timeout, 0.35f);
    config.readGame(document("Config/bare_clients.xml"));
    EXPECT_FLOAT_EQ(config.userDoubleClick_timeout, 0.35f);
}

// How long clients drink at their table and what they do then: the game's
// own values, another document's own (the drinking time as two numbers with
// a comma between them), and kept where a document gives none.
TEST_F(GameConfigDays, TheClientsDrinkingValuesAreRead)
{
    cGameConfig& config = getGameConfig();
    // Exact comparison works for these pairs because 4, 8, 10 and 12.5 have exact binary values.
    EXPECT_EQ(config.client_drink_time, Vector2(4.0f, 8.0f));
    EXPECT_FLOAT_EQ(config.ratio_for_quit_from_table, 0.5f);
    EXPECT_FLOAT_EQ(config.ratio_for_make_add_order, 0.2f);
    EXPECT_FLOAT_EQ(config.order_throw_to_trash_probability, 1.0f);
    EXPECT_EQ(config.last_clients_number, 1);
    // The first document sets the values and the second, which gives none, must keep them, so both
    // passes expect the same numbers. In the reverse order the first pass would still find the
    // game's own values and fail.
    for (const char* name : {"Config/slow_drinkers.xml", "Config/bare_clients.xml"})
    {
        SCOPED_TRACE(name);
        config.readGame(document(name));
        EXPECT_EQ(config.client_drink_time, Vector2(10.0f, 12.5f));
        EXPECT_FLOAT_EQ(config.ratio_for_quit_from_table, 1.0f);
        EXPECT_FLOAT_EQ(config.ratio_for_make_add_order, 0.0f);
        EXPECT_FLOAT_EQ(config.order_throw_to_trash_probability, 0.25f);
        EXPECT_EQ(config.last_clients_number, 3);
    }
}

// The band's values: the game's own (the members' idles in "StaffBehaviour",
// the song's mood change in "ClientBehaviour", the music's silence after a
// song on the root), another document's own, and kept where none is given.
TEST_F(GameConfigDays, TheBandValuesAreRead)
{
    cGameConfig& config = getGameConfig();
    EXPECT_EQ(config.musician_anim_repeat_number, 2);
    EXPECT_FLOAT_EQ(config.musician_activity_factor, 0.5f);
    EXPECT_FLOAT_EQ(config.after_band_fade_dt, 1.0f);
    // Checked for its sign alone and left out of the loop below, since neither of the two
    // documents gives it.
    EXPECT_GT(config.music_band_mood, 0.0f);
    for (const char* name : {"Config/band.xml", "Config/bare_staff.xml"})
    {
        SCOPED_TRACE(name);
        config.readGame(document(name));
        EXPECT_EQ(config.musician_anim_repeat_number, 4);
        EXPECT_FLOAT_EQ(config.musician_activity_factor, 0.25f);
        EXPECT_FLOAT_EQ(config.after_band_fade_dt, 2.5f);
    }
}

// A Game.xml of nothing but the job priorities and an empty
// Units/common.xml: every value is its default and every list is empty.
class GameConfigBare : public UnitBaseTest::UnitBaseWorld
{
protected:
    // The defaults can be seen only if nothing else fills the config, so both files are replaced
    // after the base's setup. The job priorities are the one part that Game.xml still carries.
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        world.writeData("Game.xml", "<Game>\n" + TestSupport::everyJobAlike() + "</Game>\n");
        world.writeData("Units/common.xml", "<Common/>");
        // The attribute is there but its text is empty, which is a different case from an
        // attribute that is left out.
        world.writeData("Config/empty_fade.xml", R"(<Game music_fade_time=""/>)");
        // Differs from the starting Game.xml by the presence of UnitBehaviour, which is enough to
        // bring in the six-second tip time.
        world.writeData("Config/bare_units.xml", "<Game><UnitBehaviour/></Game>");
        world.writeData("Config/zero_tip.xml",
                        R"(<Game><UnitBehaviour unit_tip_showtime="0"/></Game>)");
        world.writeData("Config/no_tests.xml",
                        R"(<Game><Balance tests_for_calculate_average_score="0"/></Game>)");
        world.writeData(
            "Config/no_courier_rate.xml",
            R"(<Game><Balance clients_per_courier_rate_for_calculate_average_score="0"/></Game>)");
        // The four entries are good numbers, so their count is the only fault: there are five café
        // levels, 0 to 4.
        world.writeData("Config/four_multipliers.xml",
                        "<Game><Balance><multipliers_for_calculate_average_score>"
                        "<s>1</s><s>1</s><s>1</s><s>1</s>"
                        "</multipliers_for_calculate_average_score></Balance></Game>");
        // The values differ from the defaults (0, false, 1, 5, 1 and an empty list), so an
        // attribute that was skipped cannot pass for one that was read.
        world.writeData("Config/balance.xml", R"(<Game><Balance charity="40"
            show_calculated_score_in_all_modes="1"
            additional_order_factor_for_calculate_average_score="1.5"
            clients_per_courier_rate_for_calculate_average_score="4"
            tests_for_calculate_average_score="2">
            <multipliers_for_calculate_average_score>
              <s>1</s><s>1.25</s><s>1.5</s><s>2</s><s>2.5</s>
            </multipliers_for_calculate_average_score></Balance></Game>)");
    }
};

TEST_F(GameConfigBare, OnlyTheJobPrioritiesGiveTheDefaults)
{
    const cGameConfig& config = getGameConfig();
    EXPECT_EQ(config.main_menu_music, -1);
    EXPECT_FLOAT_EQ(config.drag_product_deep, 0.0f);
    EXPECT_FLOAT_EQ(config.music_fade_time, 5.0f);
    EXPECT_FLOAT_EQ(config.after_band_fade_dt, 1.0f);
    EXPECT_FLOAT_EQ(config.show_musician_tip_time, 30.0f);
    EXPECT_FLOAT_EQ(config.period_log_load_in_background, 1.0f);
    EXPECT_FLOAT_EQ(config.time_until_end_of_day_when_courier_is_no_longer_coming, 10.0f);
    EXPECT_FLOAT_EQ(config.ratio_for_make_attention, 0.5f);
    EXPECT_FLOAT_EQ(config.userDoubleClick_timeout, 0.0f);
    EXPECT_FLOAT_EQ(config.show_order_drink_doubleClick_timeout, 0.0f);
    EXPECT_EQ(config.play_game_times, Vector2(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(config.add_ingred_time, 1.0f);
    EXPECT_FLOAT_EQ(config.vehicle_acceleration, 0.0f);
    EXPECT_EQ(config.vehicle_dst_point, Vector2(0.0f, 0.0f));
    EXPECT_EQ(config.vehicle_src_point, Vector2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(config.vehicle_start_speed, 0.0f);
    EXPECT_FLOAT_EQ(config.courier_leave_anim_time_coef, 1.0f);
    EXPECT_FLOAT_EQ(config.unit_sound_delay, 0.1f);
    EXPECT_FLOAT_EQ(config.unit_tip_timegap, 0.0f);
    EXPECT_FLOAT_EQ(config.unit_tip_showtime, 0.0f) << "without UnitBehaviour the 0 stays";
    EXPECT_EQ(config.charity, 0);
    EXPECT_FALSE(config.show_calculated_score_in_all_modes);
    EXPECT_FLOAT_EQ(config.additional_order_factor_for_calculate_average_score, 1.0f);
    EXPECT_EQ(config.clients_per_courier_rate_for_calculate_average_score, 5);
    EXPECT_EQ(config.tests_for_calculate_average_score, 1);
    EXPECT_EQ(config.mood_for_calculate_average_score, 4u);
    // A missing list is accepted and stays empty, while a list that is present with four entries
    // is refused. Code that indexes it by café level has to allow for the empty case.
    EXPECT_TRUE(config.multipliers_for_calculate_average_score.empty());
    EXPECT_TRUE(config.electricity_expense_per_device.empty());
    EXPECT_TRUE(config.foodstuff_expense_per_product_type.empty());
    EXPECT_TRUE(config.GarbageTextures.empty());
    EXPECT_TRUE(config.OrderTrashTextures.empty());
    EXPECT_TRUE(config.flowers_on_table.empty());
    EXPECT_TRUE(config.week_days_full.empty());
    EXPECT_TRUE(config.week_days_short.empty());
    EXPECT_TRUE(config.week_days_c.empty());
    EXPECT_EQ(config.getUpgradeButtonPrototype(), nullptr);
    EXPECT_TRUE(config.getUpgradeEffects().empty());
    EXPECT_EQ(std::string(cGameConfig::kUnitIconsFolder), "Units/Icons/");
}

TEST_F(GameConfigBare, AnEmptyAttributeKeepsItsDefaultAndAZeroTipTimeBecomesSixSeconds)
{
    cGameConfig& config = getGameConfig();
    config.readGame(document("Config/empty_fade.xml"));
    EXPECT_FLOAT_EQ(config.music_fade_time, 5.0f);
    for (const char* name : {"Config/bare_units.xml", "Config/zero_tip.xml"})
    {
        SCOPED_TRACE(name);
        // Set back to 0 before each read. The first pass leaves 6 behind, and without the reset
        // the second would succeed even if its document had no effect.
        config.unit_tip_showtime = 0.0f;
        config.readGame(document(name));
        EXPECT_FLOAT_EQ(config.unit_tip_showtime, 6.0f);
    }
}

TEST_F(GameConfigBare, TheCalculatedScoresValuesAreReadAndTheUnusableRefused)
{
    cGameConfig& config = getGameConfig();
    config.readGame(document("Config/balance.xml"));
    EXPECT_EQ(config.charity, 40);
    EXPECT_TRUE(config.show_calculated_score_in_all_modes);
    EXPECT_FLOAT_EQ(config.additional_order_factor_for_calculate_average_score, 1.5f);
    EXPECT_EQ(config.clients_per_courier_rate_for_calculate_average_score, 4);
    EXPECT_EQ(config.tests_for_calculate_average_score, 2);
    // These multipliers have exact binary values, so the lists can be compared with plain
    // equality.
    const std::vector<Float> multipliers = {1.0f, 1.25f, 1.5f, 2.0f, 2.5f};
    EXPECT_EQ(config.multipliers_for_calculate_average_score, multipliers);

    // A count that would divide by 0, and a list a café level would read
    // past: each refused with its name, keeping what was read before.
    const struct
    {
        const char* file;
        const char* error;
    } refused[] = {
        {"Config/no_tests.xml", "/Game/Balance/tests_for_calculate_average_score. Invalid data"},
        {"Config/no_courier_rate.xml",
         "/Game/Balance/clients_per_courier_rate_for_calculate_average_score. Invalid data"},
        {"Config/four_multipliers.xml",
         "/Game/Balance/multipliers_for_calculate_average_score. Invalid data"},
    };
    // The rows share one config that still holds the values of balance.xml.
    for (const auto& row : refused)
    {
        SCOPED_TRACE(row.file);
        const std::string error = LevelTest::errorOf([&] { config.readGame(document(row.file)); });
        EXPECT_EQ(error.substr(0, error.find('\n')), row.error);
        // After each refusal all three values are checked, not just the refused one. They are not
        // the defaults, so a reset to 1, 5 or an empty list would show as well as a bad value that
        // was stored.
        EXPECT_EQ(config.tests_for_calculate_average_score, 2);
        EXPECT_EQ(config.clients_per_courier_rate_for_calculate_average_score, 4);
        EXPECT_EQ(config.multipliers_for_calculate_average_score, multipliers);
    }
}

// The game's own Game.xml: the courier's vehicle drives in at a speed and
// gains on it, and every café level has its score multiplier.
TEST_F(GameConfigDays, TheGamesVehicleMovesAndEveryCafeLevelHasAScoreMultiplier)
{
    const cGameConfig& config = getGameConfig();
    EXPECT_GT(config.vehicle_start_speed, 0.0f);
    EXPECT_GT(config.vehicle_acceleration, 0.0f);
    EXPECT_NE(config.vehicle_src_point, config.vehicle_dst_point);
    // The size comes first because the loop would pass without checking anything on an empty list.
    ASSERT_EQ(config.multipliers_for_calculate_average_score.size(), 5u);
    for (Float multiplier : config.multipliers_for_calculate_average_score)
        EXPECT_GT(multiplier, 0.0f);
    EXPECT_GE(config.tests_for_calculate_average_score, 1);
    EXPECT_FLOAT_EQ(config.unit_tip_showtime, 6.0f);
}

// The game's Game.xml converted to UTF-16 with a byte-order mark by iconv,
// read in a process whose locale writes a decimal comma: the same values as
// the UTF-8 original.
TEST_F(GameConfigDays, AUtf16GameFileReadsAlikeUnderAGermanLocale)
{
    // With a null second argument setlocale only reports the current locale. The text is copied
    // because a later setlocale call may overwrite the storage it points to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so the skip has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    cGameConfig& config = getGameConfig();
    const std::vector<Float> multipliers = config.multipliers_for_calculate_average_score;
    const Vector2 source = config.vehicle_src_point;
    // The config already holds the right values from the UTF-8 file. They are wiped first so that
    // the comparisons below can succeed only if this read fills them in again.
    config.multipliers_for_calculate_average_score.clear();
    config.vehicle_src_point = Vector2(0.0f, 0.0f);
    config.additional_order_factor_for_calculate_average_score = 0.0f;
    config.readGame(document("Fixtures/game_utf16.xml"));
    // Put back before the checks, since the locale belongs to the whole process and would
    // otherwise carry over into the tests that run after this one.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(config.multipliers_for_calculate_average_score, multipliers);
    EXPECT_EQ(config.vehicle_src_point, source);
    // This is where a decimal comma would show: a conversion that follows the locale stops at the
    // dot and turns 1.2 into 1. The multiplier 1.1 below would become 1 in the same way.
    EXPECT_FLOAT_EQ(config.additional_order_factor_for_calculate_average_score, 1.2f);
    EXPECT_FLOAT_EQ(config.multipliers_for_calculate_average_score.at(2), 1.1f);
    EXPECT_EQ(config.week_days_full.size(), 7u);
}

}  // namespace
