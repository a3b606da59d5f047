#include "clients/generator.h"

#include <limits>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "base/random.h"
#include "base/text_utils.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator_limits.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr Int kDayParts = 5;

const iXML* childOf(const iXML* _xml, const char* _name)
{
    iXML* node = nullptr;
    if (_xml && _xml->get(String(_name), node))
        return node;
    return nullptr;
}

// The weight of a "Shops" entry: a bounded Int, 0 when absent.
Int weightAttribute(const iXML& _xml, const std::string& _name, const String& _file,
                    const WString& _type)
{
    return GeneratorLimits::weight(_xml, WString(_name.begin(), _name.end()), _file,
                                   "/Shops entry " + toUTF8(_type));
}

WString translated(const WString& _key)
{
    const cStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

}  // namespace

void cGenerator::process(Float _dt)
{
    GUARD_BEGIN
    ++m_steps;
    m_level_time += _dt;
    if (!m_time_expired)
    {
        if (m_level_time < m_last_client_time)
        {
            const Int part = Int(Float(kDayParts) * m_level_time / m_last_client_time);
            if (part > m_day_part)
            {
                m_day_part = part;
                recalcUnitWeights(part);
            }
        }
        if (cClientUnitPtr client = generateClient(_dt))
            client->startNewClient();
    }
    if (!m_time_expired && m_time_ends_day && m_max_level_time > 0.0f &&
        m_level_time >= m_max_level_time)
    {
        m_time_expired = true;
        if (m_on_time_expired)
            m_on_time_expired();
    }
    GUARD_END("void cGenerator::process( Float dt )")
}

eOrderChoice cGenerator::getRandomOrderChoice() const
{
    GUARD_BEGIN
    const Int r = randomInt(0, m_order_choice_bounds[3], 0);
    for (std::size_t i = 0; i < m_order_choice_bounds.size(); ++i)
        if (r < m_order_choice_bounds[i])
            return eOrderChoice(i);
    return OC_Nothing;
    GUARD_END("eOrderChoice cGenerator::getRandomOrderChoice()")
}

// ---- the day's client types ----

void cGenerator::loadClientTypes(Int _shop_level, Int _day_number, iXML* _xml_doc)
{
    GUARD_BEGIN
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGenerator::loadClientTypes(). There are no unit types";
    m_unit_types.clear();
    m_weights.clear();
    m_weights_sum = 0;
    std::set<WString> offered;
    const std::string shop_key = "shop" + std::to_string(_shop_level);
    const std::string day_key = "day" + std::to_string(_day_number);
    const String file = GeneratorLimits::fileName(_xml_doc);
    if (const iXML* shops = childOf(_xml_doc, "Shops"))
    {
        for (UInt i = 0; i < shops->getNodeCount(); ++i)
        {
            iXML* entry = nullptr;
            if (!shops->get(i, entry) || !entry)
                continue;
            const WString name = (*entry)[u"Name"];
            if (name.empty())
                continue;
            const Int shop_weight = weightAttribute(*entry, shop_key, file, name);
            const Int day_weight = weightAttribute(*entry, day_key, file, name);
            if (!(shop_weight > 0 && shop_weight + day_weight > 0))
                continue;
            cClientUnitTypePtr type =
                boost::dynamic_pointer_cast<cClientUnitType>(registry->createUnitType(name, entry));
            if (!type)
                throw String(
                    "cGenerator::loadClientTypes(). Not a client type: /Generator/Shops/s ") +
                    toUTF8(name);
            type->setShopWeight(shop_weight);
            type->setDayWeight(day_weight);
            std::vector<Int>& parts = type->getPartWeights();
            parts.assign(kDayParts, 0);
            for (Int part = 0; part < kDayParts; ++part)
                parts[std::size_t(part)] =
                    weightAttribute(*entry, "part" + std::to_string(part), file, name);
            m_unit_types.push_back(type);
            offered.insert(name);
        }
    }
    if (const iXML* clients = childOf(_xml_doc, "Clients"))
    {
        for (UInt i = 0; i < clients->getNodeCount(); ++i)
        {
            iXML* entry = nullptr;
            if (!clients->get(i, entry) || !entry)
                continue;
            const WString name = (*entry)[u"Name"];
            if (name.empty())
                continue;
            if (name == u"CourierClient")
            {
                m_courier_client_type = boost::dynamic_pointer_cast<cClientUnitType>(
                    registry->createClientCourierUnitType(name));
                if (m_courier_client_type)
                    configureClientType(*m_courier_client_type, *entry, _shop_level);
                continue;
            }
            // Only the first entry of an offered type configures it.
            if (offered.erase(name) == 0)
                continue;
            auto type = boost::dynamic_pointer_cast<cClientUnitType>(
                registry->getUnitType(registry->getUnitTypeId(name)));
            if (type)
                configureClientType(*type, *entry, _shop_level);
        }
    }
    recalcUnitWeights(m_day_part);
    GUARD_END("void cGenerator::loadClientTypes( Int shop_level, Int day_number, iXML* xml_doc )")
}

