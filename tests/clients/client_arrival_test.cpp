// Where a new client goes on the demo level: the cash desk "Bar" when it is
// free, otherwise one of the free tables at random, otherwise one random idle
// animation and a new try; a client with its products never stands at the
// cash desk. The walk itself and the seat belong to the seating.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/random.h"
#include "client_world.h"
#include "level/game.h"

using namespace Engine;
using ClientTest::ClientWorld;

namespace
{

class ClientArrival : public ClientWorld
{
protected:
    void TearDown() override
    {
        if (m_game)
            for (const char16_t* id : kTables)
                if (const cTableUnitPtr t = table(*m_game, id))
                    takeSeats(t, cGameUnitPtr(), false);
        ClientWorld::TearDown();
    }

    // A new client standing at the entrance.
    cClientUnitPtr arriving(cGame& _game, const char16_t* _id = u"guest")
    {
        const cClientUnitPtr guest = client(_id);
        if (guest)
            guest->setPosition(_game.getUnitById(u"Spawn")->getPosition());
        return guest;
    }
    // The tables the level offers a client now.
    static std::vector<cGameUnitPtr> freeTables(cGame& _game, Bool _street)
    {
        std::vector<cTableUnitPtr> tables;
        _game.findFreeTables(tables, true, _street);
        return std::vector<cGameUnitPtr>(tables.begin(), tables.end());
    }
    static Bool contains(const std::vector<cGameUnitPtr>& _units, const cGameUnitPtr& _unit)
    {
        return std::find(_units.begin(), _units.end(), _unit) != _units.end();
    }

    static constexpr const char16_t* kTables[] = {
        u"Bar",         u"PlayerOrderTable", u"Table1", u"Table2", u"Mebel_bar_table_for_2",
        u"StreetTable", u"Mebel_sofa"};
};

TEST_F(ClientArrival, WithTheBarFreeTheClientWalksThereWithNoSitDownStep)
{
    cGame& game = buildOn(1);
    ASSERT_FALSE(freeTables(game, false).empty()) << "tables are free as well";
    const cTableUnitPtr bar = table(game, u"Bar");
    ASSERT_TRUE(bar && bar->isFreeForClient());
    const cClientUnitPtr guest = arriving(game);
    // Even a leftover step from before is dropped: at the cash desk the
    // client offers its order as soon as it arrives.
    guest->setAfterSitDownStep(&cClientUnit::MOHS_doCreateMakeOrderHS);
    guest->startNewClient();
    EXPECT_EQ(guest->getBoundUnit(), bar);
    EXPECT_FALSE(guest->getAfterSitDownStep());
}

TEST_F(ClientArrival, WithTheBarTakenTheClientPicksAFreeTableAtRandom)
{
    cGame& game = buildOn(1);
    const cClientUnitPtr holder = arriving(game, u"holder");
    takeSeats(table(game, u"Bar"), holder, true);
    const std::vector<cGameUnitPtr> free = freeTables(game, false);
    ASSERT_GE(free.size(), 2u);
    // Street tables only for a client that has its products.
    for (const cGameUnitPtr& unit : free)
        EXPECT_FALSE(unit->isTypeOf(u"Mebel_street_table"));

    std::set<cGameUnitPtr> chosen;
    Engine::srand(5);
    for (Int i = 0; i < 40; ++i)
    {
        const cClientUnitPtr guest = arriving(game);
        guest->startNewClient();
        EXPECT_TRUE(contains(free, guest->getBoundUnit()));
        EXPECT_EQ(guest->getAfterSitDownStep(), &cClientUnit::MOHS_doCreateMakeOrderHS);
        chosen.insert(guest->getBoundUnit());
    }
    EXPECT_EQ(chosen.size(), free.size()) << "every free table is drawn";
}

TEST_F(ClientArrival, AClientWithItsProductsNeverTakesTheBarAndMayGoOutside)
{
    cGame& game = buildOn(1);
    const cTableUnitPtr bar = table(game, u"Bar");
    ASSERT_TRUE(bar->isFreeForClient());
    const std::vector<cGameUnitPtr> free = freeTables(game, true);
    ASSERT_FALSE(free.empty());
    Engine::srand(5);
    for (Int i = 0; i < 20; ++i)
    {
        const cClientUnitPtr guest = arriving(game);
        guest->setAfterSitDownStep(&cClientUnit::DA_taskStartDrinkAction);
        guest->goToTable();
        EXPECT_NE(guest->getBoundUnit(), bar);
        EXPECT_TRUE(contains(free, guest->getBoundUnit()));
        EXPECT_EQ(guest->getAfterSitDownStep(), &cClientUnit::DA_taskStartDrinkAction);
    }
}

// No table free: one random idle animation (a client without a job stands
// idle), then the choice again; it keeps trying until a table is free.
TEST_F(ClientArrival, WithNoTableFreeTheClientIdlesOnceAndTriesAgain)
{
    cGame& game = buildOn(1);
    const std::vector<cGameUnitPtr> free = freeTables(game, false);
    ASSERT_FALSE(free.empty());
    const cClientUnitPtr holder = arriving(game, u"holder");
    for (const char16_t* id : kTables)
        takeSeats(table(game, id), holder, true);
    ASSERT_TRUE(freeTables(game, true).empty());

    const cClientUnitPtr guest = arriving(game);
    guest->startNewClient();
    EXPECT_FALSE(guest->getBoundUnit());
    EXPECT_EQ(guest->getState(), US_IDLE);
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::goToTable);
    EXPECT_EQ(guest->getResumeStep(), &cClientUnit::goToTable);
    EXPECT_FALSE(guest->getIdleContinuationStep()) << "the new try runs once";
    const Float length = guest->getAnimationTimer();
    EXPECT_GT(length, 0.0f) << "the idle state plays for a set time";

