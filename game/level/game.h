#pragma once
// The running level: one object that holds everything a café day needs, from
// the units on the floor and the walkable-cell grid to the day counters, the
// in-level panels and the debug switches. It is a fading backdrop at the top
// of the view tree (no parent), so the logic step processes and draws it, and
// it exists at most once: getGame() answers it, or none between levels (every
// caller that may run without a level tests for that).
//
// Life: the loading screen constructs it (hidden, disabled), runs the start
// steps, loads the level's units one per call, preloads the day's clients and
// shows it; destroyMe() tears it down. A second level object while one exists
// throws "Object already exist." and leaves nothing of itself behind.
//
// Four parts of what the level keeps are classes of their own, which the
// level object derives from: the calendar, the score, the money and the
// day's tally (cafe_ledger.h), the task diary and the recipes
// (task_diary.h), what the debug modes show (debug_displays.h), and the
// plain fields with their accessors (level_state.h). The level's records
// and containers are in game_types.h. The level's own bodies
// live by area, each file named at its declarations below.

#include <list>
#include <map>
#include <set>
#include <vector>

#include "app/logic.h"
#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "files/resource.h"
#include "floor/cell_grid.h"
#include "floor/map_path.h"
#include "floor/reserved_cells.h"
#include "input/i_input.h"
#include "level/cafe_ledger.h"
#include "level/debug_displays.h"
#include "level/game_types.h"
#include "level/level_state.h"
#include "level/task_diary.h"
#include "orders/order.h"
#include "ui/alpha_back.h"
#include "units/access_point.h"
#include "units/game_unit.h"
#include "units/hot_spot_types.h"
#include "units/unit_ids.h"
#include "units/unit_level.h"
#include "units/unit_type.h"

namespace Engine
{
class iXML;
class iFile;
class cPicture;
class cButtonPrototype;
}  // namespace Engine

