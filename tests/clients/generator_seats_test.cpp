// The client generator's groups over the demo data: the shipped level and
// both shipped generator files, at every café level. Whatever places the
// ribbon has sold, every group the draw can bring finds a place that seats
// all its members, by the group's own table search; and a day whose places
// are the café's own (the sofa and the tables for two) brings couples but no
// group of three or four, which the same day with a table for four does.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "client_world.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "units/units_config.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

constexpr Int kShopLevels = 5;

class GeneratorSeats : public ClientWorld, public ::testing::WithParamInterface<const char*>
{
protected:
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        world.writeData(GetParam(), UnitBaseTest::sourceData(GetParam()));
    }
    void TearDown() override
    {
        for (const cMemberUnitPtr& member : m_members)
        {
            member->setBoundUnit(cGameUnitPtr());
            member->terminate();
        }
        m_members.clear();
        ClientWorld::TearDown();
    }

    // The places the ribbons offer to buy on this café level: the units of
    // the category "table" not bought yet.
    static std::vector<cTableUnitPtr> placesForSale(cGame& _game)
    {
        std::vector<cTableUnitPtr> places;
        std::set<const cGameUnit*> seen;
        for (const eUpgradeClass up_class : {UC_Interior, UC_Exterior})
        {
            UPGRADES_FOR_RIBBON offers;
            _game.getUpgradesForRibbon(offers, up_class);
            for (const cUpgradeForRibbon& offer : offers)
            {
                const cTableUnitPtr place = boost::dynamic_pointer_cast<cTableUnit>(offer.unit);
                if (place && !place->isBought() && seen.insert(place.get()).second)
                    places.push_back(place);
            }
        }
        return places;
    }

    // The group of the day's type, made of its own member types as the
    // generator makes it, not entered in the level: its boss.
    cMemberUnitPtr groupOf(const cGenerator::sGroup& _group)
    {
        cUnitsConfig* registry = getUnitsConfig();
        cMemberUnitPtr boss;
        for (const WString& name : _group.members)
        {
            const cMemberUnitPtr member = boost::dynamic_pointer_cast<cMemberUnit>(
                cGameUnit::createUnit(u"seats_member_" + toWString(Int(m_members.size())),
                                      registry->getUnitTypeId(name), 0, Vector2(0.0f, 0.0f), -1));
            EXPECT_TRUE(member) << toUTF8(name);
            if (!member)
                return boss;
            m_members.push_back(member);
            if (!boss)
            {
                boss = member;
                boss->setBoss(true);
            }
            else
                boss->addInsideUnits(member);
        }
        return boss;
    }

    // The groups the next draw can bring: those of weight above 0.
    static std::vector<WString> drawableGroups(const cGenerator& _generator)
    {
        const std::vector<Int> weights = _generator.drawWeights();
        std::vector<WString> groups;
        std::size_t index = 0;
        for (const auto& type : _generator.getClientTypes())
        {
            if (type && _generator.getGroups().count(type->getName()) && weights.at(index) > 0)
                groups.push_back(type->getName());
            ++index;
        }
        return groups;
    }

    // The sizes of the groups one day's draws bring: a draw for each of the
    // day's arrivals, each in its part of the day, in a café that every
    // client has left again (where groups are likeliest).
    static std::vector<std::size_t> groupsOfADay(cGenerator& _generator)
    {
        std::vector<std::size_t> sizes;
        Float time = 0.0f;
        for (const Float delay : _generator.getClientDelays())
        {
            time += delay;
            const Int part =
                std::min(Int(5.0f * time / _generator.getLastClientTime()), kShopLevels - 1);
            _generator.recalcUnitWeights(part);
            const cClientUnitTypePtr type = _generator.randonUniqueClientType();
            const auto group =
                type ? _generator.getGroups().find(type->getName()) : _generator.getGroups().end();
            if (group != _generator.getGroups().end())
                sizes.push_back(group->second.members.size());
        }
        return sizes;
    }

    std::vector<cMemberUnitPtr> m_members;
};

