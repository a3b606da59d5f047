/*
 * Builds the day's client types from XML and works out the weight of each for a draw. Loading
 * reads the groups first, then makes a type for each accepted "Shops" entry, configures those
 * types from "Clients" and last computes the weights. m_unit_types and m_weights run in parallel,
 * entry i of one belonging to entry i of the other, and m_weights_sum is their total. The weights
 * hold for a single day part, so a change of part needs a new recalcUnitWeights call.
 */
#include "clients/generator.h"

#include <algorithm>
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
#include "graphics/i_graphics.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// Sets both the number of "part0" to "part4" attributes read per entry and the size of each type's
// part weights.
constexpr Int kDayParts = 5;

// Takes a null parent and returns null for it as for an absent child, so callers can test and use
// the result in one if.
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

// The bounds are running upper limits, and the index of the first one above the draw is the
// choice. With bounds 10, 30, 60 and 100, a draw of 45 passes 10 and 30 and gives choice 2. A
// bound equal to the one before it makes its choice impossible.
eOrderChoice cGenerator::getRandomOrderChoice() const
{
    GUARD_BEGIN
    const Int r = randomInt(0, m_order_choice_bounds[3], 0);
    for (std::size_t i = 0; i < m_order_choice_bounds.size(); ++i)
        if (r < m_order_choice_bounds[i])
            return eOrderChoice(i);
    // Reached when no bound is above the draw, as when all of them are 0.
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
    // Only this file's own courier entry lets the day price deliveries.
    m_courier_configured = false;
    // Must come before the "Shops" loop, which looks up and erases entries of m_groups to decide
    // what is offered.
    loadGroups(_xml_doc);
    // Names made from "Shops" that still wait for their "Clients" entry.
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
            // The shop weight has to be positive by itself: shop 0 with day 5 is not offered,
            // however large the day weight is.
            if (!(shop_weight > 0 && shop_weight + day_weight > 0))
            {
                // A group not offered today leaves the day; a member of a
                // group is made and configured, so that its group can bring
                // it, and weighs by its shop weight.
                if (m_groups.erase(name) > 0 || !isGroupMember(name))
                    continue;
            }
            cClientUnitTypePtr type =
                boost::dynamic_pointer_cast<cClientUnitType>(registry->createUnitType(name, entry));
            // The cast gives null for a unit type of another class, which stops the load here
            // instead of leaving a null in m_unit_types.
            if (!type)
                throw String(
                    "cGenerator::loadClientTypes(). Not a client type: /Generator/Shops/s ") +
                    toUTF8(name);
            type->setShopWeight(shop_weight);
            type->setDayWeight(day_weight);
            std::vector<Int>& parts = type->getPartWeights();
            // The list is reset to five zeros first, so no part weight of an earlier load
            // survives.
            parts.assign(kDayParts, 0);
            for (Int part = 0; part < kDayParts; ++part)
                parts[std::size_t(part)] =
                    weightAttribute(*entry, "part" + std::to_string(part), file, name);
            m_unit_types.push_back(type);
            offered.insert(name);
        }
    }
    // Runs after "Shops" because it looks up, by name, the types that loop had the registry make.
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
            // Handled before the check against the offered names, so the courier needs no "Shops"
            // entry. It is kept apart from m_unit_types and takes no part in the weights.
            if (name == u"CourierClient")
            {
                m_courier_client_type = boost::dynamic_pointer_cast<cClientUnitType>(
                    registry->createClientCourierUnitType(name));
                if (m_courier_client_type)
                {
                    configureClientType(*m_courier_client_type, *entry, _shop_level);
                    m_courier_configured = true;
                }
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
    // Throws when the weights for the current day part add up to 0, so a file that offers nobody
    // fails to load.
    recalcUnitWeights(m_day_part);
    GUARD_END("void cGenerator::loadClientTypes( Int shop_level, Int day_number, iXML* xml_doc )")
}

