#pragma once
// The client generator as far as the level needs it so far: it makes no
// clients yet (none a day, no client types, a step that does nothing), but
// keeps its clients debug flag. The level object owns one.

#include <list>

#include "base/types.h"
#include "units/game_unit.h"

class cUnitType;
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
    Engine::Int getClientsNumber() const { return 0; }
    // The last client generated today; -1 before the first.
    Engine::Int getGeneratedClientsIndex() const { return -1; }
    Engine::Int getPartOfDay() const { return 0; }
    // The frame step; counts the steps taken.
    void process(Engine::Float /*_dt*/) { ++m_steps; }
    Engine::Int getStepsTaken() const { return m_steps; }
    // The day's unit types (clients among them).
    const GENERATOR_UNIT_TYPES& getUnitTypes() const { return m_unit_types; }
    GENERATOR_UNIT_TYPES& getUnitTypes() { return m_unit_types; }

    void setClientsCheat(Engine::Bool _flag) { m_clients_cheat = _flag; }
    Engine::Bool isClientsCheat() const { return m_clients_cheat; }

    Engine::Int getWeekNumber() const { return m_week_number; }
    Engine::Int getDayNumber() const { return m_day_number; }

private:
    GENERATOR_UNIT_TYPES m_unit_types;
    Engine::Bool m_clients_cheat = false;
    Engine::Int m_week_number = 0;
    Engine::Int m_day_number = 0;
    Engine::Int m_steps = 0;
};

// The game-wide factor of the clients' mood speed.
class MoodSpeedFactor
{
public:
    Engine::Float getValue() const { return m_value; }
    void setValue(Engine::Float _value) { m_value = _value; }

private:
    Engine::Float m_value = 1.0f;
};
