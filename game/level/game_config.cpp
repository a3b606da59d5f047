/*
 * Fills one shared configuration object from two XML documents and hands it out on demand. The
 * first getGameConfig() call constructs the object, whose constructor runs loadXML(): readGame()
 * copies the attributes and lists of "Game.xml" into the members, passing the "Balance" section on
 * to readBalance(), and readCommon() then builds the prototype views from "Units/common.xml". The
 * small helpers at the top share one convention: an element that is not there is a null pointer,
 * and its section is passed over with the earlier values intact. Malformed week days or balance
 * values throw instead. destroyGameConfig() ends the object, after which the next getGameConfig()
 * starts over.
 */
#include "level/game_config.h"

#include <memory>

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "hud/icon_text.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

// A pointer rather than a plain static object, so that destroyGameConfig() can end it at a chosen
// moment instead of leaving it to the destruction of statics at exit.
std::unique_ptr<cGameConfig> s_config;

// The attribute's value when it holds one; the default stays otherwise.
template <class T>
void readAttribute(const iXML* _xml, const char16_t* _name, T& _value)
{
    // The type of the member picks the conversion, so a Float, an Int and a Vector2 all go through
    // this one line. _xml is dereferenced here and must not be null.
    fromString(_value, (*_xml)[_name]);
}

// The child element of that name, or none.
const iXML* child(const iXML* _xml, const char* _name)
{
    // A null parent is accepted and gives null, which lets lookups nest: child(child(_game,
    // "Collections"), "week_days") is null when either element is absent, and one test by the
    // caller covers both.
    iXML* node = nullptr;
    if (_xml && _xml->get(String(_name), node))
        return node;
    return nullptr;
}

// The text of every "s" child of the list, in document order, each read by
// _read; no list leaves the values as they are.
template <class T, class _Read>
void readList(const iXML* _list, std::vector<T>& _values, _Read _read)
{
    // An absent list and an empty one differ: the first returns here with the old values, while a
    // list element without "s" children goes on to the clear and leaves the vector empty.
    if (!_list)
        return;
    _values.clear();
    TAG_LIST items;
    _list->get("s", items);
    _values.reserve(items.size());
    for (iXML* item : items)
        _values.push_back(_read(*item));
}

void readIntList(const iXML* _list, std::vector<Int>& _values)
{
    readList(_list, _values, [](const iXML& _item) { return _item.getValueInt(); });
}

void readFloatList(const iXML* _list, std::vector<Float>& _values)
{
    readList(_list, _values,
             [](const iXML& _item)
             {
                 // Starts at 0 because fromString() may leave it as it is: an item without a value
                 // then counts as 0 and still takes its place, so the items after it keep their
                 // index.
                 Float value = 0.0f;
                 fromString(value, _item.getValueWString());
                 return value;
             });
}

// The calculated score divides by these and indexes the list by the café
// level (0 to 4): a value that would divide by 0 or read past the list is
// refused where it is read.
constexpr std::size_t kCafeLevels = 5;

// Does not return, and the checks in readBalance() rely on that to stop before anything is stored.
// The String built first makes each + a concatenation; the result reads, for example,
// "/Game/Balance/tests_for_calculate_average_score. Invalid data".
void refuseBalance(const char* _name)
{
    throw String("/Game/Balance/") + _name + ". Invalid data";
}

// The translation of a text-table key; the key itself without a table.
WString translated(const WString& _key)
{
    const cStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

}  // namespace

cGameConfig::cGameConfig()
{
    GUARD_BEGIN
    loadXML();
    GUARD_END("cGameConfig::cGameConfig()")
}

cGameConfig::~cGameConfig()
{
    discardPrototypes();
}

