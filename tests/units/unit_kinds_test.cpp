// The unit kinds the café's folders register with the unit factory: the
// categories they take, in the order the factory asks them (which decides
// between an id rule and a category, and the ids of categories Units.xml
// does not list), and a factory without them refusing to make a unit rather
// than making every staff member and device a plain static unit. That each
// category and id make their kind is unit_factory_test.cpp's table.

#include <gtest/gtest.h>

#include <iterator>

#include "base/engine_string.h"
#include "level/cafe_unit_kinds.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"
#include "units_world.h"

using namespace Engine;
using UnitsTest::UnitsWorld;

namespace
{

class UnitKinds : public UnitsWorld
{
};

TEST_F(UnitKinds, TheCafeRegistersEachOfItsCategoriesOnceInTheFactorysOrder)
{
    registerCafeUnitKinds();
    // Every level object registers them again.
    registerCafeUnitKinds();
    const WString expected[] = {
        kCategoryStaff,  kCategoryClient, kCategoryDrinkDevice, kCategoryBox,
        kCategoryDevice, kCategoryTable,  kCategoryOrderUnit,
    };
    const std::vector<sUnitKind>& kinds = registeredUnitKinds();
    ASSERT_EQ(kinds.size(), std::size(expected));
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        SCOPED_TRACE(toUTF8(expected[i]));
        EXPECT_EQ(std::string(toUTF8(kinds[i].category).c_str()), toUTF8(expected[i]).c_str());
        EXPECT_NE(kinds[i].make, nullptr);
    }
}

TEST_F(UnitKinds, WithoutThemTheFactoryRefusesEveryUnit)
{
    start(UnitsTest::fixture("units_mixed.xml"));
    // Made directly: the world's own registry registers the kinds first.
    cUnitsConfig config;
    for (const char16_t* type : {u"barista", u"bench"})
    {
        SCOPED_TRACE(toUTF8(WString(type)));
        try
        {
            cGameUnit::createUnit(u"BaristaMan", config.getUnitTypeId(type), 0, Vector2(0.0f, 0.0f),
                                  0);
            FAIL() << "a unit was made without its kinds";
        }
        catch (const String& _trail)
        {
            EXPECT_NE(_trail.find("no unit kinds are registered"), String::npos) << _trail;
        }
    }
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
}

}  // namespace
