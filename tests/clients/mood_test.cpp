// A client's mood on a level object with the game's client type "student":
// the start value drawn from the type, the decay by the type's time and the
// level's speed factor, the five levels, the service quanta, the tip, the
// tutorial tip of the first level change, and the 26-byte record against
// bytes packed by hand, cut at every byte and bit-flipped.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/client_unit_type.h"
#include "clients/mood.h"
#include "effects/flying_icon_text.h"
#include "level/game_config.h"
#include "order_world.h"
#include "support/memory_file.h"
#include "support/record_errors.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"

using namespace OrderTest;
using TestSupport::cMemoryFile;
using UnitBaseTest::errorOf;
using UnitBaseTest::posError;

namespace
{

// The top lies just below 12: the record accepts this value and refuses 12.0. Each of the five
// levels is a fifth of it, about 2.4 wide.
constexpr Float kTop = cMood::kMaxValue;
constexpr Float kFrame = 1.0f / 60.0f;

// Lowest byte first, whatever the machine's own order: 0x01020304 becomes 04 03 02 01, and -1
// passed as UInt becomes four bytes of FF.
std::string int32(UInt _value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char(_value >> (8 * i));
    return bytes;
}

std::string float32(Float _value)
{
    // Copies the bit pattern and does not convert the number: 5.0 is 0x40A00000 and is written as
    // 00 00 A0 40.
    UInt bits = 0;
    std::memcpy(&bits, &_value, 4);
    return int32(bits);
}

// A record as the game writes it, field by field.
struct sRecord
{
    // The defaults make a record that loads into any mood: an id of -1 names no client and the
    // other fields lie within their ranges. A test changes only the field it is about.
    Int id = -1;
    Int last_quantum = 0;
    UInt repeat_count = 1;
    Float value = 5.0f;
    // Stopped takes four bytes in the record, while the two group flags below take one each.
    Int stopped = 0;
    Byte group_member = 0;
    Byte boss = 0;
    UInt last_level = 2;

    std::string bytes() const
    {
        // Joined field by field, so no padding of the struct gets in. The id starts at byte 0, the
        // quantum at 4, the repeat count at 8, the value at 12, stopped at 16, the flags at 20 and
        // 21 and the last level at 22, which makes 26 bytes.
        return int32(UInt(id)) + int32(UInt(last_quantum)) + int32(repeat_count) + float32(value) +
               int32(UInt(stopped)) + std::string(1, char(group_member)) +
               std::string(1, char(boss)) + int32(last_level);
    }
};

// Gives each test one client whose type has round numbers: moods begin at exactly 5, lose one unit
// in 10 seconds and tip by a factor of 1. Expected values in the tests and in GroupMood rest on
// these three settings.
class MoodTest : public OrderWorld
{
protected:
    void beforeStart() override
    {
        OrderWorld::beforeStart();
        // Puts the game's own configuration into the world before it starts; the band music test
        // reads it from there.
        world.writeData("Config/game.xml", UnitBaseTest::sourceData("Game.xml"));
    }
    void SetUp() override
    {
        OrderWorld::SetUp();
        // A fixed seed makes the random start values the same on every run.
        Engine::srand(1);
        m_unit = client(clientEntry(0, ""));
        // With both ends at 5 the draw has one possible result, so a new mood's value is known.
        type().setStartPleasureRange(Point2(5, 5));
        type().setTimePerPleasure(10.0f);
        type().setTipFactor(1.0f);
    }
    void TearDown() override
    {
        // The client is let go before the base fixture takes its level down.
        m_unit.reset();
        OrderWorld::TearDown();
    }

    // The type serves all its clients, and a mood takes its start value and decay time from it
    // when constructed. Tests therefore change the type first and build the mood afterwards.
    cClientUnitType& type() { return clientType(); }
    cGameUnit* unit() { return m_unit.get(); }

    // Loads a record packed by hand into _mood; the error text or "no error".
    static std::string loadInto(cMood& _mood, const std::string& _bytes)
    {
        cMemoryFile file(_bytes);
        // A refused record ends load with an error, which errorOf turns into its text so that
        // tests can compare it.
        return errorOf([&] { _mood.load(file); });
    }
    // A mood of the client at _value, running.
    void setValue(cMood& _mood, Float _value)
    {
        // The value is set by loading a record, which also clears the stopped and group flags and
        // the last quantum of the mood.
        sRecord record;
        record.id = unit()->getUniqueId();
        record.value = _value;
        // Only a placeholder: updateLevel below records the level that belongs to the value, so
        // that the next frame does not see a change of level that never happened.
        record.last_level = 0;
        ASSERT_EQ(loadInto(_mood, record.bytes()), "no error");
        _mood.updateLevel();
    }
    static void runFor(cMood& _mood, Float _seconds)
    {
        // Rounded and not cut off, because 1/60 is inexact and a quotient just under 600 would
        // lose a frame.
        for (Int frame = 0; frame < Int(std::lround(_seconds / kFrame)); ++frame)
            _mood.process(kFrame);
    }

