// The client generator's groups, the Timed end of a day and its record in the
// saved game, on the demo level with small generator files of the rules: a
// group of three and a couple brought by their bosses, the draw's rules for
// groups (the day's most, a place to wait, a bought place that seats them
// all), the rest of a Timed day released at once in the worst mood, and the
// 25 bytes of a save.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "client_world.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "devices/table_unit.h"
#include "files/xml.h"
#include "level/game.h"
#include "support/memory_file.h"
#include "units/units_config.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

// Café level 0, day 0: the group "Trio" (a student, a clerk and a student, 7 s
// a pleasure) weighs 5; "Gone" is offered only at level 1, so it leaves the
// day; the clerk (shop 2, day -5, part 4) is offered only as a member and
// weighs 1; the student is a member without a shop weight. One group at
// most; its four clients come after 100 s and then a second apart.
const char* const kTrio = R"(<Generator>
  <ClientsNumber>
    <n start_value="4" max_value="4" first_client_caming_delay="100,100" client_caming_delay="1,1" time_after_last_client="5" max_groups_on_lvl="1" nothing_w="1"/>
  </ClientsNumber>
  <Groups>
    <g name="Gone"><m name="clerk"/></g>
    <g name="Trio" time_per_pleasure="7"><m name="student"/><m name="clerk"/><m name="student"/></g>
  </Groups>
  <Shops>
    <s Name="Gone" Category="group" shop1="5"/>
    <s Name="Trio" Category="group" shop0="5"/>
    <s Name="clerk" Category="client" shop0="2" day0="-5" part0="4"/>
    <s Name="student" Category="client"/>
  </Shops>
  <Clients>
    <c Name="student"><Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders></c>
    <c Name="clerk"><Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders></c>
  </Clients>
</Generator>)";

// A single type, no groups; the clients' first arrival after 100 s.
const char* const kSingles = R"(<Generator>
  <ClientsNumber>
    <n start_value="4" max_value="4" first_client_caming_delay="100,100" client_caming_delay="1,1" time_after_last_client="5" nothing_w="1" cake_w="0" icecream_w="0" both_w="1"/>
  </ClientsNumber>
  <Shops><s Name="student" Category="client" shop0="3"/></Shops>
  <Clients>
    <c Name="student"><Orders><Shop0><o dt="CoffeeEspresso" w="1" dl="1"/></Shop0></Orders></c>
  </Clients>
</Generator>)";

