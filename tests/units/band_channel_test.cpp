// The band's channel of the game's sound catalogue (data/GameSounds.xml with
// the sounds the sound maker synthesises): the band's tracks are in the
// catalogue, a track replaces the one before, an unknown id changes nothing,
// and the café's music is held back and let go again.

#include <string>

#include "effects/game_sounds.h"
#include "unit_base_world.h"

using namespace UnitBaseTest;

namespace
{

class BandChannel : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("GameSounds.xml", sourceData("GameSounds.xml"));
        for (const std::string& name : builtSounds())
            world.writeData(name, builtData(name));
    }
};

}  // namespace

// Each level's track plays on the channel and replaces the track before; an
// id the catalogue lacks throws and leaves the playing track as it was; an
// empty id stops the channel and plays nothing.
TEST_F(BandChannel, ATrackReplacesTheOneBeforeAndAnUnknownIdChangesNothing)
{
    auto sounds = std::make_unique<cGameSounds>();
    for (const char* track : {"musicbox_2", "musicbox_3", "musicbox_4"})
    {
        SCOPED_TRACE(track);
        sounds->pauseBandMusic(true);
        sounds->playBandMusic(track);
        EXPECT_EQ(sounds->getBandMusic(), track);
        EXPECT_FALSE(sounds->isBandMusicPaused()) << "a new track plays";
    }
    std::string error;
    try
    {
        sounds->playBandMusic("musicbox_9");
    }
    catch (const String& _trail)
    {
        error = _trail;
    }
    EXPECT_EQ(error.substr(0, error.find('\n')), "Unknown sound id: musicbox_9");
    EXPECT_EQ(sounds->getBandMusic(), "musicbox_4");

    sounds->playBandMusic("");
    EXPECT_EQ(sounds->getBandMusic(), "");
    EXPECT_FALSE(sounds->hasBandChannel());
    sounds.reset();
}

// The sounds the courier's cycle plays are in the catalogue.
TEST_F(BandChannel, TheCouriersSoundsAreInTheCatalogue)
{
    auto sounds = std::make_unique<cGameSounds>();
    for (const char* id : {"phone_ring", "courier_basicle_arrived", "courier_vehicle_arrived"})
    {
        SCOPED_TRACE(id);
        EXPECT_TRUE(sounds->getSound(id));
    }
    sounds.reset();
}

// The café's music is held back for a time; -1 keeps the time set before,
// and letting it go keeps the time for the next hold.
TEST_F(BandChannel, TheHoldOfTheCafesMusicKeepsItsTimeForMinusOne)
{
    auto sounds = std::make_unique<cGameSounds>();
    struct sRow
    {
        const char* name;
        Float asked;
        Float kept;
    };
    const sRow rows[] = {
        {"a hold of 25 s", 25.0f, 25.0f},
        {"-1 keeps it", -1.0f, 25.0f},
        {"a hold of 0", 0.0f, 0.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        sounds->fadeGameMusic(row.asked);
        EXPECT_TRUE(sounds->isGameMusicFaded());
        EXPECT_EQ(sounds->getGameMusicFadeTime(), row.kept);
        sounds->continueGameMusic();
        EXPECT_FALSE(sounds->isGameMusicFaded());
    }
    sounds.reset();
}