// Leaves both pointers null and the effect list empty, so it can run again without discarding a
// view twice. That matters because readCommon() calls it before each reading and the destructor
// calls it once more.
void cGameConfig::discardPrototypes()
{
    if (m_upgrade_button)
        discard(m_upgrade_button, KORVANE_WHERE);
    m_upgrade_button = nullptr;
    if (m_icon_text)
        discard(m_icon_text, KORVANE_WHERE);
    m_icon_text = nullptr;
    for (cPyroEffect* effect : m_upgrade_effects)
        discard(effect, KORVANE_WHERE);
    m_upgrade_effects.clear();
}

void cGameConfig::loadXML()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    // The resource manager has to exist before the first getGameConfig() call, since that call
    // ends up here.
    if (!resources)
        throw "Resource manager is not created.";
    {
        // The inner block ends this holder before "Units/common.xml" is requested, so the two
        // documents are not held at the same time.
        cHeldResource<iXML> game(resources->getXML("Game.xml"));
        readGame(game.get());
    }
    cHeldResource<iXML> common(resources->getXML("Units/common.xml"));
    readCommon(common.get());
    GUARD_END("void cGameConfig::loadXML()")
}

// A null document changes nothing, and each section is optional by itself. The values go straight
// into the members as they are read, so when the week days or the balance throw, what was read
// above them stays and what comes below them is not read.
void cGameConfig::readGame(const iXML* _game)
{
    GUARD_BEGIN
    if (!_game)
        return;
    readAttribute(_game, u"main_menu_music", main_menu_music);
    readAttribute(_game, u"drag_product_deep", drag_product_deep);
    readAttribute(_game, u"music_fade_time", music_fade_time);
    readAttribute(_game, u"after_band_fade_dt", after_band_fade_dt);
    readAttribute(_game, u"one_hour_time", one_hour_time);
    readAttribute(_game, u"show_low_salary_tip_time", show_low_salary_tip_time);
    readAttribute(_game, u"show_musician_tip_time", show_musician_tip_time);
    readAttribute(_game, u"period_log_load_in_background", period_log_load_in_background);
    if (const iXML* staff = child(_game, "StaffBehaviour"))
    {
        // The band's members between songs.
        readAttribute(staff, u"musician_anim_repeat_number", musician_anim_repeat_number);
        readAttribute(staff, u"musician_activity_factor", musician_activity_factor);
        // The job cycle.
        readAttribute(staff, u"lazy_move_speed_factor", lazy_move_speed_factor);

        // Rest.
        readAttribute(staff, u"FindInterlocutorForBabbleIdleFactor",
                      FindInterlocutorForBabbleIdleFactor);
        readAttribute(staff, u"direction_for_player", direction_for_player);
        readAttribute(staff, u"staff_anim_repeat_number", staff_anim_repeat_number);
        readAttribute(staff, u"staff_cycle_anim_factor", staff_cycle_anim_factor);
        readAttribute(staff, u"staff_idle_factor", staff_idle_factor);

        // The larder.
        readAttribute(staff, u"inside_larder_time", inside_larder_time);

        // The work order.
        readAttribute(staff, u"continue_prepare_order_factor_else_babble",
                      continue_prepare_order_factor_else_babble);
        // The courier.
        readAttribute(staff, u"time_until_end_of_day_when_courier_is_no_longer_coming",
                      time_until_end_of_day_when_courier_is_no_longer_coming);
    }

    if (const iXML* unit = child(_game, "UnitBehaviour"))
    {
        readAttribute(unit, u"unit_turn_speed", unit_turn_speed);
        readAttribute(unit, u"unit_speed", unit_speed);
        readAttribute(unit, u"min_angle_delta", min_angle_delta);
        if (const iXML* wink = child(unit, "winks"))
        {
            readAttribute(wink, u"winks", winks);
            readAttribute(wink, u"wink_time", wink_time);
            readAttribute(wink, u"alternative_effect_wink_time", alternative_effect_wink_time);
            readAttribute(wink, u"wink_transparent_alpha", wink_transparent_alpha);
        }
        readIntList(child(unit, "electricity_expense_per_device"), electricity_expense_per_device);
        readIntList(child(unit, "foodstuff_expense_per_product_type"),
                    foodstuff_expense_per_product_type);
        readAttribute(unit, u"courier_leave_anim_time_coef", courier_leave_anim_time_coef);
        readAttribute(unit, u"drink_time", drink_time);
        readAttribute(unit, u"cake_time", cake_time);
        readAttribute(unit, u"icecream_time", icecream_time);
        readAttribute(unit, u"add_ingred_time", add_ingred_time);
        readAttribute(unit, u"vehicle_acceleration", vehicle_acceleration);
        readAttribute(unit, u"vehicle_dst_point", vehicle_dst_point);
        readAttribute(unit, u"vehicle_src_point", vehicle_src_point);
        readAttribute(unit, u"vehicle_start_speed", vehicle_start_speed);
        readAttribute(unit, u"unit_sound_delay", unit_sound_delay);
        readAttribute(unit, u"unit_tip_timegap", unit_tip_timegap);
        // The default of unit_tip_showtime is 0 as well, so a "UnitBehaviour" without this
        // attribute also ends up with 6 s; only without the whole section does the 0 remain.
        readAttribute(unit, u"unit_tip_showtime", unit_tip_showtime);
        // A tooltip that never stays would never be seen.
        if (unit_tip_showtime == 0.0f)
            unit_tip_showtime = 6.0f;
    }
    if (const iXML* hot_spots = child(_game, "HotSpots"))
    {
        readAttribute(hot_spots, u"IncrementHSPriotityForMoveToHead",
                      IncrementHSPriotityForMoveToHead);
        readAttribute(hot_spots, u"radius_for_creating_garbage", radius_for_creating_garbage);
        readAttribute(hot_spots, u"cleaner_to_garbage_offset_in_cell",
                      cleaner_to_garbage_offset_in_cell);
        // The job search.
        readAttribute(hot_spots, u"common_factor_for_hoptspot_finding",
                      common_factor_for_hoptspot_finding);
        readAttribute(hot_spots, u"priority_factor_for_hoptspot_finding",
                      priority_factor_for_hoptspot_finding);
        readAttribute(hot_spots, u"distance_factor_for_hoptspot_finding",
                      distance_factor_for_hoptspot_finding);
    }
    if (const iXML* priorities = child(_game, "JobPriorities"))
    {
        loadJobPriorities(priorities);
    }
    if (const iXML* clients = child(_game, "ClientBehaviour"))
    {
        // The clients' mood.
        readAttribute(clients, u"music_band_mood", music_band_mood);
        readAttribute(clients, u"mood_for_calculate_average_score",
                      mood_for_calculate_average_score);
        // The clicks on clients.
        readAttribute(clients, u"userDoubleClick_timeout", userDoubleClick_timeout);
        readAttribute(clients, u"show_order_drink_doubleClick_timeout",
                      show_order_drink_doubleClick_timeout);
        readAttribute(clients, u"play_game_times", play_game_times);
        // The order bubble.
        readAttribute(clients, u"show_order_time", show_order_time);
        // Seating and waiting.
        readAttribute(clients, u"client_bar_deep_offset", client_bar_deep_offset);
        readAttribute(clients, u"client_drink_one_product_min_time",
                      client_drink_one_product_min_time);
        readAttribute(clients, u"ratio_for_make_attention", ratio_for_make_attention);
        // Paying at the cash desk.
        readAttribute(clients, u"ratio_for_quit_from_cash_desk", ratio_for_quit_from_cash_desk);
        // Drinking at the table and leaving it.
        readAttribute(clients, u"client_drink_time", client_drink_time);
        readAttribute(clients, u"ratio_for_quit_from_table", ratio_for_quit_from_table);
        readAttribute(clients, u"ratio_for_make_add_order", ratio_for_make_add_order);
        readAttribute(clients, u"order_throw_to_trash_probability",
                      order_throw_to_trash_probability);
        readAttribute(clients, u"last_clients_number", last_clients_number);
    }
    if (const iXML* week_days = child(child(_game, "Collections"), "week_days"))
    {
        TAG_LIST days;
        week_days->get("d", days);
        // The second test looks at the node count of the list itself, so seven "d" elements next
        // to a child of another name are refused too. Both tests come before the clears, so a
        // refused list leaves the earlier names in place.
        if (days.size() != 7 || week_days->getNodeCount() != 7)
            throw "/Game/Collections/week_days. Invalid data";
        week_days_full.clear();
        week_days_short.clear();
        week_days_c.clear();
        for (iXML* day : days)
        {
            // The three lists grow together, one entry each per day, so one index means the same
            // day in all of them: 0 is Monday and 6 is Sunday.
            week_days_full.push_back(translated((*day)[u"f"]));
            week_days_short.push_back(translated((*day)[u"s"]));
            week_days_c.push_back(translated((*day)[u"c"]));
        }
    }
    if (const iXML* garbage = child(child(_game, "Collections"), "GarbageTextures"))
    {
        // Cleared so that a second reading replaces the names instead of adding to them; a list
        // without "t" children therefore ends up empty.
        GarbageTextures.clear();
        TAG_LIST textures;
        garbage->get("t", textures);
        for (iXML* texture : textures)
            GarbageTextures.push_back(texture->getValueString());
    }
    if (const iXML* flowers = child(child(_game, "Collections"), "flowers_on_table"))
    {
        flowers_on_table.clear();
        TAG_LIST textures;
        flowers->get("t", textures);
        for (iXML* texture : textures)
            flowers_on_table.push_back(texture->getValueString());
    }
    if (const iXML* balance = child(_game, "Balance"))
        readBalance(balance);
    // Read after the balance, so a refused balance leaves these textures as they were.
    if (const iXML* textures = child(child(_game, "Collections"), "OrderTrashTextures"))
    {
        TAG_LIST list;
        textures->get("t", list);
        OrderTrashTextures.clear();
        for (iXML* texture : list)
            OrderTrashTextures.push_back(texture->getValueString());
    }
    GUARD_END("void cGameConfig::readGame( const iXML* game )")
}

