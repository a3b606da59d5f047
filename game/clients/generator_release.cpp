// The day's clients released: the frame step, the planned arrivals, the draw
// of a client's type, a single client or a group made at the entrance, the
// Timed end of the day, the courier's client and the generator's record in the
// saved game.

#include <string>

#include "base/error.h"
#include "base/log.h"
#include "base/text_utils.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "clients/group_places.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/unit_record_io.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

constexpr Int kDayParts = 5;

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

void logArrival(const cClientUnitPtr& _client, Float _time)
{
    // The log is only a record: one that cannot be written must not keep
    // the client out.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Client arrived: %s at %.1f s\n", toUTF8(_client->getName()).c_str(),
                         Double(_time));
    }
    catch (...)
    {
    }
}

}  // namespace

void cGenerator::process(Float _dt)
{
    GUARD_BEGIN
    ++m_steps;
    m_level_time += _dt;
    if (m_time_expired)
        return;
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
    if (m_clients_cheat)
        cheatShowWeights();
    // A day of no length (no clients and no time after the last) is left
    // to the level's own rules.
    if (m_time_ends_day && m_max_level_time > 0.0f && m_level_time >= m_max_level_time)
        endTimedDay();
    GUARD_END("void cGenerator::process( Float dt )")
}

void cGenerator::endTimedDay()
{
    GUARD_BEGIN
    std::vector<cClientUnitPtr> late;
    while (m_generated_clients >= 0 && m_generated_clients < m_clients_number)
    {
        ++m_generated_clients;
        // A draw that gives nothing still counts as released: the level's
        // count of clients to come must reach its end.
        cClientUnitPtr client = generateClient();
        if (!client)
            continue;
        client->getMood().setMood(0);
        logArrival(client, m_level_time);
        late.push_back(client);
    }
    if (m_on_time_expired)
        m_on_time_expired();
    m_time_expired = true;
    for (const cClientUnitPtr& client : late)
        client->startNewClient();
    GUARD_END("void cGenerator::endTimedDay()")
}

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
    // A client counted without a planned arrival (a count set by hand) has
    // no time to arrive at.
    if (m_next_client_time <= 0.0f && m_generated_clients >= 0 &&
        m_generated_clients < m_clients_number &&
        std::size_t(m_generated_clients) < m_client_delays.size())
    {
        ++m_generated_clients;
        if (m_generated_clients < m_clients_number &&
            std::size_t(m_generated_clients) < m_client_delays.size())
            m_next_client_time += m_client_delays[std::size_t(m_generated_clients)];
        cClientUnitPtr client = generateClient();
        if (client)
            logArrival(client, m_level_time);
        return client;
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
    cUnitsConfig* registry = getUnitsConfig();
    if (registry && registry->isUnitCategory(type->getCategoryId(), u"group"))
        return generateGroup(type, at, number);
    cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(
        cGameUnit::createUnit(u"client_" + decimal(number), type->getId(), 0, at, -1));
    if (!client)
        return cClientUnitPtr();
    client->setDstPosition(at);
    client->randomSkin();
    game->addUnitInUnitsList(client);
    client->setTutorialOrderType(number);
    return client;
    GUARD_END("cClientUnitPtr cGenerator::generateClient()")
}

cClientUnitPtr cGenerator::generateGroup(const cClientUnitTypePtr& _type, const Vector2& _at,
                                         Int _number)
{
    GUARD_BEGIN
    // A group type the file gives no members has no one to bring.
    const auto found = m_groups.find(_type->getName());
    if (found == m_groups.end())
        return cClientUnitPtr();
    const sGroup& group = found->second;
    cUnitsConfig* registry = getUnitsConfig();
    cGame* game = getGame();
    boost::shared_ptr<cMemberUnit> boss;
    for (std::size_t m = 0; m < group.members.size(); ++m)
    {
        auto member = boost::dynamic_pointer_cast<cMemberUnit>(
            cGameUnit::createUnit(u"member_" + decimal(_number) + u"_" + decimal(Int(m)),
                                  registry->getUnitTypeId(group.members[m]), 0, _at, -1));
        if (!member)
            throw String("cGenerator::generateClient(). Not a group member: ") +
                toUTF8(group.members[m]);
        member->setDstPosition(_at);
        member->randomSkin();
        game->addUnitInUnitsList(member);
        member->getMood().setTimePerPleasure(group.time_per_pleasure);
        member->setTutorialOrderType(_number);
        if (!boss)
        {
            boss = member;
            boss->setStandaloneClient(true);
            incGroupsNumber();
        }
        else
            boss->addInsideUnits(member);
        member->setGroupTypeId(_type->getId());
    }
    return boss;
    GUARD_END(
        "cClientUnitPtr cGenerator::generateGroup( cClientUnitTypePtr type, Vector2 at, "
        "Int number )")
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
    const Int drawn = weightsRandom(drawWeights());
    if (drawn < 0 || std::size_t(drawn) >= m_unit_types.size())
        return cClientUnitTypePtr();
    return boost::dynamic_pointer_cast<cClientUnitType>(*std::next(m_unit_types.begin(), drawn));
    GUARD_END("cClientUnitTypePtr cGenerator::randonUniqueClientType()")
}

