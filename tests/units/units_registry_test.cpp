// The unit-type registry over real Units.xml files: ids in the XML loader's
// child order, skipped and repeated names, the class and category each item's
// "Category" selects, lookups of unknown names, and the client types made at
// run time. The fixtures are tests/fixtures/units/units_mixed.xml, typed by
// hand in UTF-8, and its UTF-16 copy with a byte-order mark made by iconv
// (make_fixtures.sh).

#include <gtest/gtest.h>

#include <typeinfo>

#include "base/engine_string.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"
#include "units/unit_categories.h"
#include "units_world.h"

using namespace Engine;
using UnitsTest::UnitsWorld;

namespace
{

class RegistryFromFile : public UnitsWorld, public ::testing::WithParamInterface<const char*>
{
};

struct sTypeRow
{
    const char16_t* name;
    UnitTypeId id;
    const std::type_info& kind;
    const char16_t* category;
    UnitCategoryId category_id;
};

TEST_P(RegistryFromFile, NumbersNamedItemsInTagOrderWithTheClassOfTheirCategory)
{
    start(UnitsTest::fixture(GetParam()));
    cUnitsConfig& config = registry();

    // Document order is B, A, ..., but tag A comes first: "café_table" gets 0.
    // The "A" items with an empty and a missing name take no type id, and
    // their categories "device" and "box" are not registered either.
    const sTypeRow rows[] = {
        {u"café_table", 0, typeid(cTableUnitType), u"table", 0},
        {u"bench", 1, typeid(cStaticUnitType), u"interior", 3},
        {u"barista", 2, typeid(cStaffUnitType), u"staff", 2},
        {u"waiter", 3, typeid(cStaffUnitType), u"staff", 2},
        {u"statue", 4, typeid(cStaticUnitType), u"", 4},
        {u"coffee_machine", 5, typeid(cDeviceUnitType), u"drink_device", 5},
        {u"latte", 6, typeid(cDrinkUnitType), u"drink", 6},
    };
    for (const sTypeRow& row : rows)
    {
        SCOPED_TRACE(toUTF8(WString(row.name)));
        EXPECT_EQ(config.getUnitTypeId(row.name), row.id);
        cUnitTypePtr type = config.getUnitType(row.id);
        ASSERT_TRUE(type);
        const cUnitType& made = *type;
        EXPECT_EQ(typeid(made), row.kind);
        EXPECT_EQ(type->getName(), WString(row.name));
        EXPECT_EQ(type->getId(), row.id);
        EXPECT_EQ(type->getCategoryId(), row.category_id);
        EXPECT_EQ(config.getUnitCategoryId(row.category), row.category_id);
        EXPECT_TRUE(config.isUnitCategory(type->getCategoryId(), row.category));
    }
    // "Exterior" of the first "bench" was registered (lower-cased) before
    // the later "bench" replaced that record.
    EXPECT_EQ(config.getUnitCategoryId(u"exterior"), 1);
    EXPECT_EQ(config.getUnitType(1)->getDisplayName(), u"Painted bench");
    EXPECT_EQ(config.getUnitCategoryId(u"device"), 7);
    EXPECT_EQ(config.getUnitTypeId(u"next_new_name"), 7);

    cUnitTypePtr table = config.getUnitType(0);
    EXPECT_EQ(table->getDisplayName(), u"Café table");
    EXPECT_EQ(table->getGeneralDisplayName(), u"Furniture");
    EXPECT_EQ(table->getIcon(), "table_icon");
    EXPECT_EQ(boost::static_pointer_cast<cDeviceUnitType>(config.getUnitType(5))->getProduce(),
              u"coffee");
    // A drink that names neither its trash picture nor its recipe page has
    // the game's default trash and a page of its own.
    const auto latte = boost::static_pointer_cast<cDrinkUnitType>(config.getUnitType(6));
    EXPECT_EQ(latte->getOrderTrashPicture(), "");
    EXPECT_EQ(latte->getRecipePage(), u"latte");
}

INSTANTIATE_TEST_SUITE_P(Encodings, RegistryFromFile,
                         ::testing::Values("units_mixed.xml", "units_mixed_utf16.xml"));

class Registry : public UnitsWorld
{
protected:
    void SetUp() override
    {
        start(UnitsTest::fixture("units_mixed.xml"));
        registry();
    }
};

TEST_F(Registry, UnknownNamesAreRegisteredByTheLookup)
{
    cUnitsConfig& config = registry();
    const UnitTypeId unknown = config.getUnitTypeId(u"Latte");  // case matters
    EXPECT_EQ(unknown, 7);
    EXPECT_EQ(config.getUnitTypeId(u"Latte"), 7);
    EXPECT_FALSE(config.getUnitType(unknown));
    EXPECT_EQ(config.getUnitTypeId(u"another"), 8);

    // A category never seen answers false for every id that existed, and is
    // registered by the question.
    for (UnitCategoryId id = 0; id < 7; ++id)
    {
        SCOPED_TRACE(id);
        EXPECT_FALSE(config.isUnitCategory(id, kCategoryWifi));
    }
    EXPECT_EQ(config.getUnitCategoryId(kCategoryWifi), 7);
    EXPECT_EQ(config.createUnitIntCategory(kCategoryClient), 8);
    EXPECT_EQ(config.createUnitIntCategory(kCategoryWifi), 7);
}

TEST_F(Registry, TypesOfACategoryAreAddedInIdOrderKeepingWhatTheListHeld)
{
    cUnitsConfig& config = registry();
    UNIT_TYPES_LIST list;
    list[0] = config.getUnitType(5);  // held before: stays as it is
    config.getUnitTypesByCategory(kCategoryStaff, list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], config.getUnitType(5));
    EXPECT_EQ(list[2], config.getUnitType(2));
    EXPECT_EQ(list[3], config.getUnitType(3));