class GeneratorGroups : public ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        world.writeData("Config/trio.xml", kTrio);
        for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
            world.writeData(file, UnitBaseTest::sourceData(file));
        world.writeData("Config/singles.xml", kSingles);
        // Only the group is offered, and the file gives no most of groups.
        std::string group_only = kTrio;
        for (const std::string& cut :
             {std::string("max_groups_on_lvl=\"1\" "),
              std::string("<s Name=\"clerk\" Category=\"client\" shop0=\"2\" day0=\"-5\" "
                          "part0=\"4\"/>")})
            group_only.erase(group_only.find(cut), cut.size());
        world.writeData("Config/group_only.xml", group_only);
        std::string none = kSingles;
        const std::string at = "start_value=\"4\" max_value=\"4\"";
        none.replace(none.find(at), at.size(), "start_value=\"1\" max_value=\"4\" day0=\"-3\"");
        world.writeData("Config/none.xml", none);
        world.writeData("Fixtures/generator_timed_utf16.xml",
                        UnitBaseTest::unitFixture("generator_timed_utf16.xml"));
    }

    cGenerator& planned(cGame& _game, const char* _file, Bool _timed = true)
    {
        cGenerator& generator = *_game.getGenerator();
        generator.planDay(0, document(_file), _timed);
        return generator;
    }
    static std::string nameOf(const cClientUnitTypePtr& _type)
    {
        return _type ? toUTF8(_type->getName()) : "(none)";
    }
    // How often each type is drawn in that many draws.
    static std::map<std::string, Int> draws(cGenerator& _generator, Int _count)
    {
        std::map<std::string, Int> counts;
        for (Int i = 0; i < _count; ++i)
            ++counts[nameOf(_generator.randonUniqueClientType())];
        return counts;
    }
    // The demo level's own place to wait taken off the level, for a level
    // without one.
    static void removeGroupIdlePlace(cGame& _game)
    {
        const cGameUnitPtr place = _game.getUnitById(u"GroupIdlePoints");
        ASSERT_TRUE(place) << "the demo level has one";
        _game.removeUnitFromUnitsList(place, place->getName());
    }
    // The place a group waits at, as a level with groups has it.
    void addGroupIdlePlace(cGame& _game)
    {
        _game.addUnitInUnitsList(make(u"GroupIdlePoints", u"bar_queue"));
    }
    // A place of the shipped level made from its entry in level.xml, under
    // the id and with only the first _seats of its seats at every upgrade
    // level; entered in the level, bought or not.
    cTableUnitPtr place(cGame& _game, const char* _entry, const char16_t* _id, Int _seats,
                        Bool _bought)
    {
        const std::string level_xml = UnitBaseTest::builtData("level.xml");
        const std::size_t from = level_xml.find(std::string("<Unit Id=\"") + _entry + "\"");
        EXPECT_NE(from, std::string::npos) << _entry;
        if (from == std::string::npos)
            return cTableUnitPtr();
        std::string entry = level_xml.substr(from, level_xml.find("</Unit>", from) + 7 - from);
        for (std::size_t points = entry.find("<AccessPoints>"); points != std::string::npos;
             points = entry.find("<AccessPoints>", points + 1))
        {
            std::size_t seat = points;
            for (Int kept = 0; kept < _seats; ++kept)
                seat = entry.find("</p>", seat) + 4;
            const std::size_t end = entry.find("</AccessPoints>", points);
            entry.erase(seat, end - seat);
        }
        const std::size_t type_at = entry.find("Type=\"") + 6;
        const std::string type = entry.substr(type_at, entry.find('"', type_at) - type_at);
        cTableUnitPtr made = boost::dynamic_pointer_cast<cTableUnit>(
            make(_id, WString(type.begin(), type.end()).c_str()));
        EXPECT_TRUE(made);
        if (!made)
            return made;
        made->setParent(nullptr);
        cXML xml(entry.c_str(), int(entry.size()));
        made->loadXML(&xml);
        made->setBought(_bought);
        _game.addUnitInUnitsList(made);
        EXPECT_EQ(made->getCapacity(), _seats);
        return made;
    }
    // The type's weight in the next draw; -1 for a type not of the day.
    static Int drawWeightOf(const cGenerator& _generator, const char* _name)
    {
        const std::vector<Int> weights = _generator.drawWeights();
        std::size_t index = 0;
        for (const auto& type : _generator.getClientTypes())
        {
            if (toUTF8(type->getName()) == _name)
                return weights.at(index);
            ++index;
        }
        return -1;
    }
    static Int weightOf(const cGenerator& _generator, const char* _name)
    {
        std::size_t index = 0;
        for (const auto& type : _generator.getClientTypes())
        {
            if (toUTF8(type->getName()) == _name)
                return _generator.getWeights().at(index);
            ++index;
        }
        return -1;
    }
};

TEST_F(GeneratorGroups, TheDaysGroupsAndTheirMembersAreOffered)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/trio.xml");
    ASSERT_EQ(generator.getGroups().size(), 1u) << "a group not offered today leaves the day";
    const cGenerator::sGroup& trio = generator.getGroups().at(u"Trio");
    EXPECT_FLOAT_EQ(trio.time_per_pleasure, 7.0f);
    EXPECT_EQ(trio.members, (std::vector<WString>{u"student", u"clerk", u"student"}));
    EXPECT_TRUE(generator.isGroupMember(u"clerk"));
    EXPECT_FALSE(generator.isGroupMember(u"Trio"));
    EXPECT_EQ(weightOf(generator, "Trio"), 5);
    EXPECT_EQ(weightOf(generator, "clerk"), 1) << "2 - 5 + 4, offered as a member";
    EXPECT_EQ(weightOf(generator, "student"), 0);
    EXPECT_EQ(weightOf(generator, "Gone"), -1);
    EXPECT_FLOAT_EQ(generator.getClientsNumbers().at(0).max_groups_on_lvl, 1.0f);
    endLevel();
}