    // Still nothing free when the idle ends: another idle.
    // The new try starts the next idle with a full timer.
    Int frames = 0;
    for (Float before = length; frames < 1000; ++frames)
    {
        frame({guest});
        if (guest->getAnimationTimer() > before)
            break;
        before = guest->getAnimationTimer();
    }
    EXPECT_NEAR(Float(frames), length / 0.01f, 2.0f);
    EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::goToTable);
    EXPECT_FALSE(guest->getBoundUnit());

    // A table comes free during the next idle: the client goes there.
    const cTableUnitPtr freed = boost::dynamic_pointer_cast<cTableUnit>(free.front());
    takeSeats(freed, cGameUnitPtr(), false);
    for (Int i = 0; i < 1000 && !guest->getBoundUnit(); ++i)
        frame({guest});
    EXPECT_EQ(guest->getBoundUnit(), freed);
    EXPECT_EQ(guest->getAfterSitDownStep(), &cClientUnit::MOHS_doCreateMakeOrderHS);
}

// The random idle suits the client's place: the cash desk's standing idles
// 51-57, a table's or the bar counter's seated idles 66-70, elsewhere idle;
// with itself as the continuation it goes on idling.
TEST_F(ClientArrival, TheRandomIdleSuitsThePlace)
{
    buildOn(1);
    struct sRow
    {
        eHotSpotCondition condition;
        Int low;
        Int high;
    };
    const sRow rows[] = {
        {HSC_CashDesk, 51, 57},  {HSC_Table, 66, 70},     {HSC_BarCounter, 66, 70},
        {HSC_WaiterTable, 2, 2}, {HSC_NoCondition, 2, 2},
    };
    const cClientUnitPtr guest = client(u"guest");
    Engine::srand(11);
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.condition);
        guest->createHotSpot(HST_MakeOrder);
        guest->setHotSpotCondition(row.condition);
        std::set<Int> seen;
        guest->setIdleContinuationStep(&cClientUnit::setRandomIdleState);
        for (Int i = 0; i < 300; ++i)
        {
            guest->setRandomIdleState();
            const Int state = guest->getState();
            EXPECT_GE(state, row.low);
            EXPECT_LE(state, row.high);
            seen.insert(state);
            EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::setRandomIdleState);
            EXPECT_EQ(guest->getIdleContinuationStep(), &cClientUnit::setRandomIdleState);
            EXPECT_GT(guest->getAnimationTimer(), 0.0f);
        }
        EXPECT_EQ(Int(seen.size()), row.high - row.low + 1) << "each state of the range";
        guest->resetCallbacks();
        guest->setIdleContinuationStep(nullptr);
        guest->deleteHotSpot(false);
    }
}

}  // namespace
