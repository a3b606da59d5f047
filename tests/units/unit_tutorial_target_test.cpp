// The unit the tutorial singles out: stored always, published only when set
// while the tip shown paused the game; a published target stops every
// unit's own frame work but not its picture's. Also the device base's answer
// to the staff-cell query, and the tables that wink together.

#include <gtest/gtest.h>

#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "tutorial/tutorial_manager.h"
#include "unit_places_world.h"

using namespace Engine;
using UnitsTest::cPlaceUnitPtr;
using UnitsTest::PlacesWorld;

namespace
{

Int g_picture_frames = 0;

void countPictureFrame(cPicture*)
{
    ++g_picture_frames;
}

class TutorialTarget : public PlacesWorld
{
protected:
    void SetUp() override
    {
        PlacesWorld::SetUp();
        g_picture_frames = 0;
    }
    void TearDown() override
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        getTutorialManager()->isGamePausedByTip() = false;
        PlacesWorld::TearDown();
    }

    // Runs one frame of each unit.
    static void frame(const std::vector<cPlaceUnitPtr>& _units)
    {
        for (const cPlaceUnitPtr& unit : _units)
            unit->process();
    }
};

TEST_F(TutorialTarget, ATargetSetUnderThePauseFlagFreezesEveryUnitsOwnWork)
{
    cPlaceUnitPtr target = make(u"guest", u"Guest");
    cPlaceUnitPtr other = make(u"sofa", u"Sofa");
    for (const cPlaceUnitPtr& unit : {target, other})
        unit->setOnProcess(&countPictureFrame);
    ASSERT_FALSE(target->isEnabled());

    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(target);
    EXPECT_EQ(cGameUnit::getTutorTarget(), target);
    EXPECT_EQ(cGameUnit::getPublishedTutorTarget(), target.get());
    EXPECT_TRUE(target->isEnabled());
    EXPECT_FALSE(other->isEnabled());

    frame({target, other});
    EXPECT_EQ(g_picture_frames, 2);
    EXPECT_EQ(target->own_work + other->own_work, 0);

    // Publication is decided when the target is set: the flag dropping
    // later changes nothing, clearing the target withdraws it.
    getTutorialManager()->isGamePausedByTip() = false;
    frame({target, other});
    EXPECT_EQ(target->own_work + other->own_work, 0);
    cGameUnit::setTutorTarget(cGameUnitPtr());
    EXPECT_FALSE(cGameUnit::getTutorTarget());
    EXPECT_EQ(cGameUnit::getPublishedTutorTarget(), nullptr);
    frame({target, other});
    EXPECT_EQ(target->own_work, 1);
    EXPECT_EQ(other->own_work, 1);
    EXPECT_EQ(g_picture_frames, 6);
}

TEST_F(TutorialTarget, WithoutThePauseFlagTheTargetIsOnlyStored)
{
    cPlaceUnitPtr first = make(u"guest", u"First");
    cPlaceUnitPtr second = make(u"guest", u"Second");

    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(first);
    ASSERT_EQ(cGameUnit::getPublishedTutorTarget(), first.get());

    // A new target without the flag withdraws the earlier publication.
    getTutorialManager()->isGamePausedByTip() = false;
    cGameUnit::setTutorTarget(second);
    EXPECT_EQ(cGameUnit::getTutorTarget(), second);
    EXPECT_EQ(cGameUnit::getPublishedTutorTarget(), nullptr);
    EXPECT_FALSE(second->isEnabled());
    frame({first, second});
    EXPECT_EQ(first->own_work, 1);
    EXPECT_EQ(second->own_work, 1);

    // The target shares ownership: it outlives the level's last pointer.
    cGameUnit* kept = second.get();
    second.reset();
    EXPECT_EQ(cGameUnit::getTutorTarget().get(), kept);
}

TEST_F(TutorialTarget, WithNoTipShownThereIsNoTipToStop)
{
    cTutorialManager& tutorial = *getTutorialManager();
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
    EXPECT_FALSE(tutorial.stopCurrentTip());
    EXPECT_EQ(tutorial.getActiveTipIndex(), -1);
}

