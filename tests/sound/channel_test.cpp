// Sound channels over the running library: what they ask the library, what
// they do when inert, and the volume scaling against the group's volume.
// Fixtures: see sound_manager_fixture.h.

#include <gtest/gtest.h>

#include "sound_manager_fixture.h"

using namespace Engine;
using namespace Platform::Audio;
using SoundTest::kSilence;
using SoundTest::loadSound;
using SoundTest::renderAway;
using SoundTest::renderPeak;

namespace
{

using sound_tests_channel = SoundTest::cSoundManagerTest;

}  // namespace

TEST_F(sound_tests_channel, a_refused_channel_is_inert_and_still_gives_its_reference_back)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> playing(sound->playSound(chime.get(), true, true));
    {
        // What a play the library refused with "no free channel" returns.
        cChannel refused(-10, chime.get());
        refused.setGroup(1);
        EXPECT_EQ(chime->getRefCount(), 3);
        EXPECT_EQ(refused.getLength(), 0);
        EXPECT_EQ(refused.getPlayPosition(), 0);
        EXPECT_EQ(refused.getVolume(), 0);
        EXPECT_EQ(refused.getPan(), 0);
        EXPECT_FALSE(refused.isPlaying());
        EXPECT_FALSE(refused.isPaused());
        refused.pause();
        refused.play();
        refused.setPlayPosition(100);
        refused.setVolume(10);
        refused.setPan(0);
    }
    EXPECT_EQ(chime->getRefCount(), 2);
    // Nothing of it reached the channel that plays.
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_EQ(playing->getPan(), 50);
    EXPECT_EQ(libraryVolume(*playing), 100);
}

TEST_F(sound_tests_channel, in_silent_mode_every_operation_returns_at_once)
{
    // A channel id the library would know: the one a running library gives
    // first. The silent manager must not reach it.
    startWithoutDevice();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    cChannel channel(1, chime.get());
    channel.setGroup(1);
    EXPECT_TRUE(channel.isPaused());
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(channel.getLength(), 0);
    EXPECT_EQ(channel.getPlayPosition(), 0);
    EXPECT_EQ(channel.getVolume(), 0);
    EXPECT_EQ(channel.getPan(), 0);
    channel.pause();
    channel.play();
}

TEST_F(sound_tests_channel, pause_and_play_follow_the_channel_state)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");

    // Neither playing nor paused: pause pauses it.
    std::unique_ptr<cChannel> created(sound->playMusic(chime.get(), true, false));
    EXPECT_FALSE(created->isPlaying());
    EXPECT_FALSE(created->isPaused());
    created->pause();
    EXPECT_TRUE(created->isPaused());
    // Paused: pause leaves it paused (a second pause is no resume).
    created->pause();
    EXPECT_TRUE(created->isPaused());
    // Paused: play resumes it, once.
    created->play();
    EXPECT_TRUE(created->isPlaying());
    EXPECT_GT(renderPeak(2048), 4000);
    created.reset();

    // Neither playing nor paused: play starts it.
    std::unique_ptr<cChannel> waiting(sound->playMusic(chime.get(), true, false));
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
    waiting->play();
    EXPECT_TRUE(waiting->isPlaying());
    EXPECT_GT(renderPeak(2048), 4000);
    // Playing: play changes nothing, pause pauses.
    waiting->play();
    EXPECT_TRUE(waiting->isPlaying());
    waiting->pause();
    EXPECT_TRUE(waiting->isPaused());
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
}

TEST_F(sound_tests_channel, deleting_a_channel_stops_its_sound)
{
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> channel(sound->playSound(chime.get(), true, true));
    int id = channel->getId();
    EXPECT_GT(renderPeak(2048), 4000);
    channel.reset();
    EXPECT_LT(SQUALL_Channel_Status(id), 0);
    renderAway(1024);
    EXPECT_LT(renderPeak(2048), kSilence);
}

TEST_F(sound_tests_channel, the_play_position_carries_from_one_rendition_to_another)
{
    start();
    SoundTest::tSoundPtr menu = loadSound("sounds/loop.ogg");
    SoundTest::tSoundPtr level = loadSound("sounds/loop.ogg");
    std::unique_ptr<cChannel> playing(sound->playMusic(menu.get(), true, true));
    std::unique_ptr<cChannel> next(sound->playMusic(level.get(), true, false));
    EXPECT_EQ(playing->getLength(), 2000);
    playing->setPlayPosition(700);
    EXPECT_EQ(playing->getPlayPosition(), 700);
    renderAway(4410);  // 100 ms
    Int position = playing->getPlayPosition();
    EXPECT_NEAR(position, 800, 2);

    next->setPlayPosition(position);
    playing->pause();
    next->play();
    EXPECT_EQ(next->getPlayPosition(), position);
    EXPECT_TRUE(next->isPlaying());
    EXPECT_TRUE(playing->isPaused());
}