class cGame : public Engine::cAlphaBack,
              public Engine::cSingleton<cGame>,
              public cCafeLedger,
              public cTaskDiary,
              public cDebugDisplays,
              public cLevelState,
              public iUnitLevel
{
public:
    // What the unit base asks of the level (units/unit_level.h) is declared
    // final, so that the level's own calls of it stay direct.
    // The staff unit ids; canUnitSell is true for these.
    static const Engine::WString kBaristaMan;
    static const Engine::WString kBaristaWoman;
    static const Engine::WString kWaiterMan;
    static const Engine::WString kWaiterWoman;

    // Seconds of play left until the award for an hour of play; 3600 at
    // program start, set from Game.xml "OneHour" at every construction and
    // from the configuration when a profile is chosen.
    static Engine::Float s_oneHourTimer;

    // ---- construction and teardown (game.cpp) ----
    // Builds the panels, the registry when none exists, the generator, reads
    // the café level from the profile and the level object's part of
    // "Game.xml"; hidden and disabled.
    cGame();
    // Never throws: an error of the teardown goes to the log "error".
    ~cGame() noexcept override;
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;

    static cGame* getInstance() { return instance(); }
    // Copies the configuration's one_hour_time into s_oneHourTimer.
    static void resetOneHourTimer();

    // "drag_staff_deep_offset", "OneHour", the Environment child of the café
    // level, "LevelUI", "LevelSpaceButton".
    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    virtual Engine::Bool& getDragOption() { return m_drag_option; }
    virtual void setDragOption(Engine::Bool _flag) { m_drag_option = _flag; }

    // Tears the level down once (game_destroy.cpp): the day saved into the
    // profile when it is kept (_increment_day, no balance panel), the panels
    // handed to deferred deletion, the input let go, a running day saved for
    // continuing when it is left for the main menu, the generator, the mood
    // holder, the job tables, the player's unit and the units let go; the
    // level object goes at the end of the step. Then, with _restart_game, a
    // delayed task builds the next level behind a new loading screen once
    // the old level is gone; otherwise the settings are written and the main
    // menu is shown.
    void destroyMe(Engine::Bool _increment_day, Engine::Bool _restart_game);

    // ---- display and frame step (game_frame.cpp) ----
    void process() override;
    void alphaShow() override;
    void alphaHide() override;
    void onAlphaShow() override;
    // Keeps the level paused through four drawn frames, then destroys it
    // with a restart; bound by the new-star dialog.
    static void onLogicProcessFinished();

    // ---- start sequence (game_start.cpp) ----
    void start_step1();
    void start_step2();
    void start_step3();
    // The per-unit hook of the day start; does nothing.
    void postBalanceLoad_step2(cGameUnitPtr _unit);

    // ---- load order and loading of level units (game_load_units.cpp) ----
    void makeLoadUnitsOrder();
    // Creates the units at positions _from to _to - 1 of the load order;
    // true when _to reached its end.
    Engine::Bool loadUnits(Engine::UInt _from, Engine::UInt _to);
    void postLoadUnits();
    // Refuses a level whose floor does not join its staff, its entrance and
    // the access points its file gives (game_floor_check.cpp).
    void checkUnitsReachEachOther();
    // Creates and drops one unit of the day's client type _idx; true when no
    // client type is left after it.
    Engine::Bool preloadClient(Engine::UInt _idx);

    // ---- staff jobs (game_jobs.cpp) ----
    // Works out the hired staff, fills their suitability tables from
    // "AssignmentJob" and takes the units that are not part of the day out.
    void postBalanceLoad_step1();
    // 1.0 for a staff member without a table or a pair without a record.
    Engine::Float getJobSuitability(cStaffUnitPtr _staff, eHotSpotType _job,
                                    eHotSpotCondition _condition) const final;

    // ---- named units and visibility (game_named_units.cpp) ----
    void postBalanceLoad_step3();
    void showUnitsOnLevelStart();
    void hideUnboughtUpgradebleUnits();
    void showExteriorUnits(Engine::Bool _show);
    void updateVisibilityOfOverlappedUnits(Engine::Bool _reset_slaves, Engine::Int _mode);
    void getOverlappedUnits(const Engine::WString _overlapping_master,
                            UNITS_LIST& _overlapped_slaves) const;
    void presetsUnits();
    void presetsUnit(cGameUnitPtr _unit);
    // Makes "MenuDesk", and "MusicBox" and "Scene" when the level has them,
    // active again when the level is shown; a level without any of them
    // re-enables nothing.
    void enableLevelServiceUnits();

    // ---- unit list, creation, floor cells (game_units_list.cpp) ----
    void addUnitInUnitsList(cGameUnitPtr _unit) final;
    void removeUnitFromUnitsList(cGameUnitPtr _unit, const Engine::WString& _unit_id) final;
    cGameUnitPtr createUnit(const Engine::WString& _id, UnitTypeId _type,
                            Engine::Int _upgrade_level, Engine::Int _max_upgrade_level,
                            const Engine::Vector2& _pos, Engine::iXML* _unit_xml);
    void addOnLevel(cGameUnitPtr _unit);
    // The "Cells" of the level document's root; a cell outside the grid is
    // logged and kept out of both maps.
    void loadStaticMap(Engine::iXML* _xml_doc);

    // ---- geometry and floor queries (game_geometry.cpp) ----
    Engine::Vector2 cellCenterPoint(const Engine::Point2& _cell) const;
    Engine::Point2 posOnMapToCell(const Engine::Vector2& _pos) const;
    bool isCellInRadius(Engine::Vector2 _center, Engine::Float _radius, Engine::Point2 _cell);
    Engine::Bool isSomeGarbageInRadius(Engine::Vector2 _pos, Engine::Bool _snap_to_cell);
    Engine::Bool isCellPresent(Engine::Point2 _cell) const;

    // ---- debug modes and overlays (game_debug.cpp) ----
    // The switches that reach into the units and the floor; what they
    // switch and show is kept in the debug displays (debug_displays.h).
    void setNextUnitStateCheat();
    void setPrevUnitStateCheat();
    void setReplayUnitStateCheat();
    void setWalkCheat(Engine::Bool _flag);
    void setYawCheat(Engine::Bool _flag);
    void setPitchCheat(Engine::Bool _flag);
    void setDotCheat(Engine::Bool _flag);
    void setGraphCheat(Engine::Bool _flag);
    void setAccessPointsCheat(Engine::Bool _flag);
    void setClientsCheat(Engine::Bool _flag);
    Engine::Bool getClientsCheat();
    void drawGraph();
    void discardGraph();
    void drawAccessPoints();
    void discardAccessPoints();
    // drawAccessPoints while that overlay is on.
    void redrawAccessPoints() final;

    // ---- the level's units and paths (game_unit_lookups.cpp) ----
    // The level's unit with that id; an empty pointer when there is none.
    cGameUnitPtr getUnitById(const Engine::WString& _id) const final;
    // Appends the units of the category, in the order of the unit map.
    void getUnitsByCategory(const Engine::WString& _unit_category, UNITS_LIST& _units) const;
    // The unit with that unique id in the list, or in the level's units when
    // the list is none; an empty pointer when there is none.
    cGameUnitPtr getUnitByUniqueId(Engine::ULong _id, UNITS_LIST* _units) const final;
    // The grid's path search, unchanged.
    cCellsMap::eFindResult findPathToUnit(Engine::Point2& _start, Engine::Point2& _end,
                                          MapPathPtr _path, Engine::Point2& _nearest);
    // The shortest reachable path to one of the candidates (side 1: client
    // cells, else staff cells; the first wins a tie); _index the candidate's
    // index or -1. An empty path, never none, when none is reachable.
    MapPathPtr findMostShortPathToUnit(const Engine::Vector2& _pos, POINTS_VECTOR& _points,
                                       Engine::Int _side, Engine::Int* _index);
    // A floor cell that no unit occupies; false for a cell off the floor.
    Engine::Bool isCellFree(Engine::Point2 _cell) const;
    // True for the staff unit ids (the player's too).
    static Engine::Bool canUnitSell(const Engine::WString& _unit_name);

    // ---- more unit queries (game_queries.cpp) ----
    // Appends the units of the type, in the order of the unit map.
    void getUnitsByType(UnitTypeId _unit_type_id, UNITS_LIST& _units) const;
    // Whether "BarQueue" offers a free place behind its last client; false
    // for a level without it.
    Engine::Bool checkBarQueueForFree() const;
    // Whether no client holds a point of "GroupIdlePoints" and no unit is
    // inside it; false for a level without it.
    Engine::Bool isGroupIdlePlaceFree() const;

    // ---- devices and tables (game_lookups.cpp) ----
    // Every answer is worked out from the units and the registry on each
    // call; the units are taken in the order of the unit map, so of two that
    // fit, the one whose name sorts lower is found.
    // The drink device or box that makes the product; with _with_upgrade a
    // box that cannot hold the product level at its own level is passed over.
    cDeviceUnitPtr getProducedDevice(cUnitTypeCPtr _product_type, Engine::Int _product_up_level,
                                     Engine::Bool _with_upgrade);
    // The ingredient device whose current level supplies the ingredient.
    cDeviceUnitPtr getProducedDevice(const Engine::WString& _ingredient);
    // The first ingredient device type (registry order) with a level that
    // supplies the ingredient; those levels are appended.
    cDeviceUnitTypeCPtr getTypeOfProducedIngredientDevice(INT_VECTOR& _upgrade_levels,
                                                          const Engine::WString& _ingredient);
    // The first drink device type, else box type, that makes the product; for
    // a box, the levels that hold the product level are appended.
    cDeviceUnitTypeCPtr getTypeOfProducedDevice(INT_VECTOR& _upgrade_levels,
                                                cUnitTypeCPtr _product_type,
                                                Engine::Int _product_up_level);
    // Appends the tables a client may take now, in the order the tables were
    // made: never "Bar" or "WaiterTable"; "Mebel_bar_table_for_2" and tables
    // of the type "Mebel_street_table" only when asked for.
    void findFreeTables(std::vector<cTableUnitPtr>& _free_tables, bool _include_bar_counter,
                        Engine::Bool _include_street_tables) const;

    // ---- recipes the café's devices make available (game_recipes.cpp) ----
    // Opens, as new, every recipe not open yet whose devices are all bought
    // here, saving the profile after each, and appends each opened one
    // (type, level, -1) to the list: drink types in registry order, levels
    // ascending.
    void openNewRecipes(UPGRADE_TYPES_AND_LEVELS& _new_available_recipes);
    // Appends what the recipe (level _recipe of the drink type) still lacks:
    // its drink device (type, 0, -1) when no unit makes the drink or that
    // unit is not bought, whatever its level; then per ingredient, in list
    // order, the ingredient device (type, the first of its levels that
    // supplies the ingredient above the unit's level or -1, the ingredient's
    // position) unless a bought unit supplies it now. A device no type makes
    // has the type kNoUnitId.
    void getNecessaryDevicesForRecipe(cUnitTypeCPtr _drink_type, Engine::Int _recipe,
                                      UPGRADE_TYPES_AND_LEVELS& _absent_devices);

    // ---- staff speed and the common queue of hot spots (game_staff_support.cpp) ----
    // The staff member's move speed times its salary factor, held within the
    // bounds of its level (the lower bound first, so crossed bounds give the
    // upper one); 0 for none.
    Engine::Float getStaffSpeed(cStaffUnitPtr _staff) const;
    Engine::Float getSysSpeedFactor() const { return 1.0f; }
    Engine::Float getSysLazinessFactor() const { return 1.0f; }
    Engine::Float getStaffLazyFactor(cStaffUnitPtr /*_staff*/) { return 1.0f; }
    // Appends every unit that offers a hot spot now (products too), then
    // sorts the whole list, highest priority first; equal priorities keep
    // their order.
    void getAllHotSpotsSortedByPriotity(HOT_SPOTS_LIST& _hotspots) const;
    // Appends the staff members whose current job is a lazy idle, in the
    // order of their names.
    void findStaffInLazyIdle(UNITS_LIST& _staffs_in_lazy_idle) const;
    // Raises hs above the top hot spot by the configured increment, at most
    // to level 7; when that does not fit under 7.999999 every hot spot is
    // moved down first so that the gap stays the increment. Nothing changes
    // when hs is already above the top, when no other hot spot is offered or
    // when the increment is above 7.
    void moveToCommonQueueHead(cHotSpotPtr _hs);

    // ---- pause and enabling (game_pause.cpp) ----
    void pause();
    void unpause();
    Engine::Bool isPaused() const;
    // The day has started, is not finished, and the level runs.
    Engine::Bool isPlaying() const;
    // Every unit (or those of the map, or of the category) made active
    // again (absolute) or enabled as a view, then unpaused.
    void enableUnits(Engine::Bool _absolute, const Engine::WString& _category,
                     const UNITS_MAP& _units);
    void disableUnits(Engine::Bool _absolute, const Engine::WString& _category,
                      const UNITS_MAP* _units);

    // ---- between days and the day's start (game_day_start.cpp) ----
    // Makes the balance panel, keeps it and starts it.
    void showBalanceLayer();
    // Follows the balance panel: the level interface enabled with it, and the
    // pause flag its negation.
    void onBalancePanelEnabled(Engine::Bool _enabled);
    // The balance panel has faded out: the level interface hidden, every
    // unit disabled, and the loading screen of the next day made.
    void onBalanceLayerHid();
    // The expense figures (from the balance panel, which goes, or computed
    // for expense level 0), the tooltips, the level interface set up but
    // disabled, the level view disabled, the preview units hidden, and the
    // new-day dialog started unless the saved day is continued.
    void startGame_step1();
    // The day's clients.
    void startGame_step21();
    // Every unit enabled and made active, the level running, a continued day
    // loaded, the level interface and view enabled, then the level paused
    // until the new-day dialog lets the day start (a continued day starts at
    // once).
    void startGame_step22();
    // The day runs: unpaused, tip 0 asked for, the band-at-day-start flag,
    // the level start time; a line in the log "game".
    void startGame_step3();
    void setContinueSavedGame(Engine::Bool _flag) { m_continue_saved_day = _flag; }
    Engine::Bool isContinueSavedGame() const { return m_continue_saved_day; }
    Engine::Bool isBandAtDayStart() const { return m_musician_tutor_pending; }

    // ---- level clock, money and score (game_clock.cpp) ----
    // The figures themselves are the ledger's (cafe_ledger.h).
    // The client generator's elapsed time and length of the day; 0 without
    // a generator (after the level's teardown began).
    Engine::Float getCurrentLevelTime() const;
    Engine::Float getMaxLevelTime() const;
    // The day's time has run out: the flag, and clients change mood at the
    // configuration's end-of-day speed from now on.
    void onLevelTimeExpired();
    // Level score += delta (no bound); the score texts rewritten. The new
    // level score.
    Engine::Int addScore(Engine::Int _delta);
    // Money earned += cash; the task of earning money checked.
    void addCash(Engine::Int _cash);
    // Total expenses += money, then addScore(-money). The new total.
    Engine::Int addExpenses(Engine::Int _money);
    // A flying text of the payment (and its tip on a second line) at pos,
    // and the cash register, heard at most once in 0.1 s.
    void startPaymentEffect(const Engine::Vector2& _pos, Engine::WString _txt,
                            Engine::WString _tip);
    // Global score += delta, never below 0; the score texts rewritten.
    void changeGlobalScore(Engine::Int _delta);
    // The global score under "GlobaleScore"; the profile file too when asked.
    void saveScoreToProfile(Engine::Bool _save) const;
    // The day's profit into the global score and the day's progress into
    // the profile (IncrementDay, GlobaleScore, Profit<day>, task counters),
    // then the task diary, which writes the profile file.
    void saveLevelToProfile();

    // ---- the end of the day (game_finish.cpp) ----
    // A client leaves the café for good: counted served (it paid) or not,
    // its mood added to the pleasure sum; then the end-of-day check.
    void clientGoAway(Engine::Bool _satisfied, Engine::Float _pleasure);
    // Whether the day's last clients are hurried: they skip their drinking
    // time and leave their table. In the Timed mode once the day's time is
    // over; in the Relaxed mode while at most the configuration's
    // last_clients_number of the day's clients are still to leave.
    Engine::Bool isSpeedClientsHackActive() const;
    // A courier's client drove away with its order (it runs the end-of-day
    // check itself).
    void deliveryCouriersOrder();
    // Ends the day when no client is left and no courier order is pending,
    // once: true when this call ended it.
    Engine::Bool checkFinishLevel();
    // The generator's planned number of clients for the day.
    Engine::Int getClientsNumber() const;
    // The average mood of the clients who left, as a fraction of the highest
    // mood; 0 when none left.
    Engine::Float getClientsPleasureRate() const;
    void incrementGatheredDrinks(Engine::Bool _by_player);
    // The end-of-day sequence: awards, pause, input let go, then the award
    // panel or at once the results.
    void finishLevel();
    // The results dialog started with the level score.
    void onNewAwardsPanelClosed();
    // The award manager's handler: its argument is the level.
    static void s_onNewAwardsPanelClosed(Engine::cView* _level);
    // The new-star dialog when every task is done and nothing else is shown.
    void onTaskCompletedDlgClosed();
    // Level running and not finished.
    Engine::Bool isLevelInProgress() const { return m_level_running && !m_level_finished; }

    // ---- developer diagnostics and cheats (game_cheats.cpp) ----
    // The flag, and every unit shows or hides its diagnostics text.
    void setDiagnosticsCheat(Engine::Bool _flag);
    // The flag; false empties the table of job texts.
    void setJobsQueuesCheat(Engine::Bool _flag);
    // 500 to the global score between days (the balance panel shown), else
    // to the day's money and the level score.
    void addMoneyCheat();
    // Ten clients served, ten courier orders delivered and ten drinks made
    // by the player, then ten more served clients on the counters.
    void addClientsCheat();

    // ---- the level's panels and dialogs (game_panels.cpp) ----
    // The answer to the end-of-game word, by either button or key: the level
    // plays on, the dialog goes, and the new-day dialog may close from now on.
    static void s_onEndAchieveDlgYes(Engine::cView* _dialog);
    // The loading screen opened the end-of-game word: until it is answered
    // the new-day dialog does not close.
    void onEndAchieveDlgOpened();
    Engine::Bool isEndAchieveDlgOpen() const { return m_end_achieve_dlg_open; }

    // ---- panels over the day: opening pauses, closing resumes (game_level_panels.cpp) ----
    void showGameMenu();
    void closeGameMenu();
    void showCalendarPanel();
    void closeCalendarPanel();
    void showTaskDiaryPanel();
    void closeTaskDiaryPanel();
    // Made once; not opened while open or under tip 16, 17, 20, 21, 33, 38, 41.
    void showRecipesPanel() final;
    void onRecipesPanelClosed();
    // Whether a new-star dialog started (told whether this call paused).
    Engine::Bool showGotNewStarPanel();
    void setNewStarShown(Engine::Bool _shown) { m_new_star_shown = _shown; }
    cGotNewStarDlg* getNewStarDlg() const { return m_new_star_dlg; }
    // The dialog went by itself (deferred): the level forgets it.
    void clearNewStarDlg() { m_new_star_dlg = nullptr; }
    cRecipesPanel* getRecipesPanel() const { return m_recipes_panel; }
    // Paused while the award manager shows a day's new awards one by one.
    void tryImmediatelyShowNewAwardsPanel();
    static void onImmediatelyNewAwardsPanelClosed(Engine::cView* _self);

    // ---- Escape, the panels under the exit panel, the depth view (game_switches.cpp) ----
    static constexpr Engine::eControl kEscapeKey = 1, kLeftShiftKey = 42;
    // The handler is bound only while the level is enabled.
    void bindEscape(Engine::Bool _bind);
    // The menu, when the day runs, is not paused and the menu is hidden.
    static void onEscBtn(Engine::cView* _view);
    // The visible panels over the level, then a shown balance panel.
    void enableTopPanelUnderExitPanel(Engine::Bool _enable);
    // A picture from "DeepCheat.xml"; on while on (off while off) is inert.
    void setDeepCheat(Engine::Bool _flag);
    // The wheel moves its depth by the delta, by delta / 120 with left Shift.
    void onDeepCheatMouse(Engine::eControl _key, Engine::Long _pos);
    static void s_onDeepCheatMouse(Engine::eControl _key, Engine::Long _pos,
                                   Engine::cView* _instance);

    // ---- the task diary (game_task_diary.cpp) ----
    void loadTasks();
    void updateTaskDiaryFromProfile();
    void saveTaskDiaryToProfile();
    void saveTaskDiaryToBin(Engine::iFile& _saver) const;
    void loadTaskDiaryFromBin(Engine::iFile& _loader);
    void completeTask(Engine::Int _task_no);
    Engine::Float getTasksProgress() const;
    Engine::Int getCompletedTasks() const;
    Engine::Bool isTaskDiaryVisible() const;
    cTaskDiary_ItemCompleted* getTaskCompletedBanner() const { return m_task_completed_banner; }

    // ---- task completion checks (game_task_checks.cpp) ----
    Engine::Int checkTaskImplementation_BuyStaff(Engine::Int _staff_role, Engine::Int _up_level);
    Engine::Int checkTaskImplementation_UpgradeUnit(const Engine::WString& _unit_id,
                                                    Engine::Int _up_level);
    Engine::Int checkTaskImplementation_UpgradeSomeUnitFromList(const Engine::WString& _unit_id);
    Engine::Int checkTaskImplementation_ServiceXClients();
    Engine::Int checkTaskImplementation_DeliveryXOrders();
    Engine::Int checkTaskImplementation_EarnXMoney();
    Engine::Int checkTaskImplementation_BuyXRecipes();
    Engine::Int checkTaskImplementation_PayXSalary();
    Engine::Int checkTaskImplementation_PlayXDays();
    Engine::Int checkTaskImplementation_GatherXDrinks();
    Engine::Int checkTaskImplementation_RestoreXExteriorElements();
    // The level's start: every open task whose condition holds.
    void completeAlreadySatisfiedTasks();

    // ---- upgrade ribbon offers and previews (game_upgrade_offers.cpp) ----
    // Café levels 0 up to the current one, cheapest first.
    void getUpgradesForRibbon(UPGRADES_FOR_RIBBON& _upgrades_for_ribbon, eUpgradeClass _up_class);
    // Every unit of the class bought at its last level; true for none.
    Engine::Bool hasAllUpgrades(eUpgradeClass _up_class);
    sFakeUnitUpgradeInfo* createFakeUpgradeUnit(cGameUnitPtr _unit);
    void showFakeUpgradeUnit(cGameUnitPtr _unit, Engine::Int _up_level, Engine::Bool _show_fake,
                             Engine::Bool _with_wink);
    void hideFakeUpgradeUnit(cGameUnitPtr _unit, Engine::Bool _finished_hiding);
    void hideAllFakeUpgradeUnits();
    void deleteFakeUpgradeUnit(cGameUnitPtr _unit);
    void openAllUpgradesCheat();
    const FAKE_UPGRADE_UNITS& getFakeUpgradeUnits() const { return m_fake_upgrade_units; }
    Engine::Bool isAllUpgradesOpened() const { return m_all_upgrades_opened; }

    // ---- what the player and the units hand the level ----
    // Only a click while the day is being played counts.
    void setPlayerClicked() final
    {
        if (isPlaying())
        {
            m_player_clicked = true;
            ++m_clicks_count;
        }
    }
    Engine::Bool isPlayerClicked() const { return m_player_clicked; }
    // The text next to the cursor, only while cursor diagnostics are on.
    void setCursorDiagnostics(const Engine::WString& _str) final;
    // The staff member's job text, only while the job texts are on.
    void setJobsQueuesDiagnostics(cStaffUnitPtr _staff, const Engine::WString& _str);

    // ---- clicks on the floor and the staff drag (game_input.cpp) ----
    // A click on a unit while the level runs: the player's click of the day;
    // "MenuDesk" is left to its own handling; a staff member is picked up
    // (captureStaff), any other unit gets onClicked with the player's unit.
    void onUnitClicked(cGameUnitPtr _unit, Engine::Vector2 _capture_offset) final;
    // Nothing: the drop comes from the release handler.
    void onUnitUnclicked(cGameUnitPtr _unit) final;
    // Refused while a staff member is held, without the player's unit or
    // while its hand holds anything. Otherwise the staff member is held
    // (drag mode 1), loses its glow, is marked captured, and the handlers of
    // mouse moves and of the button's release are bound.
    void captureStaff(cStaffUnitPtr _staff, Engine::Vector2 _capture_offset);
    // A mouse move with a staff member held: at a new cursor position the
    // first move starts the drag (mode 2), and the staff member follows the
    // cursor at the grab offset, drawn drag_staff_deep_offset above the
    // depth of its place.
    void dragStaff();
    // Puts the dragged staff member down: on the cell under it when that is
    // free floor; else on the cell the path search from the capture cell
    // comes nearest with (a usable one: another inside cell); a cell of
    // context 3 sends it to the staff cell of the first access point of
    // "Walls"; anything else back to the capture position.
    void dropStaff();
    // The release while the level runs and a staff member is held: the drop
    // when it was dragged, then the hold ends (endStaffDrag).
    void onUnClick();
    void onMouse(Engine::eControl _control, Engine::Long _pos);
    static void s_onUnClick(Engine::cView* _instance);
    static void s_onMouse(Engine::eControl _control, Engine::Long _pos, Engine::cView* _instance);
    static void s_onRightClick(Engine::cView* _instance);
    // Switches a client's view on (only with its clickability flag) or off;
    // nothing while a staff member is held.
    void updateClientClickability(cClientUnitPtr _client, Engine::Bool _clickable);
    // A click on no unit; nothing.
    void onFreeSpaceClick();

    // ---- upgrade buttons on the floor (game_upgrade_buttons.cpp) ----
    // Every box and device gets its buttons and turns idle; every staff
    // member but the player's character is hidden, and stays hidden.
    void initUpgradeButtons();
    // The buttons of every box and device go.
    void discardUpgradeButtons();
    // A hover does nothing.
    void onHoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) final;
    void onUnhoverUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) final;
    // One level up (next) or down with the units that follow it, then the
    // balance panel's refresh when there is a panel.
    void onClickUpgradeButton(cGameUnitPtr _unit, bool _is_next_button) final;

    // ---- units hidden, garbage and orders (game_units_shown.cpp) ----
    // Every unit of the unit map hidden (true) or shown; nothing else
    // changes.
    void tmpHideAllUnits(Engine::Bool _hide);
    // A hidden garbage unit "Garbage_<n>" at the centre of the cell, n
    // counting from 0 over the whole run, made from the "Garbage" unit of
    // level.xml (whose absence throws "cGame::createGarbageUnitOnLevel(): no
    // 'Garbage' unit in level.xml") with a picture drawn from Game.xml's
    // "GarbageTextures" (none when the list is empty).
    cGarbageUnitPtr createGarbageUnitOnLevel(Engine::Point2 _cell);
    // One more order made for the client, and its order.
    cOrderPtr createOrder(cClientUnitPtr _client);

    // ---- the saved game (level_save.cpp, level_load.cpp) ----
    // A running day written to the saved state of the profile and mode, its
    // units made ready for it first (the hand emptied, jobs given back,
    // every unit cancelled). A failed write leaves no saved state.
    void saveGame();
    // The file alone, written whole or not at all.
    void saveBin();
    // The saved day read into the level being built, the units restarted in
    // their restored states, and the saved state deleted. When either step
    // fails the file is set aside first (getUnreadSavedDay tells where).
    void loadGame();
    // The file alone: nothing when there is no saved state. A damaged file
    // throws "Error reading save file. pos=<offset after the bad value>" or
    // "cGame::loadBin(). Save file is damaged".
    void loadBin();

    // ---- the level's units removed (level_services.cpp) ----
    // Every unit of the unit map terminated, hidden, disabled and taken out
    // of the view tree; then the map is empty.
    void removeUnits();

    // ---- the player's hand given back, the right click (game_player_hand.cpp) ----
    void returnPlayerProductBack();
    void returnPlayerProductOnWaiterTable();
    void onRightClick();

    // ---- unit icons and names, time stamps (game_unit_icons.cpp) ----
    Engine::iResourcePtr getUnitIcon(const Engine::WString& _unit_type, Engine::Int _up_lvl,
                                     Engine::Int _icon_kind);
    const Engine::WString& getUnitLocName(const Engine::WString& _unit_type, Engine::Int _up_lvl);
    Engine::String getTimeStamp() const;
    Engine::String getTimeStampEx() const;
    // The player's clicks while the day was played.
    Engine::Int getClicksCount() const { return m_clicks_count; }

    // ---- products and drink devices (game_products.cpp) ----
    cClientUnitPtr findClientWithOrder(const Engine::WString& _prod_type, Engine::Int _prod_up_lvl);

    // ---- staff job offers (game_staff_offers.cpp) ----
    void notifyStaffAboutJob() final;

    // ---- the staff drag: nearest client (game_staff_drop.cpp) ----
    // The client of the unit map whose place on the café map is nearest to
    // _pos (the first in map order of equally near ones); none when the
    // level has no client.
    cClientUnitPtr getClosestClient(const Engine::Vector2& _pos) const;

    // ---- work order: ready products (game_ready_products.cpp) ----
    // The table whose idle cup, equal to _product, stands nearest to _pos
    // (table position plus the cup point's offset); the first found wins a
    // tie. None when no table holds one.
    cTableUnitPtr findReadyProduct(const Engine::Vector2& _pos, cGameUnitPtr _product) const;

    // ---- the day's clients (game_day_plan.cpp) ----
    // The day's calculated score, the goal the HUD and the day's results
    // show (getDayClientsCount), worked out before the day starts in the
    // Timed mode (or in every mode when the configuration's
    // "show_calculated_score_in_all_modes" says so); 0 otherwise.
    void generateAllClients();
    // A group left the café: one fewer in the generator's count.
    void decGroupsNumberOnLevel();
    // The courier's client when the level has a bought "Courier"; none else.
    cClientUnitPtr getBoughtCourierClient() const;
    // The courier's client of that upgrade level, made by the client
    // generator ("client_courier", its courier flag set) and entered in the
    // unit map; not started.
    cClientUnitPtr generateCourierClient(Engine::Int _up_lvl);

    // ---- tables, flowers and garbage (game_tables.cpp) ----
    // Every table shows the flowers of "FlowersTable" at the level: a
    // previewed level, or -1 for the level it has bought.
    void updateFlowersOnTables(Engine::Int _upgrade_level);

    // ---- the band: its early end and its tip (game_band.cpp) ----
    // The band of the unit "Musician" ends within the next 0.01 s of its
    // countdown (unless the musician is paused), as if its time had run
    // out; nothing without a musician.
    void stopBandMusic();
    // Once the day's time is past Game.xml's show_musician_tip_time, in a
    // day whose musician was bought at the start, tip 46 is asked for every
    // frame until done, pointing at the band's first member; shown, that
    // member is the tutorial target and the player's held product goes back.
    void checkMusicianTutor();

    // ---- the level's own queries that are not plain fields ----
    // The fields of the parts above, as the unit base reads them.
    Engine::Bool isRunning() const final { return cLevelState::isRunning(); }
    Engine::Bool isDestroying() const final { return cLevelState::isDestroying(); }
    Engine::Bool isLoadedGame() const final { return cLevelState::isLoadedGame(); }
    Engine::Int getStaffDragMode() const final { return cLevelState::getStaffDragMode(); }
    cPlayerUnitPtr getPlayerUnit() const final { return cLevelState::getPlayerUnit(); }
    using cLevelState::getUnitsMap;
    const UNITS_MAP& getUnitsMap() const final { return cLevelState::getUnitsMap(); }
    Engine::Bool isDiagnostics() const final { return cDebugDisplays::isDiagnostics(); }
    // The balance panel exists and is visible with all its parents.
    Engine::Bool isBalancePanelShown() const final;
    // The player while no staff member is held or carried by the mouse; none meanwhile.
    cPlayerUnitPtr getPlayerFreeToClick() const final;