TEST_F(TutorialTarget, DevicesOfferStaffNoCellOfTheirOwn)
{
    const UnitTypeId type = registry().getUnitTypeId(u"sofa");
    auto drink = boost::make_shared<cDrinkDeviceUnit>(type, nullptr);
    auto box = boost::make_shared<cProductBoxUnit>(type, nullptr);
    auto ingredient = boost::make_shared<cIngredientDeviceUnit>(type, nullptr);
    const std::pair<cGameUnit*, eUnitClass> devices[] = {
        {drink.get(), kUnitClassDrinkDevice},
        {box.get(), kUnitClassProductBox},
        {ingredient.get(), kUnitClassIngredientDevice},
    };
    for (const auto& [device, unit_class] : devices)
    {
        SCOPED_TRACE(unit_class);
        EXPECT_EQ(device->getUnitClass(), unit_class);
        for (const Vector2 cursor : {Vector2(0.0f, 0.0f), Vector2(-50.0f, 900.0f)})
        {
            Point2 nearest(3, 4);
            EXPECT_EQ(
                device->getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr(), cursor, nearest),
                -1);
            EXPECT_EQ(nearest, Point2(3, 4));
        }
    }
    // A kind that keeps the base answer.
    cPlaceUnitPtr sofa = make(u"sofa");
    Point2 nearest(3, 4);
    EXPECT_EQ(sofa->getNearestFreeStaffCellInAccessPoints(cStaffUnitPtr(), Vector2(), nearest), 0);
    EXPECT_EQ(nearest, Point2(3, 4));

    // The hover lock through its reference and its setter.
    EXPECT_FALSE(drink->getHoverLockFlag());
    drink->getHoverLockFlag() = true;
    EXPECT_TRUE(drink->getHoverLockFlag());
    drink->setHoverLockFlag(false);
    EXPECT_FALSE(drink->getHoverLockFlag());
}

TEST_F(TutorialTarget, TablesAreListedWhileTheyLive)
{
    const UnitTypeId type = registry().getUnitTypeId(u"cafe_table");
    const std::size_t before = cTableUnit::getAllTables().size();
    auto first = boost::make_shared<cTableUnit>(type, nullptr);
    {
        auto second = boost::make_shared<cTableUnit>(type, nullptr);
        EXPECT_EQ(cTableUnit::getAllTables().size(), before + 2);
        // In the order the tables were made, whatever their unique ids.
        second->setUniqueId(-5);
        EXPECT_EQ(*cTableUnit::getAllTables().rbegin(), second.get());
        EXPECT_FALSE(second->isWinkFlowersOnly());
        second->setWinkFlowersOnly();
        EXPECT_TRUE(second->isWinkFlowersOnly());
        EXPECT_FALSE(first->isWinkFlowersOnly());
    }
    EXPECT_EQ(cTableUnit::getAllTables().size(), before + 1);
    EXPECT_EQ(cTableUnit::getAllTables().count(first.get()), 1u);
}

TEST_F(TutorialTarget, TheFlowersWinkOnEveryTable)
{
    const UnitTypeId type = registry().getUnitTypeId(u"cafe_table");
    auto first = boost::make_shared<cTableUnit>(type, nullptr);
    auto second = boost::make_shared<cTableUnit>(type, nullptr);
    ASSERT_EQ(cTableUnit::getAllTables().size(), 2u);

    cPlaceUnitPtr flowers = make(u"sofa", u"FlowersTable");
    // Its own relations play no part.
    flowers->getMasterFor() = {u"Elsewhere"};
    cPlaceUnitPtr bought = make(u"sofa", u"Bought");
    UNITS_LIST linked{bought};
    flowers->getLinkedUnitsForWinksEffect(linked);
    EXPECT_EQ(linked, (UNITS_LIST{bought, first, second}));
    EXPECT_TRUE(first->isWinkFlowersOnly());
    EXPECT_TRUE(second->isWinkFlowersOnly());
}

}  // namespace