void cGenerator::configureClientType(cClientUnitType& _type, const iXML& _entry, Int _shop_level)
{
    GUARD_BEGIN
    const WString& loc_name = _entry[u"LocName"];
    if (!loc_name.empty())
        _type.setDisplayName(translated(loc_name));
    UInt rank = _type.getRank();
    fromString(rank, _entry[u"Rank"]);
    _type.setRank(rank);
    Bool frequenter = _type.isFrequenter();
    fromString(frequenter, _entry[u"IsFrequenter"]);
    _type.setFrequenter(frequenter);
    Float move_speed = _type.getMoveSpeed();
    fromString(move_speed, _entry[u"MoveSpeed"]);
    _type.setMoveSpeed(move_speed);
    Float tip_factor = _type.getTipFactor();
    fromString(tip_factor, _entry[u"GratuityFactor"]);
    _type.setTipFactor(tip_factor);
    if (const iXML* mood = childOf(&_entry, "Mood"))
    {
        Point2 range(0, 0);
        fromString(range, (*mood)[u"min_max_start_pleasure"]);
        _type.setStartPleasureRange(range);
        Float time_per_pleasure = _type.getTimePerPleasure();
        fromString(time_per_pleasure, (*mood)[u"time_per_pleasure"]);
        _type.setTimePerPleasure(time_per_pleasure);
    }
    _type.loadOrders(const_cast<iXML*>(&_entry), _shop_level);
    GUARD_END("void cGenerator::configureClientType( cClientUnitType& type, const iXML& entry )")
}

void cGenerator::recalcUnitWeights(Int _part_index)
{
    GUARD_BEGIN
    m_weights_sum = 0;
    m_weights.clear();
    // Summed wide: the weights come from a file, and a type set up by hand
    // may carry any Int.
    LongLong sum = 0;
    for (const boost::shared_ptr<cUnitType>& unit_type : m_unit_types)
    {
        auto type = boost::dynamic_pointer_cast<cClientUnitType>(unit_type);
        LongLong weight = 0;
        if (type && type->getShopWeight() > 0)
        {
            const std::vector<Int>& parts = type->getPartWeights();
            const Int part = _part_index >= 0 && std::size_t(_part_index) < parts.size()
                                 ? parts[std::size_t(_part_index)]
                                 : 0;
            weight = LongLong(type->getShopWeight()) + type->getDayWeight() + part;
        }
        if (weight < 0)
            weight = 0;
        sum += weight;
        if (weight > std::numeric_limits<Int>::max() || sum > std::numeric_limits<Int>::max())
            throw String(
                "cGenerator::recalcUnitWeights(). The weights of /Generator/Shops/s add up past "
                "the range of an Int. day_part=") +
                toUTF8(decimal(_part_index));
        m_weights.push_back(Int(weight));
    }
    m_weights_sum = Int(sum);
    if (m_weights_sum == 0)
        throw String(
            "cGenerator::recalcUnitWeights(). Invalid config /Generagor/Shops/s. day_part=") +
            toUTF8(decimal(_part_index));
    GUARD_END("void cGenerator::recalcUnitWeights( Int part_index )")
}

// ---- releasing clients ----

void cGenerator::setClientDelays(const std::vector<Float>& _delays)
{
    m_client_delays = _delays;
    m_clients_number = Int(_delays.size());
    m_last_client_time = 0.0f;
    for (Float delay : _delays)
        m_last_client_time += delay;
    m_generated_clients = 0;
    m_next_client_time = _delays.empty() ? 0.0f : _delays.front();
    m_day_part = 0;
}

cClientUnitPtr cGenerator::generateClient(Float _dt)
{
    GUARD_BEGIN
    m_next_client_time -= _dt;
    if (m_next_client_time <= 0.0f && m_generated_clients >= 0 &&
        m_generated_clients < m_clients_number)
    {
        ++m_generated_clients;
        if (m_generated_clients < m_clients_number &&
            std::size_t(m_generated_clients) < m_client_delays.size())
            m_next_client_time += m_client_delays[std::size_t(m_generated_clients)];
        return generateClient();
    }
    return cClientUnitPtr();
    GUARD_END("cClientUnitPtr cGenerator::generateClient( Float dt )")
}

