// The task diary of the café level and its completion checks, over a level of
// one rug and one table, both owned, with a "TaskDiary" of the test's own in Game.xml: the
// tasks loaded for the café level, their marks in the profile and in the
// saved game, the progress, the transition to the next café level, and the
// checks that complete tasks (the first satisfied open task of the kind per
// call) and the start-of-level pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/i_file.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level_world.h"
#include "saved_player.h"
#include "staff/staff_unit.h"
#include "units/unit_progress.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

using cTask = cTaskDiary::cTask;

const char* const kDiaryLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="300 200"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// Bytes written, in memory.
class cByteSink : public iFile
{
public:
    // Writing appends to the end and does not move pos; only reading and seeking do. Bytes just
    // written can therefore be read back from the start.
    std::string bytes;
    std::size_t pos = 0;

    ULong getSize() const override { return ULong(bytes.size()); }
    // The distance is taken as an absolute position whatever the origin asked for, so this serves
    // only callers that seek from the beginning.
    ULong seek(Long _distance, eSeekFrom /*_from*/) override
    {
        pos = std::size_t(_distance);
        return ULong(pos);
    }
    ULong read(void* _buffer, const ULong _length) override
    {
        // A read past the end is cut short: with 20 bytes and pos at 18, a request for 5 returns
        // 2. pos must not exceed the size, since the subtraction is unsigned.
        const std::size_t n = std::min<std::size_t>(_length, bytes.size() - pos);
        bytes.copy(static_cast<char*>(_buffer), n, pos);
        pos += n;
        return ULong(n);
    }
    ULong write(const void* _data, const ULong _length) override
    {
        bytes.append(static_cast<const char*>(_data), _length);
        return _length;
    }
    void close() override {}
};

class LevelTaskDiary : public LevelWorld
{
protected:
    std::string levelXml() const override { return kDiaryLevel; }
    // Builds a level whose Game.xml holds the diary.
    cGame& buildWithDiary(const std::string& _diary)
    {
        writeDiary(_diary);
        return build();
    }
    // Puts the diary just before the last closing Game tag of a new copy of the base document, so
    // a diary from an earlier call is gone. It must run before the level is built, because the
    // tasks are loaded during the build.
    void writeDiary(const std::string& _diary)
    {
        world.writeData("Game.xml",
                        std::string(kGameXml).insert(kGameXml.rfind("</Game>"), _diary));
    }
    // The tasks belong to café level 0, while level 1 has an entry without tasks.
    static std::string level0(const std::string& _tasks)
    {
        return "<TaskDiary><Shop0>" + _tasks + "</Shop0><Shop1/></TaskDiary>";
    }
    static std::string task(const char* _type, Int _value, const char* _unit_id = "")
    {
        return std::string("<t Type=\"") + _type + "\" Value=\"" + std::to_string(_value) +
               "\" UnitId=\"" + _unit_id + "\"/>";
    }
    // Makes a task without going through Game.xml. Its mark and its texts keep their defaults, so
    // the task is open.
    static cTask made(cTask::eTaskType _type, Int _value, Int _progress = 0)
    {
        cTask t;
        t.type = _type;
        t.value = _value;
        t.progress = _progress;
        return t;
    }
    static std::vector<Bool> marks(const cGame& _game)
    {
        std::vector<Bool> found;
        for (const cTask& t : _game.getTasks())
            found.push_back(t.completed);
        return found;
    }
};

// No counter of a fresh profile reaches 100, so the start-of-level pass leaves these tasks open. A
// completed mark must then come from the stored string or from completeTask().
const std::string kThreeFarGoals =
    "<t Type=\"SERVICE_X_CLIENTS\" Value=\"100\"/>"
    "<t Type=\"EARN_X_MONEY\" Value=\"100\"/>"
    "<t Type=\"DELIVERY_X_ORDERS\" Value=\"100\"/>";

