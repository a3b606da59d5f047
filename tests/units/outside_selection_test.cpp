// The selection pictures of a unit's places (outside selections): only a
// table and the units "Wifi" and "BandIdlePoints" keep them placed at their
// own position plus the picture's offset, at every move and level change;
// copies of a point never own its picture, and the point that does discards
// it once. Layers come from the hand-written tests/fixtures/units/view_states.xml.

#include "view_states_world.h"

using namespace UnitsTest;

namespace
{

// A test unit whose tables the test lays out.
class cSeatsUnit : public cTestUnit
{
public:
    using cTestUnit::cTestUnit;
    std::vector<POINTS_VECTOR>& tables() { return m_access_points; }
};

class OutsideSelection : public ViewStatesWorld
{
protected:
    // A unit with one level whose point 1 owns the layer "BothOffsets"
    // (offset (-4, 6), depth offset 3) as its selection.
    cSeatsUnit* seatsUnit(eUnitClass _unit_class, const char16_t* _name)
    {
        auto* unit = new cSeatsUnit(_unit_class);
        unit->setName(_name);
        unit->tables().resize(1);
        unit->tables()[0].resize(2);
        cViewStateButton* selection = loadLayer("BothOffsets");
        selection->setOutsideSelection(true);
        unit->tables()[0][1].client_selection = selection;
        return unit;
    }
};

TEST_F(OutsideSelection, OnlyTablesWifiAndBandPointsKeepTheirSelectionsPlaced)
{
    struct sCase
    {
        eUnitClass unit_class;
        const char16_t* name;
        bool placed;
    };
    const sCase cases[] = {
        {kUnitClassTable, u"Table", true},           {kUnitClassStatic, u"Wifi", true},
        {kUnitClassStatic, u"BandIdlePoints", true}, {kUnitClassStatic, u"Sofa", false},
        {kUnitClassStatic, u"wifi", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(WString(c.name).toString());
        cSeatsUnit* unit = seatsUnit(c.unit_class, c.name);
        cViewStateButton* selection = unit->getSelectionOfAccessPoint(1);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(unit->getSelectionOfAccessPoint(0), nullptr);
        const Vector2 before = selection->getPosition();
        const Float deep_before = selection->getDeep();

        unit->setPosition(Vector2(300.0f, 200.0f));
        if (c.placed)
        {
            EXPECT_EQ(selection->getPosition(), Vector2(296.0f, 206.0f));
            EXPECT_FLOAT_EQ(selection->getDeep(), unit->getDeep() + 3.0f);
            // Placing again at the level's change, with a fixed depth.
            unit->setFixedDeep(0.5f);
            unit->setPositionAndDeepOfOutsideSelection();
            EXPECT_FLOAT_EQ(selection->getDeep(), unit->getDeep() + 3.5f);
        }
        else
        {
            EXPECT_EQ(selection->getPosition(), before);
            EXPECT_FLOAT_EQ(selection->getDeep(), deep_before);
        }
        // Never shown by the placing.
        EXPECT_FALSE(selection->isVisible());
        delete unit;
        step();
    }
}

TEST_F(OutsideSelection, ALevelWithoutPointsPlacesNothing)
{
    cSeatsUnit* table = seatsUnit(kUnitClassTable, u"Table");
    cViewStateButton* selection = table->getSelectionOfAccessPoint(1);
    const Vector2 before = selection->getPosition();
    table->setUpgradeLevel(1, US_HIDDEN, true);
    table->setPositionAndDeepOfOutsideSelection();
    EXPECT_EQ(selection->getPosition(), before);
    table->tables().clear();
    table->setUpgradeLevel(0, US_HIDDEN, true);
    table->setPositionAndDeepOfOutsideSelection();
    delete table;
    step();
}

TEST_F(OutsideSelection, OnlyThePointThePictureWasReadForDiscardsIt)
{
    cSeatsUnit* table = seatsUnit(kUnitClassTable, u"Table");
    cViewStateButton* selection = table->getSelectionOfAccessPoint(1);

    // Copies of every kind never own the picture.
    POINTS_VECTOR copies = table->tables()[0];
    EXPECT_EQ(copies[1].client_selection, nullptr);
    cAccessPoint found;
    EXPECT_EQ(table->findLinkedAccessPoint(cGameUnitPtr(), cAccessPoint::CLIENT_SIDE, &found), 0);
    EXPECT_EQ(table->findLinkedAccessPoint(cGameUnitPtr(), cAccessPoint::STAFF_SIDE, &found), 0);
    for (const cAccessPoint& offered : table->GetRandomAccessPoints())
        EXPECT_EQ(offered.client_selection, nullptr);
    cSeatsUnit* copy = new cSeatsUnit(kUnitClassTable);
    copy->copyAccessPoints(cGameUnitPtr(table, [](cGameUnit*) {}));
    EXPECT_EQ(copy->getSelectionOfAccessPoint(1), nullptr);
    copies.clear();
    delete copy;
    step();
    // Still the point's, untouched by the copies going.
    EXPECT_EQ(table->getSelectionOfAccessPoint(1), selection);

    // Forgetting the links forgets the picture without deleting it; the
    // test then owns it.
    table->resetAllLinksOfAccessPoint();
    EXPECT_EQ(table->getSelectionOfAccessPoint(1), nullptr);
    table->tables()[0][1].client_selection = selection;

    // The owner's end hides and discards it once; the step frees it (the
    // sanitizer reports a leak or a second free).
    selection->show();
    delete table;
    EXPECT_FALSE(selection->isVisible());
    step();
}

}  // namespace
