// Which view states a unit builds for its level range (the hand-written type
// file tests/fixtures/units/ranges.xml), and the shared selection masks: the
// game's own Units/common.xml, and broken mask files written here.

#include <algorithm>

#include "graphics_world.h"
#include "unit_base_world.h"
#include "units/view_state.h"

using namespace UnitBaseTest;

namespace
{

// Checks two loaders of unit data: the one that turns a type's state table into built view states,
// and the one that fills the static selection mask tables. The first fixture registers two types
// over the same file bytes, so rows differ only in unit, category and level range, and compares
// the names of the states built. The second fixture swaps Units/common.xml and reloads it. The
// mask tables are shared by all units, so its tests load the good file first and then look at what
// a later load leaves behind.
class UnitViewStates : public UnitBaseWorld
{
protected:
    void SetUp() override
    {
        // The base goes first because the loop below registers its types through m_config.
        UnitBaseWorld::SetUp();
        for (const char* category : {"interior", "staff"})
        {
            // The element carries only the category, as the type's name is passed to
            // createUnitType separately.
            const std::string text = std::string("<Unit Category=\"") + category + "\"/>";
            cXML item(text.c_str(), Int(text.size()));
            m_config->createUnitType(std::string(category) == "staff" ? u"ranges_staff" : u"ranges",
                                     &item);
        }
    }

    // Both types read the one file.
    void beforeStart() override
    {
        // A type's file is found by the type's name, so the second type needs the fixture's bytes
        // under its own name.
        UnitBaseWorld::beforeStart();
        world.writeData("Units/ranges_staff.xml", unitFixture("ranges.xml"));
    }

