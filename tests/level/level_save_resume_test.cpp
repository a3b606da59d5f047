// A running day of the demo level (with the game's own generator files, which
// make the band) left while the espresso machine brews and the hired
// musician's band plays, and continued in a freshly built level:
// the machine goes on with its cycle and the band with its song where they
// were. The engine's sound service mixes into a loopback device, so that the
// band's channel exists and tells where in its track it plays.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "base/random.h"
#include "devices/drink_device_unit.h"
#include "devices/product_box_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
#include "music_channels.h"
#include "staff/staff_kinds.h"
#include "ui/picture.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// A logic step of the test worlds.
constexpr Float kStep = 0.01f;

class LevelSaveResume : public LevelSaveWorld
{
protected:
    // The game's own generator files, whose "Clients" hold the band's
    // members.
    void beforeStart() override
    {
        LevelSaveWorld::beforeStart();
        for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
            world.writeData(file, UnitBaseTest::sourceData(file));
    }
    void SetUp() override
    {
        LevelSaveWorld::SetUp();
        // Hired at its first level, as a purchase stores it.
        setModeProfileInt(u"Musician", 1);
        m_service = std::make_unique<MusicTest::cLoopbackMusic>();
        m_sounds = std::make_unique<cGameSounds>();
    }
    void TearDown() override
    {
        // The catalogue gives its sounds back through the service, before
        // the world frees them.
        endLevel();
        m_sounds.reset();
        m_service.reset();
        LevelSaveWorld::TearDown();
    }

    // Not held on: a unit of the level that outlived it would be counted
    // among the units of the continued day.
    static cDrinkDeviceUnit* espressoMachine(const cGame& _game)
    {
        return dynamic_cast<cDrinkDeviceUnit*>(_game.getUnitById(u"EspressoMachine").get());
    }
    static cMusicianUnit* musicianOf(const cGame& _game)
    {
        return dynamic_cast<cMusicianUnit*>(_game.getUnitById(u"Musician").get());
    }
    static std::vector<cGameUnit*> bandOf(const cMusicianUnit& _musician)
    {
        UNITS_LIST members;
        _musician.getBandUnits(members);
        std::vector<cGameUnit*> band;
        for (const cGameUnitPtr& member : members)
            band.push_back(member.get());
        return band;
    }
    static Bool sparklesShown(const cGame& _game)
    {
        const cGameUnitPtr scene = _game.getUnitById(u"Scene");
        const cViewState* look = scene ? scene->getCurrentViewState() : nullptr;
        const cViewStateButton* sparkles = look ? look->getStateItemButton("music_pyro") : nullptr;
        return sparkles && sparkles->isVisible();
    }

    // What the day held of the machine's cycle and the band's song when it
    // was left.
    struct sLeft
    {
        Float brew_left = 0.0f;
        Float picture_length = 0.0f;
        Float picture_position = 0.0f;
        Int cups = 0;
        Float song_left = 0.0f;
    };

