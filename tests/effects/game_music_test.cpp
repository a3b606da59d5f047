// The game music on the loopback device: which rendition of which track
// plays, from where, after each operation, the silences a jingle or a band
// cuts into it, the band's end, and the draw of the next radio track.
// Tracks: see game_music_world.h.

#include <fstream>
#include <set>
#include <sstream>

#include "base/random.h"
#include "game_music_world.h"

using namespace GameMusicTest;

namespace
{

using GameMusic = GameMusicWorld;

}  // namespace

// Hi-fi ↔ radio keeps the tune and its position; the menu's rendition from a
// silent start plays the menu track from its beginning.
TEST_F(GameMusic, TheRenditionsSwapAtTheSamePosition)
{
    makeSounds();
    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    EXPECT_EQ(sounds->getTrackIndex(), 0);
    EXPECT_EQ(sounds->getHifiChannel()->getPlayPosition(), 0);
    EXPECT_EQ(sounds->getHifiChannel()->getLength(), kTrackMs);
    EXPECT_TRUE(sounds->isMusicPlaying());

    sounds->getHifiChannel()->setPlayPosition(7000);
    sounds->switchToLevelMusic();
    EXPECT_EQ(sounds->getHifiChannel(), nullptr);
    ASSERT_NE(sounds->getRadioChannel(), nullptr);
    EXPECT_NEAR(sounds->getRadioChannel()->getPlayPosition(), 7000, 20);
    EXPECT_EQ(sounds->getTrackIndex(), 0);

    // A bought music box in the level: the tune goes on in hi-fi.
    sounds->getRadioChannel()->setPlayPosition(5000);
    sounds->switchToMenuMusic();
    EXPECT_EQ(sounds->getRadioChannel(), nullptr);
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    EXPECT_NEAR(sounds->getHifiChannel()->getPlayPosition(), 5000, 20);
    EXPECT_TRUE(sounds->isHifiMode());

    // The menu built again while hi-fi plays: the channel goes on.
    cChannel* playing = sounds->getHifiChannel();
    sounds->startMainMenuMusic();
    EXPECT_EQ(sounds->getHifiChannel(), playing);
}

// The next level in the radio rendition draws another track from 0 … n − 2;
// with no other index in that range the current track restarts, and an empty
// list plays nothing. None of them may hang.
TEST_F(GameMusic, TheNextRadioTrackIsDrawnAndShortListsRestart)
{
    struct sRow
    {
        int radio;
        int from;
        std::set<int> drawn;
    };
    const sRow rows[] = {
        {3, 0, {0, 1}}, {3, 1, {0, 1}}, {3, 2, {0, 1}}, {2, 0, {0}}, {2, 1, {0}}, {1, 0, {0}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.radio) + " entries from " + std::to_string(row.from));
        makeSounds(kTracks, row.radio);
        sounds->setMainMenuMusic(row.from);
        sounds->startMainMenuMusic();
        sounds->switchToLevelMusic();
        ASSERT_EQ(sounds->getTrackIndex(), row.from);
        Engine::srand(7);
        std::set<int> drawn;
        for (int draw = 0; draw < 1000; ++draw)
        {
            const int before = sounds->getTrackIndex();
            sounds->getRadioChannel()->setPlayPosition(4000);
            sounds->switchToLevelMusic();
            const int now = sounds->getTrackIndex();
            drawn.insert(now);
            if (row.radio == 3)
            {
                ASSERT_NE(now, before) << "draw " << draw;
            }
            ASSERT_NE(sounds->getRadioChannel(), nullptr);
            ASSERT_EQ(sounds->getRadioChannel()->getPlayPosition(), 0) << "draw " << draw;
            ASSERT_EQ(musicChannels(), 1);
        }
        EXPECT_EQ(drawn, row.drawn);
    }
    makeSounds(kTracks, 0);
    sounds->startMainMenuMusic();
    sounds->switchToLevelMusic();
    sounds->switchToLevelMusic();
    EXPECT_EQ(musicChannels(), 0);
}

