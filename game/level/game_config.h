#pragma once
// The game's tuning values, read once from "Game.xml" (and the unit
// prototypes of "Units/common.xml") by the first getGameConfig() call and
// kept for the rest of the process. A value whose attribute is missing or
// empty keeps the default set here. Each value is named after its attribute.
//
// The values are grown by the parts of the game that read them; only those
// read so far are here.

#include <map>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "units/hot_spot_types.h"
#include "units/unit_ptrs.h"
#include "units/unit_settings.h"

namespace Engine
{
class iXML;
class cTextButton;
class cPyroEffect;
}  // namespace Engine

class cIconText;

// The values the unit base reads are its cUnitSettings part.
class cGameConfig : public cUnitSettings
{
public:
    // Sets the defaults, then reads the data through the resource manager.
    cGameConfig();
    ~cGameConfig();
    cGameConfig(const cGameConfig&) = delete;
    cGameConfig& operator=(const cGameConfig&) = delete;

    // Reads "Game.xml", then "Units/common.xml".
    void loadXML();
    // The readers of one document, for the loader and for tests that hand a
    // document of their own.
    void readGame(const Engine::iXML* _game);
    void readCommon(const Engine::iXML* _common);
    // "Balance": refuses a count of orders or of clients per delivery below
    // 1 and a multiplier list of fewer than five, keeping what it had.
    void readBalance(const Engine::iXML* _balance);

    // ---- the game mode ----
    Engine::Bool isTimedMode() const { return m_timed_mode; }
    void setGameMode(Engine::Bool _timed);
    Engine::Bool isGameStarted() const { return m_game_started; }
    void setGameStarted(Engine::Bool _started) { m_game_started = _started; }
    // "T_" + key in the Timed mode, "R_" + key in the Relaxed mode.
    Engine::WString prefixProperty(const Engine::WString& _key) const;

    // ---- the saved level of the current profile and mode
    // (game_config_saved.cpp) ----
    // The profiles folder (ending in "/" unless empty), the profile's ID and
    // ".t_save" in the Timed mode or ".r_save" in the Relaxed mode. Without
    // a current profile it throws "ProfileID error.".
    Engine::String makeStoredLevelFullFileName() const;
    // Whether the file index knows that file; false while no player is
    // chosen.
    Engine::Bool isSavedStateExist() const;
    // Deletes it; one that is not there changes nothing.
    void deleteSavedState() const;
    // A file that could not be read, renamed to its name and ".damaged"
    // (replacing an older one) so that it is never offered again but kept;
    // deleted when the folder refuses the rename. The full path it is kept
    // at, or empty when it had to go.
    Engine::String setSavedStateAside() const;
    // True when the file is there, was written to its end (its first word is
    // 1) and, when _check_game_mode, was saved in the current mode (its
    // fifth byte); any other file there is deleted. Bytes past a short
    // file's end read 0.
    Engine::Bool checkSavedState(Engine::Bool _check_game_mode) const;
    // The file's first word, 1 once it was written to its end.
    Engine::UInt getSavedStateLevel() const;

    // ---- "Game" ----
    Engine::Float one_hour_time = 3600.0f;
    // The index of the track the main menu starts when no music plays; -1
    // none.
    Engine::Int main_menu_music = -1;
    // The depth of a product carried with the cursor.
    Engine::Float drag_product_deep = 0.0f;
    // The fade of the music when the day's achievements or an award panel
    // change it.
    Engine::Float music_fade_time = 5.0f;
    // The day's time after which the musician's tip may start.
    Engine::Float show_musician_tip_time = 30.0f;
    // The period of the loader that reads resources in the background.
    Engine::Float period_log_load_in_background = 1.0f;
    // Added to a band track's length for the time the café's music stays
    // faded.
    Engine::Float after_band_fade_dt = 1.0f;

    // ---- "StaffBehaviour": the band's members between songs ----
    // One more than the most times the plain idle repeats in a row.
    Engine::Int musician_anim_repeat_number = 2;
    // The chance (0 to 1) of an activity in place of the plain idle.
    Engine::Float musician_activity_factor = 0.5f;

    // ---- "StaffBehaviour": the courier ----
    // Seconds before the end of a Timed day from which no delivery ring is
    // counted down.
    Engine::Float time_until_end_of_day_when_courier_is_no_longer_coming = 10.0f;

