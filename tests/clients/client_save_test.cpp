// A client's part of a saved game on the demo level: its bytes behind the
// character's record, the table of client steps both ways, what a loaded
// client restores (its values, its links, its job, the step it resumes from,
// run once, and its selection outline), the read error of every value that
// names something that does not exist, and a refused record that changes
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "client_save_world.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_step_table.h"
#include "clients/client_unit_type.h"
#include "files/xml.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "units/view_state_button.h"

using namespace Engine;
using ClientTest::ClientSaveWorld;
using UnitBaseTest::errorOf;
using UnitBaseTest::posError;

namespace
{

// Offsets inside the client's part of a record without an order; an order
// adds its unit's id (4 bytes) behind the has-order flag.
constexpr std::size_t kSkinAt = 4;
constexpr std::size_t kHasOrderAt = 8;
constexpr std::size_t kTableAt = 36;
constexpr std::size_t kTakerAt = 46;
constexpr std::size_t kStepsAt = 71;
constexpr std::size_t kPartSize = 92;
constexpr std::size_t kOrderIdSize = 4;

UInt uintAt(const std::string& _bytes, std::size_t _at)
{
    UInt value = 0;
    for (int i = 0; i < 4; ++i)
        value |= UInt(Byte(_bytes[_at + std::size_t(i)])) << (8 * i);
    return value;
}

void putUInt(std::string& _bytes, std::size_t _at, UInt _value)
{
    for (int i = 0; i < 4; ++i)
        _bytes[_at + std::size_t(i)] = char(Byte(_value >> (8 * i)));
}

// Counts the runs of the client's empty step, which the table names by its
// virtual slot.
Int g_empty_runs = 0;

class cCountingClient : public cClientUnit
{
public:
    explicit cCountingClient(UnitTypeId _type) : cClientUnit(_type, nullptr, kUnitClassClient) {}
    void create(const WString& _id) { createUnit(_id, 0, Vector2(), -1); }
    void emptyStateStep() override { ++g_empty_runs; }
    // A step that is not in the table.
    void notInTheTable() {}
    void setWifiTimes(Float _whole, Float _left)
    {
        m_wifi_waiting_time = _whole;
        m_wifi_waiting_time_left = _left;
    }
    void setSkin(Int _skin) { m_skin_idx = _skin; }
};

// Whether the courier client's idle at the wifi point is built: it plays its
// animation, so the step it leaves is the animation wait.
class ClientSave : public ClientSaveWorld
{
protected:
    // That many frames of the client while it walks.
    void walkSteps(const cClientUnitPtr& _client, Int _frames)
    {
        for (Int i = 0; i < _frames && _client->getCurrentStep() == &cClientUnit::taskMoveToTable;
             ++i)
            frame({_client});
    }
    // A client the test can reach inside, of the student type, kept until
    // the test ends.
    boost::shared_ptr<cCountingClient> counting(const char16_t* _id)
    {
        boost::shared_ptr<cCountingClient> made(new cCountingClient(typeId(u"student")),
                                                &cGameUnit::unitDiscarder);
        made->create(_id);
        made->setPosition(Vector2(700.0f, 400.0f));
        made->setState(US_IDLE);
        m_clients.push_back(made);
        g_empty_runs = 0;
        return made;
    }
    // The client sits at the first seat of "Table1" and lends its outline.
    void seatAtTable1(cGame& _game, const cClientUnitPtr& _client)
    {
        const cTableUnitPtr table1 = table(_game, u"Table1");
        table1->addInsideUnits(_client);
        table1->assingAccessPoint(_client, 0);
        table1->changeAccessPointState(_client, cAccessPoint::CLIENT_SIDE,
                                       cAccessPoint::AP_REACHED);
        _client->setTableUnit(table1);
        _client->setIndexAp(0);
        _client->setBoundUnit(table1);
        _client->connectSelectionMaskFromTable(true, cGameUnitPtr(), -1);
    }
    // The client's order of tea, with its order unit.
    static cOrderPtr orderTea(cGame& _game, const cClientUnitPtr& _client)
    {
        const std::string entry =
            "<c><Orders><Shop0><o dt=\"Tea\" w=\"1\" dl=\"1\"/></Shop0></Orders></c>";
        cXML orders(entry.c_str(), int(entry.size()));
        auto type = boost::dynamic_pointer_cast<cClientUnitType>(_client->getUnitType());
        EXPECT_TRUE(type);
        if (!type)
            return cOrderPtr();
        type->loadOrders(&orders, 0);
        return _game.createOrder(_client);
    }
};

TEST_F(ClientSave, ABareClientWritesNinetyTwoBytesWithNoIdsAndNoSteps)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"client_1");
    ASSERT_TRUE(guest);
    guest->memorizeActivity();
    const std::string part = clientPart(guest);
    ASSERT_EQ(part.size(), kPartSize);
    EXPECT_EQ(part[kHasOrderAt], 0);
    EXPECT_EQ(uintAt(part, kTableAt), 0xFFFFFFFFu);
    EXPECT_EQ(uintAt(part, kTakerAt), 0xFFFFFFFFu);
    for (std::size_t slot = 0; slot < 5; ++slot)
        EXPECT_EQ(uintAt(part, kStepsAt + 4 * slot), 0xFFFFFFFFu) << slot;
    EXPECT_EQ(part[kPartSize - 1], 0) << "no selection lent";
}

