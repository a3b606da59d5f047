#pragma once
// The client generator: plans one day of a level and releases its clients.
//
// init reads the game mode's generator file (getGeneratorFileName): one
// "ClientsNumber" record per café level (the day's number of clients, their
// arrival delays, the courier's wifi times, the most groups at once and the
// dessert weights), the "Groups" (a boss and its members), the client types
// offered today ("Shops") and their configuration ("Clients"). It draws the
// arrival delays; the day lasts until the last arrival and, in the Timed
// mode, the record's "time_after_last_client" more.
//
// Each frame step adds the frame time to the day's clock, moves on to the
// next of the day's five parts, and releases the next planned client or group
// once its delay has run out (one per frame at most; the overshoot is taken
// from the next wait) at the level's unit "Spawn". When the clock reaches the
// day's length in the Timed mode, every client still planned comes at once in
// the worst mood, the level is told its time is over (the handler it gives,
// setOnLevelTimeExpired), and from then on only the clock runs. The level
// object owns one; its clients debug flag is kept here too.

#include <array>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <vector>

#include "base/types.h"
#include "units/game_unit.h"

namespace Engine
{
class iXML;
class iFile;
}  // namespace Engine

class cUnitType;
class cClientUnit;
class cClientUnitType;
using cClientUnitPtr = boost::shared_ptr<cClientUnit>;
using cClientUnitTypePtr = boost::shared_ptr<cClientUnitType>;

// What a new order gets besides its drink.
enum eOrderChoice : Engine::Int
{
    OC_Nothing = 0,
    OC_Cake = 1,
    OC_Icecream = 2,
    OC_Both = 3,
};

using GENERATOR_UNIT_TYPES = std::list<boost::shared_ptr<cUnitType>>;

// "Generator_Timed.xml" in the Timed mode, "Generator_Relaxed.xml" else.
Engine::String getGeneratorFileName();

class cGenerator
{
public:
    // One "ClientsNumber" entry: the plan of a café level.
    struct sClientsNumber
    {
        Engine::Int start_value = 0;
        Engine::Int max_value = 0;
        Engine::Int week_speed = 0;
        // The offsets of the days of the week, "day0" to "day6".
        std::array<Engine::Int, 7> day{};
        Engine::Vector2 first_client_caming_delay = Engine::Vector2(0.0f, 0.0f);
        Engine::Vector2 client_caming_delay = Engine::Vector2(0.0f, 0.0f);
        Engine::Float time_after_last_client = 0.0f;
        Engine::Vector2 first_wifi_delay = Engine::Vector2(0.0f, 0.0f);
        Engine::Vector2 next_wifi_delay = Engine::Vector2(0.0f, 0.0f);
        Engine::Vector2 wifi_ring_time = Engine::Vector2(0.0f, 0.0f);
        // The most groups in the café at once; none without the attribute.
        Engine::Float max_groups_on_lvl = 0.0f;
        // The dessert weights (nothing, cake, ice cream, both) as running
        // sums; 0 without the attributes.
        std::array<Engine::Int, 4> order_choice{};
    };
    // One "Groups" entry: the client types of its members, the boss first.
    struct sGroup
    {
        Engine::WString name;
        Engine::Float time_per_pleasure = 0.0f;
        std::vector<Engine::WString> members;
    };

    cGenerator() = default;
    virtual ~cGenerator() = default;
    cGenerator(const cGenerator&) = delete;
    cGenerator& operator=(const cGenerator&) = delete;

    // Plans the day of that week and day of the week from the game mode's
    // generator file at the level's café level (0 without a level).
    virtual void init(Engine::Int _week_number, Engine::Int _day_number);
    // The clients planned for the day; 0 until set.
    Engine::Int getClientsNumber() const { return m_clients_number; }
    void setClientsNumber(Engine::Int _number) { m_clients_number = _number; }
    // The number of clients released today; -1 before any plan.
    Engine::Int getGeneratedClientsIndex() const { return m_generated_clients; }
    // The part of the day, 0 to 4.
    Engine::Int getPartOfDay() const { return m_day_part; }
    Engine::Int getDayPart() const { return m_day_part; }

    // The frame step: the day clock advances by _dt, the part of the day
    // follows it, a client whose arrival is due is released and started, and
    // a Timed day whose time is over ends; counts the steps taken.
    virtual void process(Engine::Float _dt);

