// The drink machine's record (drink_device_world.h): the cups, and the cycle
// of a machine saved while it works, read back as a continued day reads it;
// the records of older games and damaged ones.

#include <string>

#include "drink_device_world.h"
#include "ui/picture.h"

using namespace DrinkDeviceTest;

namespace
{

// An idle machine's record ends at its cups, as every older game wrote it,
// and comes back idle, offering its job when empty. One saved part-way
// through its prepare or its work phase (the level memorizes its job before
// the save) comes back at work in that phase, with its time left and its
// progress picture, offering its job only if it did, and from then on makes
// its cups in the same frames as the machine it was saved from.
TEST_F(DrinkDevice, TheRecordKeepsTheCupsAndTheCycleWhereItWas)
{
    struct sRow
    {
        const char* what;
        Int cups;
        Int phase;
        Bool take_cup;
        Bool job;
    };
    const sRow rows[] = {{"idle and empty", 0, 0, false, true},
                         {"idle with two cups", 2, 0, false, false},
                         {"a second into preparing", 0, 1, false, false},
                         {"working, a cup made", 0, 2, false, false},
                         {"working, its cup taken", 0, 2, true, true}};
    Int index = 0;
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        const std::u16string id = u"Saved" + std::u16string(1, char16_t(u'0' + index++));
        const cDrinkDevicePtr saved = machine(2, id.c_str());
        for (Int i = 0; i < row.cups; ++i)
            saved->addCupUnit();
        if (row.phase == 1)
        {
            saved->startWorkDevice();
            for (Int i = 0; i < 60; ++i)
                saved->process();
        }
        if (row.phase == 2)
        {
            runPreparePhase(saved);
            for (Int i = 0; i < 600 && saved->getCupsAmount() == 0; ++i)
                saved->process();
            ASSERT_EQ(saved->getCupsAmount(), 1);
            saved->process();
        }
        if (row.take_cup)
        {
            ASSERT_TRUE(saved->getCupUnit());
        }
        ASSERT_EQ(saved->isCycling(), row.phase != 0);
        saved->memorizeActivity();
        cMemoryFile record;
        saved->save(record);
        cMemoryFile static_part;
        saved->cStaticUnit::save(static_part);
        const std::size_t cups_end = static_part.bytes().size() + 4;
        const std::string bytes = record.bytes();
        ASSERT_EQ(bytes.size(), cups_end + (row.phase != 0 ? 20 : 0));
        EXPECT_EQ(bytes.substr(0, static_part.bytes().size()), static_part.bytes());
        EXPECT_EQ(bytes.substr(cups_end - 4, 4),
                  std::string({char(saved->getCupsAmount()), 0, 0, 0}));
        if (row.phase != 0)
        {
            EXPECT_EQ(bytes.substr(cups_end, 4), std::string({char(row.phase), 0, 0, 0}));
        }

        const std::u16string loaded_id = u"Loaded" + id.substr(5);
        const cDrinkDevicePtr loaded = machine(2, loaded_id.c_str());
        loaded->deleteHotSpot(false);
        // The next unit's tag follows a record in a saved day.
        cMemoryFile reader(bytes + "biuq");
        loaded->load(reader);
        EXPECT_EQ(reader.seek(0, SF_CURRENT), ULong(bytes.size()));
        loaded->post_load();
        EXPECT_EQ(loaded->getCupsAmount(), saved->getCupsAmount());
        EXPECT_EQ(loaded->getState(), row.phase != 0 ? US_WORK : US_IDLE);
        EXPECT_EQ(loaded->isCycling(), row.phase != 0);
        EXPECT_EQ(loaded->getPhaseTimeLeft(), saved->getPhaseTimeLeft());
        cPicture& picture = *loaded->getProgressPicture();
        if (row.phase != 0)
        {
            EXPECT_EQ(picture.getAnimLength(), saved->getProgressPicture()->getAnimLength());
            EXPECT_EQ(picture.getAnimPosition(), saved->getProgressPicture()->getAnimPosition());
            EXPECT_EQ(picture.getAnimFlow(), saved->getProgressPicture()->getAnimFlow());
            EXPECT_TRUE(picture.getPlayAnimation());
        }
        EXPECT_EQ(offersItsJob(loaded), row.job);

        Int frames_apart = 0;
        for (Int i = 0; i < 600 && (saved->isCycling() || loaded->isCycling()); ++i)
        {
            saved->process();
            loaded->process();
            if (saved->getCupsAmount() != loaded->getCupsAmount() ||
                saved->getState() != loaded->getState() ||
                saved->getPhaseTimeLeft() != loaded->getPhaseTimeLeft())
                ++frames_apart;
        }
        EXPECT_EQ(frames_apart, 0);
        EXPECT_EQ(loaded->getState(), US_IDLE);
        EXPECT_EQ(loaded->getCupsAmount(), saved->getCupsAmount());
        EXPECT_EQ(cupsFrame(loaded), UInt(loaded->getCupsAmount()));
    }
}

// A record at work without a cycle behind its cups, as an older game could
// leave one, comes back idle with its job; a cycle of an unknown phase, or
// with a time that is no number or a length below 0, is a damaged file,
// reported just after that value.
TEST_F(DrinkDevice, ARecordAtWorkWithoutItsCycleComesBackIdleAndABadCycleIsRefused)
{
    const cDrinkDevicePtr saved = machine(2, u"Saved");
    saved->startWorkDevice();
    saved->process();
    cMemoryFile record;
    saved->save(record);
    const std::string bytes = record.bytes();
    const std::size_t cycle_at = bytes.size() - 20;

    const cDrinkDevicePtr loaded = machine(2, u"Loaded");
    cMemoryFile older(bytes.substr(0, cycle_at) + "biuq");
    loaded->load(older);
    loaded->post_load();
    EXPECT_EQ(loaded->getState(), US_IDLE);
    EXPECT_FALSE(loaded->isCycling());
    EXPECT_TRUE(offersItsJob(loaded));

    struct sRow
    {
        const char* what;
        std::size_t at;
        std::string value;
    };
    const std::string nan("\x00\x00\xc0\x7f", 4);
    const std::string below_zero("\x00\x00\x80\xbf", 4);
    const sRow rows[] = {{"phase 3", cycle_at, std::string("\x03\x00\x00\x00", 4)},
                         {"a time left of no number", cycle_at + 4, nan},
                         {"a work time below 0", cycle_at + 8, below_zero},
                         {"a length below 0", cycle_at + 12, below_zero},
                         {"a position of no number", cycle_at + 16, nan}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes + "biuq";
        damaged.replace(row.at, 4, row.value);
        cMemoryFile reader(damaged);
        EXPECT_NE(LevelTest::errorOf([&] { loaded->load(reader); })
                      .find("Error reading save file. pos=" + std::to_string(row.at + 4)),
                  std::string::npos);
    }
}

}  // namespace