    // ---- "UnitBehaviour" ----
    // The least time an ingredient the player adds stays shown over the
    // carried drink.
    Engine::Float add_ingred_time = 1.0f;
    // The courier's vehicle: its speed gain a second, where it drives to when
    // it leaves, where it starts its drive in, and its speed at that start.
    Engine::Float vehicle_acceleration = 0.0f;
    Engine::Vector2 vehicle_dst_point = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 vehicle_src_point = Engine::Vector2(0.0f, 0.0f);
    Engine::Float vehicle_start_speed = 0.0f;
    // The tooltips of units, ribbon items and buttons: the hover delay, a
    // unit tooltip's time gap and how long it stays (a 0 read with
    // "UnitBehaviour" becomes 6 s).
    Engine::Float unit_sound_delay = 0.1f;
    Engine::Float unit_tip_timegap = 0.0f;
    Engine::Float unit_tip_showtime = 0.0f;
    // "UnitBehaviour/electricity_expense_per_device" and
    // "UnitBehaviour/foodstuff_expense_per_product_type": one "s" per café
    // level, from level 0: a bought device's and a stocked product kind's
    // cost of a day.
    std::vector<Engine::Int> electricity_expense_per_device;
    std::vector<Engine::Int> foodstuff_expense_per_product_type;
    // "UnitBehaviour/courier_leave_anim_time_coef": the factor on the
    // courier's vehicle's animation length while it leaves.
    Engine::Float courier_leave_anim_time_coef = 1.0f;

    // ---- "StaffBehaviour": the job cycle ----
    // The root's: seconds of the day after which a staff member who chose to
    // idle brings up the low-salary tip.
    Engine::Float show_low_salary_tip_time = 10.0f;
    // The speed and animation factor of a staff member walking lazily.
    Engine::Float lazy_move_speed_factor = 1.0f;

    // ---- "StaffBehaviour": rest ----
    // The chance (0 to 1) a staff member who chose to idle looks round for
    // someone to chat with.
    Engine::Float FindInterlocutorForBabbleIdleFactor = 0.5f;
    // The direction angle (radians) a staff member faces on the phone at its
    // rest point and while the player drags it.
    Engine::Float direction_for_player = 0.0f;
    // The lowest and one past the highest number of times a work-like rest
    // repeats its animation; (0, 0) ends every such rest at once.
    Engine::Point2 staff_anim_repeat_number = Engine::Point2(0, 0);
    // The chance (0 to 1) of a work-like rest in place of a short one, and
    // within the work-like rests the chance of idle_in_game.
    Engine::Float staff_cycle_anim_factor = 0.5f;
    Engine::Float staff_idle_factor = 0.5f;

    // ---- "StaffBehaviour": the larder ----
    // Seconds a staff member fetching products stays inside the larder.
    Engine::Float inside_larder_time = 1.0f;

    // ---- "StaffBehaviour": the work order ----
    // The chance (0 to 1) that a staff member prepares a client's next item
    // rather than first chatting with the client.
    Engine::Float continue_prepare_order_factor_else_babble = 1.0f;

    // ---- "HotSpots" and "JobPriorities": the job search ----
    // The job search's score is (importance + Kp * priority) /
    // (Kd * distance + 1) * C with these three "HotSpots" factors.
    Engine::Float common_factor_for_hoptspot_finding = 1.0f;
    Engine::Float priority_factor_for_hoptspot_finding = 1.0f;
    Engine::Float distance_factor_for_hoptspot_finding = 1.0f;
    // One job of a role's "JobPriorities" list.
    struct sJobPriority
    {
        eHotSpotType job = HST_None;
        Engine::Float importance = 0.0f;
    };
    // By role (cStaffUnit::eRoleStaffType), the jobs in document order.
    std::map<Engine::Int, std::vector<sJobPriority>> job_priorities;
    // "JobPriorities": one child per role named like the role ("Barista",
    // "Waiter", "Courier", "Musician", "Player"), each holding children with
    // "Job" (a job name) and "Importance"; replaces what was read before. An
    // unknown role or job name throws.
    void loadJobPriorities(const Engine::iXML* _item_xml);
    // The importance of the first entry of the staff member's role for the
    // kind; a role without one (or without a list) throws
    // "cGameConfig::getJobTypeImportance()".
    Engine::Float getJobTypeImportance(cStaffUnitPtr _staff, eHotSpotType _job_type) const;

    // ---- "HotSpots" ----
    Engine::UInt IncrementHSPriotityForMoveToHead = 1;
    Engine::Float radius_for_creating_garbage = 20.0f;
    Engine::UInt cleaner_to_garbage_offset_in_cell = 0;

    // ---- "Collections" ----
    // "week_days": seven "d", Monday first, each naming three text-table keys;
    // the translations of "f" (full), "s" (short) and "c" (in a date). A
    // count other than seven throws "/Game/Collections/week_days. Invalid
    // data"; without the list all three stay empty.
    std::vector<Engine::WString> week_days_full;
    std::vector<Engine::WString> week_days_short;
    std::vector<Engine::WString> week_days_c;
    // "GarbageTextures": the picture names of garbage, one "t" each, in
    // document order; empty without the list.
    std::vector<Engine::String> GarbageTextures;

