#pragma once
// The demo level as the game ships it: level.xml as the build writes it (the
// floor-plan tool put its cells in from data/level_floor.txt), the game's own
// Game.xml with the café looks rendered by rsvg-convert, and the game's sound
// catalogue over the sounds the sound maker synthesises at build time.

#include <string>

#include "level_world.h"

namespace LevelTest
{

class LevelDemoWorld : public LevelWorld
{
protected:
    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        writeDemoGame();
        world.writeData("GameSounds.xml", UnitBaseTest::sourceData("GameSounds.xml"));
        for (const std::string& sound : UnitBaseTest::builtSounds())
            world.writeData(sound, UnitBaseTest::builtData(sound));
    }
};

}  // namespace LevelTest
