// Group members in a saved game on the demo level (client_save_world.h): the
// member's 24 bytes behind the client's part, the table of its 32 steps, a
// waiting boss and a walking member taken up again after loading, names of
// nothing in the part, and the section with a group waiting and one walking
// cut at its boundaries and at sampled offsets, and bit-flipped by the
// first rounds of a seeded loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "client_save_world.h"
#include "clients/client_step_table.h"
#include "support/damaged_copies.h"

using namespace Engine;
using ClientTest::ClientSaveWorld;
using UnitBaseTest::errorOf;
using UnitBaseTest::posError;

namespace
{

// The member's part and, in front of it, the client's part of a client
// without an order (its mood's record 10 bytes in).
constexpr std::size_t kMemberPart = 24;
constexpr std::size_t kClientPart = 92;
constexpr std::size_t kMoodAt = 10;

std::string hex(const std::string& _bytes)
{
    std::string out;
    char pair[4];
    for (const char c : _bytes)
    {
        std::snprintf(pair, sizeof(pair), "%02x", unsigned(static_cast<unsigned char>(c)));
        out += pair;
    }
    return out;
}

void putUInt(std::string& _bytes, std::size_t _at, UInt _value)
{
    for (std::size_t i = 0; i < 4; ++i)
        _bytes[_at + i] = char((_value >> (8 * i)) & 0xFF);
}

class MemberSave : public ClientSaveWorld
{
protected:
    // The groups' walks are looked at in their records, never in a picture.
    void SetUp() override
    {
        ClientSaveWorld::SetUp();
        drawNoFrames();
    }
    void TearDown() override
    {
        freeEverything();
        ClientSaveWorld::TearDown();
    }
    // Every point a member holds freed by its client side, its job gone.
    void freeEverything()
    {
        cGame* game = getGame();
        std::vector<cGameUnitPtr> members(m_clients.begin(), m_clients.end());
        members.insert(members.end(), m_loaded.begin(), m_loaded.end());
        for (const cGameUnitPtr& unit : members)
        {
            auto* member = dynamic_cast<cMemberUnit*>(unit.get());
            if (!member)
                continue;
            member->resetCallbacks();
            member->setActionItem(cActionItemPtr());
            if (member->hasHotSpot())
                member->deleteHotSpot(false);
            for (const char16_t* id :
                 {u"GroupIdlePoints", u"Table1", u"Table2", u"Mebel_sofa"})
                if (const cGameUnitPtr place = game ? game->getUnitById(id) : nullptr)
                {
                    while (place->getAccessPointWithClient(unit) != -1)
                        place->changeAccessPointState(unit, cAccessPoint::CLIENT_SIDE,
                                                      cAccessPoint::AP_FREE);
                    place->removeInsideUnit(unit);
                }
            member->clearInsideUnits();
        }
    }