TEST_F(LevelTaskDiary, TheCafeLevelsTasksLoadWithTheirAttributes)
{
    cGame& game = buildWithDiary(
        "<TaskDiary><Shop0>"
        "<t Type=\"SERVICE_X_CLIENTS extra\" Value=\"12\" UnitId=\"Rug;Table1\" Caption=\"IDS_A\" "
        "Desc=\"IDS_B\" Icon=\"task_clients.png more\"/>"
        "<x Type=\"EARN_X_MONEY\"/>"
        "<t Type=\"UPGRADE_UNIT\"/>"
        "</Shop0></TaskDiary>");
    const cTaskDiary::TASKS& tasks = game.getTasks();
    // The "x" element carries a valid kind and is still skipped: the element name decides, not the
    // attributes.
    ASSERT_EQ(tasks.size(), 2u) << "only the \"t\" elements";
    EXPECT_EQ(tasks[0].type, cTask::SERVICE_X_CLIENTS) << "the first word is the kind";
    EXPECT_EQ(tasks[0].value, 12);
    // The unit list is kept as one string here; it is split into names only when a check compares
    // them.
    EXPECT_EQ(tasks[0].unit_id, "Rug;Table1");
    EXPECT_EQ(tasks[0].caption, WString(u"IDS_A")) << "a key without a translation";
    EXPECT_EQ(tasks[0].desc, WString(u"IDS_B"));
    EXPECT_EQ(tasks[0].icon, "task_clients.png");
    EXPECT_EQ(tasks[1].type, cTask::UPGRADE_UNIT);
    EXPECT_EQ(tasks[1].value, 0) << "no Value is the goal 0";
    EXPECT_FALSE(tasks[1].completed);
}

TEST_F(LevelTaskDiary, AMissingDiaryOrCafeLevelGivesNoTasks)
{
    // In turn: no diary at all, a diary without café levels, and a café level without tasks.
    for (const std::string& diary : {std::string(), std::string("<TaskDiary/>"),
                                     std::string("<TaskDiary><Shop0/></TaskDiary>")})
    {
        SCOPED_TRACE(diary);
        cGame& game = buildWithDiary(diary);
        EXPECT_TRUE(game.getTasks().empty());
        // With no tasks the share would be 0 / 0, so the progress has to be answered as 0
        // separately.
        EXPECT_EQ(game.getTasksProgress(), 0.0f);
        game.saveTaskDiaryToProfile();
        EXPECT_FALSE(profileBool(u"TransitionToNextCoffeeShopLevel")) << "no tasks, no star";
        endLevel();
    }
    // A café level past the diary's children.
    cProfile::setIntProperty(u"T_CoffeeShopLevel", 3);
    // The diary has entries for levels 0 and 1 only, so level 3 finds nothing and loads an empty
    // list instead of failing.
    EXPECT_TRUE(buildWithDiary(level0(kThreeFarGoals)).getTasks().empty());
}

TEST_F(LevelTaskDiary, AWrongKindIsAnError)
{
    // The kind differs from a real one in its last letter only, so a near match is refused too.
    // The file is written outside errorOf(), which leaves the build as the only source of the
    // error.
    writeDiary(level0(task("SERVICE_X_CLIENTZ", 1)));
    const std::string error = errorOf([this] { build(); });
    EXPECT_NE(error.find("cGame::cTask::convertTaskTypeToEnum(). Incorrect param"),
              std::string::npos)
        << error;
}

TEST_F(LevelTaskDiary, TheProfileMarksTasksCompletedAndNeverReopensThem)
{
    struct sCase
    {
        const char* stored;
        std::vector<Bool> completed;
        const char* written;
    };
    // The character at position i belongs to task i, and only '1' means completed. In "0x1" the
    // 'x' reads as open, and a string that is too short leaves the remaining tasks open. Saving
    // writes one digit for each loaded task, so "1" comes back as "100" and "1111" as "111".
    const sCase cases[] = {
        {"", {false, false, false}, "000"},
        {"1", {true, false, false}, "100"},
        {"010", {false, true, false}, "010"},
        {"0x1", {false, false, true}, "001"},
        // Written for a longer list: the marks without a task are ignored.
        {"1111", {true, true, true}, "111"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.stored);
        cProfile::setStringProperty(u"T_Tasks0", c.stored);
        cGame& game = buildWithDiary(level0(kThreeFarGoals));
        EXPECT_EQ(marks(game), c.completed);
        game.saveTaskDiaryToProfile();
        EXPECT_EQ(cProfile::getStringProperty(u"T_Tasks0"), c.written);
        EXPECT_TRUE(cProfile::getStringProperty(u"R_Tasks0").empty()) << "the mode's own key";
        endLevel();
        // Properties outlive the level object, so they are cleared here to keep one case's marks
        // out of the next.
        cProfile::clearProperties();
    }
}