    // The machine is left a second into its work phase, the band some
    // seconds into its song, the day running or paused for the game's menu.
    // The continued day shows both as they were: the machine at work with the
    // same time left, picture and cups, which brings its cup when that time
    // has run out; the band playing its track from where it was, the café's
    // music held back for the rest of the song, the stage's sparkles hidden
    // once the day runs, and the song's time counting down from where it was.
    void leaveAndContinue(Bool _paused)
    {
        cGame& day = runningDay();
        cDrinkDeviceUnit* const machine = espressoMachine(day);
        cMusicianUnit* const musician = musicianOf(day);
        ASSERT_TRUE(machine && musician && musician->isBought());
        ASSERT_FALSE(machine->isCycling());
        const Float track_len = musician->getBands().at(0).track_len;
        ASSERT_GT(track_len, 10.0f);

        machine->startWorkDevice();
        musician->playBandMusic();
        // The work phase runs the picture back.
        const auto working = [&]
        {
            return machine->getProgressPicture()->getAnimFlow() == cControl::FLOW_BACKWARD &&
                   machine->getPhaseTimeLeft() < 2.0f;
        };
        for (Int i = 0; i < 2000 && machine->isCycling() && !working(); ++i)
            step();
        ASSERT_TRUE(machine->isCycling());
        ASSERT_EQ(machine->getProgressPicture()->getAnimFlow(), UInt(cControl::FLOW_BACKWARD));
        ASSERT_GT(musician->getTrackTimeLeft(), 0.0f);
        ASSERT_FALSE(sparklesShown(day));
        if (_paused)
            day.pause();
        ASSERT_EQ(musician->isPausedBand(), _paused);
        sLeft left;
        left.brew_left = machine->getPhaseTimeLeft();
        left.picture_length = machine->getProgressPicture()->getAnimLength();
        left.picture_position = machine->getProgressPicture()->getAnimPosition();
        left.cups = machine->getCupsAmount();
        left.song_left = musician->getTrackTimeLeft();
        leave();

        cGame* next = nullptr;
        ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
        cDrinkDeviceUnit* const resumed = espressoMachine(*next);
        cMusicianUnit* const band_leader = musicianOf(*next);
        ASSERT_TRUE(resumed && band_leader);

        EXPECT_TRUE(resumed->isWork());
        EXPECT_TRUE(resumed->isCycling());
        EXPECT_EQ(resumed->getPhaseTimeLeft(), left.brew_left);
        EXPECT_EQ(resumed->getProgressPicture()->getAnimLength(), left.picture_length);
        EXPECT_EQ(resumed->getProgressPicture()->getAnimPosition(), left.picture_position);
        EXPECT_EQ(resumed->getProgressPicture()->getAnimFlow(), UInt(cControl::FLOW_BACKWARD));
        EXPECT_EQ(resumed->getCupsAmount(), left.cups);
        EXPECT_FALSE(resumed->hasHotSpot()) << "a machine at work offers no job";

        EXPECT_EQ(band_leader->getTrackTimeLeft(), left.song_left);
        EXPECT_FALSE(band_leader->isPausedBand()) << "the continued day runs";
        const std::vector<cGameUnit*> band = bandOf(*band_leader);
        ASSERT_FALSE(band.empty());
        for (const cGameUnit* member : band)
            EXPECT_EQ(member->getState(), US_WORK) << "playing";
        EXPECT_EQ(m_sounds->getBandMusic(), "musicbox_2");
        ASSERT_TRUE(m_sounds->hasBandChannel());
        const Float played_ms = (track_len - left.song_left) * 1000.0f;
        EXPECT_GE(Float(m_sounds->getBandChannel()->getPlayPosition()), played_ms - 20.0f)
            << "the track goes on from where it was, not from its start";
        EXPECT_TRUE(m_sounds->isGameMusicFaded());
        EXPECT_NEAR(m_sounds->getGameMusicFadeTime(),
                    getGameConfig().after_band_fade_dt + left.song_left, 2 * kStep);
        EXPECT_EQ(MusicTest::heardMusic(*m_sounds), "") << "the café's music held back";

        // The brew's time runs out when it would have: its cup comes then.
        const Int frames_left = Int(left.brew_left / kStep);
        step();
        EXPECT_FALSE(sparklesShown(*next)) << "once the day runs";
        for (Int i = 1; i + 2 < frames_left; ++i)
            step();
        EXPECT_TRUE(resumed->isCycling()) << "not before its time";
        for (Int i = 0; i < 5 && resumed->isCycling(); ++i)
            step();
        EXPECT_FALSE(resumed->isCycling());
        EXPECT_EQ(resumed->getState(), US_IDLE);
        EXPECT_EQ(resumed->getCupsAmount(), left.cups + 1);
        EXPECT_LT(band_leader->getTrackTimeLeft(), left.song_left);
        EXPECT_GT(band_leader->getTrackTimeLeft(), 0.0f);
        for (const cGameUnit* member : band)
            EXPECT_EQ(member->getState(), US_WORK) << "still playing";
    }

    std::unique_ptr<MusicTest::cLoopbackMusic> m_service;
    std::unique_ptr<cGameSounds> m_sounds;
};

// Between songs each member plays idles one after another, now and then a
// small activity: it changes its state within some seconds. Whether every
// member of the band has within _steps frames.
static Bool everyMemberChangesItsIdle(const std::vector<cGameUnit*>& _band, Int _steps,
                                      const std::function<void()>& _step)
{
    std::vector<eUnitState> first;
    std::vector<Bool> changed(_band.size(), false);
    for (const cGameUnit* member : _band)
        first.push_back(member->getState());
    for (Int i = 0; i < _steps; ++i)
    {
        _step();
        Bool all = true;
        for (std::size_t m = 0; m < _band.size(); ++m)
        {
            changed[m] = changed[m] || _band[m]->getState() != first[m];
            all = all && changed[m];
        }
        if (all)
            return true;
    }
    return false;
}

