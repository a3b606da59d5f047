// A saved day whose unit records link a unit the file marks destroyed, or a
// unit the file no longer has, continued in a freshly built level: the day
// continues or is refused, and either way, once the level is torn down and
// the deferred deletion has run, no unit is left alive. The group's links
// are broken in the units' headers; every kind of link a record of the day
// holds is broken at the record's own field, in a quiet day (a couple at a
// table), in a busy one (a client with an order at the cash desk and one
// in the queue behind it) and in days played on from these.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "clients/mood.h"
#include "clients/queue_context.h"
#include "core/timer.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "staff/staff_unit.h"
#include "support/memory_file.h"
#include "units/character_unit.h"
#include "units/game_unit.h"
#include "units/garbage_unit.h"
#include "units/product_unit.h"
#include "units/unit_record_io.h"
#include "units/unit_type.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The game speed of a day played on until a client has drunk: a 0.06 s
// step of the level for the world's 0.01 s, within the timer's longest.
constexpr Float kDrinkingSpeed = 6.0f;
// The random numbers' seed at the drink's hand-over that sends the client
// to a table inside.
constexpr UInt kIndoorTableSeed = 3;

// Where a unit's header lies in a saved day.
struct sHeader
{
    std::size_t at = 0;
    std::size_t destroyed_at = 0;
    std::size_t unique_id_at = 0;
};

// The day saved: a couple at a table; besides a client with an order at the
// cash desk and one in the queue; and a table served besides; or the
// client with the order gone to a table, its drink drunk and its order left
// there as trash; or the couple and a bag on the floor that the barista is
// to sweep up.
enum class eDay
{
    Quiet,
    Busy,
    Served,
    Swept,
    Drunk
};

class LevelSaveLinks : public LevelSaveWorld
{
protected:
    // The headers follow the first unit tag; each is the tag, the destroyed
    // flag, two counted UTF-16 strings (name, type), the two levels, the
    // position, the unique id and the tag.
    static std::map<std::u16string, sHeader> headersOf(const std::string& _bytes,
                                                       std::size_t _first_tag)
    {
        std::map<std::u16string, sHeader> headers;
        const std::int32_t count = intAt(_bytes, _first_tag - 12);
        std::size_t at = _first_tag + 4;
        for (std::int32_t i = 0; i < count; ++i)
        {
            sHeader header;
            header.at = at;
            header.destroyed_at = at + 4;
            std::size_t p = at + 5;
            const std::int32_t name_bytes = intAt(_bytes, p);
            std::u16string name;
            for (std::int32_t c = 0; c + 1 < name_bytes; c += 2)
            {
                const char16_t unit = char16_t(std::uint8_t(_bytes[p + 4 + std::size_t(c)]) |
                                               std::uint8_t(_bytes[p + 5 + std::size_t(c)]) << 8);
                if (unit == 0)
                    break;
                name.push_back(unit);
            }
            p += 4 + std::size_t(name_bytes);
            p += 4 + std::size_t(intAt(_bytes, p));
            header.unique_id_at = p + 16;
            at = p + 24;
            headers[name] = header;
        }
        return headers;
    }

    // A day left with a couple seated at a table, brought as the generator
    // brings a group.
    std::string dayWithACouple()
    {
        Engine::srand(1);
        cGame& game = runningDay();
        MEMBERS_LIST members = bringCouple(game);
        EXPECT_EQ(members.size(), 2u);
        if (members.empty())
            return std::string();
        const auto seated = [&]
        {
            return std::all_of(members.begin(), members.end(),
                               [](const cMemberUnitPtr& _m) { return _m->getTable() != nullptr; });
        };
        for (int i = 0; i < 6000 && !seated(); ++i)
            step();
        EXPECT_TRUE(seated()) << "the couple at a table";
        members.clear();
        leave();
        return savedBytes();
    }

    // The bytes continued; the day runs a few frames when it continues. The
    // error, empty when it continued. Then the level goes and nothing may be
    // left alive.
    std::string continueAndLeave(const std::string& _bytes)
    {
        writeSaved(_bytes);
        const std::string error = errorOf(
            [this]
            {
                continuedDay();
                for (int i = 0; i < 10; ++i)
                    step();
            });
        endLevel();
        return error;
    }