TEST_F(ClientSave, AnOrderAddsTheIdOfItsOrderUnit)
{
    cGame& game = buildOn(1);
    const cClientUnitPtr guest = client(u"client_2");
    const cOrderPtr order = orderTea(game, guest);
    ASSERT_TRUE(order && order->getOrderUnit());
    const std::string part = clientPart(guest);
    ASSERT_EQ(part.size(), kPartSize + kOrderIdSize);
    EXPECT_EQ(part[kHasOrderAt], 1);
    EXPECT_EQ(Int(uintAt(part, kHasOrderAt + 1)), order->getOrderUnit()->getUniqueId());
    EXPECT_EQ(Int(uintAt(part, 0)), 1) << "orders made";
    EXPECT_EQ(uintAt(part, kTableAt + kOrderIdSize), 0xFFFFFFFFu);
    order->cancelOrder();
}

TEST_F(ClientSave, EveryStepOfTheTableRoundTripsAndOthersAreNone)
{
    std::vector<cClientUnit::fStateFunc> seen;
    for (UInt index = 0; index < UInt(cClientUnit::kStateFunctionsCount); ++index)
    {
        const cClientUnit::fStateFunc step = getStateFunction<cClientUnit>(index);
        ASSERT_TRUE(step) << index;
        EXPECT_EQ(getStateFunctionIdx<cClientUnit>(step), index);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), step), seen.end()) << index << " twice";
        seen.push_back(step);
    }
    EXPECT_FALSE(getStateFunction<cClientUnit>(0xFFFFFFFFu));
    EXPECT_EQ(getStateFunctionIdx<cClientUnit>(nullptr), 0xFFFFFFFFu);
    const auto outside = static_cast<cClientUnit::fStateFunc>(&cCountingClient::notInTheTable);
    EXPECT_EQ(getStateFunctionIdx<cClientUnit>(outside), 0xFFFFFFFFu);

    // Fixed places of the saved-game format.
    struct sRow
    {
        cClientUnit::fStateFunc step;
        UInt index;
    };
    const sRow rows[] = {
        {&cClientUnit::endConversation, 0},
        {&cClientUnit::waitPlayingAnimation, 2},
        {&cClientUnit::emptyStateStep, 10},
        {&cClientUnit::MTQ_taskGoToCashdesk, 23},
        {&cClientUnit::BWC_endAnswerHello, 31},
        {&cClientUnit::setRandomIdleState, 44},
        {&cClientUnit::startMoveToWifi2, 46},
        {&cClientUnit::setRandomCourierIdleState, 47},
        {&cClientUnit::setRandomMusicianIdleState, 49},
        {&cClientUnit::onStateChanged, 54},
        {&cClientUnit::checkTutorialAboutFreeSpace, 61},
        {&cClientUnit::taskStartMoveToTable, 62},
    };
    for (const sRow& row : rows)
        EXPECT_EQ(getStateFunctionIdx<cClientUnit>(row.step), row.index);
}

