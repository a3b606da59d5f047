// The client generator on the demo level: the day's client types read from
// the game's own generator files and from small documents of the rules, their
// weights per part of the day, and the release of the planned clients at the
// entrance, one per frame at most, each entered in the level and started.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/random.h"
#include "client_world.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "files/xml.h"
#include "level/game.h"
#include "units/units_config.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

// Shops: "student" at café level 0 and "clerk" only at level 1; "Ghost" with
// a day weight that cancels its shop weight; an entry without a name. Clients:
// "student" twice (the first counts), "clerk" (not offered today), the
// courier's client type, and an entry of no offered type.
const char* const kRules = R"(<Generator>
  <Shops>
    <s Name="student" Category="client" shop0="4" day2="1" part0="1" part1="-9" part3="2"/>
    <s Name="clerk" Category="client" shop1="4"/>
    <s Name="Ghost" Category="client" shop0="2" day2="-5" part0="4"/>
    <s Category="client" shop0="3"/>
  </Shops>
  <Clients>
    <c Name="student" Rank="2" MoveSpeed="6.5" GratuityFactor="0.5" IsFrequenter="1">
      <Mood time_per_pleasure="12"/>
      <Orders><Shop0><o dt="Tea" w="2" dl="1"/></Shop0></Orders>
    </c>
    <c Name="student" Rank="9" GratuityFactor="3"/>
    <c Name="clerk" Rank="7"/>
    <c Name="CourierClient" Rank="5" GratuityFactor="2"><Mood min_max_start_pleasure="6,9"/></c>
    <c Name="Nobody" Rank="1"/>
  </Clients>
</Generator>)";

class GeneratorDay : public ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
            world.writeData(file, UnitBaseTest::sourceData(file));
        world.writeData("Config/rules.xml", kRules);
    }

    static cClientUnitType& typeOf(const char16_t* _name)
    {
        cUnitsConfig* registry = getUnitsConfig();
        return dynamic_cast<cClientUnitType&>(
            *registry->getUnitType(registry->getUnitTypeId(_name)));
    }
    static std::vector<std::string> namesOf(const cGenerator& _generator)
    {
        std::vector<std::string> names;
        for (const auto& type : _generator.getUnitTypes())
            names.push_back(toUTF8(type->getName()));
        return names;
    }
    // The frames of _dt after which each client of the day was released,
    // with the clients, kept until the test ends.
    std::vector<Int> releaseFrames(cGenerator& _generator, Float _dt, Int _frames)
    {
        std::vector<Int> frames;
        for (Int frame = 1; frame <= _frames; ++frame)
        {
            const Int before = _generator.getGeneratedClientsIndex();
            _generator.process(_dt);
            if (_generator.getGeneratedClientsIndex() != before)
                frames.push_back(frame);
        }
        return frames;
    }
    cClientUnitPtr released(cGame& _game, Int _number)
    {
        const std::string id = "client_" + std::to_string(_number);
        cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(
            _game.getUnitById(WString(id.begin(), id.end())));
        if (client)
            m_clients.push_back(client);
        return client;
    }
};

TEST_F(GeneratorDay, TheGamesOwnFilesOfferTheStudentAndTheClerkConfigured)
{
    cGame& game = buildOn(1);
    for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
    {
        SCOPED_TRACE(file);
        cGenerator generator;
        generator.loadClientTypes(0, 1, document(file));
        EXPECT_EQ(namesOf(generator), (std::vector<std::string>{"student", "clerk"}));
        // Shop weight, day weight and the weight of part 0.
        EXPECT_EQ(generator.getWeights(), (std::vector<Int>{10 + 0 + 1, 6 + 0 + 2}));

        const cClientUnitType& student = typeOf(u"student");
        EXPECT_EQ(student.getRank(), 1u);
        EXPECT_EQ(student.getMoveSpeed(), 90.0f) << "pixels a second";
        EXPECT_EQ(student.getTipFactor(), 1.0f);
        EXPECT_EQ(student.getStartPleasureRange(), Point2(4, 8));
        EXPECT_EQ(student.getTimePerPleasure(), 10.0f);
        EXPECT_EQ(student.getOrderTemplates().size(), 3u);

        const cClientUnitType& clerk = typeOf(u"clerk");
        EXPECT_EQ(clerk.getRank(), 3u) << "the café's client of rank 3";
        EXPECT_EQ(clerk.getMoveSpeed(), 80.0f);
        EXPECT_EQ(clerk.getTipFactor(), 1.5f);
        EXPECT_EQ(clerk.getStartPleasureRange(), Point2(3, 7));
        EXPECT_EQ(clerk.getTimePerPleasure(), 8.0f);
        EXPECT_EQ(clerk.getOrderTemplates().size(), 3u);
        EXPECT_EQ(toUTF8(clerk.getDisplayName()), "Clerk");
    }
    EXPECT_TRUE(game.getUnitById(u"Spawn"));
}