    // ---- the generator file ----
    // Reads every "ClientsNumber" entry, the record of café level i from
    // child i.
    void loadClientNumbers(Engine::iXML* _xml_doc);
    const std::vector<sClientsNumber>& getClientsNumbers() const { return m_clients_numbers; }
    // Reads "Groups"; a later group of a name replaces an earlier one.
    void loadGroups(Engine::iXML* _xml_doc);
    const std::map<Engine::WString, sGroup>& getGroups() const { return m_groups; }
    // Whether a group lists the type among its members.
    Engine::Bool isGroupMember(const Engine::WString& _type_name) const;
    // Reads the groups and the "Shops" entries offered at the café level on
    // the day of the week (each type created by the unit-type registry from
    // its entry); a group not offered today leaves the day, a member of a
    // group is offered with its weights. Then configures them from their
    // "Clients" entries: display name, "Rank", "IsFrequenter", "MoveSpeed",
    // "GratuityFactor", "Mood" and the order templates of the café level.
    // "CourierClient" configures the courier's client type. Then the weights
    // of the current part of the day.
    void loadClientTypes(Engine::Int _shop_level, Engine::Int _day_number, Engine::iXML* _xml_doc);
    // The draw weights of the part of the day: shop + day + part weight of
    // each type whose shop weight is above 0, else 0, never below 0. All 0
    // throws "cGenerator::recalcUnitWeights(). Invalid config
    // /Generagor/Shops/s. day_part=<part>".
    void recalcUnitWeights(Engine::Int _part_index);
    const std::vector<Engine::Int>& getWeights() const { return m_weights; }
    Engine::Int getWeightsSum() const { return m_weights_sum; }
    const cClientUnitTypePtr& getCourierClientType() const { return m_courier_client_type; }
    // The courier's wifi ranges of the day's record (zero without one).
    const Engine::Vector2& getFirstWifiDelay() const;
    const Engine::Vector2& getNextWifiDelay() const;
    const Engine::Vector2& getWifiRingTime() const;

    // ---- releasing clients ----
    // The day's planned arrivals: one gap per client, the first after the
    // start of the day, each later one after the one before. Sets the number
    // of planned clients to their count and restarts the count of released
    // clients and the parts of the day.
    void setClientDelays(const std::vector<Engine::Float>& _delays);
    const std::vector<Engine::Float>& getClientDelays() const { return m_client_delays; }
    // Draws the day's arrival delays (the first from the record's first
    // range, the others from its second) and the day's length: their sum and
    // the time after the last client.
    void defineClientsTimestamps();
    Engine::Float getLastClientTime() const { return m_last_client_time; }
    Engine::Float getNextClientTime() const { return m_next_client_time; }
    // Counts down to the next arrival; the new client (a group's boss) when
    // one is due.
    cClientUnitPtr generateClient(Engine::Float _dt);
    // A client or group of a freshly drawn type at once, at the level's
    // "Spawn": "client_<k>", or "member_<k>_<m>" for the members of a group,
    // k the client's number in the day; the single client or the group's
    // boss. Empty when no type can be drawn or the drawn group has no
    // members. A level without "Spawn" throws "cGenerator::generateClient().
    // The level has no unit Spawn".
    cClientUnitPtr generateClient();
    // The weighted draw of the next client's type, by drawWeights.
    cClientUnitTypePtr randonUniqueClientType();
    // The weights of the next draw, one for each of the day's types in their
    // order: a type (or a member's group type) with a client in the café
    // weighs 0, as do groups past the day's most or without a free idle
    // place, and groups with more members than the seats of the largest
    // bought place a group may sit at. When all weigh 0, the part's weights
    // hold without the groups.
    std::vector<Engine::Int> drawWeights() const;
    // The courier's client: "client_courier" of the courier client type at
    // that upgrade level, its courier flag set, its looks loaded from its
    // unit file, entered in the level's unit list and not started. Without a
    // "CourierClient" entry read from the generator file the registry's
    // courier client type is used as it stands (no orders of its own).
    cClientUnitPtr generateCourierClient(Engine::Int _up_lvl);
    Engine::Int getStepsTaken() const { return m_steps; }
    // The groups in the café; lowered as one leaves, without a bound.
    void incGroupsNumber() { ++m_groups_on_level; }
    void decGroupsNumber() { --m_groups_on_level; }
    Engine::Int getGroupsNumber() const { return m_groups_on_level; }
    void setGroupsNumber(Engine::Int _number) { m_groups_on_level = _number; }

    // ---- the day's plan (generator_plan.cpp) ----
    // Plans the day from the generator file's "ClientsNumber" record of the
    // café level: the day's client types, the dessert weights of its orders,
    // the number of clients (start value, plus the week's growth and the
    // offset of the day of the week, at most the record's maximum; none below
    // 0) and their arrival delays drawn from its two ranges. The day lasts
    // until the last arrival and, when its time ends the day (_timed, the
    // Timed mode), the record's "time_after_last_client" more. A file
    // without a record for the café level throws "cGenerator::planDay(). The
    // generator file has no ClientsNumber entry for café level <level>".
    void planDay(Engine::Int _shop_level, Engine::iXML* _xml_doc, Engine::Bool _timed = true);

    // The day's calculated average score (generator_score.cpp).
    Engine::Int generateAllClients();

