// The level's units switched off and on, all hidden for a while, garbage made
// on a floor cell (its name, place, state and picture; a level.xml without
// the garbage element), and the orders counted for a client; on the demo
// level, and on a level of one unit for the missing garbage element.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_demo_world.h"
#include "units/static_kinds.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class LevelUnitsShown : public LevelDemoWorld
{
protected:
    cGame& running()
    {
        cGame& game = build();
        startDay(game);
        return game;
    }
    // The picture of the first layer of the unit's view state, in lower
    // case as the resource manager names it.
    static std::string firstPicture(const cGameUnitPtr& _unit)
    {
        cViewState* state = _unit->getCurrentViewState();
        EXPECT_NE(state, nullptr);
        if (!state || state->getButtons().empty())
            return std::string();
        return lower(state->getButtons().front()->getPictureName());
    }
    static std::string lower(std::string _text)
    {
        for (char& c : _text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return _text;
    }
    // The garbage unit's number after "Garbage_".
    static Int numberOf(const cGameUnitPtr& _unit)
    {
        const std::string name = toUTF8(_unit->getName());
        EXPECT_EQ(name.rfind("Garbage_", 0), 0u) << name;
        return Int(std::stoi(name.substr(8)));
    }
};

// A level of one unit and no garbage element.
class LevelWithoutGarbage : public LevelWorld
{
protected:
    std::string levelXml() const override
    {
        return R"(<L cell_width="16"><Level>
  <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  <Unit Id="" Type="Garbage" Pos="0 0"><UpTable><S max_lvl="-1"/></UpTable></Unit>
</Level><Cells><Cell Pos="3;4"/></Cells></L>)";
    }
};

}  // namespace

// A pause disables every unit; the unpause enables again only the units
// whose clickability is set.
TEST_F(LevelUnitsShown, AUnitThatIsNotClickableStaysDisabledAfterAPause)
{
    cGame& game = running();
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    const cGameUnitPtr machine = game.getUnitById(u"EspressoMachine");
    table->setClickability(false);
    game.pause();
    EXPECT_FALSE(table->isEnabled());
    EXPECT_FALSE(machine->isEnabled());
    game.unpause();
    EXPECT_FALSE(table->isEnabled());
    EXPECT_TRUE(machine->isEnabled());
}

// Every unit of the level goes out of sight and comes back; nothing else
// changes.
TEST_F(LevelUnitsShown, AllUnitsHideForAWhileAndComeBack)
{
    cGame& game = running();
    game.tmpHideAllUnits(true);
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        SCOPED_TRACE(toUTF8(id));
        EXPECT_FALSE(unit->isVisible());
    }
    EXPECT_TRUE(game.isPlaying());
    game.tmpHideAllUnits(false);
    for (const auto& [id, unit] : game.getUnitsMap())
    {
        SCOPED_TRACE(toUTF8(id));
        EXPECT_TRUE(unit->isVisible());
    }
}

// Two garbage units in a row: consecutive numbers, both on the level at the
// centre of their cells, hidden, each with one of Game.xml's pictures.
TEST_F(LevelUnitsShown, GarbageMadeInARowIsNumberedOnAndDrawsAPictureOfTheList)
{
    cGame& game = running();
    const std::vector<String>& pictures = getGameConfig().GarbageTextures;
    ASSERT_EQ(pictures.size(), 3u);
    const cGarbageUnitPtr first = game.createGarbageUnitOnLevel(Point2(20, 20));
    const cGarbageUnitPtr second = game.createGarbageUnitOnLevel(Point2(21, 25));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(numberOf(second), numberOf(first) + 1);
    struct sCase
    {
        cGarbageUnitPtr unit;
        Point2 cell;
    };
    for (const sCase& c : {sCase{first, {20, 20}}, sCase{second, {21, 25}}})
    {
        SCOPED_TRACE(toUTF8(c.unit->getName()));
        EXPECT_EQ(game.getUnitById(c.unit->getName()), c.unit);
        EXPECT_EQ(c.unit->getMapPosition(), game.cellCenterPoint(c.cell));
        EXPECT_EQ(c.unit->getState(), US_HIDDEN);
        EXPECT_TRUE(c.unit->isTypeOf(WString(u"Garbage")));
        c.unit->setState(US_IDLE);
        const std::string picture = firstPicture(c.unit);
        EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(),
                                [&](const String& _name) { return lower(_name) == picture; }))
            << picture;
    }
}

// An empty list leaves the garbage the picture of its type file; a list of
// one gives every garbage unit that picture.
TEST_F(LevelUnitsShown, AnEmptyPictureListLeavesTheTypesPicture)
{
    cGame& game = running();
    struct sCase
    {
        const char* name;
        std::vector<String> list;
        const char* picture;
    };
    const sCase cases[] = {
        {"an empty list", {}, "Units/Pictures/garbage.png"},
        {"one picture", {"Units/Pictures/garbage_napkin.png"}, "Units/Pictures/garbage_napkin.png"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        getGameConfig().GarbageTextures = c.list;
        const cGarbageUnitPtr garbage = game.createGarbageUnitOnLevel(Point2(20, 20));
        garbage->setState(US_IDLE);
        EXPECT_EQ(firstPicture(garbage), lower(c.picture));
    }
}

// A client that orders twice has two orders made.
TEST_F(LevelUnitsShown, EveryOrderOfAClientIsCounted)
{
    cGame& game = running();
    cGameUnitPtr unit = make(u"client_9", u"student");
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
    ASSERT_TRUE(client);
    // The client type orders a tea at every café level.
    const std::string shop = "Shop" + std::to_string(game.getShopLevel());
    const std::string entry =
        "<c><Orders><" + shop + "><o dt=\"Tea\" w=\"1\" dl=\"1\"/></" + shop + "></Orders></c>";
    cXML orders(entry.c_str(), int(entry.size()));
    auto type = boost::dynamic_pointer_cast<cClientUnitType>(unit->getUnitType());
    ASSERT_TRUE(type);
    type->loadOrders(&orders, game.getShopLevel());
    EXPECT_EQ(client->getOrdersMadeCount(), 0);
    EXPECT_TRUE(game.createOrder(client));
    EXPECT_EQ(client->getOrdersMadeCount(), 1);
    EXPECT_TRUE(game.createOrder(client));
    EXPECT_EQ(client->getOrdersMadeCount(), 2);
    unit->terminate();
    release(unit);
}

// Without a "Garbage" element (one without an Id is no such element) there
// is nothing to make garbage from: a named error, and no unit.
TEST_F(LevelWithoutGarbage, GarbageNeedsItsElementInTheLevel)
{
    cGame& game = build();
    const std::size_t units = game.getUnitsMap().size();
    const std::string error = errorOf([&] { game.createGarbageUnitOnLevel(Point2(3, 4)); });
    EXPECT_NE(error.find("cGame::createGarbageUnitOnLevel(): no 'Garbage' unit in level.xml"),
              std::string::npos)
        << error;
    EXPECT_EQ(game.getUnitsMap().size(), units);
}
