// The band's music on the demo level at café level 1, the musician hired at
// its level 0 (the game's generator files, unit files, sound catalogue and
// Game.xml): the track on the game sounds' band channel with the café's
// music held back, the stage's sparkles, the mood the song gives, pausing,
// the level's early end of the band, the musician's record and the tip that
// points at the band.

#include <gtest/gtest.h>

#include <string>

#include "band_world.h"
#include "clients/generator.h"
#include "clients/mood.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "music_channels.h"
#include "staff/staff_kinds.h"
#include "support/memory_file.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/unit_state.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace ClientTest;

namespace
{

constexpr Int kMusicianTip = 46;

class BandMusic : public cBandWorld
{
protected:
    void beforeStart() override
    {
        cBandWorld::beforeStart();
        writeDemoGame();
        if (!m_band_names.empty())
        {
            // The band of level 0 named by the test.
            std::string musician = UnitBaseTest::sourceData("Units/musician.xml");
            const std::string old_band = "name=\"guitarist;singer\"";
            musician.replace(musician.find(old_band), old_band.size(),
                             "name=\"" + m_band_names + "\"");
            world.writeData("Units/musician.xml", musician);
        }
    }
    void beforeBuild() override
    {
        // The engine's sound service, so that the music's channels exist.
        if (m_with_sound_service)
            m_music_service = std::make_unique<MusicTest::cLoopbackMusic>();
        if (!getGameSounds())
            m_sounds = std::make_unique<cGameSounds>();
    }
    void TearDown() override
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        if (cTutorialManager* tutorial = getTutorialManager())
            tutorial->setEnabled(false);
        m_band.clear();
        m_musician.reset();
        // The catalogue gives its sounds back before the world frees them,
        // and through the engine's service.
        m_sounds.reset();
        m_music_service.reset();
        cBandWorld::TearDown();
    }

    // The stage's sparkles.
    cViewStateButton* sparkles() const
    {
        const cGameUnitPtr scene = m_game->getUnitById(u"Scene");
        const cViewState* look = scene ? scene->getCurrentViewState() : nullptr;
        return look ? look->getStateItemButton("music_pyro") : nullptr;
    }
    // A client of the type in the café, its mood at 1.
    cClientUnitPtr guestIn(const char16_t* _id)
    {
        const cClientUnitPtr guest = client(_id);
        m_game->addUnitInUnitsList(guest);
        guest->getMood().setMood(1);
        return guest;
    }

    std::string m_band_names;
    // Set by a suite that listens to the music's channels.
    Bool m_with_sound_service = false;
    std::unique_ptr<MusicTest::cLoopbackMusic> m_music_service;
    std::unique_ptr<cGameSounds> m_sounds;
};

// The band with the engine's sound service: the music's channels exist.
class BandMusicHeard : public BandMusic
{
protected:
    BandMusicHeard() { m_with_sound_service = true; }
};

// A band of three names whose middle one no "Clients" entry carries.
class BandWithAGap : public BandMusic
{
protected:
    void beforeStart() override
    {
        m_band_names = "guitarist;stranger;singer";
        BandMusic::beforeStart();
    }
};

}  // namespace

// Ids follow the names, places follow the list: "band_0" (the guitarist) at
// point 0 and "band_2" (the singer) at point 1; nobody is "band_1".
TEST_F(BandWithAGap, AMissingNameLeavesAGapInTheIdsButNotInThePlaces)
{
    ASSERT_EQ(m_band.size(), 2u);
    const cGameUnitPtr points = m_game->getUnitById(u"BandIdlePoints");
    ASSERT_TRUE(points);
    struct sRow
    {
        const char16_t* id;
        const char16_t* type;
    };
    const sRow rows[] = {{u"band_0", u"guitarist"}, {u"band_2", u"singer"}};
    for (std::size_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_game->getUnitById(rows[i].id), m_band[i]);
        EXPECT_EQ(m_band[i]->getUnitType()->getName(), WString(rows[i].type));
        EXPECT_EQ(m_band[i]->getPosition(),
                  points->getPosition() + points->getAccessPoint(Int(i)).seat_offset);
    }
    EXPECT_FALSE(m_game->getUnitById(u"band_1"));
}

