// A unit's two descriptions: the type file read by the factory (the game's
// own files, and data/Units/chair.xml converted to UTF-16 by iconv) and the
// unit's element of a level description (tests/fixtures/units/level_units.xml,
// typed by hand, and its iconv UTF-16 copy); the list splitter.

#include "unit_base_world.h"
#include "units/field_object.h"
#include "units/parse_string.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

class UnitDescription : public UnitBaseWorld
{
};

TEST_F(UnitDescription, TheTypeFileGivesTheOffsetsAndTheGender)
{
    // The rows fill this by position, so the order of the seven offsets here must match the order
    // of the values in each row.
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
        Int gender;
        Vector2 hotspot, progress, capture, tip, babble, diagnostics, next_upgrade;
    };
    // A zero offset stands for one the type file does not give, so these rows cannot tell a
    // missing offset from an explicit zero.
    const Vector2 none(0.0f, 0.0f);
    const sRow rows[] = {
        {u"Player",
         u"player",
         3,
         {0, -40},
         {0, -92},
         {0, -40},
         {0, -100},
         {16, -96},
         {0, -20},
         none},
        {u"Client1", u"student", 2, {0, -40}, {0, -92}, none, {0, -100}, {16, -96}, none, none},
        {u"EspressoMachine",
         u"EspressoMachine",
         0,
         {0, -20},
         {0, -70},
         none,
         {0, -80},
         none,
         none,
         {30, -60}},
        // Only a tip offset: every other offset and the gender stay.
        {u"Chair1", u"chair", 0, none, none, none, {0, -44}, none, none, none},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.id)));
        cGameUnitPtr unit = make(row.id, row.type);
        EXPECT_EQ(unit->getGender(), row.gender);
        EXPECT_EQ(unit->getHotSpotOffset(), row.hotspot);
        EXPECT_EQ(unit->getProgressOffset(), row.progress);
        EXPECT_EQ(unit->getCaptureOffset(), row.capture);
        EXPECT_EQ(unit->getTipOffset(), row.tip);
        EXPECT_EQ(unit->getStateBabbleOffset(), row.babble);
        EXPECT_EQ(unit->getDiagnosticsOffset(), row.diagnostics);
        EXPECT_EQ(unit->getNextUpgradeBtnOffset(), row.next_upgrade);
        release(unit);
    }
}

// The chair's type file replaced by its UTF-16 copy made by iconv.
class UnitDescriptionUtf16 : public UnitBaseWorld
{
protected:
    // The copy is written after the base's own preparation, so it is the chair.xml in place when
    // the world starts.
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("Units/chair.xml", unitFixture("chair_utf16.xml"));
    }
};

TEST_F(UnitDescriptionUtf16, ATypeFileInUtf16IsReadLikeOneInUtf8)
{
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    EXPECT_EQ(chair->getTipOffset(), Vector2(0.0f, -44.0f));
    // The sizes are asserted because the next lines index the tables; the outer index is the
    // upgrade level and the inner one the state.
    ASSERT_EQ(chair->getStateNamesTable().size(), 1u);
    EXPECT_EQ(chair->getStateNamesTable()[0][US_IDLE], WString(u"chair"));
    ASSERT_EQ(chair->getViewStates().size(), 1u);
    // A new unit is hidden and has no current view state, so the selection button is asked for
    // after a visible state is set.
    chair->setState(US_IDLE);
    ASSERT_TRUE(chair->getSelectionButton());
    EXPECT_EQ(chair->getSelectionButton()->getSize(), Vector2(32.0f, 40.0f));
    release(chair);
}

// The parameter is the path of the level description. Both encodings run through the same
// expectations, so a difference in decoding shows up as a failure of one instance.
class UnitLevelElement : public UnitBaseWorld, public ::testing::WithParamInterface<const char*>
{
protected:
    // A missing element fails the test but still returns null to the caller, since a fatal
    // assertion cannot be used in a function that returns a value.
    iXML* element(const char* _name)
    {
        iXML* node = nullptr;
        EXPECT_TRUE(document(GetParam())->get(_name, node)) << _name;
        return node;
    }
};