    // ---- the saved game: 25 bytes ----
    void save(Engine::iFile& _saver) const;
    void load(Engine::iFile& _loader);

    // The day clock.
    Engine::Float getLevelTime() const { return m_level_time; }
    void setLevelTime(Engine::Float _time) { m_level_time = _time; }
    Engine::Float getMaxLevelTime() const { return m_max_level_time; }
    void setMaxLevelTime(Engine::Float _length) { m_max_level_time = _length; }
    // Whether the day's time, once over, ends the day: the Timed mode (true
    // until a plan says).
    Engine::Bool isTimeEndingTheDay() const { return m_time_ends_day; }
    // Whether a Timed day's time is over (its rest released).
    Engine::Bool isLevelTimeExpired() const { return m_time_expired; }
    Engine::Bool isGenerationFinished() const { return m_time_expired; }
    // Called once, when the day's time has run out.
    void setOnLevelTimeExpired(std::function<void()> _handler)
    {
        m_on_time_expired = std::move(_handler);
    }

    // The day's client types.
    const GENERATOR_UNIT_TYPES& getUnitTypes() const { return m_unit_types; }
    GENERATOR_UNIT_TYPES& getUnitTypes() { return m_unit_types; }
    const GENERATOR_UNIT_TYPES& getClientTypes() const { return m_unit_types; }

    // The dessert of a new order, drawn by the day's weights: r from 0 below
    // the last running sum, and the first choice whose running sum is above
    // r; nothing when every weight is 0.
    eOrderChoice getRandomOrderChoice() const;
    // The day's dessert weights as running sums: nothing, then with a cake,
    // with an ice cream and with both added.
    void setOrderChoiceBounds(const std::array<Engine::Int, 4>& _bounds)
    {
        m_order_choice_bounds = _bounds;
    }
    const std::array<Engine::Int, 4>& getOrderChoiceBounds() const { return m_order_choice_bounds; }

    void setClientsCheat(Engine::Bool _flag) { m_clients_cheat = _flag; }
    Engine::Bool isClientsCheat() const { return m_clients_cheat; }
    // One diagnostic line per client type: its name, ": " and its weight.
    void cheatShowWeights() const;

    Engine::Int getWeekNumber() const { return m_week_number; }
    Engine::Int getDayNumber() const { return m_day_number; }

private:
    void configureClientType(cClientUnitType& _type, const Engine::iXML& _entry,
                             Engine::Int _shop_level);
    // The record of the current café level, none when the file has none.
    const sClientsNumber* todaysRecord() const;
    // The Timed end: the rest of the day's clients at once, in the worst
    // mood, the level told, then the clients started.
    void endTimedDay();
    cClientUnitPtr generateGroup(const cClientUnitTypePtr& _type, const Engine::Vector2& _at,
                                 Engine::Int _number);

    GENERATOR_UNIT_TYPES m_unit_types;
    std::vector<Engine::Int> m_weights;
    std::map<Engine::WString, sGroup> m_groups;
    std::vector<sClientsNumber> m_clients_numbers;
    Engine::Int m_shop_level = 0;
    Engine::Vector2 m_first_client_caming_delay = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_client_caming_delay = Engine::Vector2(0.0f, 0.0f);
    Engine::Float m_time_after_last_client = 0.0f;
    Engine::Int m_groups_on_level = 0;
    Engine::Int m_weights_sum = 0;
    cClientUnitTypePtr m_courier_client_type;
    // Whether the file's "CourierClient" entry configured that type.
    Engine::Bool m_courier_configured = false;
    std::vector<Engine::Float> m_client_delays;
    Engine::Float m_last_client_time = 0.0f;
    Engine::Float m_next_client_time = 0.0f;
    Engine::Int m_generated_clients = -1;
    Engine::Int m_day_part = 0;
    std::function<void()> m_on_time_expired;
    std::array<Engine::Int, 4> m_order_choice_bounds{};
    Engine::Bool m_clients_cheat = false;
    Engine::Bool m_time_expired = false;
    Engine::Bool m_time_ends_day = true;
    Engine::Int m_week_number = 0;
    Engine::Int m_day_number = 0;
    Engine::Int m_steps = 0;
    Engine::Int m_clients_number = 0;
    Engine::Float m_level_time = 0.0f;
    Engine::Float m_max_level_time = 0.0f;
};

// The game-wide factor of the clients' mood speed.
class MoodSpeedFactor
{
public:
    Engine::Float getValue() const { return m_value; }
    void setValue(Engine::Float _value) { m_value = _value; }
    void set(Engine::Float _value) { m_value = _value; }
    // What a client's tip is multiplied by: the same on every day.
    Engine::Float getTipMultiplier() const { return 1.0f; }

private:
    Engine::Float m_value = 1.0f;
};