// A click on a member at level 0: the café's music is held back for
// after_band_fade_dt plus the track's length, "musicbox_2" plays on the
// band channel, every member plays, the sparkles hide, and the band's mood
// change reaches a client alone and a group's boss, not a courier's client,
// a band member or a group member who is not the boss.
TEST_F(BandMusic, AClickStartsTheTrackHidesTheSparklesAndCheersOrdinaryClients)
{
    cGameSounds* sounds = getGameSounds();
    ASSERT_TRUE(sounds);
    cViewStateButton* effect = sparkles();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->isVisible());
    const cClientUnitPtr alone = guestIn(u"client_1");
    const cClientUnitPtr courier = guestIn(u"client_2");
    courier->setCourierClientFlag(true);
    const auto boss = boost::dynamic_pointer_cast<cMemberUnit>(guestIn(u"member_1"));
    const auto other = boost::dynamic_pointer_cast<cMemberUnit>(guestIn(u"member_2"));
    ASSERT_TRUE(boss && other);
    boss->setBoss(true);
    const Float band_mood = m_band.at(1)->getMood().getValue();
    const Float mood = alone->getMood().getValue();
    const Float lift = getGameConfig().music_band_mood;
    ASSERT_GT(lift, 0.0f);

    m_band.at(0)->onClicked(m_game->getPlayerUnit());
    const Float track_len = m_musician->getBands().at(0).track_len;
    EXPECT_FLOAT_EQ(m_musician->getTrackTimeLeft(), track_len);
    EXPECT_FLOAT_EQ(sounds->getGameMusicFadeTime(),
                    getGameConfig().after_band_fade_dt + track_len);
    EXPECT_TRUE(sounds->isGameMusicFaded());
    EXPECT_EQ(sounds->getBandMusic(), "musicbox_2");
    for (const cClientUnitPtr& member : m_band)
        EXPECT_EQ(member->getState(), US_WORK);
    EXPECT_FALSE(effect->isVisible());

    struct sRow
    {
        const char* name;
        cClientUnitPtr client;
        Float mood;
    };
    const sRow rows[] = {
        {"alone", alone, mood + lift},
        {"the group's boss", boss, mood + lift},
        {"the courier's client", courier, mood},
        {"a group member", other, mood},
        {"a band member", m_band.at(1), band_mood},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_FLOAT_EQ(row.client->getMood().getValue(), row.mood);
    }
}