    // Each named unit marked destroyed in its header, and then given an id
    // no record names (the links to it name a unit the file does not have).
    void breakEachLink(const std::string& _day,
                       const std::vector<std::pair<const char*, std::u16string>>& _links)
    {
        ASSERT_FALSE(_day.empty());
        const std::size_t first_tag = _day.find("biuq");
        ASSERT_NE(first_tag, std::string::npos);
        const std::map<std::u16string, sHeader> headers = headersOf(_day, first_tag);
        ASSERT_EQ(continueAndLeave(_day), "") << "the day as saved continues";
        ASSERT_EQ(cGameUnit::getLiveUnitsCount(), 0);
        for (const auto& [kind, name] : _links)
        {
            SCOPED_TRACE(kind);
            const auto found = headers.find(name);
            ASSERT_NE(found, headers.end());
            std::string destroyed = _day;
            destroyed[found->second.destroyed_at] = 1;
            const std::string destroyed_error = continueAndLeave(destroyed);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "destroyed: " << destroyed_error;

            std::string missing = _day;
            putInt(missing, found->second.unique_id_at, 1000000);
            const std::string missing_error = continueAndLeave(missing);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "missing: " << missing_error;
        }
    }

    // A link a unit's record holds: the unit whose record it is, the unit
    // it names and its id, and where in the file the id is. Names, not
    // pointers: the units go with the level.
    struct sRecordLink
    {
        std::string kind;
        std::u16string from;
        std::u16string to;
        Int to_id = -1;
        std::size_t at = 0;
    };
    static sRecordLink linkOf(const char* _kind, const cGameUnit& _from, const cGameUnit& _to,
                              std::size_t _at)
    {
        return {_kind, std::u16string(_from.getName().begin(), _from.getName().end()),
                std::u16string(_to.getName().begin(), _to.getName().end()), _to.getUniqueId(), _at};
    }
    static void saveBase(cGameUnit& _unit, iFile& _file) { _unit.cGameUnit::save(_file); }
    static void saveCharacter(cCharacterUnit& _unit, iFile& _file)
    {
        _unit.cCharacterUnit::save(_file);
    }
    static void saveStatic(cStaticUnit& _unit, iFile& _file) { _unit.cStaticUnit::save(_file); }
    static void saveItem(const cOrder::sOrderItem& _item, iFile& _file) { _item.save(_file); }
    template <class T, class F>
    static std::size_t lengthOf(T& _unit, F _save)
    {
        TestSupport::cMemoryFile part;
        _save(_unit, part);
        return part.bytes().size();
    }

