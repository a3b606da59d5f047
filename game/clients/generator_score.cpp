// The day's calculated average score: the day's clients drawn and made as the
// day would bring them, each one's orders priced with the tip its mood gives,
// the courier's deliveries priced the same way, and the sum multiplied by the
// café level's factor. The generator is then as init left it.

#include <algorithm>

#include "base/error.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"

using namespace Engine;

namespace
{

constexpr Int kDayParts = 5;

// One order of the client priced with the tip its mood gives, the order then
// taken back.
Float pricedOrder(cGame& _game, const cClientUnitPtr& _client)
{
    const cOrderPtr order = _game.createOrder(_client);
    if (!order)
        return 0.0f;
    order->replaceBadProducts();
    const Int cost = order->getCost();
    const UInt tip = _client->getMood().getGratuity(UInt(cost > 0 ? cost : 0));
    _client->deleteOrder();
    return Float(cost) + Float(tip);
}

}  // namespace

Int cGenerator::generateAllClients()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        throw "cGenerator::generateAllClients(). There is no level";
    const cGameConfig& config = getGameConfig();
    const std::vector<Float>& multipliers = config.multipliers_for_calculate_average_score;
    if (m_shop_level < 0 || std::size_t(m_shop_level) >= multipliers.size())
        throw String(
            "cGenerator::generateAllClients(). /Game/Balance/"
            "multipliers_for_calculate_average_score has no multiplier for café level ") +
            std::to_string(m_shop_level);
    const Int tests = config.tests_for_calculate_average_score;
    Float total = 0.0f;
    std::vector<cClientUnitPtr> clients;
    // The day's planned arrivals: a count set by hand without them brings
    // no one.
    const Int planned = std::min(m_clients_number, Int(m_client_delays.size()));
    for (Int i = 0; i < planned; ++i)
    {
        ++m_generated_clients;
        const Int part = Int(LongLong(kDayParts) * i / m_clients_number);
        if (part > m_day_part)
        {
            m_day_part = part;
            recalcUnitWeights(part);
        }
        // An empty draw prices nothing.
        const cClientUnitPtr client = generateClient();
        if (!client)
            continue;
        clients.push_back(client);
        if (client->getUnitClass() == kUnitClassGroupMember)
            for (const cGameUnitPtr& inside : client->getInsideUnits())
                if (inside && inside->getUnitClass() == kUnitClassGroupMember)
                    if (auto member = boost::dynamic_pointer_cast<cClientUnit>(inside))
                        clients.push_back(member);
    }
    for (const cClientUnitPtr& client : clients)
    {
        client->getMood().setMood(config.mood_for_calculate_average_score);
        const Bool single = client->getUnitClass() != kUnitClassGroupMember;
        Float sum = 0.0f;
        for (Int t = 0; t < tests; ++t)
        {
            Float value = pricedOrder(*game, client);
            if (single)
                value *= config.additional_order_factor_for_calculate_average_score;
            sum += value;
        }
        total += sum / Float(tests);
        game->removeUnitFromUnitsList(client, client->getName());
    }
    // The courier's deliveries, when the file configures its client: the
    // registry's fallback client has no orders to price.
    const cClientUnitPtr courier_client = game->getBoughtCourierClient();
    if (courier_client && m_courier_configured)
    {
        const Int deliveries =
            (m_clients_number / config.clients_per_courier_rate_for_calculate_average_score) *
            tests;
        Float sum = 0.0f;
        for (Int k = 0; k < deliveries; ++k)
            sum += pricedOrder(*game, courier_client);
        total += sum / Float(tests);
    }
    total *= multipliers[std::size_t(m_shop_level)];
    m_generated_clients = 0;
    m_groups_on_level = 0;
    m_day_part = 0;
    recalcUnitWeights(0);
    return Int(total);
    GUARD_END("Int cGenerator::generateAllClients()")
}