// A pause freezes the time left and lets the band channel go while the café's
// music goes on; going on plays the band again and holds the music back for
// what was left of its hold.
TEST_F(BandMusicHeard, APauseFreezesTheTrackAndItsChannel)
{
    cGameSounds* sounds = getGameSounds();
    ASSERT_TRUE(sounds);
    m_musician->unpause();
    m_musician->playBandMusic();
    const Float hold = sounds->getGameMusicFadeTime();
    step();
    const Float left = m_musician->getTrackTimeLeft();
    // The silence counts down while the band plays, and stands while the
    // game music plays in the pause.
    const Float silence_left = sounds->getGameMusicFadeTime();
    EXPECT_LT(silence_left, hold);
    EXPECT_LT(left, m_musician->getBands().at(0).track_len);

    ASSERT_TRUE(sounds->hasBandChannel());
    m_musician->pause();
    EXPECT_TRUE(sounds->isBandMusicPaused());
    EXPECT_FALSE(sounds->hasBandChannel()) << "the game music plays in the pause";
    EXPECT_FALSE(sounds->isGameMusicFaded());
    for (Int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(m_musician->getTrackTimeLeft(), left);

    m_musician->unpause();
    EXPECT_FALSE(sounds->isBandMusicPaused());
    EXPECT_TRUE(sounds->hasBandChannel());
    EXPECT_TRUE(sounds->isGameMusicFaded());
    EXPECT_EQ(sounds->getGameMusicFadeTime(), silence_left);
    EXPECT_EQ(sounds->getBandMusic(), "musicbox_2");
}

// The level's early end: a playing band is over within the next frame, the
// members idle again, the sparkles show, the channel is gone and the music
// box moves on to its next track once the band's silence is over; the same
// for a silent band, which only renews the idles and moves the box on at
// once.
TEST_F(BandMusicHeard, TheLevelEndsABandWithinAFrame)
{
    cGameSounds* sounds = getGameSounds();
    ASSERT_TRUE(sounds);
    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    m_musician->unpause();
    struct sRow
    {
        Bool playing;
        const char* next;
    };
    for (const sRow& row : {sRow{true, "music_hifi_1"}, sRow{false, "music_hifi_2"}})
    {
        SCOPED_TRACE(row.playing);
        if (row.playing)
        {
            m_musician->playBandMusic();
            ASSERT_TRUE(sounds->hasBandChannel());
            EXPECT_EQ(MusicTest::heardMusic(*sounds), "");
        }
        m_game->stopBandMusic();
        step();
        EXPECT_LE(m_musician->getTrackTimeLeft(), 0.0f);
        for (const cClientUnitPtr& member : m_band)
        {
            EXPECT_NE(member->getState(), US_WORK);
            EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::setRandomMusicianIdleState);
        }
        ASSERT_TRUE(sparkles());
        EXPECT_TRUE(sparkles()->isVisible());
        EXPECT_EQ(sounds->getBandMusic(), "");
        EXPECT_FALSE(sounds->hasBandChannel());
        if (row.playing)
        {
            EXPECT_EQ(MusicTest::heardMusic(*sounds), "") << "the band's silence goes on";
        }
        // Generous: the silence holds the whole track and the second after it,
        // run ten steps a frame, one of them drawn.
        m_logic->setStepsPerFrame(10);
        for (int i = 0; i < 1000 && sounds->getGameMusicFadeTime() > 0.0f; ++i)
            step();
        m_logic->setStepsPerFrame(1);
        EXPECT_EQ(MusicTest::heardMusic(*sounds), row.next);
    }
}

// Each level plays its own track; a level above the three tracks plays
// nothing: no time, no channel, the members idle and the sparkles shown.
TEST_F(BandMusic, EachLevelPlaysItsTrackAndALevelAboveThemNothing)
{
    cGameSounds* sounds = getGameSounds();
    ASSERT_TRUE(sounds);
    struct sRow
    {
        Int level;
        const char* track;
    };
    for (const sRow& row : {sRow{0, "musicbox_2"}, sRow{1, "musicbox_3"}, sRow{2, "musicbox_4"},
                            sRow{3, ""}})
    {
        SCOPED_TRACE(row.level);
        m_musician->setUpgradeLevel(row.level, m_musician->getState(), true);
        EXPECT_EQ(LevelTest::errorOf([&] { m_musician->playBandMusic(); }), "");
        EXPECT_EQ(sounds->getBandMusic(), row.track);
        if (row.level < 3)
        {
            EXPECT_FLOAT_EQ(m_musician->getTrackTimeLeft(),
                            m_musician->getBands().at(std::size_t(row.level)).track_len);
        }
        EXPECT_EQ(LevelTest::errorOf([&] { m_musician->cancel(); }), "");
        EXPECT_EQ(m_musician->getTrackTimeLeft(), 0.0f) << "cancel ends the band";
        EXPECT_EQ(sounds->getBandMusic(), "");
    }
    m_musician->playBandMusic();
    EXPECT_EQ(m_musician->getTrackTimeLeft(), 0.0f);
    EXPECT_FALSE(sounds->hasBandChannel());
    for (const cClientUnitPtr& member : m_band)
        EXPECT_NE(member->getState(), US_WORK);
    EXPECT_TRUE(sparkles()->isVisible());
}