// A client on its way to a table is saved mid-walk; in the level built anew
// it comes back from its header, starts a new walk to the same table from
// where it stood (the resume step, run once inside post_load, so it has not
// moved yet) and walks on.
TEST_F(ClientSave, AClientWalkingToATableResumesTheWalkFromWhereItStood)
{
    cGame& game = buildOn(1);
    cClientUnitPtr guest = client(u"client_3");
    const Vector2 spawn = game.getUnitById(u"Spawn")->getPosition();
    guest->setDstPosition(spawn);
    guest->setBoundUnit(table(game, u"Table1"));
    guest->taskStartMoveToTable();
    walkSteps(guest, 100);
    // The walk moves the unit itself; its map position is where it set off.
    const Vector2 stood = guest->getPosition();
    ASSERT_NE(stood, spawn) << "the walk is under way";
    ASSERT_EQ(guest->getCurrentStep(), &cClientUnit::taskMoveToTable);
    const std::string bytes = section();
    EXPECT_FALSE(game.isLoadedGame());
    guest.reset();

    cGame& again = rebuild();
    ASSERT_FALSE(clientNamed(u"client_3"));
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    EXPECT_TRUE(again.isLoadedGame());
    const cClientUnitPtr loaded = clientNamed(u"client_3");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->getResumeStep(), &cClientUnit::taskStartMoveToTable);
    EXPECT_EQ(loaded->getCurrentStep(), &cClientUnit::taskMoveToTable);
    ASSERT_TRUE(loaded->getActionItem()) << "a new walk";
    const cGameUnitPtr table1 = table(again, u"Table1");
    EXPECT_EQ(loaded->getBoundUnit(), table1);
    EXPECT_EQ(loaded->getPosition(), stood);
    EXPECT_EQ(loaded->getMapPosition(), stood);

    const Float before = (table1->getPosition() - loaded->getPosition()).length();
    walkSteps(loaded, 100);
    EXPECT_LT((table1->getPosition() - loaded->getPosition()).length(), before);
}