    // A group of _size "friend" members at the spawn (or at the unit _at),
    // the boss first.
    MEMBERS_LIST group(Int _size, Int _number, const char16_t* _at = u"Spawn")
    {
        MEMBERS_LIST made;
        const Vector2 at = getGame()->getUnitById(_at)->getPosition();
        for (Int m = 0; m < _size; ++m)
        {
            const std::string id = "member_" + std::to_string(_number) + "_" + std::to_string(m);
            const WString wide(id.begin(), id.end());
            cMemberUnitPtr member =
                boost::dynamic_pointer_cast<cMemberUnit>(client(wide.c_str(), u"friend"));
            EXPECT_TRUE(member);
            member->setDstPosition(at);
            member->setGroupTypeId(7);
            if (m == 0)
                member->setBoss(true);
            else
                made.front()->addInsideUnits(member);
            made.push_back(member);
        }
        return made;
    }
    // Frames until every member waits at its point (or _limit frames).
    void framesUntilParked(const MEMBERS_LIST& _members, Int _limit = 4000)
    {
        for (Int i = 0; i < _limit; ++i)
        {
            Bool all = true;
            for (const cMemberUnitPtr& member : _members)
                all = all && member->isParkedAtIdlePoint();
            if (all)
                return;
            for (const cMemberUnitPtr& member : _members)
                member->process();
            step();
        }
        ADD_FAILURE() << "not parked after " << _limit << " frames";
    }
    // Every table for two taken while the group arrives, so that it waits.
    void busyTables(cGame& _game, Bool _busy)
    {
        for (const char16_t* id : {u"Table1", u"Table2", u"Mebel_sofa"})
            _game.getUnitById(id)->setState(_busy ? US_WORK : US_IDLE);
    }
    static std::string memberPart(const cMemberUnitPtr& _member)
    {
        TestSupport::cMemoryFile file;
        _member->save(file);
        return file.bytes().substr(file.bytes().size() - kMemberPart);
    }
    static cMemberUnitPtr memberNamed(const char16_t* _name)
    {
        return boost::dynamic_pointer_cast<cMemberUnit>(clientNamed(_name));
    }
};

// The table's indices: null is -1, the first and the last entry, and every
// entry round-trips to itself.
TEST_F(MemberSave, TheStepTableHas32DistinctEntriesInItsOrder)
{
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(nullptr), UInt(-1));
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(&cMemberUnit::endConversation), 0u);
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(&cMemberUnit::startMoveMemberToTable2), 31u);
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(&cMemberUnit::endRandomWaitIdle), 19u);
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(&cMemberUnit::waitPlayingAnimation), 3u);
    EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(&cMemberUnit::initMember), UInt(-1));
    EXPECT_EQ(getStateFunction<cMemberUnit>(UInt(-1)), nullptr);
    std::set<UInt> seen;
    for (UInt i = 0; i < UInt(cMemberUnit::kStateFunctionsCount); ++i)
    {
        const cMemberUnit::fStateFunc step = getStateFunction<cMemberUnit>(i);
        ASSERT_NE(step, nullptr) << i;
        EXPECT_EQ(getStateFunctionIdx<cMemberUnit>(step), i);
        seen.insert(getStateFunctionIdx<cMemberUnit>(step));
    }
    EXPECT_EQ(seen.size(), 32u);
}

// A boss waiting at its point writes its flag, a spare 0, its game time,
// the group type, parked, not leaving, and its steps as 3, 19 and 19; a
// game time of 2.5 is its four raw bytes.
TEST_F(MemberSave, AWaitingBossWritesItsFlagsTypeAndSteps)
{
    cGame& game = buildOn(1);
    busyTables(game, true);
    const MEMBERS_LIST members = group(2, 3);
    members.front()->startNewClient();
    framesUntilParked(members);
    members.front()->memorizeActivity();
    EXPECT_EQ(hex(memberPart(members.front())), std::string("01") + "00" + "00000000" + "07000000" +
                                                     "01" + "00" + "03000000" + "13000000" +
                                                     "13000000");
    members[1]->setGameTimeLeft(2.5f);
    members[1]->memorizeActivity();
    EXPECT_EQ(hex(memberPart(members[1]).substr(2, 4)), "00002040");
    EXPECT_EQ(hex(memberPart(members[1]).substr(0, 2)), "0000");
}

// After loading, the boss runs endRandomWaitIdle in its first frame and
// searches at once (a table is free in the new level); the game time comes
// back exactly.
TEST_F(MemberSave, ALoadedWaitingBossSearchesInItsFirstFrame)
{
    cGame& game = buildOn(1);
    busyTables(game, true);
    MEMBERS_LIST members = group(2, 4);
    members.front()->startNewClient();
    framesUntilParked(members);
    members[1]->setGameTimeLeft(2.5f);
    // The tables are free again by the time the game is saved.
    busyTables(game, false);
    const std::string bytes = section();
    members.clear();

    rebuild();
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    const cMemberUnitPtr boss = memberNamed(u"member_4_0");
    const cMemberUnitPtr other = memberNamed(u"member_4_1");
    ASSERT_TRUE(boss && other);
    EXPECT_TRUE(boss->isBoss());
    EXPECT_EQ(boss->getGroupTypeId(), 7);
    EXPECT_EQ(other->getGameTimeLeft(), 2.5f);
    EXPECT_EQ(boss->getStateFunc(), &cMemberUnit::endRandomWaitIdle);
    EXPECT_EQ(boss->getResumeFunc(), &cMemberUnit::endRandomWaitIdle);
    EXPECT_EQ(boss->getAfterWaitFunc(), nullptr);
    boss->process();
    ASSERT_TRUE(boss->getBoundUnit()) << "searched at once";
    EXPECT_EQ(boss->getBoundUnit()->getState(), US_WORK);
    EXPECT_EQ(boss->getStateFunc(), &cMemberUnit::taskMove);
}

