// The saved demo day damaged: cut at the end of every field of its head and
// of every unit's header and record, and at offsets drawn from a seed, or
// with one bit flipped in a seeded loop. Each copy loads, or fails with an
// error through the guards of loadGame; either way no saved state is left,
// and no unit the copy made outlives it.
//
// The day is continued once in a level built for it. Each copy is then read
// into that level again as a continue reads it, the units only it made ended
// as the level's end ends them, and the day as saved read after it, which
// must load: every copy meets the same level without a build of its own. A
// few cuts also go the whole way, a level built for each and ended after the
// failed continue with nothing left alive.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
#include "support/damaged_copies.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

using TestSupport::sDamagedCopy;

// The head of the file before the first unit tag, field by field: the
// completeness, the mode and the count of unit types; each task's progress
// and flag; the generator's three times, its flag, the day part, a time and
// the clients generated; the level's counters; the three unit counts.
std::vector<std::size_t> headFieldEnds(std::size_t _tasks)
{
    std::vector<std::size_t> widths = {4, 1, 4};
    for (std::size_t i = 0; i < _tasks; ++i)
        widths.insert(widths.end(), {4, 1});
    widths.insert(widths.end(), {4, 4, 4, 1, 4, 4, 4});
    widths.insert(widths.end(), {1, 4, 4, 4, 4, 4, 4, 1, 4, 4, 4, 4, 4, 4, 4, 4, 4, 1, 4});
    widths.insert(widths.end(), {4, 4, 4, 4});
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    for (const std::size_t width : widths)
        ends.push_back(at += width);
    return ends;
}

class LevelSaveDamagedCopies : public LevelSaveWorld
{
protected:
    void TearDown() override
    {
        m_day_units.clear();
        LevelSaveWorld::TearDown();
    }

    // The demo day run for half a second and left; the offsets where its
    // fields, headers and records end, checked against the file.
    void saveDay()
    {
        cGame& game = runningDay();
        for (int i = 0; i < 30; ++i)
            step();
        // Saved first while the units live, so that their headers and
        // records can be written again. The first save cancels the units;
        // a second one, and leaving, with no frame in between, write the
        // same day.
        game.saveGame();
        game.saveGame();
        const std::size_t tasks = game.getTasks().size();
        const std::size_t first_tag = firstTagAt(tasks);
        const sUnitSection units = unitSection(first_tag);
        m_day = savedBytes();
        leave();
        ASSERT_TRUE(savedBytes() == m_day) << "the file changed on leaving";
        ASSERT_EQ(m_day.substr(first_tag), units.bytes) << "the unit part as written again";
        m_boundaries = headFieldEnds(tasks);
        ASSERT_EQ(m_boundaries.back(), first_tag + 4);
        m_boundaries.insert(m_boundaries.end(), units.header_ends.begin(), units.header_ends.end());
        for (const auto& [unit, end] : units.record_ends)
            m_boundaries.push_back(end);
        m_boundaries.push_back(m_day.size() - 4);
        m_records_at = units.header_ends.back();
    }

    // The day continued in a level built for it; the units it holds then.
    void continueDay()
    {
        writeSaved(m_day);
        ASSERT_EQ(errorOf([this] { continuedDay(); }), "");
        cScavenger::freeAll();
        rememberDayUnits();
    }

    // A copy read into the continued level, then the day as saved.
    void readEach(const std::vector<sDamagedCopy>& _copies)
    {
        ASSERT_TRUE(m_game);
        for (const sDamagedCopy& copy : _copies)
        {
            SCOPED_TRACE(copy.what);
            writeSaved(copy.bytes);
            const std::string error = errorOf([this] { m_game->loadGame(); });
            if (!error.empty())
            {
                // A state the unit has no view of fails when the units are
                // restarted, after the file was read: guarded all the same.
                EXPECT_NE(error.find("void cGame::loadGame()"), std::string::npos) << error;
            }
            EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no continue is offered";
            endUnitsOfTheCopy();
            writeSaved(m_day);
            ASSERT_EQ(errorOf([this] { m_game->loadGame(); }), "") << "the day as saved";
            cScavenger::freeAll();
            ASSERT_EQ(cGameUnit::getLiveUnitsCount(), m_day_unit_count)
                << "a unit of the copy is left alive";
            rememberDayUnits();
        }
    }

