// A unit's upgrade level and bought flag under the purchase and sale steps,
// its type and category tests, and the units it holds inside. Without a
// level object no slave is found by id, so the slaves' part of each step
// finds nothing here; the level's own suites test it.

#include <gtest/gtest.h>

#include <set>

#include "unit_places_world.h"
#include "units/unit_categories.h"

using namespace Engine;
using UnitsTest::cPlaceUnit;
using UnitsTest::cPlaceUnitPtr;
using UnitsTest::PlacesWorld;

namespace
{

using UnitUpgrade = PlacesWorld;

struct sStep
{
    const char* what;
    Bool up;  // upgradeUnit, else degradeUnit
    Bool bought;
    Int level;
    Int max;
    // After the step.
    Bool bought_after;
    Int level_after;
    Int upgraded;  // onUnitUpgraded calls; 0: state untouched too
};

TEST_F(UnitUpgrade, PurchaseAndSaleStepsFollowTheTransitionTable)
{
    const sStep steps[] = {
        {"buying keeps the level", true, false, 2, 3, true, 2, 1},
        {"bought below max rises", true, true, 1, 3, true, 2, 1},
        {"bought at max stays", true, true, 3, 3, true, 3, 0},
        {"bought above max stays", true, true, 4, 3, true, 4, 0},
        {"max -1 buys", true, false, 0, -1, true, 0, 1},
        {"max -1 never raises", true, true, 0, -1, true, 0, 0},
        {"down from 2 keeps bought", false, true, 2, 3, true, 1, 1},
        {"down at 0 sells", false, true, 0, 3, false, 0, 1},
        {"down at 0 unbought stays", false, false, 0, 3, false, 0, 0},
        {"down at 3 unbought lowers", false, false, 3, 3, false, 2, 1},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.what);
        cPlaceUnitPtr unit = make(u"sofa", u"Sofa");
        unit->setBought(step.bought);
        unit->setLevels(step.level, step.max);
        unit->setStateDirectly(US_MOVE, US_HIDDEN);
        if (step.up)
            unit->upgradeUnit(true);
        else
            unit->degradeUnit(true);
        EXPECT_EQ(unit->isBought(), step.bought_after);
        EXPECT_EQ(unit->getUpgradeLevel(), step.level_after);
        EXPECT_EQ(unit->upgraded, step.upgraded);
        // A change re-shows idle and remembers the old state; no change
        // leaves both states alone.
        EXPECT_EQ(unit->getState(), step.upgraded ? US_IDLE : US_MOVE);
        EXPECT_EQ(unit->getPrevState(), step.upgraded ? US_MOVE : US_HIDDEN);
        // The level step never shows the state itself.
        EXPECT_TRUE(unit->shown.empty());
    }
}

TEST_F(UnitUpgrade, SettingTheLevelTellsTheUnitUnlessSilent)
{
    cPlaceUnitPtr unit = make(u"sofa");
    unit->setStateDirectly(US_WORK, US_HIDDEN);
    unit->setUpgradeLevel(7, US_HIDDEN, false);
    EXPECT_EQ(unit->getUpgradeLevel(), 7);
    EXPECT_EQ(unit->getPrevState(), US_WORK);
    EXPECT_EQ(unit->getState(), US_HIDDEN);
    EXPECT_EQ(unit->upgraded, 1);
    unit->setUpgradeLevel(2, US_IDLE, true);
    EXPECT_EQ(unit->getUpgradeLevel(), 2);
    EXPECT_EQ(unit->getPrevState(), US_HIDDEN);
    EXPECT_EQ(unit->upgraded, 1);
}

TEST_F(UnitUpgrade, WithoutALevelNoSlaveIsFoundOrLinked)
{
    cPlaceUnitPtr unit = make(u"sofa", u"Sofa");
    unit->getMasterFor() = {u"A", u"B"};
    EXPECT_FALSE(unit->setSlaveInCorrespondence(true));
    UNITS_LIST linked{unit};
    unit->getLinkedUnitsForWinksEffect(linked);
    EXPECT_EQ(linked.size(), 1u);
}

