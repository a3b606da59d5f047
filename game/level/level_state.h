#pragma once
// What the running level keeps as plain state: its panels, its units and
// floor, its flags and the held staff member, with the accessors that only
// read or set one of them. The level object derives from it (game.h), which
// keeps every operation that does more; splitting the fields out keeps the
// level's header to its operations.

#include "base/math_types.h"
#include "base/types.h"
#include "floor/cell_grid.h"
#include "floor/reserved_cells.h"
#include "level/game_types.h"
#include "units/access_point.h"
#include "units/unit_ids.h"

namespace Engine
{
class cButtonPrototype;
}

class cLevelUI;
class cLevelAchievements;
class cGameMenu;
class cCalendarPanel;
class cTaskDiaryPanel;
class cRecipesPanel;
class cNewDayDlg;
class cBalancePanel;
class cGotNewStarDlg;
class cTaskDiary_ItemCompleted;
class cGenerator;
class MoodSpeedFactor;

class cLevelState
{
public:
    cLevelUI* getLevelUI() const { return m_level_ui; }
    cTaskDiaryPanel* getTaskDiaryPanel() const { return m_task_diary_panel; }
    cGameMenu* getGameMenu() const { return m_game_menu; }
    cCalendarPanel* getCalendarPanel() const { return m_calendar_panel; }
    cLevelAchievements* getLevelAchievements() const { return m_level_achievements; }
    cNewDayDlg* getNewDayDlg() const { return m_new_day_dlg; }
    cBalancePanel* getBalancePanel() const { return m_balance_panel; }
    Engine::cButtonPrototype* getLevelSpaceButton() const { return m_level_space_button; }
    Engine::Int getShopLevel() const { return m_shop_level; }
    Engine::Int getStarsLevel() const
    {
        return m_all_stars_opened ? m_shop_level + 1 : m_shop_level;
    }
    Engine::Bool isAllStarsOpened() const { return m_all_stars_opened; }
    Engine::Bool isRunning() const { return m_running; }
    // The pause flag that answers isPaused while the balance panel is shown.
    Engine::Bool getPausedFlag() const { return m_pause_flag; }
    Engine::Bool isLevelRunning() const { return m_level_running; }
    // The new-day dialog has closed (or a saved day was continued): there is
    // a day worth keeping if the player leaves.
    Engine::Bool isDayStarted() const { return m_day_started; }
    Engine::Bool isLevelFinished() const { return m_level_finished; }
    Engine::Bool isLevelTimeExpired() const { return m_level_time_expired; }
    Engine::Bool isDestroying() const { return m_destroying; }
    Engine::Bool isSaved() const { return m_saved; }
    // The day counts as saved: nobody looks for new work while it is set.
    void setSaved(Engine::Bool _flag) { m_saved = _flag; }
    Engine::Bool isLoadedGame() const { return m_loaded_game; }
    // The saved day is being read into the level (loadGame), and units
    // restored meanwhile must not start what a new day would.
    void setLoadedGame(Engine::Bool _flag) { m_loaded_game = _flag; }
    Engine::Bool isNewStarShown() const { return m_new_star_shown; }
    Engine::Bool isNewPlayer() const { return m_new_player; }
    Engine::Bool isShopLevelTransition() const { return m_shop_level_transition; }
    Engine::Bool isRestorationShown() const { return m_restoration_flag; }
    Engine::Bool isResumeSavedDay() const { return m_resume_saved_day; }
    // The full path where the saved day that failed to load is kept; empty
    // when none failed or it had to be deleted.
    const Engine::String& getUnreadSavedDay() const { return m_unread_saved_day; }
    Engine::Bool isFadeInOnStart() const { return m_fade_in_on_start; }
    void setFadeInOnStart(Engine::Bool _flag) { m_fade_in_on_start = _flag; }
    void setCourierPending(Engine::Bool _flag) { m_courier_pending = _flag; }
    Engine::Bool isCourierPending() const { return m_courier_pending; }
    Engine::Int getStaffDragMode() const { return m_staff_drag_mode; }
    const Engine::WString& getStaffConfiguration() const { return m_staff_configuration; }
    const JOB_SUITABILITY_MAP& getJobSuitabilityMap() const { return m_job_suitability; }
    const UNIT_LOAD_ORDER& getUnitLoadOrder() const { return m_unit_load_order; }
    Engine::Int getCellWidth() const { return m_cell_width; }
    cCellsMap& getCellsMap() { return m_cells_map; }
    const cCellsMap& getCellsMap() const { return m_cells_map; }
    HASH_TO_CELL_MAP& getStaticMapCells() { return m_static_map_cells; }
    const HASH_TO_CELL_MAP& getStaticMapCells() const { return m_static_map_cells; }
    UNITS_MAP& getUnitsMap() { return m_units; }
    const UNITS_MAP& getUnitsMap() const { return m_units; }
    RESERVED_CELLS& getReservedCells() { return m_reserved_cells; }
    cGenerator* getGenerator() const { return m_generator; }
    MoodSpeedFactor* getMoodSpeedFactor() const { return m_mood_speed_factor; }
    cPlayerUnitPtr getPlayerUnit() const { return m_player_unit; }
    cStaffUnitPtr getCapturedStaff() const { return m_captured_staff; }
    Engine::Bool& getEndAchieveDlgFlag() { return m_end_achieve_dlg_flag; }
    void setEndAchieveDlgFlag(Engine::Bool _flag) { m_end_achieve_dlg_flag = _flag; }
    Engine::Float getLevelStartTime() const { return m_level_start_time; }
    Engine::Float getDragStaffDeepOffset() const { return m_drag_staff_deep_offset; }
    Engine::Bool isMusicianTutorPending() const { return m_musician_tutor_pending; }

protected:
    cLevelState() = default;
    ~cLevelState() = default;

