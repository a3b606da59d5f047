#pragma once
// The balance panel between days, as far as it goes so far: the four expense figures
// it hands the coming day are the ones set on it (setBalanceValues; 0 until
// then), its start and refresh only count their calls, and the computation of
// a day's expenses for a café level is complete (calculateExpenses):
//   salaries    the salaries of the bought units of category "staff";
//   electricity the bought units of categories "box", "device" and
//               "drink_device" times the café level's entry of Game.xml
//               "electricity_expense_per_device";
//   foodstuff   the product kinds the bought boxes stock at their upgrade
//               level (each non-zero "MaxProdAmount") times the café level's
//               entry of "foodstuff_expense_per_product_type";
//   total       their sum.
// A café level the lists do not reach costs nothing; without a running level
// all four are 0.

#include "hud/level_panels.h"
#include "level/game_types.h"

class cBalancePanel : public cLevelPanel
{
public:
    explicit cBalancePanel(cGame* _game);

    // Called once between construction and start with the day of the week;
    // does nothing.
    void presets(Engine::Int /*_day_number*/) {}
    // Shows the panel (its fade and contents come later) and counts.
    virtual void start()
    {
        show();
        ++m_start_count;
    }
    void updateControls() { ++m_update_count; }

    void getBalanceValues(Engine::Int& _total, Engine::Int& _salaries, Engine::Int& _electricity,
                          Engine::Int& _foodstuff) const;
    // Total, salaries, electricity, foodstuff, in that order.
    void getBalanceValues(Engine::Int (&_values)[4]) const;
    void setBalanceValues(Engine::Int _total, Engine::Int _salaries, Engine::Int _electricity,
                          Engine::Int _foodstuff);

    static void calculateExpenses(Engine::Int _expense_level, Engine::Int& _total,
                                  Engine::Int& _salaries, Engine::Int& _electricity,
                                  Engine::Int& _foodstuff);
    // The same for café level 0, into total, salaries, electricity,
    // foodstuff.
    static void calculateExpenses(Engine::Int (&_values)[4]);

    // The child panel and ribbon the panel has open go (they come later:
    // counted).
    void hideChildPanel() { ++m_hide_child_count; }
    // True takes the input away while a dialog or tip runs, false gives it
    // back; the last call is kept.
    void forbidUserInput(Engine::Bool _forbid)
    {
        m_input_forbidden = _forbid;
        ++m_forbid_count;
    }
    // The panel's own top controls under the exit panel; the last call is
    // kept.
    void enableTopPanelUnderExitPanel(Engine::Bool _enable)
    {
        m_top_panel_enabled = _enable;
        ++m_top_panel_count;
    }
    // The previous offer's preview goes; with _show the offer is previewed
    // (winking when the ribbon covers its unit, which is never so far).
    void showUnitVariant(cUpgradeForRibbon* _up_for_ribbon, Engine::Bool _show);
    // Every task is done: the transition is stored, the profile saved and
    // the new-star dialog opened.
    void showTasksCompletedPanel();

    Engine::Int getHideChildCount() const { return m_hide_child_count; }
    Engine::Bool isUserInputForbidden() const { return m_input_forbidden; }
    Engine::Int getForbidCount() const { return m_forbid_count; }
    Engine::Bool isTopPanelEnabled() const { return m_top_panel_enabled; }
    Engine::Int getTopPanelCount() const { return m_top_panel_count; }
    Engine::Int getTasksCompletedCount() const { return m_tasks_completed_count; }

    cGame* getLevel() const { return m_game; }
    Engine::Int getStartCount() const { return m_start_count; }
    Engine::Int getUpdateCount() const { return m_update_count; }

private:
    cGame* m_game;
    Engine::Int m_values[4] = {0, 0, 0, 0};
    Engine::Int m_start_count = 0;
    Engine::Int m_update_count = 0;
    Engine::Int m_hide_child_count = 0;
    Engine::Bool m_input_forbidden = false;
    Engine::Int m_forbid_count = 0;
    Engine::Bool m_top_panel_enabled = true;
    Engine::Int m_top_panel_count = 0;
    Engine::Int m_tasks_completed_count = 0;
    cGameUnitPtr m_variant_unit;
};
