#pragma once
// The client generator: the day clock the level reads (the time elapsed since
// the day began and the day's length, both in seconds), the day's client
// types read from the generator file (loadClientTypes) with their draw
// weights per part of the day, and the release of the planned clients.
//
// Each frame step adds the frame time to the elapsed time, moves on to the
// next part of the day, and releases the next planned client once its
// arrival delay has run out (one per frame at most; the overshoot is taken
// from the next wait): a client of a drawn type made at the level's unit
// "Spawn", entered in the level's unit list and started. The first step that
// brings the elapsed time to a length above 0 reports the end of the day's
// time once, through the handler the level gives (setOnLevelTimeExpired; the
// level's onLevelTimeExpired). A length of 0 never ends, nor does a day whose
// time does not end it (a Relaxed day). The level object owns one; its
// clients debug flag is kept here too.
//
// The day's plan (planDay) reads the number of clients, their arrival delays,
// the day's length and the dessert weights from "ClientsNumber"; client
// groups and the release of the rest at the end of a Timed day are not made
// here yet.

#include <array>
#include <functional>
#include <list>
#include <set>
#include <vector>

#include "base/types.h"
#include "units/game_unit.h"

namespace Engine
{
class iXML;
}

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

class cGenerator
{
public:
    cGenerator() = default;

    // Prepares the day.
    void init(Engine::Int _week_number, Engine::Int _day_number)
    {
        m_week_number = _week_number;
        m_day_number = _day_number;
    }
    // The clients planned for the day; 0 until set.
    Engine::Int getClientsNumber() const { return m_clients_number; }
    void setClientsNumber(Engine::Int _number) { m_clients_number = _number; }
    // The number of clients released today; -1 before any plan.
    Engine::Int getGeneratedClientsIndex() const { return m_generated_clients; }
    // The part of the day, 0 to 4.
    Engine::Int getPartOfDay() const { return m_day_part; }
    Engine::Int getDayPart() const { return m_day_part; }

    // The frame step: the day clock advances by _dt, the part of the day
    // follows it, and a client whose arrival is due is released and started;
    // counts the steps taken.
    void process(Engine::Float _dt);

    // ---- the day's client types ----
    // Reads the "Shops" entries offered at the café level on the day of the
    // week (each type created by the unit-type registry from its entry) and
    // configures them from their "Clients" entries: display name, "Rank",
    // "IsFrequenter", "MoveSpeed", "GratuityFactor", "Mood" and the order
    // templates of the café level. "CourierClient" configures the courier's
    // client type. Then the weights of the current part of the day.
    void loadClientTypes(Engine::Int _shop_level, Engine::Int _day_number, Engine::iXML* _xml_doc);
    // The draw weights of the part of the day: shop + day + part weight of
    // each type whose shop weight is above 0, else 0, never below 0. All 0
    // throws "cGenerator::recalcUnitWeights(). Invalid config
    // /Generagor/Shops/s. day_part=<part>".
    void recalcUnitWeights(Engine::Int _part_index);
    const std::vector<Engine::Int>& getWeights() const { return m_weights; }
    Engine::Int getWeightsSum() const { return m_weights_sum; }
    const cClientUnitTypePtr& getCourierClientType() const { return m_courier_client_type; }

    // ---- releasing clients ----
    // The day's planned arrivals: one gap per client, the first after the
    // start of the day, each later one after the one before. Sets the number
    // of planned clients to their count and restarts the count of released
    // clients and the parts of the day.
    void setClientDelays(const std::vector<Engine::Float>& _delays);
    const std::vector<Engine::Float>& getClientDelays() const { return m_client_delays; }
    Engine::Float getLastClientTime() const { return m_last_client_time; }
    Engine::Float getNextClientTime() const { return m_next_client_time; }
    // Counts down to the next arrival; the new client when one is due.
    cClientUnitPtr generateClient(Engine::Float _dt);
    // A client of a freshly drawn type at once, at the level's "Spawn":
    // "client_" and its number in the day; empty when no type can be drawn.
    // A level without "Spawn" throws "cGenerator::generateClient(). The level
    // has no unit Spawn".
    cClientUnitPtr generateClient();
    // The weighted draw of the next client's type: a type with a client in
    // the café weighs 0 unless every type has one; group types are not drawn.
    cClientUnitTypePtr randonUniqueClientType();
    // The courier's client: "client_courier" of the courier client type at
    // that upgrade level, its courier flag set, its looks loaded from its
    // unit file, entered in the level's unit list and not started. Without a
    // "CourierClient" entry read from the generator file the registry's
    // courier client type is used as it stands (no orders of its own).
    cClientUnitPtr generateCourierClient(Engine::Int _up_lvl);
    Engine::Int getStepsTaken() const { return m_steps; }

    // ---- the day's plan (generator_plan.cpp) ----
    // Plans the day from the generator file's "ClientsNumber" record of the
    // café level: the day's client types, the dessert weights of its orders,
    // the number of clients (start value, plus the week's growth and the
    // offset of the day of the week, at most the record's maximum) and their
    // arrival delays drawn from its two ranges. The day lasts until the last
    // arrival and, when its time ends the day (_timed, the Timed mode), the
    // record's "time_after_last_client" more. A file without a record for
    // the café level throws "cGenerator::planDay(). The generator file has
    // no ClientsNumber entry for café level <level>".
    void planDay(Engine::Int _shop_level, Engine::iXML* _xml_doc, Engine::Bool _timed = true);

    // The day clock.
    Engine::Float getLevelTime() const { return m_level_time; }
    void setLevelTime(Engine::Float _time) { m_level_time = _time; }
    Engine::Float getMaxLevelTime() const { return m_max_level_time; }
    void setMaxLevelTime(Engine::Float _length) { m_max_level_time = _length; }
    // Whether the day's time, once over, ends the day (true until a plan says).
    Engine::Bool isTimeEndingTheDay() const { return m_time_ends_day; }
    Engine::Bool isLevelTimeExpired() const { return m_time_expired; }
    // Called once, when the day's time has run out.
    void setOnLevelTimeExpired(std::function<void()> _handler)
    {
        m_on_time_expired = std::move(_handler);
    }

    // The day's unit types (clients among them).
    const GENERATOR_UNIT_TYPES& getUnitTypes() const { return m_unit_types; }
    GENERATOR_UNIT_TYPES& getUnitTypes() { return m_unit_types; }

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

    Engine::Int getWeekNumber() const { return m_week_number; }
    Engine::Int getDayNumber() const { return m_day_number; }

private:
    void configureClientType(cClientUnitType& _type, const Engine::iXML& _entry,
                             Engine::Int _shop_level);

    GENERATOR_UNIT_TYPES m_unit_types;
    std::vector<Engine::Int> m_weights;
    Engine::Int m_weights_sum = 0;
    cClientUnitTypePtr m_courier_client_type;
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