    // Returns the keys in the container's own order. Callers compare the whole list, so a state
    // built by mistake fails a test just as a missing one does, and expected names have to be
    // written in that order.
    static std::vector<std::string> built(const cGameUnitPtr& _unit)
    {
        std::vector<std::string> names;
        for (const auto& entry : _unit->getViewStates())
            names.push_back(toUTF8(entry.first));
        return names;
    }
};

TEST_F(UnitViewStates, OnlyTheLevelsOfTheUnitsRangeAreBuiltASharedStateOnce)
{
    using Names = std::vector<std::string>;
    struct sRow
    {
        const char* what;
        const char16_t* id;
        const char16_t* type;
        Int level;
        Int max_level;
        Names expected;
    };
    // Level 2 with maximum -1 gives the range 2 to 2, hence l2_idle and shared. Level 3 with
    // maximum 0 still builds level 3, and shared is absent because that level does not name it.
    // Levels 1 and 2 both name shared, yet the range 1 to 3 lists it once. The staff row asks for
    // 1 to 1 and also gets level 0's two states.
    const sRow rows[] = {
        {"level 1 to 3",
         u"Thing",
         u"ranges",
         1,
         3,
         {"l1_idle", "l1_unavailable", "l2_idle", "l3_idle", "l3_move", "shared"}},
        {"a maximum of -1 is the level itself", u"Thing", u"ranges", 2, -1, {"l2_idle", "shared"}},
        {"a maximum below the level", u"Thing", u"ranges", 3, 0, {"l3_idle", "l3_move"}},
        {"staff start at 0",
         u"BaristaMan",
         u"ranges_staff",
         1,
         1,
         {"l0_idle", "l0_work", "l1_idle", "l1_unavailable", "shared"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cGameUnitPtr unit = make(row.id, row.type, row.level, row.max_level);
        EXPECT_EQ(built(unit), row.expected);
        release(unit);
    }
}

TEST_F(UnitViewStates, RaisingTheMaximumAddsOnlyTheNewLevelsStates)
{
    cGameUnitPtr unit = make(u"Thing", u"ranges", 1, 1);
    EXPECT_EQ(built(unit), (std::vector<std::string>{"l1_idle", "l1_unavailable", "shared"}));
    // Kept to compare addresses after the second load: a rebuilt state would have the same name
    // but could be another object.
    cViewState* const shared = unit->getViewStates().at(u"shared");

    unit->setMaxUpgradeLevel(2);
    iXML* file = document("Units/ranges.xml");
    unit->loadStates(file, false, false);
    EXPECT_EQ(built(unit),
              (std::vector<std::string>{"l1_idle", "l1_unavailable", "l2_idle", "shared"}));
    EXPECT_EQ(unit->getViewStates().at(u"shared"), shared) << "a built state is kept";

    // Level 0 does not name shared, so this list shows that l0_work is there to be built, which
    // matters for the slave below.
    cGameUnitPtr other = make(u"Other", u"ranges", 0, -1);
    EXPECT_EQ(built(other), (std::vector<std::string>{"l0_idle", "l0_work"}));
    release(other);

    // A slave of a waiter loads from level 0, as staff do; the first load
    // takes only the idle-like states (prototype, idle, idle_big_icon,
    // unavailable), and "only the current level" only that level's.
    cGameUnitPtr slave = make(u"Cup", u"ranges", 2, 2);
    const std::string text = "<U><Conditions slave_of=\"WaiterWoman\"/></U>";
    cXML element(text.c_str(), Int(text.size()));
    // The unit was made before it had a master, so until now only level 2's l2_idle and shared are
    // built. The condition read here is what moves the start of the next load down to level 0.
    slave->loadXML(&element);
    slave->loadStates(file, true, false);
    EXPECT_EQ(built(slave), (std::vector<std::string>{"l0_idle", "l1_idle", "l1_unavailable",
                                                      "l2_idle", "shared"}))
        << "the first load adds the idle-like states of levels 0 and 1";
    // l0_work is still left out: this load takes every kind of state but visits level 2 alone, so
    // the count stays at 5.
    slave->loadStates(file, false, true);
    EXPECT_EQ(built(slave).size(), 5u) << "the current level's states are all built already";
    release(slave);
    release(unit);
}

TEST_F(UnitViewStates, TheStateTableNamesEachStatesViewStatePerLevel)
{
    cGameUnitPtr unit = make(u"Thing", u"ranges", 0, 3);
    const cGameUnit::STATE_NAMES_TABLE& table = unit->getStateNamesTable();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[0][US_IDLE], WString(u"l0_idle"));
    EXPECT_EQ(table[0][US_PROTOTYPE], WString()) << "an empty attribute names nothing";
    EXPECT_EQ(table[1][8], WString(u"shared")) << "work";
    EXPECT_EQ(table[3][6], WString(u"missing")) << "carry";
    EXPECT_EQ(table[3][8], WString()) << "no work at level 3";
    EXPECT_EQ(unit->getViewStates().count(u"missing"), 0u) << "named, but not in ViewStates";
    EXPECT_EQ(unit->getViewStates().count(u"never_named"), 0u);

    // The vector starts with an entry to show that getUnitStates appends and does not clear. Carry
    // is listed although its view state was never built, so the answer comes from the table and
    // not from the built states.
    std::vector<eUnitState> states{US_HIDDEN};
    unit->getUnitStates(3, states);
    EXPECT_EQ(states, (std::vector<eUnitState>{US_HIDDEN, US_IDLE, US_MOVE, US_CARRY}));

    // A type file without a state table builds nothing.
    iXML* no_table = document("Units/ranges.xml");
    iXML* view_states = nullptr;
    ASSERT_TRUE(no_table->get("ViewStates", view_states));
    cGameUnitPtr bare = make(u"Bare", u"ranges", 0, 3);
    // The ViewStates node is passed as if it were the file's root, and it holds no state table.
    // The unit already had rows from being made, so an empty table also means the old rows were
    // dropped.
    bare->loadUpgradesTable(view_states);
    EXPECT_TRUE(bare->getStateNamesTable().empty());
    release(bare);
    release(unit);
}

// The selection masks of the game's Units/common.xml, as the level object
// reads them when it is built.
class SelectionMasks : public UnitBaseWorld
{
protected:
    // Takes effect only at the next loadSelectionMaskSectorMatrixes call; the tables in memory
    // stay as they are until then.
    void replaceMasks(const std::string& _bytes)
    {
        world.writeData("Units/common.xml", _bytes);
        // Without this the next load could be given the document already held in memory instead of
        // the new bytes. The resource is released by its lower-case name.
        world.resources->releaseResource("units/common.xml");
    }
};

TEST_F(SelectionMasks, TheGamesMaskFileGivesAMatrixPerElement)
{
    cGameUnit::loadSelectionMaskSectorMatrixes();
    cGameUnit::loadSelectionMaskSectorMatrixes();
    EXPECT_EQ(cGameUnit::getSelectionMatrixCount(), 2);
    const SELECTION_MASK_SECTOR_MATRIX& idle = cGameUnit::getSelectionMaskSectorMatrix(US_IDLE);
    ASSERT_EQ(idle.size(), 5u) << "four sectors and the closing entry, also after a second read";
    std::vector<Int> yaws;
    for (const sSelectionMaskSector& sector : idle)
        yaws.push_back(sector.yaw);
    EXPECT_EQ(yaws, (std::vector<Int>{0, 90, 180, 270, 360}));
    EXPECT_EQ(idle[1].mask, "Units/Masks/staff_back.png");
    EXPECT_EQ(idle[1].size, Vector2(48.0f, 80.0f));
    EXPECT_EQ(idle[1].position, Vector2(0.0f, -38.0f));
    EXPECT_TRUE(idle[2].InverceX);
    EXPECT_FALSE(idle[3].InverceX);
    EXPECT_EQ(idle[4].mask, "");

    // Addresses are compared, not contents: states named by one element share a single matrix.
    EXPECT_EQ(&cGameUnit::getSelectionMaskSectorMatrix(US_CARRY), &idle) << "carry";
    const SELECTION_MASK_SECTOR_MATRIX& work = cGameUnit::getSelectionMaskSectorMatrix(US_WORK);
    EXPECT_EQ(work.size(), 3u);
    EXPECT_EQ(&cGameUnit::getSelectionMaskSectorMatrix(US_GET_ORDER), &idle)
        << "a state no element names takes matrix 0";

    // Ids in order of first appearance, the same after the second read.
    EXPECT_EQ(cGameUnit::getSelectionMaskId("Units/Masks/staff_side.png"), 0);
    // The ids do not follow the alphabet, where staff_back would come before staff_side and take
    // 0.
    EXPECT_EQ(cGameUnit::getSelectionMaskId("Units/Masks/staff_back.png"), 1);
    EXPECT_EQ(cGameUnit::getSelectionMaskId("Units/Masks/staff_front.png"), 2);
}

TEST_F(SelectionMasks, ABrokenMaskFileFailsAndKeepsTheTablesOfTheLastGoodOne)
{
    // The good tables must be in place before the first broken file, or there would be nothing to
    // keep.
    cGameUnit::loadSelectionMaskSectorMatrixes();
    const std::string invalid =
        "cGameUnit::loadSelectionMaskSectorMatrixes(). Invalid selection masks";
    struct sRow
    {
        const char* what;
        std::string xml;
        std::string error;
    };
    // In the first row idle is valid and is read before foo fails, so the checks below also show
    // that a half-read file changes nothing. Faults of structure share one message, while a bad
    // state name is quoted in its own.
    const sRow rows[] = {
        {"an unknown state",
         "<C><PersSelectionMasks><m states=\"idle;foo\"><s yaw=\"0\"/></m>"
         "</PersSelectionMasks></C>",
         "cGameUnit::loadSelectionMaskSectorMatrixes(). 'foo' - incorrect state"},
        {"a state in the wrong case",
         "<C><PersSelectionMasks><m states=\"Idle\"><s yaw=\"0\"/></m>"
         "</PersSelectionMasks></C>",
         "cGameUnit::loadSelectionMaskSectorMatrixes(). 'Idle' - incorrect state"},
        {"no mask list", "<C><Diagnostics/></C>", invalid},
        {"no matrix", "<C><PersSelectionMasks/></C>", invalid},
        {"a matrix without sectors",
         "<C><PersSelectionMasks><m states=\"idle\"/></PersSelectionMasks></C>", invalid},
        {"a first sector not at 0",
         "<C><PersSelectionMasks><m states=\"idle\"><s yaw=\"10\"/><s yaw=\"200\"/></m>"
         "</PersSelectionMasks></C>",
         invalid},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        replaceMasks(row.xml);
        const std::string error =
            GraphicsTest::errorOf([] { cGameUnit::loadSelectionMaskSectorMatrixes(); });
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test and the message may go on after the expected text.
        EXPECT_EQ(error.rfind(row.error, 0), 0u) << error;
        EXPECT_EQ(cGameUnit::getSelectionMatrixCount(), 2);
        EXPECT_EQ(cGameUnit::getSelectionMaskSectorMatrix(US_IDLE).size(), 5u);
    }

    // A good file with one matrix and a single sector replaces them all.
    replaceMasks(
        "<C><PersSelectionMasks><m states=\" move \"><s yaw=\"0\" mask=\"  a b\"/></m>"
        "</PersSelectionMasks></C>");
    // The spaces around move are ignored when the state is looked up. One sector and the closing
    // entry make the size 2 below.
    cGameUnit::loadSelectionMaskSectorMatrixes();
    EXPECT_EQ(cGameUnit::getSelectionMatrixCount(), 1);
    const SELECTION_MASK_SECTOR_MATRIX& move = cGameUnit::getSelectionMaskSectorMatrix(US_MOVE);
    ASSERT_EQ(move.size(), 2u);
    EXPECT_EQ(move[0].mask, "a") << "the first word of the mask";
    // Idle is named by no element now, so it falls back to matrix 0, which is move's.
    EXPECT_EQ(&cGameUnit::getSelectionMaskSectorMatrix(US_IDLE), &move)
        << "a state of the earlier file no longer names a matrix";
}

}  // namespace
