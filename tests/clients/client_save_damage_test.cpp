// Damaged saved sections with clients in them, on the demo level: a section
// written by our writer with a client walking to a table, a seated client
// with its order, order taker and job, a courier's client at a "Wifi" unit
// and a band member between songs at "BandIdlePoints", cut at every byte and
// bit-flipped by a seeded loop of 1,000. Each copy loads or ends in the read
// error (a flip in another kind's record may end in that kind's own error);
// none crashes (the suites run under the address sanitizer).
//
// Each copy is read into the level that wrote the section; then the section
// as written is read again, which must load, so that every copy meets the
// same level. Units a damaged header made are ended before that.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "client_save_world.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"
#include "staff/staff_unit.h"
#include "support/damaged_copies.h"
#include "support/memory_file.h"

using namespace Engine;
using ClientTest::ClientSaveWorld;
using UnitBaseTest::errorOf;

namespace
{

// A damaged copy: what was done, the bytes, and the byte that was flipped
// (none for a cut).
using Inputs = std::vector<TestSupport::sDamagedCopy>;

// A copy is read twice into the level under the sanitizers: the copies of
// each kind are split into parts of a few dozen, a part a test.
constexpr int kBoundaryParts = 3;
constexpr int kSampledCuts = 120;
constexpr int kSampledParts = 2;
constexpr int kFlips = 160;
constexpr int kFlipParts = 3;

// The part _index of _parts of the copies.
Inputs partOf(const Inputs& _copies, int _index, int _parts)
{
    const std::size_t per = (_copies.size() + std::size_t(_parts) - 1) / std::size_t(_parts);
    const std::size_t from = std::min(_copies.size(), per * std::size_t(_index));
    const std::size_t to = std::min(_copies.size(), from + per);
    return Inputs(_copies.begin() + std::ptrdiff_t(from), _copies.begin() + std::ptrdiff_t(to));
}

class DamagedClientSaves : public ClientSaveWorld, public ::testing::WithParamInterface<int>
{
protected:
    void TearDown() override
    {
        // Every point a client holds is freed by its client side and the
        // client taken out of the unit; the points keep their outlines.
        for (const cClientUnitPtr& made : m_clients)
        {
            if (made->hasHotSpot())
                made->deleteHotSpot(false);
            for (const char16_t* id : {u"Table1", u"Table2", u"Wifi", u"BandIdlePoints"})
                if (const cGameUnitPtr unit = getGame() ? getGame()->getUnitById(id) : nullptr)
                {
                    while (unit->getAccessPointWithClient(made) != -1)
                        unit->changeAccessPointState(made, cAccessPoint::CLIENT_SIDE,
                                                     cAccessPoint::AP_FREE);
                    unit->removeInsideUnit(made);
                }
        }
        m_units.clear();
        m_order.reset();
        ClientSaveWorld::TearDown();
    }

    // The played level's section: the level and the clients above.
    std::string playedSection()
    {
        cGame& game = buildOn(1);
        // The courier's and the band's places: tables of the demo's kind
        // under the names the clients look for.
        for (const char16_t* id : {u"Wifi", u"BandIdlePoints"})
        {
            const cGameUnitPtr place = make(id, u"Mebel_table_for_2");
            place->setDstPosition(Vector2(640.0f, 240.0f));
            game.addUnitInUnitsList(place);
        }

        const cClientUnitPtr walker = client(u"client_3");
        walker->setDstPosition(game.getUnitById(u"Spawn")->getPosition());
        walker->setBoundUnit(table(game, u"Table2"));
        walker->taskStartMoveToTable();
        for (int i = 0; i < 50; ++i)
            frame({walker});

        const cClientUnitPtr seated = client(u"client_6");
        const std::string entry =
            "<c><Orders><Shop0><o dt=\"Tea\" w=\"1\" dl=\"1\"/></Shop0></Orders></c>";
        cXML orders(entry.c_str(), int(entry.size()));
        boost::dynamic_pointer_cast<cClientUnitType>(seated->getUnitType())->loadOrders(&orders, 0);
        m_order = game.createOrder(seated);
        const cTableUnitPtr table1 = table(game, u"Table1");
        table1->addInsideUnits(seated);
        table1->assingAccessPoint(seated, 0);
        table1->changeAccessPointState(seated, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_REACHED);
        seated->setTableUnit(table1);
        seated->setIndexAp(0);
        seated->setBoundUnit(table1);
        seated->connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
        seated->setOrderTaker(game.getUnitById(u"BaristaWoman")->getSelfPtr<cStaffUnit>());
        seated->createHotSpot(HST_WaitOrder);
        seated->setCurrentStep(&cClientUnit::waitPlayingAnimation);
        seated->setAfterAnimationStep(&cClientUnit::endWaitOrderIdle);
        seated->setResumeStep(&cClientUnit::emptyStateStep);

        const cClientUnitPtr courier = client(u"client_courier");
        courier->setCourierClientFlag(true);
        courier->setWifiWaitingTimeLeft(12.5f);
        courier->setBoundUnit(game.getUnitById(u"Wifi"));
        courier->setIndexAp(0);
        courier->setCurrentStep(&cClientUnit::waitPlayingAnimation);
        courier->setAfterAnimationStep(&cClientUnit::setRandomCourierIdleState);
        courier->setResumeStep(&cClientUnit::setRandomCourierIdleState);

        const cClientUnitPtr member = client(u"member_band_0");
        member->setBandMemberFlag(true);
        member->setIndexAp(1);
        member->setCurrentStep(&cClientUnit::waitPlayingAnimation);
        member->setAfterAnimationStep(&cClientUnit::setRandomMusicianIdleState);

        const std::string bytes = section();
        // Where the clients' own parts lie: behind each character's record.
        m_client_parts.clear();
        for (const cClientUnitPtr& made : m_clients)
        {
            TestSupport::cMemoryFile whole;
            made->save(whole);
            const std::size_t at = bytes.find(whole.bytes());
            EXPECT_NE(at, std::string::npos);
            const std::size_t part = clientPart(made).size();
            m_client_parts.emplace_back(at + whole.bytes().size() - part,
                                        at + whole.bytes().size());
        }
        m_units.clear();
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            m_units.insert(unit);
        return bytes;
    }

