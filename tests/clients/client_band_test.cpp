// The café's band on the demo level at café level 1, where the musician is
// hired at its level 0: its band of a guitarist and a singer, made when the
// day's units are put on the level from the game's own generator files and
// unit files. The members stand at the points of "BandIdlePoints", idle
// between songs as the game configuration says, and a click on an idle
// member starts a song that every ordinary client of the café enjoys.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "band_world.h"
#include "level/game_config.h"
#include "staff/staff_kinds.h"
#include "units/unit_state.h"

using namespace ClientTest;

namespace
{

constexpr Int kFirstActivity = 52;
constexpr Int kLastActivity = 57;

class ClientBand : public cBandWorld
{
protected:
    void SetUp() override
    {
        cBandWorld::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(m_musician->getUpgradeLevel(), 0);
    }

    // The configuration of the members' idles, for one test.
    static void idles(Int _repeat_number, Float _activity_factor)
    {
        getGameConfig().musician_anim_repeat_number = _repeat_number;
        getGameConfig().musician_activity_factor = _activity_factor;
    }
    // How long one loop of the state lasts for the member.
    static Float loopOf(const cClientUnitPtr& _member, eUnitState _state)
    {
        const eUnitState before = _member->getState();
        _member->setState(_state);
        const Float length = _member->getCurrentStateAminationLength();
        _member->setState(before);
        return length;
    }

};

}  // namespace

// The band of level 0 lists the guitarist and the singer: "band_0" and
// "band_1", band members of their own client types, on the level; member i
// stands at point i of "BandIdlePoints", facing that point's look, and idles.
TEST_F(ClientBand, EachMemberStandsAtItsPointFacingItsLook)
{
    ASSERT_EQ(m_band.size(), 2u);
    const cGameUnitPtr points = m_game->getUnitById(u"BandIdlePoints");
    ASSERT_TRUE(points);
    const char16_t* const types[] = {u"guitarist", u"singer"};
    const char16_t* const ids[] = {u"band_0", u"band_1"};
    for (std::size_t i = 0; i < m_band.size(); ++i)
    {
        SCOPED_TRACE(i);
        const cClientUnitPtr& member = m_band[i];
        ASSERT_TRUE(member);
        EXPECT_EQ(m_game->getUnitById(ids[i]), member);
        EXPECT_TRUE(member->getBandMemberFlag());
        EXPECT_EQ(member->getUnitType()->getName(), WString(types[i]));
        const cAccessPoint& point = points->getAccessPoint(Int(i));
        EXPECT_EQ(member->getPosition(), points->getPosition() + point.seat_offset);
        const Float length = std::sqrt(point.seat_look.x * point.seat_look.x +
                                       point.seat_look.y * point.seat_look.y);
        const Vector2 look(point.seat_look.x / length, point.seat_look.y / length);
        EXPECT_FLOAT_EQ(member->getDirectionAngle(),
                        cGameUnit::getDirAngleWithPitchCorrection(look, member->getPitch()));
        EXPECT_EQ(member->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
        EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::setRandomMusicianIdleState);
    }
    EXPECT_NE(m_band[0]->getDirectionAngle(), m_band[1]->getDirectionAngle())
        << "the points look in different directions";
    EXPECT_EQ(m_musician->getState(), US_HIDDEN);
}

// Without activities the plain idle plays from once up to one less than the
// repeat number of times: 1 or 2 loops for 3, exactly one for 1 (and for 2).
TEST_F(ClientBand, ThePlainIdleRepeatsBelowTheRepeatNumber)
{
    struct sCase
    {
        Int repeat_number;
        std::set<Int> loops;
    };
    const cClientUnitPtr& member = m_band.at(0);
    const Float loop = loopOf(member, US_IDLE);
    ASSERT_GT(loop, 0.0f);
    for (const sCase& c : {sCase{3, {1, 2}}, sCase{2, {1}}, sCase{1, {1}}})
    {
        SCOPED_TRACE(c.repeat_number);
        idles(c.repeat_number, 0.0f);
        std::set<Int> seen;
        for (Int i = 0; i < 200; ++i)
        {
            member->setRandomMusicianIdleState();
            ASSERT_EQ(member->getState(), US_IDLE);
            const Float loops = member->getAnimationTimer() / loop;
            ASSERT_FLOAT_EQ(loops, std::round(loops));
            seen.insert(Int(std::round(loops)));
            EXPECT_EQ(member->getResumeStep(), nullptr);
        }
        EXPECT_EQ(seen, c.loops);
    }
}

