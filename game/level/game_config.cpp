#include "level/game_config.h"

#include <memory>

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

std::unique_ptr<cGameConfig> s_config;

// The attribute's value when it holds one; the default stays otherwise.
template <class T>
void readAttribute(const iXML* _xml, const char16_t* _name, T& _value)
{
    fromString(_value, (*_xml)[_name]);
}

// The child element of that name, or none.
const iXML* child(const iXML* _xml, const char* _name)
{
    iXML* node = nullptr;
    if (_xml && _xml->get(String(_name), node))
        return node;
    return nullptr;
}

// The Int text of every "s" child of the list, in document order; no list
// leaves the values as they are.
void readIntList(const iXML* _list, std::vector<Int>& _values)
{
    if (!_list)
        return;
    _values.clear();
    TAG_LIST items;
    _list->get("s", items);
    _values.reserve(items.size());
    for (iXML* item : items)
    {
        _values.push_back(item->getValueInt());
    }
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

void cGameConfig::discardPrototypes()
{
    if (m_upgrade_button)
        discard(m_upgrade_button, KORVANE_WHERE);
    m_upgrade_button = nullptr;
    for (cPyroEffect* effect : m_upgrade_effects)
        discard(effect, KORVANE_WHERE);
    m_upgrade_effects.clear();
}

void cGameConfig::loadXML()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    {
        cHeldResource<iXML> game(resources->getXML("Game.xml"));
        readGame(game.get());
    }
    cHeldResource<iXML> common(resources->getXML("Units/common.xml"));
    readCommon(common.get());
    GUARD_END("void cGameConfig::loadXML()")
}

void cGameConfig::readGame(const iXML* _game)
{
    GUARD_BEGIN
    if (!_game)
        return;
    readAttribute(_game, u"one_hour_time", one_hour_time);
    readAttribute(_game, u"after_band_fade_dt", after_band_fade_dt);
    if (const iXML* staff = child(_game, "StaffBehaviour"))
    {
        // The band's members between songs.
        readAttribute(staff, u"musician_anim_repeat_number", musician_anim_repeat_number);
        readAttribute(staff, u"musician_activity_factor", musician_activity_factor);
        // The job cycle.
        readAttribute(_game, u"show_low_salary_tip_time", show_low_salary_tip_time);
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
        if (days.size() != 7 || week_days->getNodeCount() != 7)
            throw "/Game/Collections/week_days. Invalid data";
        week_days_full.clear();
        week_days_short.clear();
        week_days_c.clear();
        for (iXML* day : days)
        {
            week_days_full.push_back(translated((*day)[u"f"]));
            week_days_short.push_back(translated((*day)[u"s"]));
            week_days_c.push_back(translated((*day)[u"c"]));
        }
    }
    if (const iXML* garbage = child(child(_game, "Collections"), "GarbageTextures"))
    {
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
        readAttribute(balance, u"end_of_day_mood_speed_factor", end_of_day_mood_speed_factor);
    if (const iXML* balance = child(_game, "Balance"))
        readAttribute(balance, u"inaccurate_order_payment_factor", inaccurate_order_payment_factor);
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

void cGameConfig::readCommon(const iXML* _common)
{
    GUARD_BEGIN
    discardPrototypes();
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
            m_upgrade_effects.push_back(effect);
            effect->loadXML(node);
        }
    }
    GUARD_END("void cGameConfig::readCommon( const iXML* common )")
}

void cGameConfig::setGameMode(Bool _timed)
{
    m_timed_mode = _timed;
    setTimedModeForProfile(_timed);
}

WString cGameConfig::prefixProperty(const WString& _key) const
{
    return WString(m_timed_mode ? u"T_" : u"R_") + _key;
}

cGameConfig& getGameConfig()
{
    if (!s_config)
        s_config = std::make_unique<cGameConfig>();
    return *s_config;
}

void destroyGameConfig()
{
    s_config.reset();
}