// The resume step runs once, inside post_load, with the after-sit-down and
// idle continuation steps restored; the after-animation step is not
// restored, and a client saved with no resume step comes back with its
// slots empty, but for a band member between songs, which starts a new idle
// and goes on from it.
TEST_F(ClientSave, TheResumeStepRunsOnceInsidePostLoadAndAnEmptyOneClearsEverySlot)
{
    buildOn(1);
    const boost::shared_ptr<cCountingClient> guest = counting(u"client_4");
    guest->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    guest->setAfterAnimationStep(&cClientUnit::setRandomIdleState);
    guest->setResumeStep(&cClientUnit::emptyStateStep);
    guest->setAfterSitDownStep(&cClientUnit::DA_taskStartDrinkAction);
    guest->setIdleContinuationStep(&cClientUnit::goToTable);

    const cClientUnitPtr member = client(u"member_band_0");
    member->setBandMemberFlag(true);
    member->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    member->setAfterAnimationStep(&cClientUnit::setRandomMusicianIdleState);
    member->setAfterSitDownStep(&cClientUnit::goToTable);

    const std::string bytes = section();
    guest->setCurrentStep(nullptr);
    guest->setAfterAnimationStep(&cClientUnit::hideOrderBubble);
    guest->setResumeStep(nullptr);
    guest->setAfterSitDownStep(nullptr);
    guest->setIdleContinuationStep(nullptr);
    g_empty_runs = 0;

    // Read back into the same level: the units are found by name.
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    EXPECT_EQ(g_empty_runs, 1);
    EXPECT_EQ(guest->getCurrentStep(), &cClientUnit::emptyStateStep);
    EXPECT_EQ(guest->getResumeStep(), &cClientUnit::emptyStateStep);
    EXPECT_EQ(guest->getAfterSitDownStep(), &cClientUnit::DA_taskStartDrinkAction);
    EXPECT_EQ(guest->getIdleContinuationStep(), &cClientUnit::goToTable);
    EXPECT_EQ(guest->getAfterAnimationStep(), &cClientUnit::hideOrderBubble);

    EXPECT_TRUE(member->getBandMemberFlag());
    EXPECT_EQ(member->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    EXPECT_EQ(member->getAfterAnimationStep(), &cClientUnit::setRandomMusicianIdleState);
    EXPECT_FALSE(member->getResumeStep());
    EXPECT_FALSE(member->getAfterSitDownStep());
    EXPECT_FALSE(member->getIdleContinuationStep());
}

// A courier's client saved while it waits at the wifi point resumes its idle
// there; in a level continued from a saved game the idle shows the waiting
// icon again, at the time that was left.
TEST_F(ClientSave, ACourierClientAtTheWifiPointResumesItsIdleWithTheTimeLeft)
{
    cGame& game = buildOn(1);
    boost::shared_ptr<cCountingClient> courier = counting(u"client_courier");
    courier->setCourierClientFlag(true);
    courier->setWifiTimes(40.0f, 12.5f);
    courier->setCurrentStep(&cClientUnit::waitPlayingAnimation);
    courier->setAfterAnimationStep(&cClientUnit::setRandomCourierIdleState);
    courier->setResumeStep(&cClientUnit::setRandomCourierIdleState);
    const std::string bytes = section();
    const std::string part = clientPart(courier);
    EXPECT_FALSE(game.isLoadedGame());
    courier.reset();

    cGame& again = rebuild();
    ASSERT_FALSE(clientNamed(u"client_courier"));
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    ASSERT_TRUE(again.isLoadedGame());
    const cClientUnitPtr loaded = clientNamed(u"client_courier");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->getCourierClientFlag());
    EXPECT_FLOAT_EQ(loaded->getWifiWaitingTimeLeft(), 12.5f);
    EXPECT_EQ(loaded->getResumeStep(), &cClientUnit::setRandomCourierIdleState);
    // The whole time and every value before the steps come back as they
    // were written.
    EXPECT_EQ(clientPart(loaded).substr(0, kStepsAt), part.substr(0, kStepsAt));

    EXPECT_EQ(loaded->getCurrentStep(), &cClientUnit::waitPlayingAnimation);
    ASSERT_TRUE(loaded->getBubbleAggregator());
    EXPECT_TRUE(loaded->getBubbleAggregator()->isWaitOrderIconShown());
    EXPECT_FLOAT_EQ(loaded->getBubbleAggregator()->getWaitOrderTime(), 12.5f);
}

// A client seated at a table, with its order, the staff member that took it,
// its wait-order job and its selection outline lent by its seat, comes back
// in the level built anew with every link to that level's units and the same
// part written again.
TEST_F(ClientSave, ASeatedClientComesBackWithItsOrderTableTakerJobAndOutline)
{
    cGame& game = buildOn(1);
    boost::shared_ptr<cCountingClient> guest = counting(u"client_6");
    cOrderPtr order = orderTea(game, guest);
    ASSERT_TRUE(order && order->getOrderUnit());
    const WString paper_name = order->getOrderUnit()->getName();
    seatAtTable1(game, guest);
    guest->setOrderTaker(game.getUnitById(u"BaristaWoman")->getSelfPtr<cStaffUnit>());
    guest->createHotSpot(HST_WaitOrder);
    guest->setPriority(3.5f);
    guest->setSkin(2);
    guest->setOrderAllowed(true);
    guest->setHelloSaidFlag(true);
    guest->setRepeatOrderFlag(true);
    guest->setLeavesCarrying(true);
    guest->setDrinkingTimeLeft(7.25f);
    guest->setTutorialOrderType(1);
    guest->setResumeStep(&cClientUnit::emptyStateStep);
    ASSERT_TRUE(guest->isSelectionLent());
    const std::string bytes = section();
    const std::string part = clientPart(guest);
    EXPECT_EQ(part[part.size() - 1], 1) << "the outline is lent";
    guest->deleteHotSpot(false);
    guest.reset();
    order.reset();

    cGame& again = rebuild();
    ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    const cClientUnitPtr loaded = clientNamed(u"client_6");
    ASSERT_TRUE(loaded);
    const cOrderUnitPtr paper = again.getUnitById(paper_name)->getSelfPtr<cOrderUnit>();
    ASSERT_TRUE(paper && paper->getOrder());
    EXPECT_EQ(loaded->getOrder(), paper->getOrder());
    EXPECT_EQ(loaded->getTableUnit(), cGameUnitPtr(table(again, u"Table1")));
    EXPECT_EQ(cGameUnitPtr(loaded->getOrderTaker()), again.getUnitById(u"BaristaWoman"));
    EXPECT_TRUE(loaded->hasHotSpot());
    EXPECT_EQ(loaded->getHotSpotType(), HST_WaitOrder);
    EXPECT_FLOAT_EQ(loaded->getPriority(), 3.5f);
    EXPECT_EQ(loaded->getSkinIdx(), 2);
    EXPECT_TRUE(loaded->isOrderAllowed());
    EXPECT_TRUE(loaded->getHelloSaidFlag());
    EXPECT_TRUE(loaded->getRepeatOrderFlag());
    EXPECT_TRUE(loaded->getLeavesCarryingFlag());
    EXPECT_FLOAT_EQ(loaded->getDrinkingTimeLeft(), 7.25f);
    EXPECT_EQ(loaded->getTutorialOrderType(), 1);
    EXPECT_TRUE(loaded->isSelectionLent()) << "the seat's outline again";
    // The resume step became the current step too; the client was saved
    // with none.
    EXPECT_EQ(loaded->getCurrentStep(), &cClientUnit::emptyStateStep);
    loaded->setCurrentStep(nullptr);
    loaded->memorizeActivity();
    EXPECT_EQ(clientPart(loaded), part);
    loaded->deleteHotSpot(false);
}

