// The units under the mouse: the game's chair and table hovered through
// their selection layers, the list the level's cursor reads, the hover lock
// of static units, and a unit that goes while hovered.

#include "unit_base_world.h"
#include "units/static_unit.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

class UnitHover : public UnitBaseWorld
{
protected:
    cGameUnitPtr placed(const char16_t* _id, const char16_t* _type, const Vector2& _where)
    {
        cGameUnitPtr unit = make(_id, _type);
        unit->setPosition(_where);
        unit->setState(US_IDLE);
        return unit;
    }
};

TEST_F(UnitHover, TheListHoldsTheUnitsUnderTheMouse)
{
    cGameUnitPtr chair = placed(u"Chair1", u"chair", Vector2(200.0f, 200.0f));
    cGameUnitPtr table = placed(u"Table1", u"Mebel_table_for_2", Vector2(500.0f, 300.0f));
    EXPECT_FALSE(isAnyUnitHovered());

    moveTo(chair->getSelectionButton()->getPosition());
    EXPECT_TRUE(isAnyUnitHovered());
    moveTo(table->getSelectionButton()->getPosition());
    EXPECT_TRUE(isAnyUnitHovered()) << "the table came as the chair went";
    moveTo(Vector2(790.0f, 590.0f));
    EXPECT_FALSE(isAnyUnitHovered());

    // A unit is listed once, and the level empties the list when it starts.
    chair->hovered(chair->getSelectionButton());
    chair->hovered(chair->getSelectionButton());
    chair->unhovered(chair->getSelectionButton());
    EXPECT_FALSE(isAnyUnitHovered());
    table->hovered(nullptr);
    clearHoveredUnits();
    EXPECT_FALSE(isAnyUnitHovered());
    release(table);
    release(chair);
}

TEST_F(UnitHover, ALockedStaticUnitIgnoresTheMouseAndAGoneUnitLeavesTheList)
{
    cGameUnitPtr chair = placed(u"Chair1", u"chair", Vector2(200.0f, 200.0f));
    auto* static_unit = dynamic_cast<cStaticUnit*>(chair.get());
    ASSERT_TRUE(static_unit);
    EXPECT_FALSE(static_unit->getHoverLockFlag());
    static_unit->setHoverLockFlag(true);
    moveTo(chair->getSelectionButton()->getPosition());
    EXPECT_FALSE(isAnyUnitHovered());
    moveTo(Vector2(790.0f, 590.0f));
    static_unit->getHoverLockFlag() = false;
    moveTo(chair->getSelectionButton()->getPosition());
    EXPECT_TRUE(isAnyUnitHovered());

    // Freed while hovered: nothing is left to keep the hand cursor.
    release(chair);
    EXPECT_FALSE(isAnyUnitHovered());
}

}  // namespace