TEST_F(LevelTaskDiary, TheProgressIsTheShareOfCompletedTasks)
{
    // The first task comes in completed from the profile: 1 of 3.
    cProfile::setStringProperty(u"T_Tasks0", "100");
    cGame& game = buildWithDiary(level0(kThreeFarGoals));
    EXPECT_EQ(game.getCompletedTasks(), 1);
    EXPECT_EQ(game.getTasksProgress(), Float(1.0 / 3.0));
    game.completeTask(2);
    EXPECT_EQ(cProfile::getStringProperty(u"T_Tasks0"), "101") << "stored at once";
    EXPECT_FALSE(profileBool(u"TransitionToNextCoffeeShopLevel"));
    ASSERT_NE(game.getTaskCompletedBanner(), nullptr);
    // The count is 1, not 2: the task restored from the profile did not start the banner, only the
    // one completed now.
    EXPECT_EQ(game.getTaskCompletedBanner()->getStartCount(), 1);
    EXPECT_TRUE(game.getTaskCompletedBanner()->isVisible());

    game.completeTask(1);
    EXPECT_EQ(game.getTasksProgress(), 1.0f);
    EXPECT_EQ(cProfile::getStringProperty(u"T_Tasks0"), "111");
    EXPECT_TRUE(profileBool(u"TransitionToNextCoffeeShopLevel")) << "the last one earns the star";
    // At café level 0 the full diary gives (9 + 0 + 30) / 172, about 0.227.
    EXPECT_FLOAT_EQ(game.getLevelUI()->getStarsProgress()->getValue(),
                    (9.0f + 30.0f * Float(game.getShopLevel()) + 30.0f) / 172.0f)
        << "the stars bar follows";
    EXPECT_EQ(game.getTaskCompletedBanner()->getStartCount(), 2) << "one banner, kept";
}

TEST_F(LevelTaskDiary, WithEveryStarOpenedTheDiaryIsInert)
{
    // The flag has to be set before the build, since the level reads it then. The 500 clients
    // would satisfy the goal of 100, so the empty list below is due to the flag.
    cProfile::setBoolProperty(u"T_AllStarsOpend", true);
    cProfile::setIntProperty(u"T_Task_SERVICE_X_CLIENTS", 500);
    cGame& game = buildWithDiary(level0(kThreeFarGoals));
    EXPECT_TRUE(game.getTasks().empty());
    EXPECT_EQ(game.getTasksProgress(), 0.0f);
    // A task is put in by hand so that the calls below meet one they could complete, not just an
    // empty list. The check answers -1 and does not even copy the 500 into the progress.
    game.getTasks().push_back(made(cTask::SERVICE_X_CLIENTS, 1));
    game.completeTask(0);
    EXPECT_FALSE(game.getTasks()[0].completed);
    EXPECT_EQ(game.checkTaskImplementation_ServiceXClients(), -1);
    EXPECT_EQ(game.getTasks()[0].progress, 0);
    EXPECT_EQ(game.getTaskCompletedBanner(), nullptr);
}

TEST_F(LevelTaskDiary, TheSavedGamePieceIsFiveBytesATask)
{
    cGame& game = buildWithDiary(level0(kThreeFarGoals + task("PLAY_X_DAYS", 9)));
    ASSERT_EQ(game.getTasks().size(), 4u);
    game.getTasks()[1].progress = 0x01020304;
    // This task is completed with a progress of 0, which shows that the mark is stored by itself
    // and not worked out from the progress.
    game.getTasks()[3].completed = true;
    cByteSink file;
    game.saveTaskDiaryToBin(file);
    ASSERT_EQ(file.bytes.size(), 20u);
    // Each task takes four bytes of progress and one byte for the mark, so task 1 fills bytes 5 to
    // 9 and the mark of task 3 is byte 19. The explicit length 5 is needed because the text ends
    // in a zero byte, which would otherwise be dropped.
    EXPECT_EQ(file.bytes.substr(5, 5), std::string("\x04\x03\x02\x01\x00", 5)) << "little-endian";
    EXPECT_EQ(file.bytes[19], '\x01');

    // Progress and marks are wiped while kinds and goals stay. The saved piece holds neither kind
    // nor goal, so loading needs the same tasks in the same order as at saving.
    for (cTask& t : game.getTasks())
        t = made(t.type, t.value);
    file.pos = 0;
    game.loadTaskDiaryFromBin(file);
    EXPECT_EQ(game.getTasks()[1].progress, 0x01020304);
    EXPECT_EQ(marks(game), (std::vector<Bool>{false, false, false, true}));
}