    // Moods get this client as a plain pointer, so it has to outlive them; they are locals of the
    // tests and end before TearDown.
    boost::shared_ptr<cClientUnit> m_unit;
};

TEST_F(MoodTest, TheStartValueIsDrawnFromTheTypesRangeKeptInsideTheMoodsRange)
{
    struct sRow
    {
        const char* what;
        Point2 range;
        Float lowest;
        Float highest;
    };
    // Whatever the type's range, the start value stays between 0 and the top: (9, 20) yields 9 up
    // to the top, and (15, 20) yields the top itself.
    const sRow rows[] = {
        {"the type's default range", Point2(3, 8), 3.0f, 8.0f},
        {"one value", Point2(5, 5), 5.0f, 5.0f},
        {"a range past the top", Point2(9, 20), 9.0f, kTop},
        {"a range wholly above the top", Point2(15, 20), kTop, kTop},
        {"a range below zero", Point2(-4, 0), 0.0f, 0.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        type().setStartPleasureRange(row.range);
        type().setTimePerPleasure(7.5f);
        // The start value is random, so one draw would say little; fifty have to stay within the
        // bounds.
        for (Int draw = 0; draw < 50; ++draw)
        {
            cMood mood(unit());
            ASSERT_GE(mood.getValue(), row.lowest);
            ASSERT_LE(mood.getValue(), row.highest);
            EXPECT_EQ(mood.getTimePerPleasure(), 7.5f);
            EXPECT_EQ(mood.getClient(), unit());
            EXPECT_EQ(mood.getLastQuantum(), 0);
            EXPECT_EQ(mood.getRepeatCount(), 1u);
            // A new mood's last level is 4 whatever value was drawn: a value of 5.0 is level 2 and
            // still starts with 4 here.
            EXPECT_EQ(mood.getLastLevel(), 4u);
            EXPECT_FALSE(mood.isStopped());
        }
    }
    // Without a client the type's defaults hold.
    cMood lone(nullptr);
    EXPECT_GE(lone.getValue(), 3.0f);
    EXPECT_LE(lone.getValue(), 8.0f);
    // The client's type was left at 7.5 by the loop, so the 10 shows that a mood without a client
    // does not read it.
    EXPECT_EQ(lone.getTimePerPleasure(), 10.0f);
}

TEST_F(MoodTest, TheValueReadsAsFiveLevelsAndASubMood)
{
    const Float width = kTop / 5.0f;
    struct sRow
    {
        Float value;
        UInt level;
        Float sub;
    };
    // The value divided by the width gives the level as its whole part and the sub-mood as the
    // rest: 6.0 / 2.4 = 2.5 is level 2, half filled. The top divides to 5, which has no level, so
    // it reads as level 4 completely filled.
    const sRow rows[] = {
        {0.0f, 0, 0.0f},
        {1.2f, 0, 1.2f / width},
        {2.5f, 1, 2.5f / width - 1},
        {6.0f, 2, 6.0f / width - 2},
        {7.3f, 3, 7.3f / width - 3},
        {9.7f, 4, 9.7f / width - 4},
        {kTop, 4, 1.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.value);
        cMood mood(unit());
        setValue(mood, row.value);
        EXPECT_EQ(mood.getMood(), row.level);
        EXPECT_NEAR(mood.getSubMoodFloat(), row.sub, 1e-5f);
        EXPECT_EQ(mood.isExhausted(), row.value == 0.0f);
    }
    // setMood gives a level's lower bound; levels above 4 are 4.
    cMood mood(unit());
    // Level 7 is taken as 4, whose lower bound is 4 * 2.4, about 9.6.
    mood.setMood(7);
    const Float top = mood.getValue();
    EXPECT_NEAR(top, 4 * width, 1e-5f);
    EXPECT_EQ(mood.getMood(), 4u);
    mood.setMood(4);
    EXPECT_EQ(mood.getValue(), top);
    mood.setMood(2);
    EXPECT_EQ(mood.getMood(), 2u);
    mood.setMood(0);
    EXPECT_EQ(mood.getValue(), 0.0f);
    EXPECT_TRUE(mood.isExhausted());
}

TEST_F(MoodTest, TheMoodFallsOneUnitPerTimePerPleasureAtTheLevelsSpeed)
{
    struct sRow
    {
        const char* what;
        Float speed;
        Float seconds;
        Float time_per_pleasure;
    };
    // Each row is chosen to lose exactly one unit, by seconds * speed / time per unit: 10 * 1 /
    // 10, 4 * 2.5 / 10 and 30 * 1 / 30.
    const sRow rows[] = {
        {"during the day", 1.0f, 10.0f, 10.0f},
        {"after closing time", 2.5f, 4.0f, 10.0f},
        {"a patient type", 1.0f, 30.0f, 30.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        game().getMoodSpeedFactor()->set(row.speed);
        type().setTimePerPleasure(row.time_per_pleasure);
        cMood mood(unit());
        ASSERT_EQ(mood.getValue(), 5.0f);
        runFor(mood, row.seconds);
        EXPECT_NEAR(mood.getValue(), 4.0f, 0.01f);
    }
    // The speed factor belongs to the game and the time to the type, so both are put back before
    // the moods below are built.
    game().getMoodSpeedFactor()->set(1.0f);
    type().setTimePerPleasure(10.0f);

    // A stopped mood keeps its value and level; started again it falls.
    cMood mood(unit());
    mood.stop();
    runFor(mood, 20.0f);
    EXPECT_EQ(mood.getValue(), 5.0f);
    EXPECT_EQ(mood.processInner(kFrame), 5.0f);
    mood.start();
    runFor(mood, 1.0f);
    EXPECT_LT(mood.getValue(), 5.0f);

    // The fall stops at 0 and stays there.
    runFor(mood, 60.0f);
    EXPECT_EQ(mood.getValue(), 0.0f);
    EXPECT_TRUE(mood.isExhausted());

    // A group member's own step does nothing; the boss's moves its group.
    cMood member(unit());
    member.setGroupMember();
    runFor(member, 10.0f);
    EXPECT_EQ(member.getValue(), 5.0f);
    cMood boss(unit());
    boss.setAsBoss();
    // Being the boss includes being a member, so the boss's own process does nothing either and
    // only processGroup moves it.
    EXPECT_TRUE(boss.isGroupMember());
    // 600 frames are 10 seconds, one unit at the type's time.
    for (Int frame = 0; frame < 600; ++frame)
        boss.processGroup(kFrame);
    EXPECT_NEAR(boss.getValue(), 4.0f, 0.01f);
}

TEST_F(MoodTest, ADecayTimeOfNoLengthOrAFrameOfNoTimeLeavesTheValueANumber)
{
    // Dividing by a time of 0 has no usable result, and a negative time would turn the fall into a
    // rise. In both cases the value has to stay where it is.
    for (Float time : {0.0f, -3.0f})
    {
        SCOPED_TRACE(time);
        type().setTimePerPleasure(time);
        cMood mood(unit());
        // A frame of 0 over a time of 0 is 0 / 0, not a number, and it would stay in the value for
        // good. The comparison with 5.0 below fails for such a value, since it equals nothing.
        mood.process(0.0f);
        mood.process(kFrame);
        EXPECT_EQ(mood.getValue(), 5.0f);
    }
    type().setTimePerPleasure(10.0f);
    cMood mood(unit());
    mood.process(0.0f);
    EXPECT_EQ(mood.getValue(), 5.0f);
}

TEST_F(MoodTest, QuantaRaiseTheValueWithinItsRangeAndAnExhaustedMoodIgnoresThem)
{
    struct sRow
    {
        const char* what;
        Float start;
        std::vector<eActionQuantum> quanta;
        Float value;
        Int last_quantum;
    };
    // A match and a payment add 1 each and stop at the top. The other quanta leave the value alone
    // but are still remembered as the last one. An exhausted mood does not even remember them, so
    // its last quantum stays 0.
    const std::vector<sRow> rows = {
        {"a matched product", 3.0f, {AQ_ProductMatched}, 4.0f, AQ_ProductMatched},
        {"a payment", 3.0f, {AQ_Payment}, 4.0f, AQ_Payment},
        {"five in a row", 3.0f, std::vector<eActionQuantum>(5, AQ_ProductMatched), 8.0f,
         AQ_ProductMatched},
        {"at the top", kTop, {AQ_ProductMatched}, kTop, AQ_ProductMatched},
        {"events that change nothing",
         3.0f,
         {AQ_ProductPartlyMatched, AQ_WaitFreeCashDesk, AQ_Ignored},
         3.0f,
         AQ_Ignored},
        {"a partial match, then a full one",
         3.0f,
         {AQ_ProductPartlyMatched, AQ_ProductMatched},
         4.0f,
         AQ_ProductMatched},
        {"band music without a value in the configuration",
         3.0f,
         {AQ_BandMusic},
         3.0f,
         AQ_BandMusic},
        {"an exhausted mood", 0.0f, {AQ_ProductMatched, AQ_Payment}, 0.0f, 0},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cMood mood(unit());
        setValue(mood, row.start);
        for (eActionQuantum quantum : row.quanta)
            mood.applyQuantum(quantum);
        EXPECT_FLOAT_EQ(mood.getValue(), row.value);
        EXPECT_EQ(mood.getLastQuantum(), row.last_quantum);
        // The count stays at 1 even for the same quantum five times in a row.
        EXPECT_EQ(mood.getRepeatCount(), 1u);
        EXPECT_EQ(mood.getLastLevel(), mood.getMood()) << "a quantum records its level at once";
    }
}

TEST_F(MoodTest, BandMusicAddsTheGamesConfiguredMood)
{
    cGameConfig& config = getGameConfig();
    config.readGame(document("Config/game.xml"));
    // With a value of 0 the expectation at the end would hold even if the quantum did nothing.
    ASSERT_GT(config.music_band_mood, 0.0f) << "the game's own Game.xml gives the band a value";
    EXPECT_EQ(config.mood_for_calculate_average_score, 4u);
    cMood mood(unit());
    setValue(mood, 3.0f);
    mood.applyQuantum(AQ_BandMusic);
    EXPECT_FLOAT_EQ(mood.getValue(), 3.0f + config.music_band_mood);
}

TEST_F(MoodTest, AStoppedMoodTakesQuantaButRecordsTheLevelOnlyWhenItRunsAgain)
{
    cMood mood(unit());
    // The boundary between levels 1 and 2 is at about 4.8, so the match takes 4.5 in level 1 to
    // 5.5 in level 2.
    setValue(mood, 4.5f);
    ASSERT_EQ(mood.getLastLevel(), 1u);
    mood.stop();
    mood.applyQuantum(AQ_ProductMatched);
    EXPECT_FLOAT_EQ(mood.getValue(), 5.5f);
    EXPECT_EQ(mood.getMood(), 2u);
    EXPECT_EQ(mood.getLastLevel(), 1u);
    // The current level is compared with the recorded one, so the change stays pending for as long
    // as the mood is stopped.
    EXPECT_TRUE(mood.isLevelChanged());
    mood.start();
    mood.process(kFrame);
    EXPECT_EQ(mood.getLastLevel(), 2u);
    EXPECT_FALSE(mood.isLevelChanged());
}

TEST_F(MoodTest, TheFirstLevelChangeOfARunningMoodOffersItsTutorialTip)
{
    cTutorialManager& tutorial = *getTutorialManager();
    tutorial.setEnabled(true);
    cMood mood(unit());
    // Just above the boundary at 4.8: one frame takes off 1/600 and stays in level 2, while the 2
    // seconds below take off 0.2 and end near 4.7 in level 1.
    setValue(mood, 4.9f);
    mood.process(kFrame);
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1) << "no change of level yet";
    runFor(mood, 2.0f);
    EXPECT_EQ(mood.getMood(), 1u);
    mood.process(kFrame);
    EXPECT_EQ(tutorial.getActiveTipIndex(), 18);
    EXPECT_EQ(tutorial.getPausingTipIndex(), 18);
    // The manager is reached through a global call, so the tip is cancelled and the tutorial
    // switched off again before the test ends.
    tutorial.cancelActiveTip();
    tutorial.setEnabled(false);
}

TEST_F(MoodTest, TheTipGrowsWithTheLevelTheTypesFactorAndTheMoney)
{
    struct sRow
    {
        UInt level;
        Float factor;
        UInt money;
        UInt tip;
    };
    // The tip is money * factor * level / 4, rounded down: 10 * 0.5 * 3 / 4 = 3.75 gives 3, and 13
    // * 0.5 gives 6. A negative result becomes 0, and one too large for the type becomes its
    // highest value.
    const sRow rows[] = {
        {3, 0.5f, 10, 3}, {4, 1.0f, 10, 10}, {4, 0.5f, 13, 6},
        {2, 1.0f, 10, 5}, {1, 1.0f, 10, 2},  {0, 1.0f, 1000, 0},
        {4, 1.0f, 0, 0},  {4, -1.0f, 10, 0}, {4, 1e30f, 10, 0xFFFFFFFFu},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.level << " " << row.factor << " " << row.money);
        type().setTipFactor(row.factor);
        cMood mood(unit());
        mood.setMood(row.level);
        EXPECT_EQ(mood.getGratuity(row.money), row.tip);
    }
}

TEST_F(MoodTest, TheRecordIsTwentySixBytesAndReadsBackEqual)
{
    cMood mood(unit());
    setValue(mood, 7.25f);
    // Applied before the stop, because a stopped mood would keep its old last level. 8.25 / 2.4 =
    // 3.4, hence the 3 expected in the record.
    mood.applyQuantum(AQ_ProductMatched);
    mood.setAsBoss();
    mood.stop();
    cMemoryFile file;
    mood.save(file);
    sRecord expected;
    expected.id = unit()->getUniqueId();
    expected.last_quantum = AQ_ProductMatched;
    expected.value = 8.25f;
    expected.stopped = 1;
    expected.group_member = 1;
    expected.boss = 1;
    expected.last_level = 3;
    EXPECT_EQ(file.bytes().size(), std::size_t(cMood::kRecordSize));
    EXPECT_EQ(file.bytes(), expected.bytes());

    cMood copy(unit());
    // Differs from the type's 10, so the check after loading can tell a kept time from one that
    // was set again.
    copy.setTimePerPleasure(20.0f);
    ASSERT_EQ(loadInto(copy, file.bytes()), "no error");
    EXPECT_EQ(copy.getClient(), unit());
    EXPECT_EQ(copy.getLastQuantum(), AQ_ProductMatched);
    EXPECT_EQ(copy.getRepeatCount(), 1u);
    EXPECT_EQ(copy.getValue(), 8.25f);
    EXPECT_TRUE(copy.isStopped());
    EXPECT_TRUE(copy.isGroupMember());
    EXPECT_TRUE(copy.isBoss());
    EXPECT_EQ(copy.getLastLevel(), 3u);
    EXPECT_EQ(copy.getTimePerPleasure(), 20.0f) << "the decay time is not part of the record";

    // No client is written as -1 and leaves the loader's client as it was.
    cMood lone(nullptr);
    cMemoryFile lone_file;
    lone.save(lone_file);
    EXPECT_EQ(lone_file.bytes().substr(0, 4), int32(0xFFFFFFFFu));
    cMood other(unit());
    ASSERT_EQ(loadInto(other, lone_file.bytes()), "no error");
    EXPECT_EQ(other.getClient(), unit());

    // The record is its own client's: the id of another unit, of no unit,
    // or any id for a mood without a client, is a damaged file that ends
    // just after the id and leaves the mood as it was.
    const boost::shared_ptr<cGameUnit> stranger = make(u"stranger", u"student");
    ASSERT_TRUE(stranger);
    cMood lonely(nullptr);
    // Each row has an id that is well formed but not the mood's own client: a unit that exists, an
    // id meant to match no unit, and a client's id for a mood that has none.
    const std::pair<cMood*, Int> strays[] = {
        {&other, stranger->getUniqueId()},
        {&other, unit()->getUniqueId() + 1000},
        {&lonely, unit()->getUniqueId()},
    };
    for (const auto& [mood, id] : strays)
    {
        SCOPED_TRACE(id);
        sRecord stray;
        stray.id = id;
        stray.value = 1.5f;
        const Float before = mood->getValue();
        // Position 4 is just after the id, so the record is refused before its value of 1.5 is
        // reached.
        EXPECT_EQ(loadInto(*mood, stray.bytes()), posError(4));
        EXPECT_EQ(mood->getValue(), before);
    }
    EXPECT_EQ(other.getClient(), unit());
    EXPECT_EQ(lonely.getClient(), nullptr);
    // The stranger was made for this test alone and is taken out of the level again.
    stranger->terminate();
}

TEST_F(MoodTest, ADamagedRecordIsRefusedAndChangesNothing)
{
    struct sRow
    {
        const char* what;
        sRecord record;
        std::size_t pos;
    };
    // Starts from the valid default record and lets the row spoil one field, so the error can only
    // come from that field.
    auto with = [](auto _change)
    {
        sRecord record;
        _change(record);
        return record;
    };
    // A field is checked as soon as it is read, so the position is the end of the bad field: the
    // value fills bytes 12 to 15 and is refused at 16.
    const sRow rows[] = {
        {"an id below -1", with([](sRecord& r) { r.id = -2; }), 4},
        {"a value below 0", with([](sRecord& r) { r.value = -0.5f; }), 16},
        {"a value of 12", with([](sRecord& r) { r.value = 12.0f; }), 16},
        {"a value of no number", with([](sRecord& r) { r.value = std::nanf(""); }), 16},
        {"a stopped flag of 2", with([](sRecord& r) { r.stopped = 2; }), 20},
        {"a member flag of 2", with([](sRecord& r) { r.group_member = 2; }), 21},
        {"a boss flag of 255", with([](sRecord& r) { r.boss = 255; }), 22},
        {"a level of 5", with([](sRecord& r) { r.last_level = 5; }), 26},
    };
    cMood mood(unit());
    setValue(mood, 6.5f);
    // The saved bytes serve as a picture of the mood's recorded state. Comparing them after each
    // refusal shows that load changes nothing until the whole record has been accepted.
    cMemoryFile before;
    mood.save(before);
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(loadInto(mood, row.record.bytes()), posError(row.pos));
        cMemoryFile after;
        mood.save(after);
        EXPECT_EQ(after.bytes(), before.bytes());
    }
    // Cut short anywhere: refused at the end of what is there.
    const std::string whole = before.bytes();
    // Begins with an empty file, refused at position 0, and stops one byte short of the full
    // record, which would load.
    for (std::size_t length = 0; length < whole.size(); ++length)
    {
        SCOPED_TRACE(length);
        EXPECT_EQ(loadInto(mood, whole.substr(0, length)), posError(length));
        cMemoryFile after;
        mood.save(after);
        EXPECT_EQ(after.bytes(), before.bytes());
    }
    // Any single flipped bit loads or is refused, and what loads is in range.
    for (std::size_t bit = 0; bit < whole.size() * 8; ++bit)
    {
        std::string flipped = whole;
        flipped[bit / 8] = char(flipped[bit / 8] ^ (1 << (bit % 8)));
        // A new mood for each flip, so that a record which loads cannot influence the next one.
        cMood target(unit());
        const std::string error = loadInto(target, flipped);
        if (error != "no error")
        {
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the text begins with the usual message.
            EXPECT_EQ(error.rfind("Error reading save file. pos=", 0), 0u) << bit;
            continue;
        }
        // A value that is not a number fails both comparisons, so one that slipped through load
        // would show here.
        EXPECT_GE(target.getValue(), 0.0f) << bit;
        EXPECT_LE(target.getValue(), kTop) << bit;
        EXPECT_LE(target.getMood(), 4u) << bit;
        EXPECT_LE(target.getLastLevel(), 4u) << bit;
    }
}

}  // namespace