void cGenerator::configureClientType(cClientUnitType& _type, const iXML& _entry, Int _shop_level)
{
    GUARD_BEGIN
    const WString& loc_name = _entry[u"LocName"];
    if (!loc_name.empty())
        _type.setDisplayName(translated(loc_name));
    // Each value here starts from what the type already has, so that is what gets set back if
    // fromString writes nothing.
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
    // Without a "Mood" child the type keeps both its start pleasure range and its time per
    // pleasure.
    if (const iXML* mood = childOf(&_entry, "Mood"))
    {
        Point2 range(0, 0);
        fromString(range, (*mood)[u"min_max_start_pleasure"]);
        _type.setStartPleasureRange(range);
        Float time_per_pleasure = _type.getTimePerPleasure();
        fromString(time_per_pleasure, (*mood)[u"time_per_pleasure"]);
        _type.setTimePerPleasure(time_per_pleasure);
    }
    // The shop level is passed on, so this works without a level object, which the overload
    // without a level requires. The cast is there only because loadOrders takes a non-const
    // pointer.
    _type.loadOrders(const_cast<iXML*>(&_entry), _shop_level);
    GUARD_END("void cGenerator::configureClientType( cClientUnitType& type, const iXML& entry )")
}

// A type weighs shop plus day plus part weight: 10, 5 and 3 make 18. With a shop weight of 0 or
// less it weighs 0 whatever the others are. An index outside the part list counts as a part weight
// of 0.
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
        // Clamped before summing, so that a type at 4 - 10 = -6 counts as 0 and does not eat into
        // the total of the others.
        if (weight < 0)
            weight = 0;
        sum += weight;
        // Checked before the narrowing to Int below. On this throw m_weights_sum is still 0 and
        // m_weights holds just the types before this one.
        if (weight > std::numeric_limits<Int>::max() || sum > std::numeric_limits<Int>::max())
            throw String(
                "cGenerator::recalcUnitWeights(). The weights of /Generator/Shops/s add up past "
                "the range of an Int. day_part=") +
                toUTF8(decimal(_part_index));
        // Pushed for types of weight 0 too, since skipping one would shift the later weights
        // against m_unit_types.
        m_weights.push_back(Int(weight));
    }
    m_weights_sum = Int(sum);
    // Also true for an empty type list. A total of 0 would leave nothing to draw from.
    if (m_weights_sum == 0)
        throw String(
            "cGenerator::recalcUnitWeights(). Invalid config /Generagor/Shops/s. day_part=") +
            toUTF8(decimal(_part_index));
    GUARD_END("void cGenerator::recalcUnitWeights( Int part_index )")
}

void cGenerator::loadGroups(iXML* _xml_doc)
{
    GUARD_BEGIN
    const iXML* groups = childOf(_xml_doc, "Groups");
    if (!groups)
        return;
    for (UInt i = 0; i < groups->getNodeCount(); ++i)
    {
        iXML* entry = nullptr;
        if (!groups->get(i, entry) || !entry)
            continue;
        sGroup group;
        group.name = (*entry)[u"name"];
        const WString time = (*entry)[u"time_per_pleasure"];
        // An empty attribute leaves the group with the default time of sGroup.
        if (!time.empty())
            fromString(group.time_per_pleasure, time);
        for (UInt m = 0; m < entry->getNodeCount(); ++m)
        {
            iXML* member = nullptr;
            if (entry->get(m, member) && member)
                group.members.push_back((*member)[u"name"]);
        }
        // A later group of the same name replaces the earlier one. Reading group.name in the same
        // statement works because std::move is only a cast, and the members move in the
        // assignment, after the key was used.
        m_groups[group.name] = std::move(group);
    }
    GUARD_END("void cGenerator::loadGroups( iXML* xml_doc )")
}

// Searches the member lists of the groups still in m_groups, so a group erased while loading no
// longer counts.
Bool cGenerator::isGroupMember(const WString& _type_name) const
{
    for (const auto& [name, group] : m_groups)
        if (std::find(group.members.begin(), group.members.end(), _type_name) !=
            group.members.end())
            return true;
    return false;
}

void cGenerator::cheatShowWeights() const
{
    GUARD_BEGIN
    iGraphics* graphics = getGraphics();
    if (!graphics)
        return;
    std::size_t index = 0;
    for (const boost::shared_ptr<cUnitType>& type : m_unit_types)
    {
        // m_weights can be shorter than the type list after a failed recalculation, and the types
        // past its end show 0. The index advances for null types too, which keeps names and
        // weights paired.
        const Int weight = index < m_weights.size() ? m_weights[index] : 0;
        graphics->textOut((type ? type->getName() : WString()) + u": " + decimal(weight));
        ++index;
    }
    GUARD_END("void cGenerator::cheatShowWeights()")
}