// The three values that can be refused are read into locals and stored only at the end. _balance
// must not be null here, unlike the document given to readGame() or readCommon().
void cGameConfig::readBalance(const iXML* _balance)
{
    // Each local starts from the current member, so a missing attribute is checked with the value
    // already held: with the defaults, 1 test and 5 clients per courier both pass. A 0 or a
    // negative number in the data is refused.
    GUARD_BEGIN
    // Checked before anything is kept, so that a refused list changes none.
    Int tests = tests_for_calculate_average_score;
    readAttribute(_balance, u"tests_for_calculate_average_score", tests);
    if (tests <= 0)
        refuseBalance("tests_for_calculate_average_score");
    Int courier_rate = clients_per_courier_rate_for_calculate_average_score;
    readAttribute(_balance, u"clients_per_courier_rate_for_calculate_average_score", courier_rate);
    if (courier_rate <= 0)
        refuseBalance("clients_per_courier_rate_for_calculate_average_score");
    // Works on a copy because readFloatList() clears its target before filling it; the member
    // would otherwise have lost its old factors by the time a short list is refused.
    std::vector<Float> multipliers = multipliers_for_calculate_average_score;
    readFloatList(child(_balance, "multipliers_for_calculate_average_score"), multipliers);
    // The size counts only when the list is present. Four "s" children are refused and five or
    // more pass, while an absent list passes even though the default vector is empty.
    if (child(_balance, "multipliers_for_calculate_average_score") &&
        multipliers.size() < kCafeLevels)
        refuseBalance("multipliers_for_calculate_average_score");

    // These values have no range check and go directly into the members, which is why they come
    // after the last refusal.
    readAttribute(_balance, u"charity", charity);
    readAttribute(_balance, u"inaccurate_order_payment_factor", inaccurate_order_payment_factor);
    readAttribute(_balance, u"end_of_day_mood_speed_factor", end_of_day_mood_speed_factor);
    readAttribute(_balance, u"show_calculated_score_in_all_modes",
                  show_calculated_score_in_all_modes);
    readAttribute(_balance, u"additional_order_factor_for_calculate_average_score",
                  additional_order_factor_for_calculate_average_score);
    // Reached only when all three checks have passed, so the checked values change together or not
    // at all.
    tests_for_calculate_average_score = tests;
    clients_per_courier_rate_for_calculate_average_score = courier_rate;
    multipliers_for_calculate_average_score = std::move(multipliers);
    GUARD_END("void cGameConfig::readBalance( const iXML* balance )")
}