// Quanta that change the mood fly a sign up from the client: "+" (icon 1 of
// Units/Moods/Moods.xml) for a rise, "-" (icon 0) for a fall; a payment and
// the quantum after a partly matched product fly none. The sign goes by
// itself after its flight time.
TEST_F(MoodTest, AMoodChangeFliesItsSignFromTheClient)
{
    cGameConfig& config = getGameConfig();
    struct sRow
    {
        const char* what;
        std::vector<eActionQuantum> quanta;
        Float band_mood;
        std::vector<std::u16string> signs;
        Float rise;
    };
    // The rise is the change in value and the signs are what is seen of it; they can differ, as a
    // payment adds 1 without a sign. Two matches in a row fly two separate signs.
    const sRow rows[] = {
        {"a matched product", {AQ_ProductMatched}, 0.0f, {u"+"}, 1.0f},
        {"matched after partly matched",
         {AQ_ProductPartlyMatched, AQ_ProductMatched},
         0.0f,
         {},
         1.0f},
        {"matched twice", {AQ_ProductMatched, AQ_ProductMatched}, 0.0f, {u"+", u"+"}, 2.0f},
        {"a payment", {AQ_Payment}, 0.0f, {}, 1.0f},
        {"band music that annoys", {AQ_BandMusic}, -0.5f, {u"-"}, -0.5f},
    };
    unit()->setPosition(Vector2(320.0f, 240.0f));
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        config.music_band_mood = row.band_mood;
        cMood mood(unit());
        setValue(mood, 5.0f);
        for (eActionQuantum quantum : row.quanta)
            mood.applyQuantum(quantum);
        EXPECT_FLOAT_EQ(mood.getValue(), 5.0f + row.rise);
        const std::vector<cFlyingIconText*> flying = flyingIconTexts();
        // Counts all signs in flight, so each row relies on the one before it having waited until
        // its own were gone.
        ASSERT_EQ(flying.size(), row.signs.size());
        for (std::size_t i = 0; i < flying.size(); ++i)
        {
            const Bool rise = row.signs[i] == u"+";
            EXPECT_EQ(std::u16string(flying[i]->getTextLine()->getText()), row.signs[i]);
            EXPECT_EQ(flying[i]->getIcon()->getPictureName(),
                      rise ? "units/moods/plus.png" : "units/moods/minus.png");
            // Moods.xml sets it off by (0, -70) from the client.
            EXPECT_EQ(flying[i]->getPosition(), Vector2(320.0f, 170.0f));
        }
        // Gone once its flight time has run out.
        for (Int frame = 0; frame < 200 && !flyingIconTexts().empty(); ++frame)
        {
            step();
            for (cFlyingIconText* icon : flyingIconTexts())
                if (UI::processList().count(icon) == 0 && !icon->isDiscarding())
                    icon->process();
            // A sign whose flight is over is only discarded; it leaves the list once it is freed
            // here.
            cScavenger::freeAll();
        }
        EXPECT_TRUE(flyingIconTexts().empty());
    }
    config.music_band_mood = 0.0f;
}

