// The plain fixed units of the demo level under the player's hand: which of
// them glow (and take clicks) with what in hand or while staff are held,
// what the dustbin takes, the music box's next tune, and the wifi answering
// the courier's ring.

#include <gtest/gtest.h>

#include "cafe_floor_world.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "effects/game_sounds.h"
#include "music_channels.h"
#include "orders/order.h"
#include "profiles/profile.h"

using namespace CafeFloorTest;

namespace
{

class StaticUnits : public CafeFloorWorld
{
protected:
    cStaticUnit& unit(const char16_t* _id)
    {
        auto* found = dynamic_cast<cStaticUnit*>(m_game->getUnitById(_id).get());
        EXPECT_TRUE(found) << WString(_id).toString();
        return *found;
    }
    // Something of that kind in the hand: a cake, garbage, or the cart with
    // the hand holding no unit.
    void hold(Int _hold_type)
    {
        player().throwProduct(false);
        if (_hold_type == cPlayerUnit::HOLD_PRODUCT)
            player().takeProduct(product(u"Cake"));
        else if (_hold_type == cPlayerUnit::HOLD_GARBAGE)
        {
            player().takeGarbage();
            m_garbage.push_back(player().getHoldingProduct());
        }
        else
            player().getHoldType() = _hold_type;
    }
    // A started day with its courier hired at its first level.
    cCourierUnit* courierDay();
    void TearDown() override
    {
        if (m_game && m_game->getPlayerUnit())
            player().throwProduct(false);
        m_garbage.clear();
        CafeFloorWorld::TearDown();
    }

