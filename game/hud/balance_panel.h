#pragma once
// The balance panel between days (layout "UI/Balance.xml"): the player hires
// staff, opens the interior and restoration ribbons, sees the notices that
// are due and starts the next day, whose four expense figures the panel
// computes for the café level (calculateExpenses):
//   salaries    the salaries of the bought units of category "staff";
//   electricity the bought units of categories "box", "device" and
//               "drink_device" times the café level's entry of Game.xml
//               "electricity_expense_per_device";
//   foodstuff   the product kinds the bought boxes stock at their upgrade
//               level (each non-zero "MaxProdAmount") times the café level's
//               entry of "foodstuff_expense_per_product_type";
//   total       their sum.
//
// The panel's operations live in four files: the panel itself, its start,
// buttons and input lock (balance_panel.cpp); upgrade time, the staff panel
// and the two ribbons' buttons (balance_upgrade_time.cpp); the ribbon's
// preview and purchases with the wink after them (balance_purchases.cpp);
// the notices between days and the per-frame step (balance_notices.cpp).
//
// Taking the café out of play while a notice is up means: tooltips reset,
// every unit disabled, the panel disabled and the level interface with it;
// giving it back is the reverse.

#include <list>
#include <span>

#include "base/engine_string.h"
#include "level/game_types.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cButtonPrototype;
class cPicture;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cGame;
class cStaffPanel;
class cYesNoDialog;
class cUpgradeButtonsPanel;
class cRecipesDlgForUnit;

class cBalancePanel : public Engine::cAlphaBack
{
public:
    explicit cBalancePanel(cGame* _parent);
    ~cBalancePanel() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    // The café levels from which the staff-hire button and the restoration
    // button work; the café levels below them offer neither.
    static constexpr Engine::Int kStaffHireShopLevel = 1;
    static constexpr Engine::Int kRestorationShopLevel = 2;

    // Called once between construction and start with the day of the week;
    // does nothing.
    void presets(Engine::Int /*_day_number*/) {}
    virtual void start();
    virtual Engine::Bool& getShowTips() { return m_show_tips; }
    virtual void setShowTips(const Engine::Bool& _show_tips) { m_show_tips = _show_tips; }

    // ---- the panel, its start, its buttons (balance_panel.cpp) ----
    // The panel's buttons (ui/button_table.h); the ribbon covers the bottom
    // row while it is open.
    static std::span<const Engine::sButtonRow<cBalancePanel>> buttonRows();
    void onMenuButton();
    void onStartButton();
    // A café level past the end of either list, where the list is needed,
    // fails with an error naming the list and the level.
    static void calculateExpenses(Engine::Int _expense_level, Engine::Int& _total,
                                  Engine::Int& _salaries, Engine::Int& _electricity,
                                  Engine::Int& _foodstuff);
    void updateControls();
    void updateStartButton();
    void updateBalance();
    void showBottomPanel(Engine::Bool _show);
    void forbidUserInput(Engine::Bool _forbid);
    void setUnitsEnabled(Engine::Bool /*_enabled*/) {}
    void getBalanceValues(Engine::Int& _total, Engine::Int& _salaries, Engine::Int& _electricity,
                          Engine::Int& _foodstuff) const;
    // Total, salaries, electricity, foodstuff, in that order.
    void getBalanceValues(Engine::Int (&_values)[4]) const;
    // The figures as a loaded day found them (the level's own tests set
    // them).
    void setBalanceValues(Engine::Int _total, Engine::Int _salaries, Engine::Int _electricity,
                          Engine::Int _foodstuff);

    // ---- upgrade time, staff, interior, restoration (balance_upgrade_time.cpp) ----
    void startUpgradeTimeMode();
    void checkTutorialsOnStartUpgradeTimeMode();
    void onStaffsHireButton();
    void onStaffsHireButtonHover();
    void onStaffsHireButtonUnhover();
    void onStaffPanelHid();
    void onInteriorBtn();
    void onRestorationBtn();
    void onRestorationBtnHover();
    void onRestorationBtnUnhover();
    void onReturnFromRestorationButton();

    // ---- the ribbon and purchases (balance_purchases.cpp) ----
    void hideChildPanel();
    void hideRibbon();
    void onRibbonHid();
    // The ribbon took or gave back its Escape: while it holds the key the
    // panel's own (the menu) stays unbound, so one press only closes the
    // ribbon.
    void onRibbonEscapeChanged();
    void onRibbonConfirmationDlgOpened();
    void onRibbonConfirmationDlgClosed();
    void showUnitVariant(cUpgradeForRibbon* _up_for_ribbon, Engine::Bool _show);
    void buyUpgrade(cUpgradeForRibbon* _up_for_ribbon);
    void showWinksEffect();
    static void onWinksEffectFinished(void* _data, cGameUnit* _unit);

    // ---- notices between days (balance_notices.cpp) ----
    void showContinueSavedGamePanel();
    void onContinueSavedGamePanelClosed(Engine::Bool _continue_saved_game);
    void showNewRecipesAvailablePanel();
    void onNewRecipesAvailablePanelClosed();
    Engine::Bool showNewAwardsPanel();
    static void onNewAwardsPanelClosed(Engine::cView* _self);
    Engine::Bool showTasksCompletedPanel();
    // The notice that the game is disabled has no layout of its own: the
    // call is only counted.
    void showGameDisabledPanel() { ++m_game_disabled_count; }
    Engine::Int getGameDisabledCount() const { return m_game_disabled_count; }
    void showCharityPanel();
    void onCharityPanelClosed();
    void enableTopPanelUnderExitPanel(Engine::Bool _enable);

