#pragma once
// The café's calendar and books, as the level keeps them: the week and the
// day, the level score of the day and the global score across days, the
// day's money and expense figures, and the day's tally of clients, orders
// and drinks. The level object is one (cGame derives from it); what changes
// these figures together with the panels, the profile or the tasks is the
// level's own (game_clock.cpp, game_finish.cpp). The bodies are in
// cafe_ledger.cpp.

#include "base/types.h"

class cCafeLedger
{
public:
    // ---- the calendar ----
    Engine::Int getDayNumber() const { return m_day_number; }
    Engine::Int getWeekDay() const { return m_day_number; }
    Engine::Int getWeekNumber() const { return m_week_number; }
    // The next day; after the seventh, the first of the next week.
    void incrementDay();
    // week × 7 + day.
    Engine::Int getTotalDayIndex() const { return m_week_number * 7 + m_day_number; }
    // Months of 31 days from day index 0, a Monday: both 1-based.
    Engine::Int getDayOfMonth() const { return getTotalDayIndex() % 31 + 1; }
    Engine::Int getMonthNumber() const { return getTotalDayIndex() / 31 + 1; }
    // The weekday (0 Monday) of the first day of the 0-based month.
    static Engine::Int getMonthFirstWeekday(Engine::Int _month) { return (_month * 31) % 7; }

    // ---- score and money ----
    Engine::Int getGlobalScore() const { return m_global_score; }
    Engine::Int getLevelScore() const { return m_level_score; }
    Engine::Int getEarnedMoney() const { return m_earned_money; }
    Engine::Int getTotalExpenses() const { return m_total_expenses; }
    Engine::Int getStaffSalaries() const { return m_staff_salaries; }
    // The day's expenses: the total of getDayResults.
    Engine::Int getExpenses() const;
    // The four expense figures: total, staff salaries, electricity, foodstuff.
    void getDayResults(Engine::Int& _expenses, Engine::Int& _salaries, Engine::Int& _electricity,
                       Engine::Int& _foodstuff) const;

    // ---- the day's tally ----
    // The day's goal: the score calculated when the day's clients were
    // generated.
    Engine::Int getDayClientsCount() const { return m_day_clients_count; }
    Engine::Int getClientsLeft() const { return m_clients_left; }
    Engine::Int getServedClients() const { return m_served_clients; }
    Engine::Int getDeliveredOrders() const { return m_delivered_orders; }
    Engine::Int getTotalPlayerDrinks() const { return m_total_player_drinks; }
    Engine::Int getUnsatisfiedClientsCount() const { return m_unsatisfied_today; }
    Engine::Int getServedToday() const { return m_satisfied_today; }
    Engine::Float getPleasureSum() const { return m_pleasure_sum; }
    void getGatheredDrinks(Engine::Int& _staff_drinks, Engine::Int& _player_drinks,
                           Engine::Int& _total_player_drinks) const;

protected:
    Engine::Int m_week_number = 0;
    Engine::Int m_day_number = 0;
    Engine::Int m_global_score = 0;
    Engine::Int m_day_clients_count = 0;
    Engine::Int m_level_score = 0;
    Engine::Int m_earned_money = 0;
    Engine::Int m_total_expenses = 0;
    Engine::Int m_staff_salaries = 0;
    Engine::Int m_electricity_expenses = 0;
    Engine::Int m_foodstuff_expenses = 0;
    Engine::Int m_clients_left = 0;
    Engine::Int m_served_clients = 0;
    Engine::Int m_satisfied_today = 0;
    Engine::Int m_unsatisfied_today = 0;
    Engine::Float m_pleasure_sum = 0.0f;
    Engine::Int m_delivered_orders = 0;
    Engine::Int m_staff_drinks = 0;
    Engine::Int m_player_drinks = 0;
    Engine::Int m_total_player_drinks = 0;
};