namespace
{

// A group of three of the type "student": the boss holds the two others.
class GroupMood : public MoodTest
{
protected:
    void SetUp() override
    {
        MoodTest::SetUp();
        for (const char16_t* id : {u"member_1_0", u"member_1_1", u"member_1_2"})
        {
            // The kind of unit made depends on the id, not on the type name: with "member_" in it
            // the student is a group member, and the cast succeeds.
            m_members.push_back(boost::dynamic_pointer_cast<cMemberUnit>(make(id, u"student")));
            ASSERT_TRUE(m_members.back()) << "a member for an id with \"member_\"";
        }
        // The first unit is the boss and the others are put inside it. The tests use this order:
        // index 0 is the boss, 1 and 2 are the members.
        m_members[0]->setBoss(true);
        for (std::size_t m = 1; m < m_members.size(); ++m)
            m_members[0]->addInsideUnits(m_members[m]);
        // The lowest value is given to a member and not to the boss, so a group that merely copied
        // its boss would be noticed.
        const Float values[] = {6.0f, 4.0f, 5.0f};
        for (std::size_t m = 0; m < m_members.size(); ++m)
        {
            m_members[m]->initMember();
            cMood& mood = m_members[m]->getMood();
            // Comes after initMember, so the known value and flags replace whatever the member was
            // set up with.
            running(mood, *m_members[m], values[m]);
        }
    }
    void TearDown() override
    {
        // The members are ended and their pointers dropped before the base fixture takes the level
        // down.
        for (cMemberUnitPtr& member : m_members)
            member->terminate();
        m_members.clear();
        MoodTest::TearDown();
    }
    // The member's mood at _value, running, flagged for the group.
    void running(cMood& _mood, cMemberUnit& _member, Float _value)
    {
        sRecord record;
        record.id = _member.getUniqueId();
        record.value = _value;
        // With this flag the mood ignores its own process and moves only through the boss's
        // processGroup.
        record.group_member = 1;
        record.boss = _member.isBoss() ? 1 : 0;
        record.last_level = 0;
        ASSERT_EQ(loadInto(_mood, record.bytes()), "no error");
        _mood.updateLevel();
    }
    std::vector<Float> values() const
    {
        std::vector<Float> out;
        for (const cMemberUnitPtr& member : m_members)
            out.push_back(member->getMood().getValue());
        return out;
    }