// A group is drawn only while the day has room for one more, a place to
// wait is free and a bought place seats all three.
TEST_F(GeneratorGroups, AGroupIsDrawnOnlyWithRoomAPlaceAndASeat)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/trio.xml");
    const cTableUnitPtr table = place(game, "Mebel_table_for_4_1", u"Mebel_table_for_4_1", 4, true);
    ASSERT_TRUE(table);
    removeGroupIdlePlace(game);
    Engine::srand(11);
    EXPECT_EQ(draws(generator, 200)["Trio"], 0) << "no place for a group to wait";
    addGroupIdlePlace(game);
    EXPECT_GT(draws(generator, 200)["Trio"], 100);
    table->setBought(false);
    EXPECT_EQ(draws(generator, 200)["Trio"], 0) << "three need a place with three seats";
    table->setBought(true);
    generator.incGroupsNumber();
    EXPECT_EQ(draws(generator, 200)["Trio"], 0) << "the day's most groups are in";
    game.decGroupsNumberOnLevel();
    game.decGroupsNumberOnLevel();
    EXPECT_EQ(generator.getGroupsNumber(), -1) << "no lower bound";
    endLevel();
}

// A group is drawn only when one bought place seats all its members, by the
// seats the place has, not by its name: the café's own places at café level
// 0 (the sofa and the tables for two, two seats each, and the street table,
// at which no group sits, with four) bring no group of three; a table for
// four does once bought, and so does a place of three seats under a
// two-seat table's id, while a four-seat table's id with two seats does not.
TEST_F(GeneratorGroups, AGroupOfThreeComesOnlyWithABoughtPlaceOfThreeSeats)
{
    struct sCase
    {
        const char* what;
        const char16_t* id;
        Int seats;
        Bool bought;
        Bool drawn;
    };
    const sCase cases[] = {
        {"the café's own places", nullptr, 0, false, false},
        {"a table for four for sale", u"Mebel_table_for_4_1", 4, false, false},
        {"a table for four bought", u"Mebel_table_for_4_1", 4, true, true},
        {"three seats under a table for two's id", u"Mebel_table_for_2_3", 3, true, true},
        {"two seats under a table for four's id", u"Mebel_table_for_4_2", 2, true, false},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.what);
        cGame& game = buildOn(0);
        cGenerator& generator = planned(game, "Config/trio.xml");
        const cTableUnitPtr sofa = table(game, u"Mebel_sofa");
        const cTableUnitPtr street = table(game, u"StreetTable");
        ASSERT_TRUE(sofa && street);
        ASSERT_TRUE(sofa->isBought() && street->isBought());
        ASSERT_EQ(sofa->getCapacity(), 2);
        ASSERT_EQ(street->getCapacity(), 4);
        if (row.id)
        {
            ASSERT_TRUE(place(game, "Mebel_table_for_4_1", row.id, row.seats, row.bought));
        }
        EXPECT_EQ(drawWeightOf(generator, "Trio") > 0, row.drawn);
        Engine::srand(11);
        const Int trios = draws(generator, 200)["Trio"];
        if (row.drawn)
            EXPECT_GT(trios, 100);
        else
            EXPECT_EQ(trios, 0);
        endLevel();
    }
}

// A day just planned has no group in: the level lowering its count of
// groups then leaves it at -1, with no floor at 0.
TEST_F(GeneratorGroups, TheLevelLowersAGroupCountOfZeroToMinusOne)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/trio.xml");
    ASSERT_EQ(generator.getGroupsNumber(), 0);
    game.decGroupsNumberOnLevel();
    EXPECT_EQ(generator.getGroupsNumber(), -1);
    endLevel();
}

