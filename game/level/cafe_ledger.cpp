/*
 * Steps the cafe's calendar and copies stored day figures out through reference parameters,
 * calculating none of them here.
 */
#include "level/cafe_ledger.h"

using namespace Engine;

void cCafeLedger::incrementDay()
{
    ++m_day_number;
    // Days run from 0 to 6: after day 6 the counter reaches 7, returns to 0 and the week goes up
    // by one.
    if (m_day_number >= 7)
    {
        m_day_number = 0;
        ++m_week_number;
    }
}

Int cCafeLedger::getExpenses() const
{
    Int expenses = 0, salaries = 0, electricity = 0, foodstuff = 0;
    getDayResults(expenses, salaries, electricity, foodstuff);
    return expenses;
}

void cCafeLedger::getDayResults(Int& _expenses, Int& _salaries, Int& _electricity,
                                Int& _foodstuff) const
{
    // The total is a stored figure of its own, not the sum of the three below.
    _expenses = m_total_expenses;
    _salaries = m_staff_salaries;
    _electricity = m_electricity_expenses;
    _foodstuff = m_foodstuff_expenses;
}

void cCafeLedger::getGatheredDrinks(Int& _staff_drinks, Int& _player_drinks,
                                    Int& _total_player_drinks) const
{
    _staff_drinks = m_staff_drinks;
    _player_drinks = m_player_drinks;
    _total_player_drinks = m_total_player_drinks;
}