// The old prototypes go first, whatever the document holds: a null document, or one without these
// sections, leaves the configuration with no prototypes. Pointers to them taken before this call
// must not be used after it.
void cGameConfig::readCommon(const iXML* _common)
{
    GUARD_BEGIN
    discardPrototypes();
    if (const iXML* babble = child(_common, "StateBabble"))
    {
        if (const iXML* proto = child(babble, "IconTextProto"))
        {
            // Stored in the member before it loads, so that if loadXML() throws on a configuration
            // already in use, the next discardPrototypes() still finds the view. The const_cast is
            // there because child() returns a const element and the view's loadXML() is given a
            // non-const one.
            m_icon_text = new cIconText(nullptr);
            m_icon_text->loadXML(const_cast<iXML*>(proto));
            m_icon_text->hide();
        }
    }
    if (const iXML* buttons = child(_common, "UpgradeButtons"))
    {
        readAttribute(buttons, u"PrevNextButtonsOffset", PrevNextButtonsOffset);
        if (const iXML* button = child(buttons, "UpgradeButton"))
        {
            m_upgrade_button = new cTextButton(nullptr);
            m_upgrade_button->loadXML(const_cast<iXML*>(button));
            m_upgrade_button->hide();
        }
    }
    if (const iXML* effects = child(_common, "UpgradeEffects"))
    {
        TAG_LIST list;
        effects->get("e", list);
        for (iXML* node : list)
        {
            auto* effect = new cPyroEffect(nullptr);
            // Put in the list before loading for the same reason as the two views above: an effect
            // whose loading throws is still discarded later.
            m_upgrade_effects.push_back(effect);
            effect->loadXML(node);
        }
    }
    GUARD_END("void cGameConfig::readCommon( const iXML* common )")
}

// The mode is held in two places, here for isTimedMode() and prefixProperty() and again on the
// mode profile's side. Both are set in this one step so that they do not disagree.
void cGameConfig::setGameMode(Bool _timed)
{
    m_timed_mode = _timed;
    setTimedModeForProfile(_timed);
}

// Gives one key a separate name in each mode: "Profit" becomes "T_Profit" when timed and
// "R_Profit" when relaxed. The result follows the mode at the time of the call, so a name built
// before setGameMode() keeps the old prefix.
WString cGameConfig::prefixProperty(const WString& _key) const
{
    return WString(m_timed_mode ? u"T_" : u"R_") + _key;
}

// s_config is assigned only after the constructor has finished. Code that runs during the loading
// must therefore not call this function: it would still find the pointer empty and begin
// constructing another configuration. There is no lock around the first call either.
cGameConfig& getGameConfig()
{
    if (!s_config)
        s_config = std::make_unique<cGameConfig>();
    return *s_config;
}

// References returned by getGameConfig() dangle after this, so fetch the configuration anew
// instead of keeping one. With no configuration the call does nothing.
void destroyGameConfig()
{
    s_config.reset();
}