    std::vector<cGameUnitPtr> m_garbage;
};

TEST_F(StaticUnits, TheDustbinGlowsWithSomethingToThrowTheOthersWithAnEmptyHand)
{
    build();
    struct sRow
    {
        Int hold;
        Int drag_mode;
        bool dustbin;
        bool others;
    };
    const sRow rows[] = {
        {cPlayerUnit::HOLD_NOTHING, 0, false, true},  {cPlayerUnit::HOLD_PRODUCT, 0, true, false},
        {cPlayerUnit::HOLD_CART, 0, false, false},    {cPlayerUnit::HOLD_GARBAGE, 0, true, false},
        {cPlayerUnit::HOLD_NOTHING, 1, false, false}, {cPlayerUnit::HOLD_PRODUCT, 1, false, false},
        {cPlayerUnit::HOLD_NOTHING, 2, false, false}, {cPlayerUnit::HOLD_GARBAGE, 2, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "hold " << row.hold << ", drag mode " << row.drag_mode);
        hold(row.hold);
        m_floor_game->setStaffDragMode(row.drag_mode);
        EXPECT_EQ(unit(u"Dustbin").isOverlayableAndClickable(), row.dustbin);
        for (const char16_t* id : {u"MusicBox", u"MenuDesk", u"Wifi"})
            EXPECT_EQ(unit(id).isOverlayableAndClickable(), row.others) << WString(id).toString();
    }
    m_floor_game->setStaffDragMode(0);
}

TEST_F(StaticUnits, TheDustbinTakesAProductOrGarbageAndNobodyWaitsAnyMore)
{
    build();
    std::vector<boost::shared_ptr<cClientUnit>> clients;
    for (const char16_t* id : {u"client_1", u"client_2"})
    {
        auto client = boost::dynamic_pointer_cast<cClientUnit>(make(id, u"student"));
        ASSERT_TRUE(client);
        m_game->addUnitInUnitsList(client);
        clients.push_back(client);
    }
    struct sRow
    {
        Int hold;
        bool thrown;
    };
    for (const sRow& row :
         {sRow{cPlayerUnit::HOLD_PRODUCT, true}, sRow{cPlayerUnit::HOLD_GARBAGE, true},
          sRow{cPlayerUnit::HOLD_CART, false}, sRow{cPlayerUnit::HOLD_NOTHING, false}})
    {
        SCOPED_TRACE(row.hold);
        hold(row.hold);
        const cGameUnitPtr held = player().getHoldingProduct();
        for (const auto& client : clients)
            client->setAwaitingService(true);
        unit(u"Dustbin").onClicked(m_game->getPlayerUnit());
        for (const auto& client : clients)
            EXPECT_EQ(client->isAwaitingService(), !row.thrown);
        if (row.thrown)
        {
            EXPECT_EQ(player().getHoldType(), cPlayerUnit::HOLD_NOTHING);
            EXPECT_FALSE(player().getHoldingProduct());
            EXPECT_EQ(held->getState(), US_HIDDEN);
        }
        else
            EXPECT_EQ(player().getHoldType(), row.hold) << "the hand keeps what it holds";
    }
    for (const auto& client : clients)
    {
        m_game->removeUnitFromUnitsList(client, client->getName());
        client->terminate();
    }
}

TEST_F(StaticUnits, TheMusicBoxPlaysTheNextTuneForAnEmptyHandOnly)
{
    MusicTest::cLoopbackMusic service;
    cGame& game = build();
    startDay(game);
    auto sounds = std::make_unique<cGameSounds>();
    sounds->setMainMenuMusic(0);
    sounds->startMainMenuMusic();
    cStaticUnit& box = unit(u"MusicBox");
    // An empty hand moves the box on to the next track; a full one leaves
    // the track playing.
    for (const auto& [hold_type, heard] :
         {std::pair{Int(cPlayerUnit::HOLD_NOTHING), "music_hifi_1"},
          std::pair{Int(cPlayerUnit::HOLD_PRODUCT), "music_hifi_1"},
          std::pair{Int(cPlayerUnit::HOLD_NOTHING), "music_hifi_2"}})
    {
        SCOPED_TRACE(hold_type);
        hold(hold_type);
        box.clicked(box.getSelectionButton());
        EXPECT_EQ(MusicTest::heardMusic(*sounds), heard);
    }
    // The catalogue gives its sounds back while the service still runs.
    sounds.reset();
}

// The day's courier, hired at its first level, with the wifi it answers.
cCourierUnit* StaticUnits::courierDay()
{
    cProfile::setIntProperty(u"T_Courier", 1);
    cGame& game = build();
    startDay(game);
    // The courier's client type of the game's generator file, with its
    // order templates.
    game.getGenerator()->loadClientTypes(0, 0, document("Generator_Timed.xml"));
    // The dessert weights of that file's first row (nothing 6, cake 3, ice
    // cream 0, both 1): a dessert-only template can be drawn, whatever the
    // staff drew from the random numbers before.
    game.getGenerator()->setOrderChoiceBounds({6, 9, 9, 10});
    auto* courier = dynamic_cast<cCourierUnit*>(game.getUnitById(u"Courier").get());
    EXPECT_TRUE(courier);
    if (courier)
    {
        EXPECT_EQ(courier->getWifi().get(), &unit(u"Wifi"));
    }
    return courier;
}

TEST_F(StaticUnits, TheWifiAnswersTheRingForAnEmptyHand)
{
    cCourierUnit* const courier = courierDay();
    cGame& game = *m_game;
    cStaticUnit& wifi = unit(u"Wifi");
    ASSERT_TRUE(courier);
    struct sRow
    {
        Int hold;
        eUnitState after;
    };
    for (const sRow& row :
         {sRow{cPlayerUnit::HOLD_PRODUCT, US_WORK}, sRow{cPlayerUnit::HOLD_NOTHING, US_IDLE}})
    {
        SCOPED_TRACE(row.hold);
        hold(row.hold);
        wifi.setState(US_WORK);
        wifi.onClicked(game.getPlayerUnit());
        EXPECT_EQ(wifi.getState(), row.after);
    }
    const cOrderPtr order = courier->getCourierClient()->getOrder();
    ASSERT_TRUE(order) << "the ring was answered";
    order->resetSharedPtrs();
}

TEST_F(StaticUnits, TheWifiShowsTheWaitingCourierClientsOrderAgainToAnEmptyHand)
{
    cCourierUnit* const courier = courierDay();
    cGame& game = *m_game;
    cStaticUnit& wifi = unit(u"Wifi");
    ASSERT_TRUE(courier);
    hold(cPlayerUnit::HOLD_NOTHING);
    wifi.setState(US_WORK);
    wifi.onClicked(game.getPlayerUnit());
    const cClientUnitPtr client = courier->getCourierClient();
    ASSERT_TRUE(client);
    ASSERT_EQ(wifi.getClient(), client);
    const cOrderPtr order = client->getOrder();
    ASSERT_TRUE(order) << "the ring was answered";
    client->createHotSpot(HST_WaitOrder);
    ASSERT_TRUE(client->isWaitingOrder());
    // The ring answered, a click shows where the order is, for an empty
    // hand only.
    for (const auto& [hold_type, shown] : {std::pair{Int(cPlayerUnit::HOLD_PRODUCT), false},
                                           std::pair{Int(cPlayerUnit::HOLD_NOTHING), true}})
    {
        SCOPED_TRACE(hold_type);
        hold(hold_type);
        client->setOrderBubbleTimer(0.0f);
        wifi.onClicked(game.getPlayerUnit());
        EXPECT_EQ(client->getOrderBubbleTimer() > 0.0f, shown);
    }
    client->deleteHotSpot(true);
    order->resetSharedPtrs();
}

}  // namespace