// The musician's part of its record: the time left and the paused flag,
// 5 bytes after the staff member's part, read back as written.
TEST_F(BandMusic, TheMusiciansPartOfItsRecordRoundTrips)
{
    TestSupport::cMemoryFile staff_only;
    m_musician->cStaffUnit::save(staff_only);
    m_musician->setTrackTimeLeft(12.75f);
    m_musician->pause();
    TestSupport::cMemoryFile file;
    m_musician->save(file);
    ASSERT_EQ(file.bytes().size(), staff_only.bytes().size() + 5u);

    m_musician->setTrackTimeLeft(1.0f);
    m_musician->unpause();
    TestSupport::cMemoryFile reading(file.bytes());
    m_musician->load(reading);
    EXPECT_EQ(std::size_t(reading.seek(0, SF_CURRENT)), file.bytes().size());
    EXPECT_EQ(m_musician->getTrackTimeLeft(), 12.75f);
    EXPECT_TRUE(m_musician->isPausedBand());
}

// Tip 46 is asked for only once the day's time is above
// show_musician_tip_time; shown, it points at the first member, who becomes
// the tutorial target and what the hand holds is put back. A product in the
// player's hand keeps the tip back; a cart does not.
TEST_F(BandMusic, TheBandsTipComesAfterItsTimeAndNotWhileAProductIsHeld)
{
    m_game->startGame_step3();
    ASSERT_TRUE(m_game->isBandAtDayStart());
    cTutorialManager* tutorial = getTutorialManager();
    ASSERT_TRUE(tutorial);
    tutorial->setEnabled(true);
    const cPlayerUnitPtr player = m_game->getPlayerUnit();
    ASSERT_TRUE(player);
    player->takeProduct(u"CoffeeEspresso", 0);
    ASSERT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    const Float tip_time = getGameConfig().show_musician_tip_time;

    m_game->getGenerator()->setLevelTime(tip_time);
    m_game->checkMusicianTutor();
    EXPECT_NE(tutorial->getActiveTipIndex(), kMusicianTip) << "at the time itself";
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);

    m_game->getGenerator()->setLevelTime(tip_time + 0.01f);
    m_game->checkMusicianTutor();
    EXPECT_NE(tutorial->getActiveTipIndex(), kMusicianTip)
        << "the product in the hand keeps the tip back";
    player->deleteHoldingProduct();
    player->takeCart();
    m_game->checkMusicianTutor();
    EXPECT_EQ(tutorial->getActiveTipIndex(), kMusicianTip);
    EXPECT_EQ(cGameUnit::getTutorTarget(), m_band.at(0));
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING) << "the cart was put back";
}

// A day whose musician was not bought at its start never asks for the tip.
TEST_F(BandMusic, AnUnboughtMusicianAsksForNoTip)
{
    m_band.clear();
    m_musician.reset();
    endLevel();
    cProfile::setIntProperty(u"T_Musician", 0);
    m_game = &buildOn(1, 0);
    m_game->postBalanceLoad_step3();
    m_game->startGame_step3();
    EXPECT_FALSE(m_game->isBandAtDayStart());
    cTutorialManager* tutorial = getTutorialManager();
    ASSERT_TRUE(tutorial);
    tutorial->setEnabled(true);
    m_game->getGenerator()->setLevelTime(getGameConfig().show_musician_tip_time + 5.0f);
    m_game->checkMusicianTutor();
    EXPECT_FALSE(tutorial->isTipActive());
    EXPECT_FALSE(cGameUnit::getTutorTarget());
}

namespace
{

// A band whose only name no "Clients" entry carries: it has no member.
class BandWithoutMembers : public BandMusic
{
protected:
    void beforeStart() override
    {
        m_band_names = "stranger";
        BandMusic::beforeStart();
    }
};

}  // namespace

// Without a member the tip has nobody to point at: it is not asked for.
TEST_F(BandWithoutMembers, ABandWithoutMembersAsksForNoTip)
{
    ASSERT_TRUE(m_band.empty());
    m_game->startGame_step3();
    ASSERT_TRUE(m_game->isBandAtDayStart());
    cTutorialManager* tutorial = getTutorialManager();
    ASSERT_TRUE(tutorial);
    tutorial->setEnabled(true);
    m_game->getGenerator()->setLevelTime(getGameConfig().show_musician_tip_time + 5.0f);
    EXPECT_EQ(LevelTest::errorOf([&] { m_game->checkMusicianTutor(); }), "");
    EXPECT_FALSE(tutorial->isTipActive());
    EXPECT_FALSE(cGameUnit::getTutorTarget());
}