TEST_F(sound_tests_channel, the_volume_is_scaled_by_the_group_volume)
{
    settings->preset(u"Sound", u"Sound", u"50");
    start();
    SoundTest::tSoundPtr chime = loadSound("Sounds/chime.ogg");
    std::unique_ptr<cChannel> effect(sound->playSound(chime.get(), true, true));
    std::unique_ptr<cChannel> music(sound->playMusic(chime.get(), true, true));
    EXPECT_FLOAT_EQ(effect->getGroupVolume(), 0.5f);
    EXPECT_FLOAT_EQ(music->getGroupVolume(), 1.0f);

    effect->setVolume(100);
    EXPECT_EQ(libraryVolume(*effect), 50);
    EXPECT_EQ(effect->getVolume(), 100);
    SQUALL_Channel_SetVolume(effect->getId(), 25);
    EXPECT_EQ(effect->getVolume(), 50);
    music->setVolume(40);
    EXPECT_EQ(libraryVolume(*music), 40);

    // With the group at 0 the channel reports 0, whatever the library holds.
    sound->setSoundVolume(0);
    SQUALL_Channel_SetVolume(effect->getId(), 25);
    EXPECT_EQ(effect->getVolume(), 0);

    // A channel that no group was given has no group volume.
    cChannel loose(effect->getId(), chime.get());
    EXPECT_EQ(loose.getGroupVolume(), 0.0f);
    EXPECT_EQ(loose.getVolume(), 0);
}

TEST_F(sound_tests_channel, the_pan_goes_to_the_library_unchanged)
{
    start();
    SoundTest::tSoundPtr loop = loadSound("sounds/loop.ogg");
    std::unique_ptr<cChannel> channel(sound->playSound(loop.get(), true, true));
    EXPECT_EQ(channel->getPan(), 50);
    channel->setPan(20);
    EXPECT_EQ(channel->getPan(), 20);
    EXPECT_EQ(SQUALL_Channel_GetPan(channel->getId()), 20);
}

TEST(sound_tests_error_text, library_codes_and_others)
{
    const std::pair<Int, const char*> cases[] = {
        {-1, "в системе нет звукового устройства"},
        {-4, "ошибка параметры не годяться"},
        {-11, "ошибка создания 3х мерного звукового буфера"},
        {-12, "ошибка создания 3х мерного звукового буфера"},
        {-16, "ошибка 3D алгоритм не поддерживаеться "},
        {-24, "неизвестная ошибка"},
        {-26, "плохой семпл"},
        {-28, "ошибка получения параметров микшера"},
        {-29, "-29"},
        {0, "0"},
        {7, "7"},
    };
    for (const auto& [code, text] : cases)
    {
        SCOPED_TRACE(code);
        EXPECT_EQ(toUTF8(cChannel::getSquallErrorText(code)), text);
    }
}

// A sample that played to its end is forgotten by the library, which then
// answers error codes; the channel answers the length it had, for the length
// and for the position alike, so that an end is seen as position == length.
TEST_F(sound_tests_channel, a_played_out_channel_answers_its_length_for_both)
{
    start();
    struct sRow
    {
        const char* name;
        Int length;
    };
    const sRow rows[] = {{"Sounds/tone.wav", 500}, {"Sounds/chime.ogg", 1000}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        SoundTest::tSoundPtr sample = loadSound(row.name);
        std::unique_ptr<cChannel> channel(sound->playMusic(sample.get(), false, true));
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->getLength(), row.length);
        // Well past the end, in blocks, until the library lets it go.
        for (int block = 0; block < 200 && SQUALL_Channel_Status(channel->getId()) >= 0; ++block)
            renderAway(4410);
        EXPECT_LT(SQUALL_Channel_Status(channel->getId()), 0) << "still known to the library";
        EXPECT_EQ(channel->getLength(), row.length);
        EXPECT_EQ(channel->getPlayPosition(), row.length);
        EXPECT_FALSE(channel->isPlaying());
    }
}