// The fifth client of the day: a single clerk is "client_4"; as the group its
// members are "member_4_0" (the boss, holding the others), "member_4_1" and
// "member_4_2", each of the group's type and time per pleasure.
TEST_F(GeneratorGroups, TheFifthClientsIdsAsASingleClientAndAsAGroup)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/trio.xml");
    ASSERT_TRUE(place(game, "Mebel_table_for_4_1", u"Mebel_table_for_4_1", 4, true));
    removeGroupIdlePlace(game);
    generator.setClientDelays({0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    // Without a place to wait, clerks; one in the café leaves the group the
    // only type with weight once the place is there.
    for (Int k = 0; k < 4; ++k)
    {
        const cClientUnitPtr client = generator.generateClient(0.0f);
        ASSERT_TRUE(client) << k;
        m_clients.push_back(client);
        EXPECT_EQ(toUTF8(client->getName()), "client_" + std::to_string(k));
        EXPECT_EQ(toUTF8(client->getUnitType()->getName()), "clerk");
    }
    addGroupIdlePlace(game);
    const cClientUnitPtr boss = generator.generateClient(0.0f);
    ASSERT_TRUE(boss);
    std::vector<cClientUnitPtr> members = {boss};
    for (const cGameUnitPtr& inside : boss->getInsideUnits())
        members.push_back(boost::dynamic_pointer_cast<cClientUnit>(inside));
    ASSERT_EQ(members.size(), 3u);
    const UnitTypeId trio = getUnitsConfig()->getUnitTypeId(u"Trio");
    const char* const types[] = {"student", "clerk", "student"};
    for (std::size_t m = 0; m < members.size(); ++m)
    {
        SCOPED_TRACE(m);
        auto* member = dynamic_cast<cMemberUnit*>(members[m].get());
        ASSERT_NE(member, nullptr);
        m_clients.push_back(members[m]);
        EXPECT_EQ(toUTF8(member->getName()), "member_4_" + std::to_string(m));
        EXPECT_EQ(toUTF8(member->getUnitType()->getName()), types[m]);
        EXPECT_EQ(member->isBoss(), m == 0);
        EXPECT_EQ(member->getGroupTypeId(), trio);
        EXPECT_EQ(member->getTutorialOrderType(), 4);
        EXPECT_EQ(game.getUnitById(member->getName()), members[m]) << "in the level's list";
    }
    EXPECT_EQ(generator.getGroupsNumber(), 1);
    // The day's one group is in: the sixth is no group.
    const cClientUnitPtr sixth = generator.generateClient(0.0f);
    ASSERT_TRUE(sixth);
    m_clients.push_back(sixth);
    EXPECT_EQ(toUTF8(sixth->getName()), "client_5");
    endLevel();
}

// The Timed end: four clients still to come when the day's time is over are
// made at once in the worst mood, the level is told once, then they are
// started; later frames bring no one. A Relaxed day's length ends nothing.
TEST_F(GeneratorGroups, ATimedDaysEndBringsTheRestAtOnceAndARelaxedOneNothing)
{
    for (const Bool timed : {true, false})
    {
        SCOPED_TRACE(timed);
        cGame& game = buildOn(0);
        cGenerator& generator = planned(game, "Config/singles.xml", timed);
        EXPECT_EQ(generator.getMaxLevelTime(), timed ? 108.0f : 103.0f);
        Int told = 0;
        Bool started_when_told = false;
        generator.setOnLevelTimeExpired(
            [&]
            {
                ++told;
                const cClientUnitPtr first =
                    boost::dynamic_pointer_cast<cClientUnit>(game.getUnitById(u"client_0"));
                started_when_told = first && first->getBoundUnit();
            });
        generator.setLevelTime(generator.getMaxLevelTime() - 0.5f);
        generator.process(1.0f);
        generator.process(1.0f);
        EXPECT_EQ(told, timed ? 1 : 0);
        EXPECT_EQ(generator.isGenerationFinished(), timed);
        EXPECT_EQ(generator.getGeneratedClientsIndex(), timed ? 4 : 0);
        for (Int k = 0; k < (timed ? 4 : 0); ++k)
        {
            SCOPED_TRACE(k);
            const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(
                game.getUnitById(u"client_" + toWString(k)));
            ASSERT_TRUE(client);
            m_clients.push_back(client);
            EXPECT_EQ(client->getMood().getMood(), 0u);
            EXPECT_TRUE(client->getBoundUnit()) << "started";
        }
        EXPECT_FALSE(started_when_told) << "started after the level was told";
        // Later frames bring no one in the Timed mode; a Relaxed day goes on
        // releasing its clients one a frame.
        generator.process(200.0f);
        EXPECT_EQ(generator.getGeneratedClientsIndex(), timed ? 4 : 1);
        EXPECT_FALSE(game.getUnitById(u"client_4"));
        if (!timed)
            if (const auto first =
                    boost::dynamic_pointer_cast<cClientUnit>(game.getUnitById(u"client_0")))
                m_clients.push_back(first);
        for (cClientUnitPtr& client : m_clients)
            client->terminate();
        m_clients.clear();
        endLevel();
    }
}

// A day planned with fewer than one client has none, and a Timed one ends
// after the time after the last client.
TEST_F(GeneratorGroups, ACountBelowOneGivesADayWithoutClients)
{
    cGame& game = buildOn(0);
    cGenerator& generator = *game.getGenerator();
    generator.planDay(0, document("Config/none.xml"), true);
    EXPECT_EQ(generator.getClientsNumber(), 0);
    EXPECT_TRUE(generator.getClientDelays().empty());
    EXPECT_EQ(generator.getMaxLevelTime(), 5.0f);
    Int told = 0;
    generator.setOnLevelTimeExpired([&] { ++told; });
    generator.process(4.0f);
    EXPECT_EQ(told, 0);
    generator.process(1.0f);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(generator.getGeneratedClientsIndex(), 0);
    endLevel();
}

// The generator's record in the saved game: 25 bytes, read back bit for bit, with the
// weights of the part it restores.
TEST_F(GeneratorGroups, TheSavedRecordIs25BytesAndRoundTrips)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/trio.xml");
    generator.setLevelTime(61.25f);
    generator.process(0.125f);
    ASSERT_EQ(generator.getDayPart(), 2) << "61.375 s of a day whose last client comes at 103 s";
    TestSupport::cMemoryFile file;
    generator.save(file);
    ASSERT_EQ(file.bytes().size(), 25u);
    Float day_time = 0.0f;
    std::memcpy(&day_time, file.bytes().data(), 4);
    EXPECT_EQ(day_time, 61.375f);

    cGenerator restored;
    EXPECT_EQ(restored.getGeneratedClientsIndex(), -1);
    restored.planDay(0, document("Config/trio.xml"), true);
    EXPECT_EQ(restored.getGeneratedClientsIndex(), 0);
    file.rewind();
    restored.load(file);
    EXPECT_EQ(restored.getLevelTime(), generator.getLevelTime());
    EXPECT_EQ(restored.getMaxLevelTime(), generator.getMaxLevelTime());
    EXPECT_EQ(restored.getLastClientTime(), generator.getLastClientTime());
    EXPECT_EQ(restored.isGenerationFinished(), generator.isGenerationFinished());
    EXPECT_EQ(restored.getDayPart(), generator.getDayPart());
    EXPECT_EQ(restored.getNextClientTime(), generator.getNextClientTime());
    EXPECT_EQ(restored.getGeneratedClientsIndex(), generator.getGeneratedClientsIndex());
    EXPECT_EQ(restored.getWeights(), generator.getWeights());
    TestSupport::cMemoryFile again;
    restored.save(again);
    EXPECT_EQ(again.bytes(), file.bytes());
    endLevel();
}