std::vector<Int> cGenerator::drawWeights() const
{
    GUARD_BEGIN
    cUnitsConfig* registry = getUnitsConfig();
    const UnitCategoryId group = registry ? registry->getUnitCategoryId(u"group") : kNoUnitId;
    auto isGroup = [group](const boost::shared_ptr<cUnitType>& _type)
    { return _type && group != kNoUnitId && _type->getCategoryId() == group; };
    auto indexOf = [this](UnitTypeId _id) -> std::size_t
    {
        std::size_t index = 0;
        for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
        {
            if (type && type->getId() == _id)
                return index;
            ++index;
        }
        return m_unit_types.size();
    };
    std::vector<Int> weights = m_weights;
    weights.resize(m_unit_types.size(), 0);
    const cGame* game = getGame();
    if (game)
    {
        // No type, single or group, twice in the café at once.
        UNITS_LIST clients;
        game->getUnitsByCategory(u"client", clients);
        for (const cGameUnitPtr& unit : clients)
        {
            if (!unit)
                continue;
            std::size_t index = indexOf(unit->getUnitTypeId());
            if (index < weights.size())
                weights[index] = 0;
            if (const auto* member = dynamic_cast<const cMemberUnit*>(unit.get()))
            {
                index = indexOf(member->getGroupTypeId());
                if (index < weights.size())
                    weights[index] = 0;
            }
        }
    }
    // Groups only while the day has room for one more and a place to wait,
    // and only as many as one bought place seats: a group never parts, so
    // one that no place can take would wait for a table that cannot come.
    const sClientsNumber* record = todaysRecord();
    const Bool room = record && Float(m_groups_on_level) < record->max_groups_on_lvl && game &&
                      game->isGroupIdlePlaceFree();
    const std::size_t seats = game ? std::size_t(mostSeatsForAGroup(*game)) : 0;
    std::size_t index = 0;
    Int sum = 0;
    for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
    {
        if (isGroup(type))
        {
            const auto found = m_groups.find(type->getName());
            const std::size_t members = found != m_groups.end() ? found->second.members.size() : 0;
            if (!room || members > seats)
                weights[index] = 0;
        }
        sum += weights[index];
        ++index;
    }
    // When every type has a client in the café, the part's weights hold
    // without the groups.
    if (sum <= 0)
    {
        weights = m_weights;
        weights.resize(m_unit_types.size(), 0);
        index = 0;
        for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
        {
            if (isGroup(type))
                weights[index] = 0;
            ++index;
        }
    }
    return weights;
    GUARD_END("std::vector<Int> cGenerator::drawWeights() const")
}

void cGenerator::save(iFile& _saver) const
{
    GUARD_BEGIN
    _saver << m_level_time << m_max_level_time << m_last_client_time << m_time_expired << m_day_part
           << m_next_client_time << m_generated_clients;
    GUARD_END("void cGenerator::save( iFile& saver )")
}

void cGenerator::load(iFile& _loader)
{
    GUARD_BEGIN
    _loader >> m_level_time >> m_max_level_time >> m_last_client_time >> m_time_expired >>
        m_day_part >> m_next_client_time >> m_generated_clients;
    recalcUnitWeights(m_day_part);
    GUARD_END("void cGenerator::load( iFile& loader )")
}
