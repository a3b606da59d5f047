#pragma once
// The demo level as the game ships it: level.xml as the build writes it (the
// floor-plan tool put its cells in from data/level_floor.txt), the game's own
// Game.xml with the café looks rendered by rsvg-convert (and, as in every
// level world, the game's sound catalogue over the sounds the sound maker
// synthesises at build time). Its player has seen the comics that opens a
// new player's first game and has bought the syrup machine.

#include <string>

#include "level_world.h"

namespace LevelTest
{

class LevelDemoWorld : public LevelWorld
{
protected:
    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }
    void SetUp() override
    {
        LevelWorld::SetUp();
        // The demo level opens a new player's first game with comics 1, which
        // the loading screen starts and its Skip ends. The worlds build their
        // levels without that screen: their player has seen the comics, so
        // that no comics stays behind to hide the next level they build.
        setModeProfileBool(u"ComicsShowed1", true);
        // The shipped level sells the syrup machine from the first café
        // level on; these worlds' player has bought it (a unit's level is
        // kept one up), so that every ingredient of the café's recipes is
        // made on its floor.
        setModeProfileInt(u"SyrupMachine", 1);
    }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        writeDemoGame();
    }
};

}  // namespace LevelTest