// Dessert weights 1, 0, 0, 1: nothing or both, about half each.
TEST_F(GeneratorGroups, OrderWeightsOneZeroZeroOneGiveNothingOrBoth)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/singles.xml");
    Engine::srand(5);
    Int counts[4] = {0, 0, 0, 0};
    for (Int i = 0; i < 10000; ++i)
        ++counts[generator.getRandomOrderChoice()];
    EXPECT_EQ(counts[OC_Cake] + counts[OC_Icecream], 0);
    EXPECT_NEAR(counts[OC_Nothing], 5000, 300);
    EXPECT_NEAR(counts[OC_Both], 5000, 300);
    endLevel();
}

// The game's own files, in both modes: a couple and a group of three, each
// with its time per pleasure, offered as groups from café level 2 (the
// couple from 1), their members configured and drawn with unit files of
// their own, and room for groups from café level 1.
TEST_F(GeneratorGroups, TheGamesFilesBringACoupleAndThreeFriends)
{
    for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
    {
        SCOPED_TRACE(file);
        cGame& game = buildOn(0, 2);
        cGenerator& generator = *game.getGenerator();
        generator.planDay(2, document(file), true);
        const auto& groups = generator.getGroups();
        ASSERT_EQ(groups.count(u"Couple"), 1u);
        EXPECT_EQ(groups.at(u"Couple").members.size(), 2u);
        const auto three =
            std::find_if(groups.begin(), groups.end(),
                         [](const auto& _entry) { return _entry.second.members.size() == 3; });
        ASSERT_NE(three, groups.end()) << "a group of three";
        cUnitsConfig* registry = getUnitsConfig();
        for (const auto& [name, group] : groups)
        {
            SCOPED_TRACE(toUTF8(name));
            EXPECT_GT(group.time_per_pleasure, 0.0f);
            EXPECT_TRUE(registry->isUnitCategory(
                registry->getUnitType(registry->getUnitTypeId(name))->getCategoryId(), u"group"));
            EXPECT_GT(weightOf(generator, toUTF8(name).c_str()), 0) << "offered at café level 2";
            for (const WString& member : group.members)
            {
                SCOPED_TRACE(toUTF8(member));
                EXPECT_EQ(weightOf(generator, toUTF8(member).c_str()), 0)
                    << "offered, and only with its group";
                auto type = boost::dynamic_pointer_cast<cClientUnitType>(
                    registry->getUnitType(registry->getUnitTypeId(member)));
                ASSERT_TRUE(type);
                EXPECT_GT(type->getRank(), 0u) << "configured by its Clients entry";
                EXPECT_NE(document(("Units/" + toUTF8(member) + ".xml").c_str()), nullptr);
            }
        }
        const auto& records = generator.getClientsNumbers();
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[0].max_groups_on_lvl, 0.0f);
        for (std::size_t level = 1; level < records.size(); ++level)
            EXPECT_GT(records[level].max_groups_on_lvl, 0.0f) << level;
        endLevel();
    }
}

