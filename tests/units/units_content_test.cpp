// The game's own data/Units/Units.xml with data/sys/strings.xml: every item
// under one tag, the staff types the game needs, every staff level with every
// staff value and every device level with its product amounts, and every
// display-name key translated; every type the level document and the devices
// name is in it, and every type file beside it belongs to one of its types
// (or to a band member's type, made while the game runs).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "files/xml.h"
#include "resources/resource_manager.h"
#include "support/test_paths.h"
#include "units/parse_string.h"
#include "units/unit_categories.h"
#include "units_world.h"

using namespace Engine;

namespace
{

std::string dataFile(const std::string& _name)
{
    return cTestFolder::readAll(TestSupport::dataSource() + "/" + _name);
}

class UnitsContent : public UnitsTest::UnitsWorld
{
protected:
    void SetUp() override
    {
        m_world.writeData("sys/strings.xml", dataFile("sys/strings.xml"));
        m_world.writeData("Units/Units.xml", dataFile("Units/Units.xml"));
        m_world.writeData("level.xml", dataFile("level.xml"));
        m_world.writeData("Units/musician.xml", dataFile("Units/musician.xml"));
        m_world.start();
        m_strings = std::make_unique<cStringManager>();
    }
};

TEST_F(UnitsContent, EveryItemIsCompleteAndNamedInTheTextTable)
{
    cUnitsConfig& config = registry();
    iXML* document = getResourceManager()->getXML("Units/Units.xml");
    const UInt count = document->getNodeCount();
    ASSERT_GT(count, 0u);
    EXPECT_EQ(document->getNodeCount("Unit"), count);

    const char16_t* const staff_values[] = {u"Laziness",        u"MinMaxLaziness", u"LazyTime",
                                            u"CleanTableTime",  u"LoadBoxTime",    u"DeliveryTime",
                                            u"OrderTime",       u"DesiredSalary",  u"MinMaxSalary",
                                            u"MoveSpeedFactor", u"MistakeFactor"};
    iXML* item = nullptr;
    for (UInt i = 0; document->get(i, item); ++i)
    {
        const WString name = (*item)[u"Name"];
        SCOPED_TRACE(toUTF8(name));
        ASSERT_FALSE(name.empty());
        cUnitTypePtr type = config.getUnitType(config.getUnitTypeId(name));
        ASSERT_TRUE(type);
        EXPECT_EQ(type->getId(), UnitTypeId(i));
        for (const char16_t* key : {u"LocName", u"GeneralizedLocName"})
        {
            const WString& text = (*item)[key];
            EXPECT_FALSE(text.empty()) << toUTF8(WString(key));
            EXPECT_NE(getStringManager()->getString(text), text) << toUTF8(text);
        }
        const bool staff = config.isUnitCategory(type->getCategoryId(), kCategoryStaff);
        const bool device = config.isUnitCategory(type->getCategoryId(), kCategoryDrinkDevice) ||
                            config.isUnitCategory(type->getCategoryId(), kCategoryBox) ||
                            config.isUnitCategory(type->getCategoryId(), kCategoryDevice);
        iXML* upgrades = nullptr;
        if (!staff && !device)
            continue;
        ASSERT_TRUE(item->get("Upgrades", upgrades));
        iXML* level = nullptr;
        for (UInt l = 0; upgrades->get(l, level); ++l)
        {
            SCOPED_TRACE(l);
            iXML* products = nullptr;
            if (device)
            {
                EXPECT_TRUE(level->get("Products", products));
            }
            for (const char16_t* key : staff_values)
            {
                if (staff)
                {
                    EXPECT_FALSE((*level)[key].empty()) << toUTF8(WString(key));
                }
            }
            const WString& level_name = (*level)[u"LocName"];
            if (!level_name.empty())
            {
                EXPECT_NE(getStringManager()->getString(level_name), level_name);
            }
        }
    }
    document->release();

    for (const char16_t* name : {u"player", u"courier"})
    {
        cUnitTypePtr type = config.getUnitType(config.getUnitTypeId(name));
        ASSERT_TRUE(type) << toUTF8(WString(name));
        const cUnitType& made = *type;
        EXPECT_EQ(typeid(made), typeid(cStaffUnitType));
    }
    EXPECT_EQ(config.createClientCourierUnitType(u"CourierClient")->getUpgradesCount(),
              config.getUnitType(config.getUnitTypeId(u"courier"))->getUpgradesCount());
}

// A renamed type leaves no name behind: what the level places and what a
// device produces is a type, and no type file is left over from a name that
// is gone (data/Units holds only type files, the courier's client's type
// file and the shared common.xml).
TEST_F(UnitsContent, TheLevelTheDevicesAndTheTypeFilesNameOnlyTypes)
{
    cUnitsConfig& config = registry();
    iXML* units = getResourceManager()->getXML("Units/Units.xml");
    std::set<std::string> names;
    iXML* item = nullptr;
    for (UInt i = 0; units->get(i, item); ++i)
        names.insert(toUTF8((*item)[u"Name"]));
    for (UInt i = 0; units->get(i, item); ++i)
    {
        // An ingredient device's "Produce" names no type: it offers the
        // ingredients its levels list.
        const WString& produce = (*item)[u"Produce"];
        if (!produce.empty() && produce != u"ingredients")
        {
            EXPECT_EQ(names.count(toUTF8(produce)), 1u)
                << "Produce of " << toUTF8((*item)[u"Name"]);
        }
    }
    units->release();

    iXML* level_document = getResourceManager()->getXML("level.xml");
    iXML* level = nullptr;
    ASSERT_TRUE(level_document->get("Level", level));
    Int placed = 0;
    for (UInt i = 0; level->get(i, item); ++i)
    {
        const WString& type = (*item)[u"Type"];
        SCOPED_TRACE(toUTF8((*item)[u"Id"]));
        EXPECT_TRUE(config.getUnitType(config.getUnitTypeId(type))) << toUTF8(type);
        EXPECT_EQ(names.count(toUTF8(type)), 1u) << toUTF8(type);
        ++placed;
    }
    EXPECT_GT(placed, 0);
    level_document->release();

    // The band's members are client types the musician makes while the game
    // runs, from the names of its "Band": their type files belong to them.
    iXML* musician = getResourceManager()->getXML("Units/musician.xml");
    iXML* bands = nullptr;
    if (musician->get("Band", bands))
        for (UInt i = 0; bands->get(i, item); ++i)
        {
            NAMES_LIST members;
            parseString((*item)[u"name"], u';', members);
            for (const WString& member : members)
                names.insert(toUTF8(member));
        }
    musician->release();

    for (const auto& entry :
         std::filesystem::directory_iterator(TestSupport::dataSource() + "/Units"))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        const std::string stem = entry.path().stem().string();
        if (stem == "Units" || stem == "common")
            continue;
        // The courier's client type is made at run time from the generator
        // file's entry of that name, not listed in Units.xml.
        if (stem == "CourierClient")
            continue;
        EXPECT_EQ(names.count(stem), 1u) << "Units/" << stem << ".xml names no type";
    }
}

}  // namespace
