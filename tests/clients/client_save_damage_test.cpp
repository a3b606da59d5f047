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

// The cuts and the seeded loop of 1,000 flips, each split into parts, a part
// a test: a copy is read twice into the level under the sanitizers, so a
// part of some dozens of copies takes some seconds. A cut late in the section
// loads most of it first, so the cuts take more parts.
constexpr int kCutParts = 48;
constexpr int kFlipParts = 16;
constexpr int kFlips = 1000;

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

TEST_P(DamagedClientSaves, TheCutsLoadOrFailWithTheReadError)
{
    const std::string played = playedSection();
    const std::size_t part = (played.size() + kCutParts - 1) / kCutParts;
    const std::size_t from = part * std::size_t(GetParam());
    loadEach(played, TestSupport::cutCopies(played, from, from + part));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedClientSaves, ::testing::Range(0, kCutParts));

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