// The music box steps through the hi-fi list, wrapping; a one-track list
// restarts its track.
TEST_F(GameMusic, TheMusicBoxPlaysTheNextHifiTrackFromItsBeginning)
{
    struct sRow
    {
        int hifi;
        int from;
        int next;
    };
    for (const sRow& row : {sRow{3, 0, 1}, sRow{3, 2, 0}, sRow{1, 0, 0}})
    {
        SCOPED_TRACE(std::to_string(row.hifi) + " tracks from " + std::to_string(row.from));
        makeSounds(row.hifi, row.hifi);
        sounds->setMainMenuMusic(row.from);
        sounds->startMainMenuMusic();
        sounds->getHifiChannel()->setPlayPosition(4000);
        sounds->switchToMusicboxMusic();
        EXPECT_EQ(sounds->getTrackIndex(), row.next);
        ASSERT_NE(sounds->getHifiChannel(), nullptr);
        EXPECT_EQ(sounds->getHifiChannel()->getPlayPosition(), 0);
        EXPECT_EQ(musicChannels(), 1);
    }
}

// A menu track outside the hi-fi list plays track 0 and says so in the
// error log.
TEST_F(GameMusic, AMenuTrackOutsideTheListPlaysTheFirst)
{
    for (int asked : {-1, 7})
    {
        SCOPED_TRACE(asked);
        makeSounds();
        sounds->setMainMenuMusic(asked);
        sounds->startMainMenuMusic();
        EXPECT_EQ(sounds->getTrackIndex(), 0);
        EXPECT_NE(sounds->getHifiChannel(), nullptr);
    }
    std::ifstream log(TestSupport::testLogFolder() / "error.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("main_menu_music 7 is outside the 3 hi-fi tracks"), std::string::npos)
        << text.str();
    makeSounds(0, 0);
    sounds->startMainMenuMusic();
    EXPECT_EQ(musicChannels(), 0);
}

// A jingle silences the music at once; after its time of logic steps the
// same track goes on where it stopped.
TEST_F(GameMusic, AJingleSilencesTheMusicAndItResumesWhereItStopped)
{
    makeSounds();
    sounds->setMainMenuMusic(1);
    sounds->startMainMenuMusic();
    sounds->getHifiChannel()->setPlayPosition(3000);
    sounds->playImmediately("end_of_level_good", true, 5.0f);
    EXPECT_EQ(musicChannels(), 0);
    EXPECT_EQ(sounds->getFadedMusic(), "hifi_1");
    steps(4.9);
    EXPECT_EQ(musicChannels(), 0);
    steps(0.2);
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    EXPECT_NEAR(sounds->getHifiChannel()->getPlayPosition(), 3000, 20);
    EXPECT_EQ(sounds->getTrackIndex(), 1);
}

// A second silence while silenced: a time replaces the time left, −1 keeps
// it; the position the first one stored stays.
TEST_F(GameMusic, ASecondSilenceReplacesOrKeepsTheTimeLeftAndKeepsThePosition)
{
    struct sRow
    {
        float asked;
        float left;
    };
    for (const sRow& row : {sRow{4.0f, 4.0f}, sRow{-1.0f, 2.0f}})
    {
        SCOPED_TRACE(row.asked);
        makeSounds();
        sounds->startMainMenuMusic();
        sounds->getHifiChannel()->setPlayPosition(6000);
        sounds->fadeGameMusic(3.0f);
        steps(1.0);
        sounds->fadeGameMusic(row.asked);
        EXPECT_NEAR(sounds->getGameMusicFadeTime(), row.left, 0.02f);
        EXPECT_EQ(sounds->getFadedPosition(), 6000);
        steps(row.left + 0.05);
        ASSERT_NE(sounds->getHifiChannel(), nullptr);
        EXPECT_NEAR(sounds->getHifiChannel()->getPlayPosition(), 6000, 20);
    }
}

// Requests while silenced change nothing audible; at the silence's end they
// decide what plays, on one channel.
TEST_F(GameMusic, RequestsDuringASilenceTakeEffectAtItsEnd)
{
    struct sRow
    {
        const char* name;
        bool radio;  // the silence falls on the radio rendition
        void (cGameSounds::*request)();
        bool hifi_after;
        int position_after;  // -1: a track from its beginning, not the faded one
    };
    const sRow rows[] = {
        {"a new radio track", true, &cGameSounds::switchToLevelMusic, false, -1},
        {"the menu's rendition", true, &cGameSounds::switchToMenuMusic, true, 5000},
        {"the radio rendition", false, &cGameSounds::switchToLevelMusic, false, 5000},
        {"the next hi-fi track", false, &cGameSounds::switchToMusicboxMusic, true, -1},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        makeSounds();
        sounds->setMainMenuMusic(1);
        sounds->startMainMenuMusic();
        if (row.radio)
            sounds->switchToLevelMusic();
        cChannel* channel = row.radio ? sounds->getRadioChannel() : sounds->getHifiChannel();
        ASSERT_NE(channel, nullptr);
        channel->setPlayPosition(5000);
        sounds->fadeGameMusic(2.0f);
        (sounds.get()->*row.request)();
        EXPECT_EQ(musicChannels(), 0);
        steps(2.05);
        EXPECT_EQ(musicChannels(), 1);
        EXPECT_EQ(sounds->isHifiMode(), row.hifi_after);
        cChannel* after = row.hifi_after ? sounds->getHifiChannel() : sounds->getRadioChannel();
        ASSERT_NE(after, nullptr);
        if (row.position_after < 0)
        {
            EXPECT_EQ(after->getPlayPosition(), 0);
            EXPECT_NE(sounds->getTrackIndex(), 1);
        }
        else
        {
            EXPECT_NEAR(after->getPlayPosition(), row.position_after, 20);
            EXPECT_EQ(sounds->getTrackIndex(), 1);
        }
    }
}

// Leaving for the menu during a jingle's silence starts the menu track
// afresh; the silence's end then changes nothing and one channel plays.
TEST_F(GameMusic, TheMenuBuiltDuringASilenceIsNotJoinedByTheSilencedTrack)
{
    makeSounds();
    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    sounds->switchToLevelMusic();
    sounds->getRadioChannel()->setPlayPosition(5000);
    sounds->playImmediately("end_of_level_good", true, 3.0f);
    sounds->startMainMenuMusic();
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    cChannel* menu = sounds->getHifiChannel();
    EXPECT_EQ(menu->getPlayPosition(), 0);
    steps(4.0);
    EXPECT_EQ(sounds->getHifiChannel(), menu);
    EXPECT_EQ(musicChannels(), 1);
    EXPECT_EQ(sounds->getFadedMusic(), "");
}

// A band track of 3 s after a silence of 1 + 3 s: no game music under it; at
// its real end the silence becomes 1 s and the level is told, then the next
// hi-fi track plays.
TEST_F(GameMusic, TheBandsEndLeavesASecondOfSilenceThenTheNextTrack)
{
    makeSounds();
    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    int ended = 0;
    float silence_at_end = 0.0f;
    sounds->setBandTrackEnd(1.0f, [&]
    {
        ++ended;
        silence_at_end = sounds->getGameMusicFadeTime();
        sounds->stopBandMusic();
        sounds->switchToMusicboxMusic();
    });
    sounds->fadeGameMusic(1.0f + 3.0f);
    sounds->playBandMusic("musicbox_2");
    ASSERT_NE(sounds->getBandChannel(), nullptr);
    EXPECT_EQ(sounds->getBandChannel()->getLength(), 3000);
    // The switch the musician makes while the band plays is ignored.
    sounds->switchToMusicboxMusic();
    EXPECT_EQ(sounds->getTrackIndex(), 0);
    double played = 0.0;
    while (ended == 0 && played < 30.0)
    {
        EXPECT_EQ(musicChannels(), 0);
        play(0.01);
        played += 0.01;
    }
    EXPECT_NEAR(played, 3.0, 0.03);
    EXPECT_FLOAT_EQ(silence_at_end, 1.0f);
    EXPECT_EQ(musicChannels(), 0);
    play(0.95);
    EXPECT_EQ(musicChannels(), 0);
    play(0.1);
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    EXPECT_EQ(sounds->getTrackIndex(), 1);
    EXPECT_EQ(ended, 1);
}

// A pause lets the band's channel go and the game music play; going on plays
// the band again from its place and silences the music with the time it had
// left. A music box clicked in the pause is heard once the band is over.
TEST_F(GameMusic, APauseSwapsTheBandForTheGameMusicAndBack)
{
    makeSounds();
    sounds->startMainMenuMusic();
    sounds->fadeGameMusic(1.0f + 3.0f);
    sounds->playBandMusic("musicbox_2");
    play(1.0);
    sounds->pauseBandMusic(true);
    sounds->continueGameMusic();
    EXPECT_FALSE(sounds->hasBandChannel());
    EXPECT_TRUE(sounds->isBandMusicPaused());
    const Int band_at = sounds->getBandPosition();
    EXPECT_NEAR(band_at, 1000, 30);
    EXPECT_EQ(musicChannels(), 1);
    // The silence is not over, so the music box's next track waits for its end.
    const Int track = sounds->getTrackIndex();
    sounds->switchToMusicboxMusic();
    EXPECT_EQ(sounds->getTrackIndex(), track);
    play(2.0);
    EXPECT_EQ(sounds->getBandPosition(), band_at);
    EXPECT_NEAR(sounds->getGameMusicFadeTime(), 3.0f, 0.02f);

    sounds->pauseBandMusic(false);
    sounds->fadeGameMusic(-1.0f);
    EXPECT_FALSE(sounds->isBandMusicPaused());
    ASSERT_TRUE(sounds->hasBandChannel());
    EXPECT_NEAR(sounds->getBandChannel()->getPlayPosition(), band_at, 30);
    EXPECT_EQ(musicChannels(), 0);
    play(0.5);
    EXPECT_NEAR(sounds->getBandChannel()->getPlayPosition(), band_at + 500, 30);
    EXPECT_NEAR(sounds->getGameMusicFadeTime(), 2.5f, 0.02f);
    // While the band's channel is there, the music box is not heard.
    sounds->switchToMusicboxMusic();
    EXPECT_EQ(musicChannels(), 0);
    // The band over, the silence's end plays the track the music box asked
    // for in the pause, from its beginning.
    sounds->stopBandMusic();
    play(2.6);
    ASSERT_NE(sounds->getHifiChannel(), nullptr);
    EXPECT_EQ(sounds->getTrackIndex(), (track + 1) % kTracks);
    EXPECT_LT(sounds->getHifiChannel()->getPlayPosition(), 200);
}

// Going on needs a pause that kept a place: after a stop, with no band ever
// started, or without a pause, nothing plays, and a second going-on does not
// start the track over.
TEST_F(GameMusic, GoingOnWithoutAPausedBandPlaysNothing)
{
    makeSounds();
    sounds->pauseBandMusic(false);
    EXPECT_FALSE(sounds->hasBandChannel());

    sounds->playBandMusic("musicbox_2");
    play(0.5);
    sounds->pauseBandMusic(true);
    sounds->stopBandMusic();
    sounds->pauseBandMusic(false);
    EXPECT_FALSE(sounds->hasBandChannel());

    sounds->playBandMusic("musicbox_2");
    play(0.5);
    cChannel* playing = sounds->getBandChannel();
    sounds->pauseBandMusic(false);
    EXPECT_EQ(sounds->getBandChannel(), playing);
    EXPECT_NEAR(playing->getPlayPosition(), 500, 30);

    sounds->pauseBandMusic(true);
    sounds->pauseBandMusic(true);
    EXPECT_NEAR(sounds->getBandPosition(), 500, 30) << "a second pause keeps the place";
    sounds->pauseBandMusic(false);
    playing = sounds->getBandChannel();
    ASSERT_NE(playing, nullptr);
    sounds->pauseBandMusic(false);
    EXPECT_EQ(sounds->getBandChannel(), playing);
}