// A member saved on its way to its point walks again to the same point.
TEST_F(MemberSave, AMemberSavedWhileWalkingWalksAgainToTheSamePoint)
{
    cGame& game = buildOn(1);
    busyTables(game, true);
    MEMBERS_LIST members = group(2, 5);
    members.front()->startNewClient();
    for (Int i = 0; i < 20; ++i)
    {
        for (const cMemberUnitPtr& member : members)
            member->process();
        step();
    }
    ASSERT_EQ(members[1]->getStateFunc(), &cMemberUnit::taskMove);
    const Int point = members[1]->getIndexAp();
    ASSERT_NE(point, -1);
    const std::string bytes = section();
    members.clear();

    cGame& again = rebuild();
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    const cMemberUnitPtr walker = memberNamed(u"member_5_1");
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->getStateFunc(), &cMemberUnit::startMoveToIdlePoints2);
    walker->process();
    EXPECT_EQ(walker->getStateFunc(), &cMemberUnit::taskMove);
    EXPECT_TRUE(walker->getActionItem()) << "a new walk";
    EXPECT_EQ(walker->getIndexAp(), point);
    EXPECT_EQ(again.getUnitById(u"GroupIdlePoints")->getAccessPoint(point).client, walker);
}

// Step indices other than -1 and 0 to 31, and a mood record naming another
// unit, end in the read error just after the value.
TEST_F(MemberSave, ForeignIndicesAndMoodIdsAreReadErrors)
{
    cGame& game = buildOn(1);
    busyTables(game, true);
    const MEMBERS_LIST members = group(2, 6);
    members.front()->startNewClient();
    framesUntilParked(members);
    const std::string bytes = section();
    TestSupport::cMemoryFile alone;
    members.front()->save(alone);
    const std::size_t record_at = bytes.find(alone.bytes());
    ASSERT_NE(record_at, std::string::npos);
    const std::size_t part = record_at + alone.bytes().size() - kMemberPart;
    const std::size_t mood = part - kClientPart + kMoodAt;
    struct sRow
    {
        const char* what;
        std::size_t at;
        UInt value;
    };
    const sRow rows[] = {
        {"state step 32", part + 12, 32},
        {"after-wait step -2", part + 16, UInt(-2)},
        {"resume step 1000", part + 20, 1000},
        {"the mood of another member", mood, UInt(members[1]->getUniqueId())},
        {"the mood of no unit", mood, 99999},
        {"a boss flag of 2", part, 2},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes;
        if (row.at == part)
            damaged[part] = char(row.value);
        else
            putUInt(damaged, row.at, row.value);
        const std::size_t end = row.at == part ? part + 1 : row.at + 4;
        EXPECT_EQ(errorOf([&] { loadSection(damaged); }), posError(end));
    }
    EXPECT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
}

}  // namespace