// A check completes the first satisfied open task of its kind; the tasks it
// passed get the count, those after it keep theirs until the next call.
TEST_F(LevelTaskDiary, ACountingCheckCompletesOneTaskPerCall)
{
    struct sCase
    {
        Int goals[2];
        // The number of the task completed.
        Int answer;
        // These are the marks of tasks 0 and 2; task 1 is of another kind and is checked
        // separately.
        std::vector<Bool> completed;
        Int progress[2];
    };
    // The count is 7. Goals 10 and 5: task 0 takes the 7 and stays open, then task 2 completes.
    // Goals 5 and 6: task 0 completes and the scan stops, so task 2 keeps its old 3. Goals 8 and
    // 9: both take the 7, neither completes, and the answer is -1.
    const sCase cases[] = {
        {{10, 5}, 2, {false, true}, {7, 7}},
        {{5, 6}, 0, {true, false}, {7, 3}},
        {{8, 9}, -1, {false, false}, {7, 7}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.goals[0]);
        cProfile::setIntProperty(u"T_Task_SERVICE_X_CLIENTS", 7);
        // The diary is left empty so that the start-of-level pass has nothing to complete before
        // the tasks are put in by hand.
        cGame& game = buildWithDiary("");
        // The middle task has a progress of 3 against a goal of 1, yet a check for clients must
        // not complete it. It also shows that the answer is a position in the whole list: 2, not
        // 1.
        game.getTasks() = {made(cTask::SERVICE_X_CLIENTS, c.goals[0], 3),
                           made(cTask::EARN_X_MONEY, 1, 3),
                           made(cTask::SERVICE_X_CLIENTS, c.goals[1], 3)};
        EXPECT_EQ(game.checkTaskImplementation_ServiceXClients(), c.answer);
        EXPECT_EQ(game.getTasks()[0].completed, c.completed[0]);
        EXPECT_EQ(game.getTasks()[2].completed, c.completed[1]);
        EXPECT_EQ(game.getTasks()[0].progress, c.progress[0]);
        EXPECT_EQ(game.getTasks()[2].progress, c.progress[1]);
        EXPECT_EQ(game.getTasks()[1].progress, 3) << "another kind is left alone";
        EXPECT_FALSE(game.getTasks()[1].completed);
        endLevel();
        cProfile::clearProperties();
    }
}

TEST_F(LevelTaskDiary, TheLevelsStartCompletesWhatAlreadyHolds)
{
    cProfile::setIntProperty(u"T_Task_EARN_X_MONEY", 40);
    cGame& game = buildWithDiary(
        level0(task("PAY_X_SALARY", 0) + task("PAY_X_SALARY", 1) + task("EARN_X_MONEY", 40) +
               task("UPGRADE_UNIT", 0, "Table1") + task("UPGRADE_UNIT", 0, "NoSuchUnit") +
               task("UPGRADE_SOME_UNIT_FROM_LIST", 0, "Table1;Rug") + task("PLAY_X_DAYS", 1)));
    // A salary goal of 0 holds with nothing paid, and 40 earned meets a goal of exactly 40. The
    // owned table meets an upgrade goal of 0, while an unknown unit leaves its task open without
    // an error. The list task also stays open although both its units are owned: this pass does
    // not complete it, only a call of its own check does.
    EXPECT_EQ(marks(game), (std::vector<Bool>{true, false, true, true, false, false, false}));
    EXPECT_EQ(game.getTasks()[6].progress, 0) << "the first day on the star has not been played";
    EXPECT_EQ(cProfile::getStringProperty(u"T_Tasks0"), "1011000");
}

TEST_F(LevelTaskDiary, AListTaskCompletesOnAnyOfItsUnits)
{
    cGame& game = buildWithDiary(level0(task("UPGRADE_SOME_UNIT_FROM_LIST", 0, "Table1;Rug") +
                                        task("UPGRADE_UNIT", 2, "Rug")));
    EXPECT_EQ(marks(game), (std::vector<Bool>{false, false}));
    // "Ru" is only the beginning of "Rug", so a plain substring search in the list would wrongly
    // match it.
    EXPECT_EQ(game.checkTaskImplementation_UpgradeSomeUnitFromList(u"Ru"), -1) << "whole names";
    EXPECT_EQ(game.checkTaskImplementation_UpgradeUnit(u"Rug", 1), -1) << "below the goal";
    EXPECT_EQ(game.checkTaskImplementation_UpgradeSomeUnitFromList(u"Rug"), 0);
    // The goal is the level to reach: 1 was too low above, and exactly 2 completes the task.
    EXPECT_EQ(game.checkTaskImplementation_UpgradeUnit(u"Rug", 2), 1);
}