TEST_P(UnitLevelElement, CellsAndPlacesPerLevelAndTheConditions)
{
    cGameUnitPtr table = make(u"Table1", u"Mebel_table_for_2", 0, 2);
    table->loadXML(element("Table"));

    // Cells: the first and the second upgrade child have them.
    const std::vector<FLOOR_CELLS>& cells = table->getBlockedCellsTable();
    // An entry is made for each child that has cells, so the index counts those children and is
    // not the child's own number in the element.
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_EQ(cells[0].size(), 2u);
    EXPECT_EQ(cells[0][0].cell, Point2(4, 7)) << "any one character separates the numbers";
    EXPECT_EQ(cells[0][1].cell, Point2(5, 7));
    EXPECT_FALSE(cells[0][0].free);
    EXPECT_EQ(cells[1][0].cell, Point2(4, 7));

    // Places: only the first and the third child have them, so level 1 uses
    // the third child's and level 2 has none.
    const std::vector<POINTS_VECTOR>& points = table->getAccessPointsTable();
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(points[0].size(), 2u);
    ASSERT_EQ(points[1].size(), 1u);
    // This refers to the table's own storage and is valid while the table lives and its places are
    // not loaded again.
    const cAccessPoint& seat = points[0][0];
    EXPECT_EQ(seat.index, 0);
    EXPECT_EQ(seat.ap_class, 0);
    EXPECT_EQ(seat.client_cell, Point2(3, 8));
    EXPECT_EQ(seat.seat_offset, Vector2(5.0f, 0.0f)) << "a single number sets x only";
    EXPECT_EQ(seat.seat_look, Vector2(0.0f, -1.0f));
    EXPECT_EQ(seat.staff_cell, Point2(6, 8));
    EXPECT_EQ(seat.client_state, cAccessPoint::AP_FREE);
    EXPECT_FALSE(seat.client);
    ASSERT_EQ(seat.cups.size(), 2u);
    EXPECT_EQ(seat.cups[0].offset, Vector2(-6.0f, -20.0f));
    EXPECT_EQ(seat.cups[0].deep_offset, 0.5f);
    EXPECT_EQ(seat.cups[1].offset, Vector2(6.0f, -20.0f));
    EXPECT_FALSE(seat.cups[1].cup);
    const cAccessPoint& second = points[0][1];
    EXPECT_EQ(second.index, 1);
    EXPECT_EQ(second.ap_class, 0) << "no Class gives 0";
    EXPECT_EQ(second.seat_offset, Vector2(-12.0f, 3.0f));
    EXPECT_TRUE(second.cups.empty());
    // A place without a selection picture has a null pointer here, so code that shows the
    // selection has to check for it.
    EXPECT_EQ(second.client_selection, nullptr);
    EXPECT_EQ(points[1][0].ap_class, 2);
    // Place indices start again at 0 on each level.
    EXPECT_EQ(points[1][0].index, 0);

    // The seat's selection picture is hidden and placed only by the unit.
    cViewStateButton* selection = seat.client_selection;
    ASSERT_TRUE(selection);
    EXPECT_FALSE(selection->isVisible());
    EXPECT_TRUE(selection->isOutsideSelection());
    EXPECT_EQ(selection->getParent(), nullptr);
    // The values are read first and compared after the two setters, which shows that the button
    // ignores placement from outside instead of merely starting at the right spot.
    const Vector2 placed = selection->getPosition();
    const Float deep = selection->getDeep();
    selection->setPosition(Vector2(500.0f, 500.0f));
    selection->setDeep(99.0f);
    EXPECT_EQ(selection->getPosition(), placed);
    EXPECT_EQ(selection->getDeep(), deep);

    EXPECT_EQ(table->getOverlappingUnit(), WString(u"Rug"));
    EXPECT_EQ(table->getSlaveOf(), WString()) << "no slave_of leaves it empty";
    EXPECT_EQ(table->getMasterFor(), (NAMES_LIST{u"A", u"B"}));
    // The empty middle name is kept, so Fan stays third and does not move up to second.
    EXPECT_EQ(table->getLevelMasterFor(), (NAMES_LIST{u"Lamp", u"", u"Fan"}));
    EXPECT_EQ(table->getLevelSlaveOf(), WString(u"Floor"));
    EXPECT_EQ(table->getHeightOffset(), 0.0f) << "the control's own attributes are not read";
    release(table);
}

TEST_P(UnitLevelElement, AnElementWithoutUpgradesOrWithEmptyListsLeavesTheDefaults)
{
    cGameUnitPtr chair = make(u"Chair1", u"chair");
    chair->loadXML(element("Plain"));
    EXPECT_TRUE(chair->getBlockedCellsTable().empty());
    EXPECT_TRUE(chair->getAccessPointsTable().empty());
    EXPECT_TRUE(chair->getMasterFor().empty());
    EXPECT_TRUE(chair->getLevelMasterFor().empty());
    // The one value this element does give shows that it was read, so the empty lists above do not
    // come from an element that was skipped.
    EXPECT_EQ(chair->getSlaveOf(), WString(u"Boss"));
    release(chair);
}

INSTANTIATE_TEST_SUITE_P(Encodings, UnitLevelElement,
                         ::testing::Values("Fixtures/level_units.xml",
                                           "Fixtures/level_units_utf16.xml"));

TEST(ParseString, ListsSplitAtTheSeparatorAndTrimmedOfSpaces)
{
    struct sRow
    {
        const char16_t* text;
        NAMES_LIST expected;
    };
    // An empty piece between separators is kept, but a separator at the end adds none: "a;;b;"
    // gives three entries and ";" gives one empty entry. Text of nothing but spaces gives an empty
    // list. Spaces are trimmed and tabs are not, so "\tx " keeps its tab.
    const sRow rows[] = {
        {u"a;;b;", {u"a", u"", u"b"}},
        {u" A ; B ", {u"A", u"B"}},
        {u"", {}},
        {u"   ", {}},
        {u";", {u""}},
        {u"one", {u"one"}},
        {u"\tx ;y", {u"\tx", u"y"}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.text)));
        // The list starts with an old entry so that every row, the empty texts included, also
        // proves that the result replaces the contents and is not appended.
        NAMES_LIST list{u"left over"};
        parseString(WString(row.text), u';', list);
        EXPECT_EQ(list, row.expected);
    }
}

}  // namespace
