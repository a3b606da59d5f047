#pragma once
// The client generator as far as it goes so far: it makes no clients yet (no client
// types), but holds the day's planned number of clients and the day clock
// the level reads: the time elapsed since the day began and the day's length,
// both in seconds. Each frame step adds the frame time to the elapsed time;
// the first step that brings it to a length above 0 reports the end of the
// day's time once, through the handler the level gives (setOnLevelTimeExpired;
// the level's onLevelTimeExpired). A length of 0 never ends. The level object
// owns one; its clients debug flag is kept here too.

#include <array>
#include <functional>
#include <list>

#include "base/types.h"
#include "units/game_unit.h"

class cUnitType;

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
    // The last client generated today; -1 before the first.
    Engine::Int getGeneratedClientsIndex() const { return -1; }
    Engine::Int getPartOfDay() const { return 0; }

    // The frame step: the day clock advances by _dt; counts the steps taken.
    void process(Engine::Float _dt);
    Engine::Int getStepsTaken() const { return m_steps; }

    // The day clock.
    Engine::Float getLevelTime() const { return m_level_time; }
    void setLevelTime(Engine::Float _time) { m_level_time = _time; }
    Engine::Float getMaxLevelTime() const { return m_max_level_time; }
    void setMaxLevelTime(Engine::Float _length) { m_max_level_time = _length; }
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
    GENERATOR_UNIT_TYPES m_unit_types;
    std::function<void()> m_on_time_expired;
    std::array<Engine::Int, 4> m_order_choice_bounds{};
    Engine::Bool m_clients_cheat = false;
    Engine::Bool m_time_expired = false;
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