    // Every link of the units' records, as the file written of the units
    // alive now (whose first unit tag is at _first_tag) holds them: the
    // holder (a product's as the held product, a queued client's as the
    // queue), each place's client (the queue's as the queue) and staff
    // member and the cups on it, a character's seat (the unit it is bound
    // to), a client's order, table and order taker, a staff member's
    // garbage, a table's cup points, and an order unit's table, its client
    // and its order's product of each item, client and own unit.
    static std::vector<sRecordLink> recordLinksOf(std::size_t _first_tag)
    {
        const sUnitSection section = unitSection(_first_tag);
        std::vector<sRecordLink> links;
        std::size_t start = section.header_ends.back() + 4;
        std::vector<std::pair<std::size_t, cGameUnit*>> records;
        for (const auto& [unit, end] : section.record_ends)
            records.emplace_back(end, const_cast<cGameUnit*>(unit));
        std::sort(records.begin(), records.end());
        // The base record: tag, enabled, visible, alpha, angle, then the
        // holder; after the holder its id, the level-list flag, the state,
        // the direction, the position, the depth and two flags, then the
        // places of its level.
        constexpr std::size_t kHolderAt = 14;
        constexpr std::size_t kPlacesAt = 45;
        const WString queue_name(u"BarQueue");
        const auto add = [&links](const char* _kind, const cGameUnit& _from,
                                  const cGameUnitPtr& _to, std::size_t _at)
        {
            if (_to)
                links.push_back(linkOf(_kind, _from, *_to, _at));
        };
        for (const auto& [end, unit] : records)
        {
            if (const cGameUnitPtr holder = unit->getHolder())
                links.push_back(linkOf(unit->getUnitClass() == kUnitClassGroupMember &&
                                               holder->getUnitClass() == kUnitClassGroupMember
                                           ? "group"
                                       : unit->getUnitClass() == kUnitClassProduct ? "held product"
                                       : holder->getName() == queue_name           ? "queue"
                                                                                   : "holder",
                                       *unit, *holder, start + kHolderAt));
            const Int level = unit->getUpgradeLevel();
            const auto& table = unit->getAccessPointsTable();
            if (level >= 0 && std::size_t(level) < table.size())
            {
                std::size_t at = start + kPlacesAt;
                for (const cAccessPoint& point : table[std::size_t(level)])
                {
                    add(unit->getName() == queue_name ? "queue" : "place's client", *unit,
                        point.client, at + 4);
                    add("place's staff", *unit, point.staff, at + 12);
                    at += 16;
                    for (const sCupPlace& place : point.cups)
                    {
                        add("cup place", *unit, place.cup, at);
                        at += 4;
                    }
                }
            }
            auto* character = dynamic_cast<cCharacterUnit*>(unit);
            const std::size_t base = lengthOf(*unit, saveBase);
            if (character && character->getBoundUnit())
                links.push_back(linkOf("seat", *unit, *character->getBoundUnit(), start + base));
            auto* client = dynamic_cast<cClientUnit*>(unit);
            if (client)
            {
                // Behind the character's part: the orders made, the skin,
                // the order flag (and the order's id), the order allowed,
                // the mood, the table, the payment state, two flags and the
                // order taker.
                const std::size_t own = start + lengthOf(*character, saveCharacter);
                const cOrderPtr order = client->getOrder();
                const cGameUnitPtr paper = order ? order->getOrderUnit() : cOrderUnitPtr();
                add("order", *unit, paper, own + 9);
                const std::size_t table_at =
                    own + 9 + (paper ? 4 : 0) + 1 + std::size_t(cMood::kRecordSize);
                add("table", *unit, client->getTable(), table_at);
                add("order taker", *unit, client->getOrderTaker(), table_at + 10);
            }
            // Behind the character's part: the salary, its factor and the
            // reserved flag.
            if (auto* staff = dynamic_cast<cStaffUnit*>(unit))
                add("staff's garbage", *unit, staff->getGarbage(),
                    start + lengthOf(*character, saveCharacter) + 9);
            if (auto* table_unit = dynamic_cast<cTableUnit*>(unit))
            {
                std::size_t at = start + lengthOf(*table_unit, saveStatic);
                for (const cTableUnit::sCupPoint& point : table_unit->getCupPoints())
                {
                    add("table's cup point", *unit, point.cup.lock(), at);
                    at += 4;
                }
            }
            if (auto* paper = dynamic_cast<cOrderUnit*>(unit))
            {
                // Behind the static part: the table, the trash flag, the
                // drink index, the order flag, the client, then the order:
                // its items (each opening with its product), its client and
                // its own unit.
                const std::size_t own = start + lengthOf(*paper, saveStatic);
                add("order's table", *unit, paper->getTable(), own);
                if (const cOrderPtr order = paper->getOrder())
                {
                    add("order's client", *unit, order->getClient(), own + 10);
                    std::size_t at = own + 18;
                    for (const cOrder::sOrderItem& item : order->getItems())
                    {
                        add("item's product", *unit, item.product, at);
                        at += lengthOf(item, saveItem);
                    }
                    add("order's client", *unit, order->getClient(), at);
                    add("order's unit", *unit, order->getOrderUnit(), at + 4);
                }
            }
            start = end;
        }
        return links;
    }

    // A client of the test's client type at the spawn, brought as the
    // generator brings one; the name's number is what its order is known by.
    cClientUnitPtr bringClient(cGame& _game, const char16_t* _id)
    {
        const Vector2 at = _game.getUnitById(u"Spawn")->getMapPosition();
        const auto client = boost::dynamic_pointer_cast<cClientUnit>(
            cGameUnit::createUnit(_id, typeId(u"student"), 0, at, -1));
        if (!client)
            return client;
        client->setDstPosition(at);
        _game.addUnitInUnitsList(client);
        // Past the first day's tutorial orders.
        client->setTutorialOrderType(5);
        return client;
    }