// With activities only, every loop is one activity, never the one before;
// each loop, once played, draws the next.
TEST_F(ClientBand, AnActivityIsNeverTheStateBefore)
{
    idles(3, 1.0f);
    const cClientUnitPtr& member = m_band.at(1);
    std::set<Int> seen;
    for (Int i = 0; i < 300; ++i)
    {
        const eUnitState before = member->getState();
        member->setRandomMusicianIdleState();
        const eUnitState now = member->getState();
        ASSERT_GE(Int(now), kFirstActivity);
        ASSERT_LE(Int(now), kLastActivity);
        ASSERT_NE(now, before);
        ASSERT_FLOAT_EQ(member->getAnimationTimer(), loopOf(member, now)) << "one loop";
        seen.insert(Int(now));
    }
    EXPECT_EQ(seen.size(), 6u) << "every activity comes up";

    // The loop plays out frame by frame and draws the next.
    const eUnitState playing = member->getState();
    Int frames = 0;
    while (member->getState() == playing && frames < 1000)
    {
        frame({member});
        ++frames;
    }
    EXPECT_NE(member->getState(), playing);
    EXPECT_GE(Float(frames) * dt(), loopOf(member, playing) - dt());
    EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::setRandomMusicianIdleState);
}

// A click on an idle member starts the song of the musician's level: every
// member plays, the track and its time are the band's, and an ordinary
// client's mood rises by the band's value, a courier's client's does not.
// A click on a playing member starts nothing.
TEST_F(ClientBand, AClickOnAnIdleMemberStartsTheSongAndPlayingMembersIgnoreClicks)
{
    const cClientUnitPtr guest = client(u"client_1");
    const cClientUnitPtr courier = client(u"client_2");
    courier->setCourierClientFlag(true);
    for (const cClientUnitPtr& c : {guest, courier})
    {
        m_game->addUnitInUnitsList(c);
        c->getMood().setMood(1);
    }
    const Float mood = guest->getMood().getValue();
    ASSERT_GT(getGameConfig().music_band_mood, 0.0f);
    const cPlayerUnitPtr player = m_game->getPlayerUnit();
    ASSERT_TRUE(player);

    m_band.at(1)->onClicked(player);
    for (const cClientUnitPtr& member : m_band)
    {
        EXPECT_EQ(member->getState(), US_WORK);
        EXPECT_EQ(member->getCurrentStep(), nullptr);
        EXPECT_FALSE(member->isOverlayableAndClickable());
    }
    EXPECT_EQ(m_musician->getPlayedTrack(), "musicbox_2");
    EXPECT_FLOAT_EQ(m_musician->getTrackTimeLeft(), m_musician->getBands().at(0).track_len);
    EXPECT_FLOAT_EQ(guest->getMood().getValue(), mood + getGameConfig().music_band_mood);
    EXPECT_FLOAT_EQ(courier->getMood().getValue(), mood);

    // Later in the song a click on a member changes nothing.
    m_musician->setTrackTimeLeft(5.0f);
    const Float raised = guest->getMood().getValue();
    m_band.at(0)->onClicked(player);
    EXPECT_FLOAT_EQ(m_musician->getTrackTimeLeft(), 5.0f);
    EXPECT_FLOAT_EQ(guest->getMood().getValue(), raised);
    for (const cClientUnitPtr& member : m_band)
        EXPECT_EQ(member->getState(), US_WORK);
}

// While the level stands still (its units paused, as the built level has
// them) the song's time holds; once it runs and the time is out, every
// member is back in its idle loop.
TEST_F(ClientBand, TheEndOfTheSongSendsTheMembersBackToTheirIdles)
{
    m_musician->playBandMusic();
    m_musician->setTrackTimeLeft(0.005f);
    step();
    EXPECT_FLOAT_EQ(m_musician->getTrackTimeLeft(), 0.005f) << "paused";
    for (const cClientUnitPtr& member : m_band)
        EXPECT_EQ(member->getState(), US_WORK);

    m_musician->unpause();
    step();
    EXPECT_LE(m_musician->getTrackTimeLeft(), 0.0f);
    for (const cClientUnitPtr& member : m_band)
    {
        EXPECT_NE(member->getState(), US_WORK);
        EXPECT_EQ(member->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
        EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::setRandomMusicianIdleState);
    }
}

// A musician the café has not hired leads no band.
TEST_F(ClientBand, AMusicianNotHiredMakesNoBand)
{
    m_band.clear();
    m_musician.reset();
    endLevel();
    // The profile still has it hired from the first build.
    cProfile::setIntProperty(u"T_Musician", 0);
    cGame& game = buildOn(1, 0);
    const boost::shared_ptr<cMusicianUnit> musician =
        boost::dynamic_pointer_cast<cMusicianUnit>(game.getUnitById(u"Musician"));
    ASSERT_TRUE(musician);
    ASSERT_FALSE(musician->isBought());
    game.postBalanceLoad_step3();
    UNITS_LIST units;
    musician->getBandUnits(units);
    EXPECT_TRUE(units.empty());
    EXPECT_FALSE(game.getUnitById(u"band_0"));
}