// A courier's client or a band member saved with a lent outline takes it
// again from the "Wifi" unit or the "BandIdlePoints" unit, though it still
// names a table; on a level that lacks that unit it is lent none, not even
// by the table.
TEST_F(ClientSave, ACourierClientOrBandMemberIsLentTheOutlineOfItsPlaceOnlyWhileThePlaceIsThere)
{
    for (const Bool courier : {true, false})
    {
        SCOPED_TRACE(courier ? "courier's client" : "band member");
        cGame& game = rebuild();
        boost::shared_ptr<cCountingClient> guest = counting(u"client_7");
        seatAtTable1(game, guest);
        if (courier)
            guest->setCourierClientFlag(true);
        else
            guest->setBandMemberFlag(true);
        const std::string bytes = section();
        ASSERT_EQ(clientPart(guest).back(), 1);
        guest.reset();

        cGame& again = rebuild();
        ASSERT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
        const cClientUnitPtr loaded = clientNamed(u"client_7");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->getTableUnit(), cGameUnitPtr(table(again, u"Table1")));
        EXPECT_TRUE(loaded->isSelectionLent());

        // The same record finished again on a level without the place.
        const WString place_id = courier ? u"Wifi" : u"BandIdlePoints";
        const cGameUnitPtr place = again.getUnitById(place_id);
        ASSERT_TRUE(place);
        loaded->connectSelectionMaskFromTable(false, place, loaded->getIndexAp());
        ASSERT_FALSE(loaded->isSelectionLent());
        again.removeUnitFromUnitsList(place, place_id);
        loaded->post_load();
        EXPECT_FALSE(loaded->isSelectionLent());
        again.addUnitInUnitsList(place);
    }
}