    // The served day's additions to a busy day: the hand's product put down
    // by a click on the bar, and the queued client's order taken by the
    // barista as its take-order step names it.
    void serve(cGame& _game, const cClientUnitPtr& _guest, const cClientUnitPtr& _queued)
    {
        ASSERT_TRUE(_guest->getOrder());
        const cOrder::sOrderItem item = _guest->getOrder()->getItems().front();
        ASSERT_TRUE(item.product);
        _game.getPlayerUnit()->takeProduct(item.product->getUnitType()->getName(),
                                           item.product->getUpgradeLevel());
        _game.onUnitClicked(_game.getUnitById(u"Bar"), Vector2(0.0f, 0.0f));
        EXPECT_EQ(_game.getPlayerUnit()->getHoldType(), cPlayerUnit::HOLD_NOTHING)
            << "the product on the bar";
        const auto barista =
            boost::dynamic_pointer_cast<cStaffUnit>(_game.getUnitById(u"BaristaWoman"));
        ASSERT_TRUE(barista);
        _queued->setOrderTaker(barista);
    }

    // The client with the order, once at the cash desk, handed its drink by
    // the player's click; having paid, it takes the drink to a table, its
    // drinking is cut short, and standing up it leaves its order on the
    // table as trash. The day runs at a game speed whose steps stay within
    // the longest frame the timer allows.
    void drinkUp(cGame& _game, const cClientUnitPtr& _guest)
    {
        ASSERT_TRUE(_guest->getOrder());
        const cOrderUnitPtr paper = _guest->getOrder()->getOrderUnit();
        ASSERT_TRUE(paper);
        // The café's odds set so that the client sits down and, having
        // drunk, stands up rather than ordering again.
        cGameConfig& config = getGameConfig();
        iTimer* timer = getTimer();
        struct sRestore
        {
            cGameConfig& config;
            iTimer* timer;
            Float from_cash_desk = config.ratio_for_quit_from_cash_desk;
            Float from_table = config.ratio_for_quit_from_table;
            Float speed = timer->getSpeed();
            ~sRestore()
            {
                config.ratio_for_quit_from_cash_desk = from_cash_desk;
                config.ratio_for_quit_from_table = from_table;
                timer->setSpeed(speed);
            }
        } restore{config, timer};
        config.ratio_for_quit_from_cash_desk = 0.0f;
        config.ratio_for_quit_from_table = 1.0f;
        timer->setSpeed(kDrinkingSpeed);
        for (int i = 0; i < 3000 && !_guest->isWaitingOrder(); ++i)
            step();
        ASSERT_TRUE(_guest->isWaitingOrder()) << "the client waits at the cash desk";
        const cOrder::sOrderItem item = _guest->getOrder()->getItems().front();
        ASSERT_TRUE(item.product);
        const cPlayerUnitPtr hand = _game.getPlayerUnit();
        // Nobody leaves an order on a street table: this draw seats the
        // client inside.
        Engine::srand(kIndoorTableSeed);
        hand->takeProduct(item.product->getUnitType()->getName(), item.product->getUpgradeLevel());
        _game.onUnitClicked(_guest, Vector2(0.0f, 0.0f));
        EXPECT_EQ(hand->getHoldType(), cPlayerUnit::HOLD_NOTHING) << "the drink handed over";
        for (int i = 0; i < 3000 && !paper->getTable(); ++i)
        {
            const cGameUnitPtr table = _guest->getTable();
            ASSERT_FALSE(table && table->isTypeOf(WString(u"Mebel_street_table")))
                << "the client sits at a street table";
            if (_guest->getDrinkingTimeLeft() > 0.1f)
                _guest->setDrinkingTimeLeft(0.1f);
            step();
        }
        ASSERT_TRUE(paper->getTable()) << "the order left on the table as trash";
    }