// A band left idling between songs comes back idling: each member goes on
// from one idle to the next, as in the day it was left.
TEST_F(LevelSaveResume, ABandLeftBetweenSongsGoesOnWithItsIdles)
{
    Engine::srand(7);
    cGame& day = runningDay();
    cMusicianUnit* const musician = musicianOf(day);
    ASSERT_TRUE(musician && musician->isBought());
    ASSERT_EQ(musician->getTrackTimeLeft(), 0.0f);
    const std::vector<cGameUnit*> band = bandOf(*musician);
    ASSERT_FALSE(band.empty());
    ASSERT_TRUE(everyMemberChangesItsIdle(band, 3000, [this] { step(); })) << "the day as played";
    leave();

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    cMusicianUnit* const band_leader = musicianOf(*next);
    ASSERT_TRUE(band_leader);
    EXPECT_EQ(band_leader->getTrackTimeLeft(), 0.0f) << "no song";
    const std::vector<cGameUnit*> resumed = bandOf(*band_leader);
    ASSERT_EQ(resumed.size(), band.size());
    EXPECT_TRUE(everyMemberChangesItsIdle(resumed, 3000, [this] { step(); }))
        << "the continued day";
}

// The boxes' stock as the player sees it: each level's amount and the frame
// its section shows, and whether the box asks the staff for a refill.
struct sBoxStock
{
    std::vector<UInt> amounts;
    std::vector<UInt> frames;
    Bool asks_refill = false;
    bool operator==(const sBoxStock&) const = default;
};

static sBoxStock stockOf(cProductBoxUnit& _box)
{
    sBoxStock stock;
    stock.amounts = _box.getProductAmounts();
    cViewState* look = _box.getCurrentViewState();
    for (std::size_t i = 0; i < stock.amounts.size(); ++i)
    {
        cViewStateButton* section =
            look && _box.hasProductType(Int(i)) ? look->getStateItemButton(Int(i)) : nullptr;
        stock.frames.push_back(section ? section->getAnimFrame() : UInt(-1));
    }
    stock.asks_refill = _box.hasHotSpot() && _box.getHotSpotType() == HST_ProductBox;
    return stock;
}

// Boxes left with products taken, one emptied so that it asks for a refill,
// come back with the same stock, the same sections shown and the same ask.
TEST_F(LevelSaveResume, ProductBoxesComeBackWithTheirStock)
{
    cGame& day = runningDay();
    std::vector<std::pair<WString, sBoxStock>> left;
    for (const WString& name : {WString(u"CakeBox"), WString(u"IcecreamBox")})
    {
        auto* box = dynamic_cast<cProductBoxUnit*>(day.getUnitById(name).get());
        ASSERT_TRUE(box) << name.toString();
        ASSERT_FALSE(box->getProductAmounts().empty());
        // The cakes all taken, one ice cream.
        const UInt takes = name == u"CakeBox" ? box->getProductAmount(0) : 1;
        for (UInt i = 0; i < takes; ++i)
            box->postTakeProduct(0);
        left.emplace_back(name, stockOf(*box));
    }
    ASSERT_EQ(left[0].second.amounts[0], 0u);
    ASSERT_TRUE(left[0].second.asks_refill) << "the empty box asks for a refill";
    for (int i = 0; i < 5; ++i)
        step();
    leave();

    cGame* next = nullptr;
    ASSERT_EQ(errorOf([&] { next = &continuedDay(); }), "");
    for (const auto& [name, stock] : left)
    {
        SCOPED_TRACE(name.toString());
        auto* box = dynamic_cast<cProductBoxUnit*>(next->getUnitById(name).get());
        ASSERT_TRUE(box);
        const sBoxStock resumed = stockOf(*box);
        EXPECT_EQ(resumed.amounts, stock.amounts);
        EXPECT_EQ(resumed.frames, stock.frames);
        EXPECT_EQ(resumed.asks_refill, stock.asks_refill);
    }
}

TEST_F(LevelSaveResume, AMachineMidBrewAndABandMidSongGoOnWhereTheyWere)
{
    leaveAndContinue(false);
}

// The band's pause is in its record: the continued day starts it paused and
// its start plays it on.
TEST_F(LevelSaveResume, LeftFromAPauseTheyGoOnOnceTheContinuedDayRuns)
{
    leaveAndContinue(true);
}

}  // namespace