    // ---- "ClientBehaviour": mood ----
    // What band music adds to a client's mood.
    Engine::Float music_band_mood = 0.0f;
    // The mood level of each client made up to calculate the average score.
    Engine::UInt mood_for_calculate_average_score = 4;

    // ---- "Balance" ----
    // The charity amount offered between days.
    Engine::Int charity = 0;
    // Whether the day's calculated score is also worked out and shown in the
    // Relaxed mode.
    Engine::Bool show_calculated_score_in_all_modes = false;
    // The day's calculated score: the factor on a single client's orders,
    // the clients per courier delivery and the orders priced per client
    // (both above 0, else "/Game/Balance/<name>. Invalid data"), and the
    // final factor of each café level from 0 ("s" children; a list of fewer
    // than five is refused the same way, no list leaves it empty).
    Engine::Float additional_order_factor_for_calculate_average_score = 1.0f;
    Engine::Int clients_per_courier_rate_for_calculate_average_score = 5;
    Engine::Int tests_for_calculate_average_score = 1;
    std::vector<Engine::Float> multipliers_for_calculate_average_score;
    // The clients' mood speed once the day's time is over.
    Engine::Float end_of_day_mood_speed_factor = 1.0f;
    // The share of an order's price paid once a product matched it only
    // partly.
    Engine::Float inaccurate_order_payment_factor = 0.0f;

    // ---- "ClientBehaviour" ----
    // A second click on a client within this time (seconds) is a repeated
    // click.
    Engine::Float userDoubleClick_timeout = 0.0f;
    // The second timer a client's order show sets on its third show.
    Engine::Float show_order_drink_doubleClick_timeout = 0.0f;
    // The least and the most seconds a group plays a game at its table.
    Engine::Vector2 play_game_times = Engine::Vector2(1.0f, 2.0f);
    // How long (seconds) a client's order bubble stays once shown, and how
    // long a staff member listens to the order.
    Engine::Float show_order_time = 1.0f;
    // ---- "ClientBehaviour": paying at the cash desk ----
    // The chance (0 to 1) that a client who paid at the cash desk takes its
    // order away although a table is free.
    Engine::Float ratio_for_quit_from_cash_desk = 0.2f;
    // Seating and waiting: added to the depth of a client seated at the bar
    // counter.
    Engine::Float client_bar_deep_offset = 0.0f;
    // The least drinking time (seconds) a product put on a client's table
    // adds while a drinking time runs.
    Engine::Float client_drink_one_product_min_time = 0.0f;
    // The chance (0 to 1) that a client waiting to order beckons after an
    // idle animation.
    Engine::Float ratio_for_make_attention = 0.5f;

    // ---- "ClientBehaviour": drinking at the table and leaving it ----
    // The least and the most seconds a client drinks before it decides.
    Engine::Vector2 client_drink_time = Engine::Vector2(0.0f, 0.0f);
    // The chance (0 to 1) that a client who has finished leaves its table.
    Engine::Float ratio_for_quit_from_table = 0.5f;
    // The chance (0 to 1) that a client who stays orders again.
    Engine::Float ratio_for_make_add_order = 0.2f;
    // The chance (0 to 1) that a leaving client's order paper stays on the
    // table as trash.
    Engine::Float order_throw_to_trash_probability = 1.0f;
    // In the Relaxed mode, the number of the day's clients still to leave at
    // or below which the last ones skip their drinking time.
    Engine::Int last_clients_number = 1;

    // ---- "Collections/flowers_on_table" ----
    // The flowers picture of each level of "FlowersTable", one "t" each, in
    // document order; empty without the list.
    const std::vector<Engine::String>& getFlowersOnTable() const { return flowers_on_table; }
    std::vector<Engine::String> flowers_on_table;

    // ---- "Collections/OrderTrashTextures" ----
    // The texts of its "t" children; the first is the trash picture of an
    // order whose first item names none of its own (a drink's unit type
    // names it, "OrderTrash" in "Units/Units.xml"). Data of an earlier form
    // lists one picture a drink here; the others go unused.
    std::vector<Engine::String> OrderTrashTextures;

    // ---- "Units/common.xml" ----
    // The folder of the units' icons, put in front of an icon's file name.
    static constexpr const char* kUnitIconsFolder = "Units/Icons/";
    // The hidden prototype of a client's state icon ("StateBabble/
    // IconTextProto"), none without one.
    cIconText* getIconTextPrototype() const { return m_icon_text; }

private:
    void discardPrototypes();

    cIconText* m_icon_text = nullptr;
    Engine::Bool m_timed_mode = true;
    Engine::Bool m_game_started = false;
};

// The configuration; the first call constructs it and so reads the data. A
// construction that fails keeps nothing: the next call tries again.
cGameConfig& getGameConfig();
// Ends the configuration (the views it made belong to the root view, which
// must still exist). The next getGameConfig() reads the data again.
void destroyGameConfig();