    // The copy's own units, not the day's, ended as the level's end ends
    // its units: out of the level's list, terminated, and let go of; a unit
    // anything else still holds stays alive.
    void endUnitsOfTheCopy()
    {
        std::vector<cGameUnitPtr> made;
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (!m_day_units.count(unit))
                if (cGameUnitPtr self = unit->getSelfPtr())
                    made.push_back(self);
        for (const cGameUnitPtr& unit : made)
        {
            if (m_game->getUnitById(unit->getName()) == unit)
                m_game->removeUnitFromUnitsList(unit, unit->getName());
            unit->terminate();
            unit->hide();
            unit->disable();
            unit->setParent(nullptr);
        }
    }

    void rememberDayUnits()
    {
        m_day_units.clear();
        for (const cGameUnit* unit : cGameUnit::getAllUnits())
            m_day_units.insert(unit);
        m_day_unit_count = cGameUnit::getLiveUnitsCount();
    }

    std::string m_day;
    std::vector<std::size_t> m_boundaries;
    // Where the records' tag is, after the last header.
    std::size_t m_records_at = 0;
    std::set<const cGameUnit*> m_day_units;
    Int m_day_unit_count = 0;
};

// Each kind of copy in parts of some dozens, a part a test: a copy is read
// twice into the level under the sanitizers.
constexpr int kParts = 3;
constexpr int kSampledCuts = 90;
constexpr int kFlips = 150;

// The part of the copies this test reads.
std::vector<sDamagedCopy> partOf(const std::vector<sDamagedCopy>& _copies, int _part)
{
    const std::size_t per = (_copies.size() + kParts - 1) / kParts;
    const std::size_t from = std::min(_copies.size(), per * std::size_t(_part));
    const std::size_t to = std::min(_copies.size(), from + per);
    return {_copies.begin() + std::ptrdiff_t(from), _copies.begin() + std::ptrdiff_t(to)};
}

class LevelSaveDamagedCopyParts : public LevelSaveDamagedCopies,
                                  public ::testing::WithParamInterface<int>
{
};

TEST_P(LevelSaveDamagedCopyParts, ACutAtEveryFieldHeaderAndRecordLoadsOrFailsGuarded)
{
    ASSERT_NO_FATAL_FAILURE(saveDay());
    ASSERT_NO_FATAL_FAILURE(continueDay());
    readEach(partOf(TestSupport::cutCopiesAt(m_day, m_boundaries), GetParam()));
}

TEST_P(LevelSaveDamagedCopyParts, ACutAtSampledOffsetsLoadsOrFailsGuarded)
{
    ASSERT_NO_FATAL_FAILURE(saveDay());
    ASSERT_NO_FATAL_FAILURE(continueDay());
    const std::vector<std::size_t> cuts = TestSupport::sampledOffsets(m_day.size(), 11, kSampledCuts);
    readEach(partOf(TestSupport::cutCopiesAt(m_day, cuts), GetParam()));
}

TEST_P(LevelSaveDamagedCopyParts, AFlippedBitLoadsOrFailsGuarded)
{
    ASSERT_NO_FATAL_FAILURE(saveDay());
    ASSERT_NO_FATAL_FAILURE(continueDay());
    const int per = (kFlips + kParts - 1) / kParts;
    readEach(TestSupport::flippedCopies(m_day, 7, per * GetParam(),
                                        std::min(kFlips, per * (GetParam() + 1))));
}

INSTANTIATE_TEST_SUITE_P(Parts, LevelSaveDamagedCopyParts, ::testing::Range(0, kParts));

// The whole way of a continue, a level built for each cut: in the head, in
// the headers, in the records and before the last tag. The failed continue
// leaves no saved state, and the level's end nothing alive.
TEST_F(LevelSaveDamagedCopies, AFailedContinueEndsWithNothingAlive)
{
    ASSERT_NO_FATAL_FAILURE(saveDay());
    const std::size_t first_tag = firstTagAt(3);
    const std::vector<std::size_t> cuts = {first_tag - 6, first_tag + 40, m_records_at + 60,
                                           m_day.size() - 1};
    for (const sDamagedCopy& copy : TestSupport::cutCopiesAt(m_day, cuts))
    {
        SCOPED_TRACE(copy.what);
        writeSaved(copy.bytes);
        const std::string error = errorOf([this] { continuedDay(); });
        EXPECT_NE(error.find("void cGame::loadGame()\nvoid cGame::startGame_step22()"),
                  std::string::npos)
            << error;
        EXPECT_FALSE(getGameConfig().isSavedStateExist());
        endLevel();
        EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "units left alive";
    }
}

}  // namespace