protected:
    // What the destructor does: unbinds the handlers, hands the panels and
    // overlays still held to deferred deletion, frees the generator.
    void teardown();
    // The line of the log "game" with the level time at the level's end;
    // written once.
    void logLevelEnd();
    // Reads the start-of-level profile values of step 1 (split out for
    // reading's sake): the new-player defaults, the day, the café level.
    void applyNewPlayerDefaults(Engine::iXML* _game_xml);
    void advanceDayFromProfile();
    void applyShopLevelTransition();
    void showStarComics(Engine::iXML* _level_xml);
    // Ends a hold or drag without a drop: mode 0, the staff member no longer
    // captured and let go, both drag handlers unbound.
    void endStaffDrag();
    // loadBin's reading of the open file, every value checked as it comes.
    void readSavedGame(Engine::iFile& _file);
    // The saved state that failed to load set aside. Throws nothing.
    void keepUnreadSavedDay();
    void readSavedDiary(Engine::iFile& _file);
    void readSavedGenerator(Engine::iFile& _file);
};

// The running level, or none.
inline cGame* getGame()
{
    return cGame::getInstance();
}

// The order of the common queue of hot spots: true when the first one's
// priority is strictly higher (game_staff_support.cpp).
Engine::Bool compareHotSpots(cHotSpotPtr _first, cHotSpotPtr _second);