cClientUnitPtr cGenerator::generateClient()
{
    GUARD_BEGIN
    const cClientUnitTypePtr type = randonUniqueClientType();
    if (!type)
        return cClientUnitPtr();
    cGame* game = getGame();
    const cGameUnitPtr spawn = game ? game->getUnitById(u"Spawn") : cGameUnitPtr();
    if (!spawn)
        throw "cGenerator::generateClient(). The level has no unit Spawn";
    const Vector2 at = spawn->getMapPosition();
    const Int number = m_generated_clients - 1;
    cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(
        cGameUnit::createUnit(u"client_" + decimal(number), type->getId(), 0, at, -1));
    if (!client)
        return cClientUnitPtr();
    client->setDstPosition(at);
    client->randomSkin();
    game->addUnitInUnitsList(client);
    client->setTutorialOrderType(number);
    // The log is only a record: one that cannot be written must not keep
    // the client out.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Client arrived: %s at %.1f s\n", toUTF8(client->getName()).c_str(),
                         Double(m_level_time));
    }
    catch (...)
    {
    }
    return client;
    GUARD_END("cClientUnitPtr cGenerator::generateClient()")
}

cClientUnitPtr cGenerator::generateCourierClient(Int _up_lvl)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        throw "cGenerator::generateCourierClient(). There is no level";
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGenerator::generateCourierClient(). There is no unit type registry";
    if (!m_courier_client_type)
    {
        // A day whose generator file names no courier's client still has
        // its courier: the client comes with the type's defaults.
        const WString name = u"CourierClient";
        m_courier_client_type = boost::dynamic_pointer_cast<cClientUnitType>(
            registry->getUnitType(registry->getUnitTypeId(name)));
        if (!m_courier_client_type)
            m_courier_client_type = boost::dynamic_pointer_cast<cClientUnitType>(
                registry->createClientCourierUnitType(name));
        if (!m_courier_client_type)
            throw "cGenerator::generateCourierClient(). No courier client type";
    }
    cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(cGameUnit::createUnit(
        u"client_courier", m_courier_client_type->getId(), _up_lvl, Vector2(0.0f, 0.0f), -1));
    if (!client)
        throw "cGenerator::generateCourierClient(). The courier's client is not a client";
    client->setCourierClientFlag(true);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const WString& type_name = m_courier_client_type->getName();
    cHeldResource<iXML> states(resources->getXML("Units/" + type_name.toString() + ".xml"));
    client->loadStates(states.get(), false, false);
    game->addUnitInUnitsList(client);
    return client;
    GUARD_END("cClientUnitPtr cGenerator::generateCourierClient( Int up_lvl )")
}

cClientUnitTypePtr cGenerator::randonUniqueClientType()
{
    GUARD_BEGIN
    cUnitsConfig* registry = getUnitsConfig();
    const UnitCategoryId group = registry ? registry->getUnitCategoryId(u"group") : kNoUnitId;
    std::vector<Int> weights = m_weights;
    weights.resize(m_unit_types.size(), 0);
    if (const cGame* game = getGame())
    {
        UNITS_LIST clients;
        game->getUnitsByCategory(u"client", clients);
        for (const cGameUnitPtr& unit : clients)
        {
            if (!unit)
                continue;
            std::size_t index = 0;
            for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
            {
                if (type && type->getId() == unit->getUnitTypeId())
                {
                    weights[index] = 0;
                    break;
                }
                ++index;
            }
        }
    }
    // Groups come as a whole with their own rules; they are not drawn here.
    Int sum = 0;
    std::size_t index = 0;
    for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
    {
        if (type && group != kNoUnitId && type->getCategoryId() == group)
            weights[index] = 0;
        sum += weights[index];
        ++index;
    }
    // When every type has a client in the café, the part's weights hold.
    if (sum <= 0)
    {
        weights = m_weights;
        weights.resize(m_unit_types.size(), 0);
        index = 0;
        for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
        {
            if (type && group != kNoUnitId && type->getCategoryId() == group)
                weights[index] = 0;
            ++index;
        }
    }
    const Int drawn = weightsRandom(weights);
    if (drawn < 0 || std::size_t(drawn) >= m_unit_types.size())
        return cClientUnitTypePtr();
    return boost::dynamic_pointer_cast<cClientUnitType>(*std::next(m_unit_types.begin(), drawn));
    GUARD_END("cClientUnitTypePtr cGenerator::randonUniqueClientType()")
}