    // A bag on the floor, made as the level makes one, and the barista
    // going for it as the sweeping job starts. No job of the game leads a
    // staff member to a bag yet, but a saved day may name one.
    void sendForABag(cGame& _game)
    {
        const cGarbageUnitPtr bag = _game.createGarbageUnitOnLevel(Point2(20, 18));
        ASSERT_TRUE(bag);
        bag->setState(US_IDLE);
        _game.addUnitInUnitsList(bag);
        const auto barista =
            boost::dynamic_pointer_cast<cStaffUnit>(_game.getUnitById(u"BaristaWoman"));
        ASSERT_TRUE(barista);
        barista->setGarbage(bag);
    }

    // A day with a couple at a table, left once the couple has its table;
    // a busy day has besides a client with an order at the cash desk and a
    // client at the tail of the queue; a served day has then a product the
    // player put down on the bar and the queued client's order taken by the
    // barista; a drunk day has the client with the order drink at a table
    // and leave its order there; a swept day has a bag the barista is sent
    // for. Every link its records hold is named by the id at its place in
    // the file.
    void saveDayWithLinks(std::string& _day, std::vector<sRecordLink>& _links,
                          std::map<std::u16string, sHeader>& _headers, eDay _kind = eDay::Quiet)
    {
        const bool busy = _kind == eDay::Busy || _kind == eDay::Served || _kind == eDay::Drunk;
        Engine::srand(1);
        cGame& game = runningDay();
        MEMBERS_LIST members = bringCouple(game);
        ASSERT_EQ(members.size(), 2u);
        cClientUnitPtr guest;
        cClientUnitPtr queued;
        cMoveThroughQueueContextPtr queue;
        if (busy)
        {
            guest = bringClient(game, u"client_1");
            queued = bringClient(game, u"client_2");
            ASSERT_TRUE(guest && queued);
            guest->startNewClient();
            // The queue's start registers the client at the tail point.
            queue = boost::make_shared<cMoveThroughQueueContext>(
                queued, game.getUnitById(u"BarQueue"), game.getUnitById(u"Bar"));
            ASSERT_TRUE(queue->moveFromSpawnToQueueu());
            queued->setQueueContext(queue);
        }
        const auto ready = [&]
        {
            return std::all_of(members.begin(), members.end(),
                               [](const cMemberUnitPtr& _m)
                               { return _m->getTable() != nullptr; }) &&
                   (!guest || guest->getBoundUnit());
        };
        for (int i = 0; i < 6000 && !ready(); ++i)
            step();
        ASSERT_TRUE(ready()) << "the couple at its table, the client on its way to the cash desk";
        if (guest)
        {
            // The order as the player's click takes it, its drink handed
            // over as a box puts it into the hand.
            ASSERT_TRUE(game.createOrder(guest));
            const cOrder::sOrderItem item = guest->getOrder()->getItems().front();
            ASSERT_TRUE(item.product);
            game.getPlayerUnit()->takeProduct(item.product->getUnitType()->getName(),
                                              item.product->getUpgradeLevel());
            game.onUnitClicked(guest, Vector2(0.0f, 0.0f));
            for (int i = 0; i < 30; ++i)
                step();
        }
        if (_kind == eDay::Served)
        {
            ASSERT_NO_FATAL_FAILURE(serve(game, guest, queued));
        }
        if (_kind == eDay::Drunk)
        {
            ASSERT_NO_FATAL_FAILURE(drinkUp(game, guest));
        }
        if (_kind == eDay::Swept)
        {
            ASSERT_NO_FATAL_FAILURE(sendForABag(game));
        }
        members.clear();
        guest.reset();
        // Saved twice, as the level's end saves: the units live on to be
        // written again, and leaving writes the same day.
        game.saveGame();
        game.saveGame();
        const std::size_t first_tag = firstTagAt(game.getTasks().size());
        _links = recordLinksOf(first_tag);
        if (queued)
            queued->setQueueContext(cMoveThroughQueueContextPtr());
        queue.reset();
        queued.reset();
        const std::string saved = savedBytes();
        const std::map<std::u16string, sHeader> by_name = headersOf(saved, first_tag);
        for (const sRecordLink& link : _links)
        {
            ASSERT_EQ(intAt(saved, link.at), link.to_id) << link.kind << " at " << link.at;
            const auto found = by_name.find(link.to);
            ASSERT_NE(found, by_name.end());
            _headers[link.to] = found->second;
        }
        leave();
        _day = savedBytes();
        ASSERT_TRUE(_day == saved) << "the file changed on leaving";
    }
};

