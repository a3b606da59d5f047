#include "level/cafe_unit_kinds.h"

#include "actions/action_item.h"
#include "awards/award_manager.h"
#include "clients/client_registration.h"
#include "devices/device_registration.h"
#include "devtools/cheats.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "orders/order_registration.h"
#include "staff/staff_registration.h"
#include "tutorial/tutorial_unit_tips.h"
#include "units/kind_hooks.h"

using namespace Engine;

namespace
{

// What the unit base asks of the level and the folders beside it.
void registerLevelUnitHooks()
{
    sKindHooks& hooks = kindHooks();
    hooks.all_upgrades_cheat = []() -> Bool
    {
        const cCheats* cheats = getCheats();
        return cheats && cheats->getAllUpgradesCheat();
    };
    hooks.count_damaged_drink = [] { addAwardCounter(AWARD14_X_DRINKS_DAMAGED, 1); };
    hooks.profile_int = &getModeProfileInt;
    hooks.set_profile_int = &setModeProfileInt;
    hooks.cancel_action = [](cActionItem& _action) { _action.cancel(); };
    hooks.unit_settings = []() -> const cUnitSettings& { return getGameConfig(); };
    hooks.unit_level = []() -> iUnitLevel* { return getGame(); };
}

}  // namespace

void registerCafeUnitKinds()
{
    // The order the factory asks the categories in, which is also the order
    // their ids are handed out in for names Units.xml does not list.
    registerStaffUnitKinds();
    registerClientUnitKinds();
    registerDeviceUnitKinds();
    registerOrderUnitKinds();
    registerLevelUnitHooks();
    registerTutorialUnitTips();
}