// Every café level, every set of the places for sale bought: each group the
// draw can bring is seated by its own search for a free table.
TEST_P(GeneratorSeats, EveryGroupTheDrawCanBringFindsAPlaceThatSeatsItAll)
{
    const char* file = GetParam();
    std::map<std::string, Int> drawable;
    for (Int shop_level = 0; shop_level < kShopLevels; ++shop_level)
    {
        SCOPED_TRACE(::testing::Message() << file << ", café level " << shop_level);
        cGame& game = buildOn(0, shop_level);
        cGenerator& generator = *game.getGenerator();
        generator.planDay(shop_level, document(file), true);
        std::map<WString, cMemberUnitPtr> bosses;
        for (const auto& [name, group] : generator.getGroups())
        {
            bosses[name] = groupOf(group);
            drawable[toUTF8(name)] += 0;
        }
        const std::vector<cTableUnitPtr> for_sale = placesForSale(game);
        ASSERT_LE(for_sale.size(), 10u);
        for (UInt bought = 0; bought < (1u << for_sale.size()); ++bought)
        {
            std::string names;
            for (std::size_t k = 0; k < for_sale.size(); ++k)
            {
                const Bool buy = (bought >> k) & 1u;
                for_sale[k]->setBought(buy);
                if (buy)
                    names += " " + toUTF8(for_sale[k]->getName());
            }
            SCOPED_TRACE("bought:" + names);
            for (const WString& name : drawableGroups(generator))
            {
                const cMemberUnitPtr& boss = bosses.at(name);
                ASSERT_TRUE(boss);
                ++drawable[toUTF8(name)];
                boss->groupLooksForFreeTable();
                const auto place = boost::dynamic_pointer_cast<cTableUnit>(boss->getBoundUnit());
                EXPECT_TRUE(place)
                    << toUTF8(name) << " of " << boss->getGroupSize() << " finds no place";
                if (place)
                {
                    EXPECT_GE(place->getCapacity(), boss->getGroupSize());
                }
                boss->setBoundUnit(cGameUnitPtr());
            }
        }
        for (const cTableUnitPtr& place : for_sale)
            place->setBought(false);
        for (const cMemberUnitPtr& member : m_members)
            member->terminate();
        m_members.clear();
        endLevel();
    }
    // Not a check of nothing: every group the file offers is drawn with
    // some of the places for sale bought.
    EXPECT_GE(drawable.size(), 2u);
    for (const auto& [name, count] : drawable)
        EXPECT_GT(count, 0) << name;
}

// At every café level with groups, days of the café's own places bring
// couples and never three or four; with a table for four bought, the same
// days bring a group of three.
TEST_P(GeneratorSeats, ADayWithTheCafesOwnPlacesBringsNoGroupOfThreeOrFour)
{
    const char* file = GetParam();
    for (Int shop_level = 1; shop_level < kShopLevels; ++shop_level)
    {
        SCOPED_TRACE(::testing::Message() << file << ", café level " << shop_level);
        cGame& game = buildOn(0, shop_level);
        cGenerator& generator = *game.getGenerator();
        const cTableUnitPtr sofa = table(game, u"Mebel_sofa");
        const cTableUnitPtr for_four = table(game, u"Mebel_table_for_4_2");
        ASSERT_TRUE(sofa && for_four);
        ASSERT_TRUE(sofa->isBought());
        ASSERT_FALSE(for_four->isBought()) << "for sale";
        std::map<std::size_t, Int> own;
        std::map<std::size_t, Int> with_table;
        for (UInt day = 1; day <= 40; ++day)
        {
            Engine::srand(day);
            generator.planDay(shop_level, document(file), true);
            for (const std::size_t size : groupsOfADay(generator))
                ++own[size];
            for_four->setBought(true);
            Engine::srand(day);
            generator.planDay(shop_level, document(file), true);
            for (const std::size_t size : groupsOfADay(generator))
                ++with_table[size];
            for_four->setBought(false);
        }
        EXPECT_GT(own[2], 0) << "couples come";
        EXPECT_EQ(own[3], 0);
        EXPECT_EQ(own[4], 0);
        Bool threes_offered = false;
        for (const auto& entry : generator.getGroups())
            threes_offered = threes_offered || entry.second.members.size() == 3;
        if (threes_offered)
        {
            EXPECT_GT(with_table[3], 0) << "the table for four seats them";
        }
        endLevel();
    }
}

INSTANTIATE_TEST_SUITE_P(TheGamesFiles, GeneratorSeats,
                         ::testing::Values("Generator_Timed.xml", "Generator_Relaxed.xml"));

}  // namespace