namespace
{

// A section with one group waiting at its points and one on its way there,
// cut at the end of every field before the headers, of every header and of
// every record, cut at offsets of the members'
// records drawn from a seed, and bit-flipped by the first rounds of a seeded
// loop (each in parts): each copy loads or ends in the read error (a flip in
// another kind's record may end in that kind's own error); then the section
// as written loads again. Nothing crashes under the sanitizers.
class DamagedMemberSaves : public MemberSave, public ::testing::WithParamInterface<int>
{
public:
    // Parts of a few dozen copies, each read twice into the level.
    static constexpr int kParts = 3;
    static constexpr int kSampledCuts = 100;
    static constexpr int kFlips = 150;

protected:
    std::string playedSection()
    {
        cGame& game = buildOn(1);
        busyTables(game, true);
        // Put down at their points, so that they park in a few frames.
        const MEMBERS_LIST waiting = group(2, 7, u"GroupIdlePoints");
        waiting.front()->startNewClient();
        framesUntilParked(waiting);
        const MEMBERS_LIST walking = group(2, 8);
        walking.front()->startNewClient();
        for (Int i = 0; i < 10; ++i)
        {
            for (const cMemberUnitPtr& member : walking)
                member->process();
            step();
        }
        const std::string bytes = section();
        m_first = bytes.size();
        m_last = 0;
        for (const cClientUnitPtr& made : m_clients)
        {
            TestSupport::cMemoryFile whole;
            made->save(whole);
            const std::size_t at = bytes.find(whole.bytes());
            EXPECT_NE(at, std::string::npos);
            m_first = std::min(m_first, at);
            m_last = std::max(m_last, at + whole.bytes().size());
        }
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            m_units.insert(unit);
        return bytes;
    }
    void loadEach(const std::string& _played, const std::vector<TestSupport::sDamagedCopy>& _copies)
    {
        for (const TestSupport::sDamagedCopy& copy : _copies)
        {
            SCOPED_TRACE(copy.what);
            const std::string error = loadAndTidy(copy.bytes, m_units);
            const Bool in_members =
                copy.flipped == std::string::npos || (copy.flipped >= m_first && copy.flipped < m_last);
            if (error != "no error" && in_members)
            {
                EXPECT_EQ(error.rfind("Error reading save file. pos=", 0), 0u) << error;
            }
            ASSERT_EQ(loadAndTidy(_played, m_units), "no error");
        }
    }

    // The part of the copies this test reads.
    std::vector<TestSupport::sDamagedCopy> partOf(
        const std::vector<TestSupport::sDamagedCopy>& _copies)
    {
        const std::size_t per = (_copies.size() + kParts - 1) / kParts;
        const std::size_t from = std::min(_copies.size(), per * std::size_t(GetParam()));
        const std::size_t to = std::min(_copies.size(), from + per);
        return {_copies.begin() + std::ptrdiff_t(from), _copies.begin() + std::ptrdiff_t(to)};
    }

    std::set<cGameUnit*> m_units;
    std::size_t m_first = 0;
    std::size_t m_last = 0;
};

TEST_P(DamagedMemberSaves, CutsAtTheBoundariesLoadOrGiveTheReadError)
{
    const std::string played = playedSection();
    const std::vector<std::size_t> ends = sectionBoundaries(played);
    ASSERT_FALSE(ends.empty()) << "the section as its units write it";
    loadEach(played, partOf(TestSupport::cutCopiesAt(played, ends)));
}

TEST_P(DamagedMemberSaves, SampledCutsInTheMembersLoadOrGiveTheReadError)
{
    const std::string played = playedSection();
    ASSERT_LT(m_first, m_last);
    std::vector<std::size_t> cuts;
    for (const std::size_t at : TestSupport::sampledOffsets(m_last - m_first, 71, kSampledCuts))
        cuts.push_back(m_first + at);
    loadEach(played, partOf(TestSupport::cutCopiesAt(played, cuts)));
}

TEST_P(DamagedMemberSaves, FlipsLoadOrGiveTheReadError)
{
    const std::string played = playedSection();
    const int per = (kFlips + kParts - 1) / kParts;
    loadEach(played, TestSupport::flippedCopies(played, 69, GetParam() * per,
                                                std::min(kFlips, (GetParam() + 1) * per)));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedMemberSaves, ::testing::Range(0, DamagedMemberSaves::kParts));

}  // namespace
