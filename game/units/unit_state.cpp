/*
 * Maps state numbers to their names, tells which states walk and draws a random state from a
 * range. The names and the draw lean on the enumerators' numbering: a number indexes the name
 * table, and a draw takes whatever lies between its bounds.
 */
#include "units/unit_state.h"

#include <iterator>
#include <vector>

#include "base/random.h"

using namespace Engine;

namespace
{

const char16_t* const kStateNames[] = {
    u"hidden",
    u"prototype",
    u"idle",
    u"idle_big_icon",
    u"unavailable",
    u"move",
    u"carry",
    u"trash",
    u"work",
    u"order_label",
    u"hello_bye",
    u"drop_on_floor",
    u"idle_in_game",
    u"walk_garbage",
    u"clean_table",
    u"clean_floor",
    u"clean_garbage",
    u"walk_podnos",
    u"put_order",
    u"walk_box",
    u"put_box",
    u"load_box",
    u"talk_idle",
    u"talk_listen",
    u"talk_talk",
    u"prepare_drink",
    u"take_cup",
    u"add_syrup",
    u"add_powder",
    u"add_ice",
    u"get_order",
    u"get_order_wifi",
    u"clean_glass",
    u"clean_bar",
    u"get_money",
    u"captured",
    u"sit_down_at_table",
    u"stand_up_at_table",
    u"sit_down_at_bar",
    u"stand_up_at_bar",
    u"beckon",
    u"carry_glass",
    u"make_order",
    u"payment",
    u"take_order_from_bar",
    u"dissatisfaction",
    u"disappointment",
    u"dissatisfaction_move",
    u"read_magazine",
    u"dissatisfied_stand_up_at_table",
    u"dissatisfied_stand_up_at_bar",
    u"view_menu",
    u"from_foot_to_foot",
    u"look_at_watch",
    u"speak_on_phone",
    u"heavily_breathe",
    u"view_interior",
    u"correct_hairdress",
    u"beckon_at_table",
    u"payment_at_table",
    u"game_at_table",
    u"clap_at_table",
    u"grasp_head_at_table",
    u"talk1_at_table",
    u"talk2_at_table",
    u"laugh_at_table",
    u"idle_at_table",
    u"sit_comfortably_at_table",
    u"look_round_at_table",
    u"melancholy_at_table",
    u"view_menu_at_table",
    u"idle_hold_glass_at_table",
    u"drink_at_table",
    u"eat_at_table",
    u"make_order_at_table",
    u"eat",
    u"drink",
    u"hold_glass",
};

// An enumerator added or dropped without its name shifts every later one.
static_assert(std::size(kStateNames) == US_STATES_COUNT);
// The count is written by hand, so this ties it to the last state: 77 + 1 is 78. Neither check
// notices two names swapped; the table must follow the enumerators' order.
static_assert(US_HOLD_GLASS + 1 == US_STATES_COUNT);

}  // namespace

const WString& getUnitStateName(eUnitState _state)
{
    static const WString s_empty;
    // Built once, on the first call, and not changed after, so the references handed out stay
    // valid.
    static const auto s_names = []
    {
        std::vector<WString> names;
        for (const char16_t* name : kStateNames)
            names.emplace_back(name);
        return names;
    }();
    // The test comes before the cast, since a negative state turned into an unsigned index would
    // be huge.
    if (_state < 0 || _state >= US_STATES_COUNT)
        return s_empty;
    return s_names[std::size_t(_state)];
}

Bool isWalkingState(eUnitState _state)
{
    // US_DISSATISFACTION_MOVE is not listed and so answers false.
    switch (_state)
    {
        case US_MOVE:
        case US_CARRY:
        case US_WALK_GARBAGE:
        case US_WALK_PODNOS:
        case US_WALK_BOX:
        case US_CARRY_GLASS:
            return true;
        default:
            return false;
    }
}

// From US_TALK_IDLE (22) to US_TALK_TALK (24) it yields 22, 23 or 24, so states drawn as a group
// must be numbered side by side.
eUnitState randomUnitState(eUnitState _first, eUnitState _last)
{
    // A draw never returns its upper bound.
    return eUnitState(randomInt(_first, _last + 1));
}