    // Reads each copy, then the section as written again.
    void loadEach(const std::string& _played, const Inputs& _inputs)
    {
        for (const TestSupport::sDamagedCopy& input : _inputs)
        {
            SCOPED_TRACE(input.what);
            const std::string error = loadAndTidy(input.bytes, m_units);
            // A flip in another unit kind's record may also end in that
            // kind's own error (a state its views lack, for one); a cut and
            // a flip in a client's part end in the read error.
            if (error != "no error" &&
                (input.flipped == std::string::npos || inClientPart(input.flipped)))
            {
                EXPECT_EQ(error.rfind("Error reading save file. pos=", 0), 0u) << error;
            }
            ASSERT_EQ(loadAndTidy(_played, m_units), "no error");
        }
    }

    Bool inClientPart(std::size_t _at) const
    {
        for (const auto& [from, to] : m_client_parts)
            if (_at >= from && _at < to)
                return true;
        return false;
    }

    std::set<cGameUnit*> m_units;
    std::vector<std::pair<std::size_t, std::size_t>> m_client_parts;
    cOrderPtr m_order;
};

// The end of every field before the headers, of every header and of every
// record.
class DamagedClientSaveBoundaries : public DamagedClientSaves
{
};

TEST_P(DamagedClientSaveBoundaries, TheCutsLoadOrFailWithTheReadError)
{
    const std::string played = playedSection();
    const std::vector<std::size_t> ends = sectionBoundaries(played);
    ASSERT_FALSE(ends.empty()) << "the section as its units write it";
    loadEach(played,
             partOf(TestSupport::cutCopiesAt(played, ends), GetParam(), kBoundaryParts));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedClientSaveBoundaries, ::testing::Range(0, kBoundaryParts));

// Offsets drawn from a seed: three in four in the clients' parts.
TEST_P(DamagedClientSaves, TheSampledCutsLoadOrFailWithTheReadError)
{
    const std::string played = playedSection();
    std::vector<std::size_t> cuts =
        TestSupport::sampledOffsets(played.size(), 29, kSampledCuts / 4);
    std::size_t in_parts = 0;
    for (const auto& [from, to] : m_client_parts)
        in_parts += to - from;
    for (std::size_t at : TestSupport::sampledOffsets(in_parts, 31, kSampledCuts - kSampledCuts / 4))
        for (const auto& [from, to] : m_client_parts)
        {
            if (at < to - from)
            {
                cuts.push_back(from + at);
                break;
            }
            at -= to - from;
        }
    loadEach(played,
             partOf(TestSupport::cutCopiesAt(played, cuts), GetParam(), kSampledParts));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedClientSaves, ::testing::Range(0, kSampledParts));

class DamagedClientSaveFlips : public DamagedClientSaves
{
};

TEST_P(DamagedClientSaveFlips, TheBitFlipsLoadOrFailWithTheReadError)
{
    const std::string played = playedSection();
    const int part = (kFlips + kFlipParts - 1) / kFlipParts;
    loadEach(played, TestSupport::flippedCopies(played, 4747, part * GetParam(),
                                                std::min(kFlips, part * (GetParam() + 1))));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedClientSaveFlips, ::testing::Range(0, kFlipParts));

}  // namespace
