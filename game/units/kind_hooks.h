#pragma once
// What the unit base asks of the kinds and the level above it without naming
// them. Each kind's folder sets its hooks where it registers its makers
// (units/unit_kinds.h), and the level sets its own in the same registration
// (level/cafe_unit_kinds.h). A hook left unset answers as if the café held no
// unit of that kind; where a unit of the kind is already at hand (a player,
// a staff member at a job, a client type to make), it fails with an error
// that names the folder which should have set it.

#include <vector>

#include "base/engine_string.h"
#include "base/types.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cView;
class iXML;
}  // namespace Engine

class cActionItem;
class cBubbleAggregator;
class cUnitType;
using cUnitTypePtr = boost::shared_ptr<cUnitType>;
class iCharacterBubbles;
class iHotSpotWorker;
class iPlayerHand;
class iUnitTips;
class iUnitLevel;
class cUnitSettings;

// A character's bubbles: what the base speaks through, and the same object
// as its own class for the kinds that use more of it. The base owns them.
struct sCharacterBubbles
{
    iCharacterBubbles* bubbles = nullptr;
    cBubbleAggregator* aggregator = nullptr;
};

struct sKindHooks
{
    // A new, empty type of the clients' and the groups' category; a band
    // member's type reads the band's own values from its item beside the
    // common ones (units/units_config.h).
    cUnitTypePtr (*make_client_type)() = nullptr;
    void (*read_band_member_type)(cUnitType& _type, const Engine::iXML& _item) = nullptr;
    // The bubbles of a walking character: a staff member's answer orders, a
    // client's think of them.
    sCharacterBubbles (*make_bubbles)(Engine::cView* _character, Engine::Bool _staff) = nullptr;
    // The player as its hand (units/player_hand.h).
    iPlayerHand* (*player_hand)(cPlayerUnit& _player) = nullptr;
    // A staff member as the worker of its jobs (units/hot_spot_worker.h).
    iHotSpotWorker* (*hot_spot_worker)(cStaffUnit& _staff) = nullptr;
    // The ingredients are the recipe of the product of an order's label.
    Engine::Bool (*is_recipe_of)(const cProductUnitPtr& _label,
                                 const std::vector<Engine::WString>& _ingredients) = nullptr;
    // A client (or group member) no longer waits for a service: what it
    // waited for has gone into the bin.
    void (*stop_awaiting_service)(cGameUnit& _client) = nullptr;
    // A client waiting for its order shows where.
    void (*show_waiting_order)(const cClientUnitPtr& _client) = nullptr;
    // The courier answers the wifi's ring with an order.
    void (*answer_wifi)(cGameUnit& _courier) = nullptr;
    // Adds every table to the list, each set to wink on its flowers only.
    void (*link_table_flowers)(UNITS_LIST& _linked) = nullptr;

    // The level's part. Unset, the developer's all-upgrades mode is off, no
    // award counts, no tip shows and no level runs; the profile store, a
    // walk's cancel and the tuning values fail, since a unit that reaches
    // them needs the level.
    Engine::Bool (*all_upgrades_cheat)() = nullptr;
    // A drink went cold into the bin: the award for damaged drinks counts it.
    void (*count_damaged_drink)() = nullptr;
    // The player's profile values of the current game mode (a missing key
    // reads 0).
    Engine::Int (*profile_int)(const Engine::WString& _key) = nullptr;
    void (*set_profile_int)(const Engine::WString& _key, Engine::Int _value) = nullptr;
    // A character's running action is called off.
    void (*cancel_action)(cActionItem& _action) = nullptr;
    // The tooltips and the tutorial's tips (units/unit_tips.h).
    iUnitTips* (*unit_tips)() = nullptr;
    // The game configuration's values for units (units/unit_settings.h).
    const cUnitSettings& (*unit_settings)() = nullptr;
    // The running level, or none between levels (units/unit_level.h).
    iUnitLevel* (*unit_level)() = nullptr;
};

sKindHooks& kindHooks();
