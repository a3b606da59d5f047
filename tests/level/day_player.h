#pragma once
// The player of the day harness: its clicks handed to the level as the scene
// hands them over (cGame::onUnitClicked with the clicked unit), and a product
// put into its hand as a product box puts one there (the type and level of an
// order's item). Two players: one that serves the clients at the bar table a
// drink and, some seconds later, their desserts, and one that clicks at
// random, from a seed of its own, among the clients, the tables and the
// dustbin with whatever its hand holds.

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"
#include "units/unit_type.h"

namespace DayHarness
{

using namespace Engine;

// The clients in the café, in the order of their ids.
inline std::vector<cClientUnitPtr> clientsInTheCafe(const cGame& _game)
{
    std::vector<cClientUnitPtr> clients;
    for (const auto& [id, unit] : _game.getUnitsMap())
        if (const auto client = boost::dynamic_pointer_cast<cClientUnit>(unit))
            if (!client->isGone())
                clients.push_back(client);
    return clients;
}

// The tables of the level, in the order of their names (the registry's order
// follows their addresses).
inline std::vector<cTableUnit*> tablesByName()
{
    std::vector<cTableUnit*> tables(cTableUnit::getAllTables().begin(),
                                    cTableUnit::getAllTables().end());
    std::sort(tables.begin(), tables.end(), [](const cTableUnit* _a, const cTableUnit* _b) {
        return _a->getName() < _b->getName();
    });
    return tables;
}

inline void click(cGame& _game, const cGameUnitPtr& _unit)
{
    _game.onUnitClicked(_unit, Vector2(0.0f, 0.0f));
}

// The item's product in the hand, as its box hands it over.
inline void takeIntoHand(cGame& _game, const cOrder::sOrderItem& _item)
{
    _game.getPlayerUnit()->takeProduct(_item.product->getUnitType()->getName(),
                                       _item.product->getUpgradeLevel());
}

inline Bool handIsEmpty(const cGame& _game)
{
    return _game.getPlayerUnit()->getHoldType() == cPlayerUnit::HOLD_NOTHING;
}

// The player serves each client that sits down at the bar table: a click
// takes its order (or, with _take_orders false, the staff take it), its drink
// is put in the hand and handed over by a click; its desserts follow the same
// way _dessert_delay frames later.
class cBarTableWaiter
{
public:
    cBarTableWaiter(Int _dessert_delay, Bool _take_orders)
        : m_dessert_delay(_dessert_delay), m_take_orders(_take_orders)
    {
    }

    void operator()(cGame& _game)
    {
        ++m_frame;
        for (const cClientUnitPtr& client : clientsInTheCafe(_game))
        {
            const cGameUnitPtr table = client->getTable();
            if (!table || table->getName() != u"Mebel_bar_table_for_2")
                continue;
            sServed& served = m_served[toUTF8(client->getName())];
            if (!served.order_taken && handIsEmpty(_game) &&
                (m_take_orders ? client->isReadyForMakeOrder() : client->isWaitingOrder()))
            {
                if (m_take_orders)
                    click(_game, client);
                served.order_taken = bool(client->getOrder());
                if (served.order_taken)
                {
                    hand(_game, client, true);
                    served.drink_at = m_frame;
                }
            }
            else if (served.drink_at > 0 && !served.desserts_handed &&
                     m_frame - served.drink_at >= m_dessert_delay)
            {
                served.desserts_handed = true;
                if (hand(_game, client, false))
                    ++m_drink_then_dessert;
            }
        }
    }

    // Clients served a drink and then, later, a dessert.
    Int drinkThenDessert() const { return m_drink_then_dessert; }

private:
    struct sServed
    {
        Bool order_taken = false;
        Int drink_at = 0;
        Bool desserts_handed = false;
    };

    // Each open item of the client's order that is (or is not) a drink,
    // handed over by a click; whether one was.
    static Bool hand(cGame& _game, const cClientUnitPtr& _client, Bool _drinks)
    {
        Bool handed = false;
        const cOrderPtr order = _client->getOrder();
        if (!order)
            return false;
        const cOrder::ITEMS items = order->getItems();
        for (const cOrder::sOrderItem& item : items)
        {
            if (!item.product || item.isCompleted() ||
                item.product->isCategoryOf(WString(u"drink")) != _drinks || _client->isGone())
                continue;
            takeIntoHand(_game, item);
            click(_game, _client);
            handed = handed || handIsEmpty(_game);
            // A product the client declined goes into the bin.
            if (!handIsEmpty(_game))
                _game.getPlayerUnit()->deleteHoldingProduct();
        }
        return handed;
    }

    Int m_dessert_delay = 0;
    Bool m_take_orders = true;
    Int m_frame = 0;
    Int m_drink_then_dessert = 0;
    std::map<std::string, sServed> m_served;
};

// A player that clicks at random, about twice a second: a client, a table or
// the dustbin with what the hand holds, or puts into an empty hand the
// product of an item of some client's order (often one that is not wanted
// any more, of another client, or already delivered).
class cRandomClicker
{
public:
    explicit cRandomClicker(UInt _seed) : m_random(_seed) {}

    void operator()(cGame& _game)
    {
        if (draw(30) != 0)
            return;
        ++m_clicks;
        const std::vector<cClientUnitPtr> clients = clientsInTheCafe(_game);
        switch (draw(4))
        {
            case 0:
                if (!clients.empty())
                    click(_game, clients[std::size_t(draw(Int(clients.size())))]);
                break;
            case 1:
                if (handIsEmpty(_game))
                    takeSomeItem(_game, clients);
                else if (!clients.empty())
                    click(_game, clients[std::size_t(draw(Int(clients.size())))]);
                break;
            case 2:
            {
                const std::vector<cTableUnit*> tables = tablesByName();
                if (!tables.empty())
                    click(_game, tables[std::size_t(draw(Int(tables.size())))]->getSelfPtr());
                break;
            }
            default:
                click(_game, _game.getUnitById(u"Dustbin"));
                break;
        }
    }

    Int clicks() const { return m_clicks; }

private:
    // A number from 0 to _count - 1.
    Int draw(Int _count) { return Int(m_random() % std::uint32_t(_count)); }

    void takeSomeItem(cGame& _game, const std::vector<cClientUnitPtr>& _clients)
    {
        std::vector<cOrder::sOrderItem> items;
        for (const cClientUnitPtr& client : _clients)
            if (const cOrderPtr order = client->getOrder())
                for (const cOrder::sOrderItem& item : order->getItems())
                    if (item.product)
                        items.push_back(item);
        if (!items.empty())
            takeIntoHand(_game, items[std::size_t(draw(Int(items.size())))]);
    }

    std::mt19937 m_random;
    Int m_clicks = 0;
};

}  // namespace DayHarness