    // Fields in declaration order.
    cBalancePanel* m_balance_panel = nullptr;
    cGotNewStarDlg* m_new_star_dlg = nullptr;
    Engine::Bool m_fade_in_on_start = true;
    cLevelUI* m_level_ui = nullptr;
    cLevelAchievements* m_level_achievements = nullptr;
    cGameMenu* m_game_menu = nullptr;
    cCalendarPanel* m_calendar_panel = nullptr;
    cTaskDiaryPanel* m_task_diary_panel = nullptr;
    cRecipesPanel* m_recipes_panel = nullptr;
    cNewDayDlg* m_new_day_dlg = nullptr;
    Engine::Bool m_new_star_shown = false;
    Engine::cButtonPrototype* m_level_space_button = nullptr;
    Engine::Bool m_escape_bound = false;
    UNIT_LOAD_ORDER m_unit_load_order;
    UNITS_MAP m_units;
    FAKE_UPGRADE_UNITS m_fake_upgrade_units;
    JOB_SUITABILITY_MAP m_job_suitability;
    Engine::WString m_staff_configuration = u"NoStaff";
    Engine::Bool m_shop_level_transition = false;
    Engine::Bool m_new_player = false;
    Engine::Bool m_pause_flag = false;
    Engine::Bool m_running = false;
    Engine::Bool m_level_running = false;
    Engine::Bool m_level_time_expired = false;
    Engine::Bool m_destroying = false;
    Engine::Bool m_saved = false;
    Engine::Bool m_loaded_game = false;
    Engine::Bool m_resume_saved_day = false;
    Engine::String m_unread_saved_day;
    Engine::Bool m_level_finished = false;
    Engine::Bool m_player_clicked = false;
    Engine::Int m_clicks_count = 0;
    Engine::Float m_level_start_time = 0.0f;
    Engine::Bool m_day_started = false;
    cCellsMap m_cells_map;
    HASH_TO_CELL_MAP m_static_map_cells;
    Engine::Int m_cell_width = 0;
    // Weak handles (floor/reserved_cells.h), so a unit deleted while it
    // holds cells leaves no dangling entry.
    RESERVED_CELLS m_reserved_cells;
    cGenerator* m_generator = nullptr;
    MoodSpeedFactor* m_mood_speed_factor = nullptr;
    Engine::Int m_staff_drag_mode = 0;
    Engine::Bool m_courier_pending = false;
    Engine::Bool m_all_upgrades_opened = false;
    Engine::Bool m_drag_option = false;
    Engine::Bool m_continue_saved_day = false;
    Engine::Bool m_all_stars_opened = false;
    Engine::Int m_shop_level = 0;
    cStaffUnitPtr m_captured_staff;
    Engine::Vector2 m_drag_positions[3];
    Engine::Float m_drag_staff_deep_offset = 0.0f;
    cPlayerUnitPtr m_player_unit;
    Engine::Bool m_end_achieve_dlg_flag = false;
    Engine::Bool m_restoration_flag = false;
    Engine::Bool m_musician_tutor_pending = false;
    // Whether the handlers of the held staff member are bound.
    Engine::Bool m_drag_handlers_bound = false;
    Engine::Bool m_right_click_bound = false;
    Engine::Bool m_end_logged = false;
    Engine::Bool m_end_achieve_dlg_open = false;
    cTaskDiary_ItemCompleted* m_task_completed_banner = nullptr;
};