    UNIT_TYPES_LIST none;
    config.getUnitTypesByCategory(u"Staff", none);  // category names compare exactly
    EXPECT_TRUE(none.empty());
}

TEST_F(Registry, IsOneObject)
{
    try
    {
        cUnitsConfig second;
        FAIL() << "a second registry was made";
    }
    catch (const char* _error)
    {
        EXPECT_STREQ(_error, "Object already exist.");
    }
    EXPECT_EQ(getUnitsConfig(), &registry());
}

TEST_F(Registry, CourierClientTypesAreNewEachTimeWithTheCourierLevelCount)
{
    cUnitsConfig& config = registry();
    // "courier" has no record in the fixture: one default level.
    cUnitTypePtr first = config.createClientCourierUnitType(u"CourierClient");
    EXPECT_EQ(first->getUpgradesCount(), 1);

    const char courier_text[] =
        "<Units><u Name=\"courier\" "
        "Category=\"staff\"><Upgrades><a/><b/><c/></Upgrades></u></Units>";
    cXML courier_item(courier_text, int(sizeof(courier_text) - 1));
    iXML* item = nullptr;
    ASSERT_TRUE(courier_item.get(0, item));
    config.createUnitType(u"courier", item);

    cUnitTypePtr second = config.createClientCourierUnitType(u"CourierClient");
    EXPECT_NE(first, second);
    EXPECT_EQ(second->getId(), first->getId());
    EXPECT_EQ(config.getUnitType(first->getId()), second);
    EXPECT_EQ(second->getUpgradesCount(), 3);
    const cUnitType& second_type = *second;
    const cUnitUpgrade& third_level = *second->getUpgrade(2);
    EXPECT_EQ(typeid(second_type), typeid(cClientUnitType));
    EXPECT_EQ(typeid(third_level), typeid(cClientUnitUpgrade));
    EXPECT_TRUE(config.isUnitCategory(second->getCategoryId(), kCategoryClient));
    EXPECT_TRUE(second->getDisplayName().empty());
    EXPECT_FLOAT_EQ(boost::static_pointer_cast<cClientUnitType>(second)->getMoveSpeed(), 5.0f);
}

TEST_F(Registry, ABandMemberTypeIsReadOnce)
{
    cUnitsConfig& config = registry();
    const char text[] =
        "<Band><m Name=\"drummer\" LocName=\"IDS_UNIT_DRUMMER\" MoveSpeed=\"3.5\"/>"
        "<n Name=\"drummer\" LocName=\"IDS_UNIT_BENCH\" MoveSpeed=\"9\"/></Band>";
    cXML band(text, int(sizeof(text) - 1));
    iXML* member = nullptr;
    iXML* changed = nullptr;
    ASSERT_TRUE(band.get(0, member));
    ASSERT_TRUE(band.get(1, changed));

    cUnitTypePtr first = config.createClientMusicianUnitType(u"drummer", member);
    auto client = boost::static_pointer_cast<cClientUnitType>(first);
    EXPECT_EQ(client->getDisplayName(), u"Drummer");
    EXPECT_FLOAT_EQ(client->getMoveSpeed(), 3.5f);
    EXPECT_EQ(client->getUpgradesCount(), 1);

    // The second ask reads nothing: another entry, or none at all.
    EXPECT_EQ(config.createClientMusicianUnitType(u"drummer", changed), first);
    EXPECT_EQ(config.createClientMusicianUnitType(u"drummer", nullptr), first);
    EXPECT_EQ(client->getDisplayName(), u"Drummer");
    EXPECT_FLOAT_EQ(client->getMoveSpeed(), 3.5f);
}

TEST_F(Registry, AnItemThatFailsToLoadKeepsTheOldRecord)
{
    cUnitsConfig& config = registry();
    cUnitTypePtr before = config.getUnitType(2);
    // No text table: the item's display name cannot be translated.
    m_strings.reset();
    const char item_text[] = "<Units><u Category=\"staff\"/></Units>";
    cXML item_doc(item_text, int(sizeof(item_text) - 1));
    iXML* item = nullptr;
    ASSERT_TRUE(item_doc.get(0, item));
    try
    {
        config.createUnitType(u"barista", item);
        FAIL() << "loaded without a text table";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("Text table is not created."), String::npos) << _trail;
        EXPECT_NE(_trail.find("cUnitsConfig::createUnitType"), String::npos) << _trail;
    }
    EXPECT_EQ(config.getUnitType(2), before);
}

class RegistryWithoutFile : public UnitsWorld
{
};

TEST_F(RegistryWithoutFile, AMissingUnitsFileFailsAndLeavesNoRegistry)
{
    m_world.writeData("sys/strings.xml", UnitsTest::kStrings);
    m_world.start();
    try
    {
        cUnitsConfig config;
        FAIL() << "a registry without Units.xml";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("Units/Units.xml"), String::npos) << _trail;
        EXPECT_NE(_trail.find("cUnitsConfig::cUnitsConfig()"), String::npos) << _trail;
    }
    EXPECT_EQ(getUnitsConfig(), nullptr);
}

}  // namespace