// A saved client's values that name what does not exist end the load with
// the read error at the offset just after the value: a step index other
// than -1 and 0 to 62, a skin outside the client's skins, an order unit id of
// no unit, of another kind of unit or of an order unit without an order, a
// table id of no table, a payment state out of range, an order taker id of no
// staff member.
TEST_F(ClientSave, EveryNameOfNothingInAClientsPartIsAReadError)
{
    cGame& game = buildOn(1);
    const cClientUnitPtr guest = client(u"client_8");
    const cClientUnitPtr other = client(u"client_9");
    cOrderPtr order = orderTea(game, guest);
    ASSERT_TRUE(order && order->getOrderUnit());
    const cGameUnitPtr empty_paper = make(u"OrderUnit_empty", u"OrderUnit");
    ASSERT_TRUE(empty_paper && !empty_paper->getSelfPtr<cOrderUnit>()->getOrder());
    ASSERT_EQ(guest->getSkins().size(), 3u);

    const std::string bytes = section();
    TestSupport::cMemoryFile alone;
    guest->save(alone);
    const std::size_t record_at = bytes.find(alone.bytes());
    ASSERT_NE(record_at, std::string::npos);
    ASSERT_EQ(bytes.find(alone.bytes(), record_at + 1), std::string::npos);
    const std::size_t part = record_at + alone.bytes().size() - (kPartSize + kOrderIdSize);
    // Offsets in the part of a client with an order.
    const std::size_t order_id_at = kHasOrderAt + 1;
    const std::size_t table_at = kTableAt + kOrderIdSize;
    const std::size_t payment_at = table_at + 4;
    const std::size_t taker_at = kTakerAt + kOrderIdSize;
    const std::size_t steps_at = kStepsAt + kOrderIdSize;

    struct sRow
    {
        const char* what;
        std::size_t at;
        UInt value;
    };
    const sRow rows[] = {
        {"skin index 3 of three skins", kSkinAt, 3},
        {"skin index -2", kSkinAt, UInt(-2)},
        {"order unit id of no unit", order_id_at, 999},
        {"order unit id of a table", order_id_at, UInt(table(game, u"Table1")->getUniqueId())},
        {"order unit id of an order unit without an order", order_id_at,
         UInt(empty_paper->getUniqueId())},
        {"table id of no unit", table_at, 999},
        {"table id of a client", table_at, UInt(other->getUniqueId())},
        {"payment state out of range", payment_at, 1000},
        {"order taker id of no unit", taker_at, 999},
        {"order taker id of a client", taker_at, UInt(other->getUniqueId())},
        {"current step 63", steps_at, 63},
        {"resume step -2", steps_at + 8, UInt(-2)},
        {"idle continuation step 63", steps_at + 16, 63},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes;
        putUInt(damaged, part + row.at, row.value);
        EXPECT_EQ(errorOf([&] { loadSection(damaged); }), posError(part + row.at + 4));
    }
    // The record as written loads.
    EXPECT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    const cOrderUnitPtr paper = order->getOrderUnit();
    EXPECT_TRUE(guest->getOrder());
    EXPECT_EQ(guest->getOrder(), paper->getOrder()) << "the order its unit read";
    empty_paper->terminate();
}

// A record refused for a value that comes behind the mood (the table, the
// payment state, the order taker, a step) leaves the client's part as it was,
// the mood included; the record as written then loads, mood and all.
TEST_F(ClientSave, ARefusedRecordLeavesTheClientAsItWas)
{
    buildOn(1);
    const cClientUnitPtr guest = client(u"client_8");
    guest->getMood().setMood(4);
    const std::string bytes = section();
    TestSupport::cMemoryFile alone;
    guest->save(alone);
    const std::size_t record_at = bytes.find(alone.bytes());
    ASSERT_NE(record_at, std::string::npos);
    const std::size_t part = record_at + alone.bytes().size() - kPartSize;

    // The client moves on after the save.
    guest->getMood().setMood(1);
    guest->setHelloSaidFlag(!guest->getHelloSaidFlag());
    const Float mood = guest->getMood().getValue();
    const std::string before = clientPart(guest);

    struct sRow
    {
        const char* what;
        std::size_t at;
        UInt value;
    };
    const sRow rows[] = {
        {"table id of no unit", kTableAt, 999},
        {"payment state out of range", kTableAt + 4, 1000},
        {"order taker id of no unit", kTakerAt, 999},
        {"current step 63", kStepsAt, 63},
        {"idle continuation step 63", kStepsAt + 16, 63},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes;
        putUInt(damaged, part + row.at, row.value);
        EXPECT_EQ(errorOf([&] { loadSection(damaged); }), posError(part + row.at + 4));
        EXPECT_EQ(guest->getMood().getValue(), mood) << "the mood is kept";
        EXPECT_EQ(clientPart(guest), before);
    }

    EXPECT_EQ(errorOf([&] { loadSection(bytes); }), "no error");
    EXPECT_EQ(guest->getMood().getMood(), 4u);
    EXPECT_NE(clientPart(guest), before);
}

}  // namespace