TEST_F(GeneratorDay, OnlyTheTypesOfferedTodayAreConfiguredAndOnlyByTheirFirstEntry)
{
    buildOn(1);
    cGenerator generator;
    generator.loadClientTypes(0, 2, document("Config/rules.xml"));
    EXPECT_EQ(namesOf(generator), (std::vector<std::string>{"student"}))
        << "no shop weight at this café level, or a day weight that cancels it";
    EXPECT_EQ(generator.getWeights(), (std::vector<Int>{4 + 1 + 1}));

    const cClientUnitType& student = typeOf(u"student");
    EXPECT_EQ(student.getRank(), 2u);
    EXPECT_EQ(student.getMoveSpeed(), 6.5f);
    EXPECT_EQ(student.getTipFactor(), 0.5f);
    EXPECT_TRUE(student.isFrequenter());
    EXPECT_EQ(student.getStartPleasureRange(), Point2(0, 0))
        << "a Mood without a start range sets both bounds to 0";
    EXPECT_EQ(student.getTimePerPleasure(), 12.0f);
    ASSERT_EQ(student.getOrderTemplates().size(), 1u);
    EXPECT_EQ(toUTF8(student.getOrderTemplates()[0].drinkType), "Tea");
    EXPECT_NE(typeOf(u"clerk").getRank(), 7u) << "a type not offered today is left alone";

    ASSERT_TRUE(generator.getCourierClientType());
    EXPECT_EQ(generator.getCourierClientType()->getRank(), 5u);
    EXPECT_EQ(generator.getCourierClientType()->getTipFactor(), 2.0f);
    EXPECT_EQ(generator.getCourierClientType()->getStartPleasureRange(), Point2(6, 9));

    // Part weights: a negative sum weighs 0, and a part in which every type
    // weighs 0 is an error of the file.
    generator.recalcUnitWeights(3);
    EXPECT_EQ(generator.getWeights(), (std::vector<Int>{4 + 1 + 2}));
    const std::string error = LevelTest::errorOf([&] { generator.recalcUnitWeights(1); });
    EXPECT_EQ(error.substr(0, error.find('\n')),
              "cGenerator::recalcUnitWeights(). Invalid config /Generagor/Shops/s. day_part=1")
        << "4 + 1 - 9 is below 0, and there is no other type";
}

// Delays 3, 2 and 2: frames of a second release the clients when the day's
// time reaches 3, 5 and 7; frames of ten seconds release one per frame.
TEST_F(GeneratorDay, PlannedClientsArriveAtTheEntranceOnePerFrameAndAreStarted)
{
    for (const Float dt : {1.0f, 10.0f})
    {
        SCOPED_TRACE(dt);
        cGame& game = buildOn(1);
        cGenerator& generator = *game.getGenerator();
        generator.loadClientTypes(0, 1, document("Generator_Timed.xml"));
        generator.setClientDelays({3.0f, 2.0f, 2.0f});
        EXPECT_EQ(generator.getClientsNumber(), 3);
        EXPECT_EQ(generator.getGeneratedClientsIndex(), 0);
        Engine::srand(3);
        const std::vector<Int> expected =
            dt == 1.0f ? std::vector<Int>{3, 5, 7} : std::vector<Int>{1, 2, 3};
        EXPECT_EQ(releaseFrames(generator, dt, 9), expected);
        EXPECT_EQ(generator.getGeneratedClientsIndex(), 3);

        const cGameUnitPtr spawn = game.getUnitById(u"Spawn");
        ASSERT_TRUE(spawn);
        std::vector<cClientUnitPtr> clients;
        for (Int number = 0; number < 3; ++number)
        {
            SCOPED_TRACE(number);
            const cClientUnitPtr client = released(game, number);
            ASSERT_TRUE(client);
            clients.push_back(client);
            EXPECT_EQ(client->getTutorialOrderType(), number);
            EXPECT_TRUE(client->getBoundUnit()) << "started: on its way to the bar or a table";
            EXPECT_EQ(client->getPosition(), spawn->getMapPosition());
        }
        EXPECT_EQ(clients[0]->getBoundUnit(), game.getUnitById(u"Bar"));
        // While a student is in the café the clerk is drawn, and the other
        // way round; with both in, the part's weights hold.
        EXPECT_NE(clients[0]->getUnitTypeId(), clients[1]->getUnitTypeId());
        for (cClientUnitPtr& client : m_clients)
            client->terminate();
        m_clients.clear();
        endLevel();
    }
}

}  // namespace