// The game's Timed generator file converted to UTF-16 with a byte-order mark
// by iconv, read in a process whose locale writes a decimal comma: the same
// records and groups as the UTF-8 original.
TEST_F(GeneratorGroups, AUtf16GeneratorFileReadsAlikeUnderAGermanLocale)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this machine";
    cGame& game = buildOn(0, 2);
    cGenerator original;
    original.planDay(2, document("Generator_Timed.xml"), true);
    cGenerator converted;
    converted.planDay(2, document("Fixtures/generator_timed_utf16.xml"), true);
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_EQ(converted.getClientsNumbers().size(), original.getClientsNumbers().size());
    for (std::size_t i = 0; i < original.getClientsNumbers().size(); ++i)
    {
        const cGenerator::sClientsNumber& a = original.getClientsNumbers()[i];
        const cGenerator::sClientsNumber& b = converted.getClientsNumbers()[i];
        EXPECT_EQ(b.start_value, a.start_value) << i;
        EXPECT_EQ(b.first_client_caming_delay, a.first_client_caming_delay) << i;
        EXPECT_EQ(b.wifi_ring_time, a.wifi_ring_time) << i;
        EXPECT_EQ(b.max_groups_on_lvl, a.max_groups_on_lvl) << i;
        EXPECT_EQ(b.order_choice, a.order_choice) << i;
    }
    EXPECT_EQ(converted.getGroups().size(), original.getGroups().size());
    EXPECT_EQ(converted.getWeights(), original.getWeights());
    EXPECT_EQ(converted.getClientsNumber(), original.getClientsNumber());
    EXPECT_EQ(converted.getMaxLevelTime() > 0.0f, true);
    (void)game;
    endLevel();
}

// A file without "max_groups_on_lvl" has room for no group; a day whose draw
// comes back empty still counts its clients as released at the Timed end.
TEST_F(GeneratorGroups, AnEmptyDrawIsCountedAsReleasedAndNoMostMeansNoGroup)
{
    cGame& game = buildOn(0);
    cGenerator& generator = planned(game, "Config/group_only.xml");
    EXPECT_EQ(generator.getClientsNumbers().at(0).max_groups_on_lvl, 0.0f);
    addGroupIdlePlace(game);
    ASSERT_TRUE(place(game, "Mebel_table_for_4_1", u"Mebel_table_for_4_1", 4, true));
    EXPECT_TRUE(!generator.randonUniqueClientType()) << "the group only, and no room for it";
    Int told = 0;
    generator.setOnLevelTimeExpired([&] { ++told; });
    generator.setLevelTime(generator.getMaxLevelTime());
    generator.process(0.5f);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(generator.getGeneratedClientsIndex(), 4);
    EXPECT_FALSE(game.getUnitById(u"client_0"));
    EXPECT_FALSE(game.getUnitById(u"member_0_0"));
    endLevel();
}

}  // namespace