    MEMBERS_LIST m_members;
};

// One frame of the boss's group mood decays every member by its own time
// and gives all of them the lowest value; a member's own frame does nothing.
TEST_F(GroupMood, AFrameGivesEveryMemberTheLowestDecayedValue)
{
    for (const cMemberUnitPtr& member : m_members)
        member->getMood().process(kFrame);
    EXPECT_EQ(values(), (std::vector<Float>{6.0f, 4.0f, 5.0f})) << "a member's own frame";
    m_members[0]->getMood().processGroup(kFrame);
    // The 4.0 loses 1/600 and becomes 3.9983; the 6.0 and 5.0 decay as well but are then replaced
    // by it.
    const Float lowest = 4.0f - kFrame / 10.0f;
    for (const Float value : values())
        EXPECT_NEAR(value, lowest, 1e-6f);
    EXPECT_FLOAT_EQ(values()[0], 4.0f - 1.0f / 600.0f);
}

// A quantum given to any member reaches all of them with its icon; the
// quantum itself is remembered only where it arrived.
TEST_F(GroupMood, AQuantumToOneMemberRaisesTheWholeGroup)
{
    // Evens the group out first, so that the quantum adds 1 to the same value everywhere: 4 -
    // 1/600 becomes 5 - 1/600.
    m_members[0]->getMood().processGroup(kFrame);
    m_members[2]->getMood().applyQuantum(AQ_ProductMatched);
    for (const Float value : values())
        EXPECT_NEAR(value, 5.0f - 1.0f / 600.0f, 1e-6f);
    EXPECT_EQ(flyingIconTexts().size(), 3u) << "a \"+\" over each member";
    for (const cFlyingIconText* icon : flyingIconTexts())
        EXPECT_EQ(std::u16string(icon->getTextLine()->getText()), u"+");
    EXPECT_EQ(m_members[2]->getMood().getLastQuantum(), AQ_ProductMatched);
    EXPECT_EQ(m_members[0]->getMood().getLastQuantum(), 0);
    EXPECT_EQ(m_members[1]->getMood().getLastQuantum(), 0);
    // The members that only received the rise record their new level at once too, and do not wait
    // for the next frame.
    for (const cMemberUnitPtr& member : m_members)
        EXPECT_EQ(member->getMood().getLastLevel(), member->getMood().getMood());
}

// A stopped member keeps its own value through the decay but still takes
// the group's lowest.
TEST_F(GroupMood, AStoppedMemberStillTakesTheLowest)
{
    m_members[1]->getMood().stop();
    m_members[0]->getMood().processGroup(kFrame);
    // The others decay only to about 5.998 and 4.998, so the lowest is the stopped 4.0. It is
    // compared exactly because no decay touched it.
    EXPECT_EQ(values(), (std::vector<Float>{4.0f, 4.0f, 4.0f}))
        << "the stopped member's 4.0 is the lowest and undecayed";
    m_members[1]->getMood().start();
    m_members[0]->getMood().stop();
    // The new lowest value, 2.0, belongs to a running member, so it decays before it is shared
    // out. The stopped boss still leads the group through the frame and takes the result.
    running(m_members[2]->getMood(), *m_members[2], 2.0f);
    m_members[0]->getMood().processGroup(kFrame);
    EXPECT_NEAR(values()[0], 2.0f - kFrame / 10.0f, 1e-6f) << "the stopped boss too";
}

// A group without a time of its own gives 0 or less: the member keeps its
// type's time and so still tires.
TEST_F(GroupMood, AGroupTimeOfNoLengthKeepsTheTypesTime)
{
    for (const Float time : {0.0f, -3.0f})
    {
        cMood& mood = m_members[1]->getMood();
        mood.setTimePerPleasure(time);
        EXPECT_EQ(mood.getTimePerPleasure(), 10.0f);
    }
    m_members[0]->getMood().setTimePerPleasure(5.0f);
    EXPECT_EQ(m_members[0]->getMood().getTimePerPleasure(), 5.0f);
    // One second costs the boss 1/5 at its own time of 5, from 6.0 to 5.8, and member 1 only 1/10
    // at the type's 10, from 4.0 to 3.9. That is the lowest, so all get 3.9.
    m_members[0]->getMood().processGroup(1.0f);
    EXPECT_NEAR(values()[1], 3.9f, 1e-5f) << "4.0 by the type's 10 s";
}

// A member whose boss has gone is a group of itself alone.
TEST_F(GroupMood, AMemberLeftByItsBossIsAGroupOfItsOwn)
{
    m_members[0]->clearInsideUnits();
    EXPECT_FALSE(m_members[1]->getGroupBoss());
    EXPECT_EQ(m_members[1]->getGroupSize(), 1);
    // The list of a member without a boss holds the member itself and is not empty, so code that
    // goes through the group still reaches it.
    MEMBERS_LIST group;
    m_members[1]->getMembersOfGroup(group);
    EXPECT_EQ(group, MEMBERS_LIST{m_members[1]});
    m_members[1]->getMood().applyQuantum(AQ_ProductMatched);
    // Only member 1 rises, from 4.0 to 5.0; the former boss and member 2 keep their 6.0 and 5.0.
    EXPECT_EQ(values(), (std::vector<Float>{6.0f, 5.0f, 5.0f}));
    EXPECT_EQ(m_members[0]->getGroupSize(), 1);
}

}  // namespace