TEST_F(LevelTaskDiary, AStaffTaskNamesARole)
{
    cGame& game = buildWithDiary("");
    game.getTasks() = {made(cTask::BUY_STAFF, 2), made(cTask::BUY_STAFF, 1)};
    game.getTasks()[0].unit_id = "Waiter";
    game.getTasks()[1].unit_id = "Waiter";
    // Three baristas exceed both goals, but the role does not match. One waiter then passes over
    // the goal of 2 and completes task 1; two waiters complete task 0.
    EXPECT_EQ(game.checkTaskImplementation_BuyStaff(cStaffUnit::RST_Barista, 3), -1);
    EXPECT_EQ(game.checkTaskImplementation_BuyStaff(cStaffUnit::RST_Waiter, 1), 1);
    EXPECT_EQ(game.checkTaskImplementation_BuyStaff(cStaffUnit::RST_Waiter, 2), 0);

    game.getTasks() = {made(cTask::BUY_STAFF, 0)};
    // Role names are case-sensitive. A wrong one raises an error when the check reads the task,
    // even though its goal of 0 would be met.
    game.getTasks()[0].unit_id = "barista";
    const std::string error =
        errorOf([&] { game.checkTaskImplementation_BuyStaff(cStaffUnit::RST_Barista, 1); });
    EXPECT_NE(error.find("cStaffUnit::convertStaffRoleToEnum(). Incorrect value"),
              std::string::npos)
        << error;
}

TEST_F(LevelTaskDiary, OnlyThePlayersDrinksCount)
{
    cGame& game = buildWithDiary(level0(task("GATHER_X_DRINKS", 2)));
    // The argument tells whether the player gathered the drink. The call updates the task by
    // itself, so the second drink of the player completes the goal of 2 without a separate check.
    game.incrementGatheredDrinks(false);
    EXPECT_EQ(game.getTasks()[0].progress, 0) << "a barista's drink";
    game.incrementGatheredDrinks(true);
    EXPECT_EQ(game.getTasks()[0].progress, 1);
    game.incrementGatheredDrinks(true);
    EXPECT_TRUE(game.getTasks()[0].completed);
}

TEST_F(LevelTaskDiary, ADayPlayedCountsAtItsEnd)
{
    cGame& game = buildWithDiary(level0(task("PLAY_X_DAYS", 1) + task("PAY_X_SALARY", 1)));
    EXPECT_EQ(game.getTasks()[0].progress, 0);
    EXPECT_FALSE(game.getTasks()[0].completed);
    startDay(game);
    // This call ends the day and counts it, so it has to succeed before the progress can be
    // compared.
    ASSERT_TRUE(game.checkFinishLevel());
    EXPECT_EQ(game.getTasks()[0].progress, 1);
    EXPECT_TRUE(game.getTasks()[0].completed);
    EXPECT_FALSE(game.getTasks()[1].completed) << "no salary was paid";
}

// A player of the profile store, whose values file the completion writes.
class LevelTaskDiaryOnDisk : public LevelTaskDiary
{
protected:
    void beforeStart() override
    {
        // The profiles folder is named before the level starts, so that the saves made during the
        // test go to the folder the player object reads.
        LevelTaskDiary::beforeStart();
        nameProfilesFolder(world);
    }
};

// The star the last task earns must survive a crash right after it: it
// reaches the file with the completion, not at the next save.
TEST_F(LevelTaskDiaryOnDisk, TheLastCompletionReachesTheFileAtOnce)
{
    cSavedPlayer player(world.commonPath("profiles"));
    // Two of the three tasks are already done, so completing the task at position 2 finishes the
    // diary.
    cProfile::setStringProperty(u"T_Tasks0", "110");
    cGame& game = buildWithDiary(level0(kThreeFarGoals));
    // If the star were already in the file, the comparison after the completion would prove
    // nothing.
    ASSERT_NE(player.value("T_TransitionToNextCoffeeShopLevel"), "1");
    // Taken after the build, so saves made while starting the level do not count. Exactly one more
    // is allowed: the last mark and the star must reach the file in the same save.
    const int saves = player.saves();
    game.completeTask(2);
    EXPECT_EQ(player.saves(), saves + 1);
    EXPECT_EQ(player.value("T_TransitionToNextCoffeeShopLevel"), "1");
    EXPECT_EQ(player.value("T_Tasks0"), "111");
}

}  // namespace
