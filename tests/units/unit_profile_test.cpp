// Whether each unit is bought, and at which level, as the registry keeps it in
// the player profile's store behind the game-mode prefix.

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include "units_world.h"

using namespace Engine;
using UnitsTest::UnitsWorld;

namespace
{

// The store holds one integer per unit name: the level plus one when bought, 0 when not. Saving
// and loading go through the registry, which puts "T_" (timed) or "R_" (relaxed) before the name,
// while cProfile is read directly to see the raw number and key. The tests start in the timed
// mode, so a plain save lands under "T_".
class UnitProfile : public UnitsWorld
{
protected:
    // The units file has to be set by start before the registry is first asked for. The result is
    // dropped here, as the tests fetch it again.
    void SetUp() override
    {
        start(UnitsTest::fixture("units_mixed.xml"));
        registry();
    }

    // A unit without a type is enough: these tests save by the name, the bought flag and the
    // level.
    static cGameUnitPtr unit(const char16_t* _name, Bool _bought, Int _level)
    {
        auto made = boost::make_shared<cGameUnit>(kNoUnitId, nullptr, kUnitClassStatic);
        made->setName(_name);
        made->setBought(_bought);
        made->setUpgradeLevel(_level, US_IDLE, true);
        return made;
    }
};

TEST_F(UnitProfile, BoughtUnitsStoreTheirLevelPlusOne)
{
    cUnitsConfig& config = registry();
    // Bought at level 2 stores 2 + 1 = 3. The sofa has level 2 as well but is not bought, so its
    // level is lost and 0 is stored.
    config.saveUnitInProfile(unit(u"EspressoMachine", true, 2));
    config.saveUnitInProfile(unit(u"Sofa", false, 2));
    EXPECT_EQ(cProfile::getIntProperty(u"T_EspressoMachine"), 3);
    EXPECT_EQ(cProfile::getIntProperty(u"T_Sofa"), 0);
    EXPECT_EQ(cProfile::getIntProperty(u"R_EspressoMachine"), 0);

    EXPECT_EQ(config.loadUnitFromProfile(u"EspressoMachine"), 2);
    EXPECT_EQ(config.loadUnitFromProfile(u"Sofa"), -1);
    // A key never written reads as 0, which loads as -1, the same answer as for a unit stored as
    // not bought.
    EXPECT_EQ(config.loadUnitFromProfile(u"NeverStored"), -1);
}

TEST_F(UnitProfile, ByNameMinusOneStoresNotBought)
{
    cUnitsConfig& config = registry();
    // Level 0 must differ from not bought, which is why it is stored as 1 and -1 as 0.
    config.saveUnitInProfile(u"Table1", 0);
    config.saveUnitInProfile(u"Table2", -1);
    EXPECT_EQ(cProfile::getIntProperty(u"T_Table1"), 1);
    EXPECT_EQ(cProfile::getIntProperty(u"T_Table2"), 0);
    EXPECT_EQ(config.loadUnitFromProfile(u"Table1"), 0);
    EXPECT_EQ(config.loadUnitFromProfile(u"Table2"), -1);
}

TEST_F(UnitProfile, EachGameModeKeepsItsOwnValues)
{
    cUnitsConfig& config = registry();
    config.saveUnitInProfile(u"Sofa", 1);
    setTimedModeForProfile(false);
    // The timed mode holds 2 for the sofa, but the relaxed key is still unset, so the load gives
    // -1.
    EXPECT_EQ(config.loadUnitFromProfile(u"Sofa"), -1);
    config.saveUnitInProfile(u"Sofa", 4);
    EXPECT_EQ(cProfile::getIntProperty(u"R_Sofa"), 5);
    EXPECT_EQ(cProfile::getIntProperty(u"T_Sofa"), 2);
    setTimedModeForProfile(true);
    EXPECT_EQ(config.loadUnitFromProfile(u"Sofa"), 1);
}

TEST_F(UnitProfile, ModeKeysArePrefixed)
{
    EXPECT_EQ(getModeProfileInt(u"Fresh"), 0);
    // Written to the store under the full key and read back by the short one, which shows that the
    // prefix is added on reading.
    cProfile::setIntProperty(u"T_Fresh", 7);
    EXPECT_EQ(getModeProfileInt(u"Fresh"), 7);
    EXPECT_EQ(prefixProperty(u"Fresh"), u"T_Fresh");
    setTimedModeForProfile(false);
    EXPECT_EQ(prefixProperty(u"Fresh"), u"R_Fresh");
}

// The text values behind the mode prefix: a Relaxed write lands under "R_",
// and the Timed read of the same key reads "T_", another value.
TEST_F(UnitProfile, TextValuesAreKeptApartByMode)
{
    cProfile::setStringProperty(u"T_k", "timed");
    setTimedModeForProfile(false);
    setModeProfileString(u"k", "relaxed");
    EXPECT_EQ(cProfile::getStringProperty(u"R_k"), "relaxed");
    EXPECT_EQ(getModeProfileString(u"k"), "relaxed");
    setTimedModeForProfile(true);
    EXPECT_EQ(getModeProfileString(u"k"), "timed");
    EXPECT_EQ(getModeProfileString(u"never"), "");
}

TEST_F(UnitProfile, AMasterWithoutALevelStoresNothing)
{
    cUnitsConfig& config = registry();
    cGameUnitPtr master = unit(u"Counter", true, 1);
    // A master's save also covers the units it names, and those have to be looked up on a level.
    // This world has none, so the save throws.
    master->getMasterFor().push_back(u"CounterLamp");
    try
    {
        config.saveUnitInProfile(master);
        FAIL() << "the units of the master list were left out";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("There is no level to find the units of the master list on."),
                  String::npos)
            << _trail;
        EXPECT_NE(_trail.find("cUnitsConfig::saveUnitInProfile( cGameUnitPtr unit )"), String::npos)
            << _trail;
    }
    // The refusal leaves the master itself unstored too: a half-done save would have given level 1
    // here.
    EXPECT_EQ(config.loadUnitFromProfile(u"Counter"), -1);
}

}  // namespace