// A test's name of a kind of link: its letters.
std::string kindName(const ::testing::TestParamInfo<const char*>& _info)
{
    std::string name;
    for (const char* c = _info.param; *c; ++c)
        if (std::isalpha(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

}  // namespace

TEST_F(LevelSaveLinks, AGroupsBossOrMemberDestroyedOrMissingLeavesNothingAlive)
{
    breakEachLink(dayWithACouple(),
                  {{"group boss", u"member_90_0"}, {"group member", u"member_90_1"}});
}

class LevelSaveRecordLinks : public LevelSaveLinks,
                             public ::testing::WithParamInterface<const char*>
{
protected:
    // Each link of the kind the (quiet, busy or served) saved day holds, at its own
    // field: the unit it names marked destroyed in its header, and the
    // field naming an id the file does not have. A refused day fails with
    // the loader's guarded error and is not offered again.
    void breakEachRecordLink(eDay _kind);
};

class LevelSaveBusyDayLinks : public LevelSaveRecordLinks
{
};

class LevelSaveServedDayLinks : public LevelSaveRecordLinks
{
};

class LevelSaveSweptDayLinks : public LevelSaveRecordLinks
{
};

class LevelSaveDrunkDayLinks : public LevelSaveRecordLinks
{
};

void LevelSaveRecordLinks::breakEachRecordLink(eDay _kind)
{
    std::string day;
    std::vector<sRecordLink> links;
    std::map<std::u16string, sHeader> headers;
    ASSERT_NO_FATAL_FAILURE(saveDayWithLinks(day, links, headers, _kind));
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const sRecordLink& _link) { return _link.kind != GetParam(); }),
                links.end());
    ASSERT_FALSE(links.empty()) << "the day holds no such link";

    struct sBreak
    {
        const char* what;
        bool destroyed;
    };
    for (const sRecordLink& link : links)
        for (const sBreak& broken : {sBreak{"destroyed", true}, sBreak{"missing", false}})
        {
            SCOPED_TRACE(WString(link.from).toString() + " to " + WString(link.to).toString() +
                         ", " + broken.what);
            std::string copy = day;
            if (broken.destroyed)
                copy[headers.at(link.to).destroyed_at] = 1;
            else
                putInt(copy, link.at, 1000000);
            const std::string error = continueAndLeave(copy);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << error;
            if (!error.empty())
            {
                EXPECT_NE(error.find("Error reading save file"), std::string::npos) << error;
                EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no continue is offered";
            }
        }
}

TEST_P(LevelSaveRecordLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    breakEachRecordLink(eDay::Quiet);
}

TEST_P(LevelSaveBusyDayLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    breakEachRecordLink(eDay::Busy);
}

TEST_P(LevelSaveServedDayLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    breakEachRecordLink(eDay::Served);
}

TEST_P(LevelSaveDrunkDayLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    breakEachRecordLink(eDay::Drunk);
}

TEST_P(LevelSaveSweptDayLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    breakEachRecordLink(eDay::Swept);
}

// The holder field as a member's boss (the group); the table's places
// naming their clients; the unit a character is bound to (its seat); a
// client's table. The level's save cancels the staff, which then hold no
// place and are held by none. ("holder", the seated boss's table in the same
// field, takes the couple thousands of frames to reach.)
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveRecordLinks,
                         ::testing::Values("group", "place's client", "seat", "table"), kindName);

// The client's order (its order unit); the order unit's client, its own
// unit and its item's product; the queue, as the client's holder and as the
// queue's place naming it. (A cup place of a seat is not reached by the
// days here.)
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveBusyDayLinks,
                         ::testing::Values("order", "order's client", "order's unit",
                                           "item's product", "queue"),
                         kindName);

// The product the player put on the bar (held by the bar, and standing at
// one of its cup points) and the queued client's order taker.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveServedDayLinks,
                         ::testing::Values("held product", "table's cup point", "order taker"),
                         kindName);

// The order left on its table as trash.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveDrunkDayLinks, ::testing::Values("order's table"),
                         kindName);

// The bag the barista is sent for.
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveSweptDayLinks, ::testing::Values("staff's garbage"),
                         kindName);