    // ---- what the level and the tests read ----
    cGame* getLevel() const { return m_game; }
    Engine::cTextButton* getReturnFromRestorationButton() const
    {
        return m_return_from_restoration_button;
    }
    Engine::cPicture* getButtonsSubstrate() const { return m_buttons_substrate; }
    Engine::cTextButton* getStaffsHireButton() const { return m_staffs_hire_button; }
    Engine::cTextButton* getInteriorButton() const { return m_interior_button; }
    Engine::cTextButton* getRestorationButton() const { return m_restoration_button; }
    Engine::cTextButton* getStartButton() const { return m_start_button; }
    cStaffPanel* getStaffPanel() const { return m_staff_panel; }
    cYesNoDialog* getCharityPanel() const { return m_charity_panel; }
    cYesNoDialog* getContinueSavedGamePanel() const { return m_continue_saved_game_panel; }
    const Engine::WString& getContinueSavedGameText() const { return m_continue_saved_game_text; }
    cUpgradeButtonsPanel* getRibbon() const { return m_ribbon; }
    cUpgradeForRibbon* getPreviewedUpgrade() const { return m_previewed_upgrade; }
    cRecipesDlgForUnit* getRecipesDialog() const { return m_recipes_dialog; }
    Engine::Bool isTasksCompletedPending() const { return m_tasks_completed_pending; }
    Engine::Bool isWinksFinished() const { return m_winks_finished; }
    Engine::Bool isTutorialsAfterTaskDiary() const { return m_tutorials_after_task_diary; }
    const UNITS_LIST& getWinkingUnits() const { return m_winking_units; }
    Engine::Int getStartCount() const { return m_start_count; }
    Engine::Int getUpdateCount() const { return m_update_count; }
    Engine::Int getHideChildCount() const { return m_hide_child_count; }
    // The last reach of the exit panel (true before any) and their count.
    Engine::Bool isTopPanelEnabled() const { return m_top_panel_enabled; }
    Engine::Int getTopPanelCount() const { return m_top_panel_count; }

    // The handlers of the controls and the Escape key; the sender's parent
    // is the panel.
    static void s_onStartButton(Engine::cView* _button);
    static void s_onMenuButton(Engine::cView* _view);
    static void s_onStaffsHireButton(Engine::cView* _button);
    static void s_onStaffsHireButtonHover(Engine::cButtonPrototype* _button);
    static void s_onStaffsHireButtonUnhover(Engine::cButtonPrototype* _button);
    static void s_onInteriorBtn(Engine::cView* _button);
    static void s_onRestorationBtn(Engine::cView* _button);
    static void s_onRestorationBtnHover(Engine::cButtonPrototype* _button);
    static void s_onRestorationBtnUnhover(Engine::cButtonPrototype* _button);
    static void s_onReturnFromRestorationButton(Engine::cView* _button);

private:
    // The café out of play while a notice is up, and back.
    void takeCafeAway();
    void giveCafeBack();
    // The first notice due after a purchase, from the wink's end on.
    void continueAfterWinks();
    static void s_onContinueYes(cYesNoDialog* _dialog);
    static void s_onContinueNo(cYesNoDialog* _dialog);
    static void s_onCharityClosed(cYesNoDialog* _dialog);
    void bindEscape(Engine::Bool _bind);

    cGame* m_game;
    Engine::cTextButton* m_return_from_restoration_button = nullptr;
    Engine::cPicture* m_buttons_substrate = nullptr;
    Engine::cTextButton* m_staffs_hire_button = nullptr;
    Engine::cTextButton* m_interior_button = nullptr;
    Engine::cTextButton* m_restoration_button = nullptr;
    Engine::cTextButton* m_start_button = nullptr;
    cStaffPanel* m_staff_panel = nullptr;
    cYesNoDialog* m_charity_panel = nullptr;
    cYesNoDialog* m_continue_saved_game_panel = nullptr;
    Engine::WString m_continue_saved_game_text;
    cUpgradeButtonsPanel* m_ribbon = nullptr;
    cUpgradeForRibbon* m_previewed_upgrade = nullptr;
    Engine::Int m_values[4] = {0, 0, 0, 0};
    Engine::Bool m_show_tips = true;
    Engine::Bool m_tasks_completed_pending = false;
    cRecipesDlgForUnit* m_recipes_dialog = nullptr;
    Engine::Bool m_winks_finished = false;
    UNITS_LIST m_winking_units;
    Engine::Bool m_tutorials_after_task_diary = false;
    // Whether the Escape key is bound now.
    Engine::Bool m_escape_bound = false;
    Engine::Int m_start_count = 0;
    Engine::Int m_update_count = 0;
    Engine::Int m_hide_child_count = 0;
    Engine::Int m_game_disabled_count = 0;
    Engine::Bool m_top_panel_enabled = true;
    Engine::Int m_top_panel_count = 0;
};