TEST_F(UnitUpgrade, TypeAndCategoryTestsAskTheRegistry)
{
    cPlaceUnitPtr lamp = make(u"lamp");
    ASSERT_TRUE(lamp->getUnitType());
    EXPECT_EQ(lamp->getUnitType()->getName(), u"lamp");
    ASSERT_NE(lamp->getCurrentUpgrade(), nullptr);
    EXPECT_EQ(lamp->getCurrentUpgrade(), lamp->getUnitType()->getUpgrade(0));

    EXPECT_TRUE(lamp->isCategoryOf(kCategoryExterior));
    EXPECT_FALSE(lamp->isCategoryOf(kCategoryInterior));
    EXPECT_TRUE(lamp->isCategoryOf(registry().getUnitCategoryId(kCategoryExterior)));
    // A name never met is registered, and is not the lamp's.
    EXPECT_FALSE(lamp->isCategoryOf(WString(u"never_met")));

    EXPECT_TRUE(lamp->isTypeOf(registry().getUnitTypeId(u"lamp")));
    EXPECT_FALSE(lamp->isTypeOf(registry().getUnitTypeId(u"sofa")));
    EXPECT_TRUE(lamp->isTypeOf(WString(u"lamp")));
    EXPECT_FALSE(lamp->isTypeOf(WString(u"Lamp")));
    EXPECT_TRUE(lamp->isTypeOf(std::set<WString>{u"sofa", u"lamp"}));
    EXPECT_FALSE(lamp->isTypeOf(std::set<WString>{}));

    // A type id the registry has no record of: no type, no level, no category.
    auto orphan = boost::make_shared<cPlaceUnit>(registry().getUnitTypeId(u"unknown_type"));
    EXPECT_FALSE(orphan->getUnitType());
    EXPECT_EQ(orphan->getCurrentUpgrade(), nullptr);
    EXPECT_FALSE(orphan->isCategoryOf(kCategoryExterior));
    EXPECT_FALSE(orphan->isTypeOf(WString(u"unknown_type")));
}

TEST_F(UnitUpgrade, InsideUnitsKnowTheirHolderWhileListed)
{
    cPlaceUnitPtr holder = make(u"cafe_table", u"Table");
    cPlaceUnitPtr first = make(u"latte", u"First");
    cPlaceUnitPtr second = make(u"latte", u"Second");
    cPlaceUnitPtr third = make(u"latte", u"Third");

    holder->addInsideUnits(first);
    holder->addInsideUnits(second);
    holder->addInsideUnits(third);
    // Outside a loaded game a unit added twice is listed twice.
    holder->addInsideUnits(second);
    EXPECT_EQ(holder->getInsideUnits(), (UNITS_LIST{first, second, third, second}));
    EXPECT_EQ(second->getHolder(), holder);

    // The first entry goes; the unit is told although listed once more.
    holder->removeInsideUnit(second);
    EXPECT_EQ(holder->getInsideUnits(), (UNITS_LIST{first, third, second}));
    EXPECT_FALSE(second->getHolder());
    holder->removeInsideUnit(holder);
    EXPECT_EQ(holder->getInsideUnits().size(), 3u);

    first->setStateDirectly(US_HIDDEN, US_HIDDEN);
    third->setStateDirectly(US_HIDDEN, US_HIDDEN);
    holder->showInnerUnits(true);
    EXPECT_EQ(first->shown, (std::vector<eUnitState>{US_IDLE}));
    EXPECT_EQ(third->shown, (std::vector<eUnitState>{US_IDLE}));
    holder->showInnerUnits(false);
    EXPECT_EQ(third->shown, (std::vector<eUnitState>{US_IDLE, US_HIDDEN}));
    EXPECT_EQ(holder->getInsideUnits().size(), 3u);

    holder->clearInsideUnits();
    EXPECT_TRUE(holder->getInsideUnits().empty());
    for (const cPlaceUnitPtr& unit : {first, second, third})
        EXPECT_FALSE(unit->getHolder());

    // The holder is held weakly: gone with its last pointer.
    holder->addInsideUnits(first);
    holder.reset();
    EXPECT_FALSE(first->getHolder());
}

}  // namespace
