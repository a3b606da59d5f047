// The unit kinds the café's folders register with the unit factory: the
// categories they take, in the order the factory asks them (which decides
// between an id rule and a category, and the ids of categories Units.xml
// does not list), and a factory without them refusing to make a unit rather
// than making every staff member and device a plain static unit. That each
// category and id make their kind is unit_factory_test.cpp's table. The same
// registration sets the hooks through which the base reaches the kinds
// (units/kind_hooks.h), and the level its own; without them what needs a
// kind or the level is refused.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "base/engine_string.h"
#include "clients/client_unit.h"
#include "level/cafe_unit_kinds.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"
#include "units_world.h"

using namespace Engine;
using UnitsTest::UnitsWorld;

namespace
{

// Each case starts as a program that registered nothing, whatever the cases
// before it in the same process registered, and leaves the registrations it
// found: the kinds and the hooks live as long as the program.
class UnitKinds : public UnitsWorld
{
protected:
    void SetUp() override
    {
        m_saved_kinds = registeredUnitKinds();
        m_saved_hooks = kindHooks();
        registeredKinds().clear();
        kindHooks() = sKindHooks();
    }
    void TearDown() override
    {
        registeredKinds() = m_saved_kinds;
        kindHooks() = m_saved_hooks;
    }

private:
    // The program has no way to take a kind back; only the test needs one.
    static std::vector<sUnitKind>& registeredKinds()
    {
        return const_cast<std::vector<sUnitKind>&>(registeredUnitKinds());
    }

    std::vector<sUnitKind> m_saved_kinds;
    sKindHooks m_saved_hooks;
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
    // A unit's stored level lives in the level's profile store.
    try
    {
        config.loadUnitFromProfile(u"bench");
        FAIL() << "a stored level was read without the level's store";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("has not registered the profile store"), String::npos) << _trail;
    }
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
}

TEST_F(UnitKinds, TheCafeSetsEveryHookTheBaseAsksOfItsKinds)
{
    registerCafeUnitKinds();
    // A hook left unset would make the café lose that behaviour silently:
    // most answer as if no unit of the kind were there.
    const sKindHooks& hooks = kindHooks();
    const std::pair<const char*, bool> set[] = {
        {"make_client_type", hooks.make_client_type != nullptr},
        {"read_band_member_type", hooks.read_band_member_type != nullptr},
        {"make_bubbles", hooks.make_bubbles != nullptr},
        {"player_hand", hooks.player_hand != nullptr},
        {"hot_spot_worker", hooks.hot_spot_worker != nullptr},
        {"is_recipe_of", hooks.is_recipe_of != nullptr},
        {"stop_awaiting_service", hooks.stop_awaiting_service != nullptr},
        {"show_waiting_order", hooks.show_waiting_order != nullptr},
        {"answer_wifi", hooks.answer_wifi != nullptr},
        {"link_table_flowers", hooks.link_table_flowers != nullptr},
        // The level's and the tutorial's.
        {"all_upgrades_cheat", hooks.all_upgrades_cheat != nullptr},
        {"count_damaged_drink", hooks.count_damaged_drink != nullptr},
        {"profile_int", hooks.profile_int != nullptr},
        {"set_profile_int", hooks.set_profile_int != nullptr},
        {"cancel_action", hooks.cancel_action != nullptr},
        {"unit_tips", hooks.unit_tips != nullptr},
        {"unit_settings", hooks.unit_settings != nullptr},
        {"unit_level", hooks.unit_level != nullptr},
    };
    for (const auto& [name, is_set] : set)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(is_set);
    }
}

TEST_F(UnitKinds, WithoutThemAClientTypeAndASpeakingCharacterAreRefused)
{
    // A client type among the others of the file.
    start(
        "<Units>\n"
        "  <A Name=\"bench\" Category=\"Exterior\"/>\n"
        "  <B Name=\"student\" Category=\"client\"/>\n"
        "</Units>\n");
    try
    {
        cUnitsConfig config;
        FAIL() << "the client type was made without its kind";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("has not registered how to make its types"), String::npos) << _trail;
    }
    // A client speaks through bubbles that only its folder makes.
    try
    {
        cClientUnit client(0, nullptr, kUnitClassClient);
        FAIL() << "a client was made without its bubbles";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("speaks through bubbles"), String::npos) << _trail;
    }
    EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0);
}

}  // namespace
