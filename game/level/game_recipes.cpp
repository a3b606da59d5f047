// The recipes the café's own devices make available: a recipe (one level of
// a drink) opens by itself once every device it needs is bought here, so a
// new player's café serves what it can make from its first day, and a new
// café level opens what its devices add. The statuses live in the profile
// (task_diary.cpp); nothing is kept here between calls.

#include "base/error.h"
#include "devices/device_kinds.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "units/unit_categories.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

UnitTypeId idOf(const cDeviceUnitTypeCPtr& _type)
{
    return _type ? _type->getId() : kNoUnitId;
}

}  // namespace

void cGame::getNecessaryDevicesForRecipe(cUnitTypeCPtr _drink_type, Int _recipe,
                                         UPGRADE_TYPES_AND_LEVELS& _absent_devices)
{
    GUARD_BEGIN
    if (!_drink_type)
        throw "cGame::getNecessaryDevicesForRecipe(). No drink type";
    const cUnitUpgrade* recipe = _drink_type->getUpgrade(_recipe);
    if (!recipe)
        throw "cGame::getNecessaryDevicesForRecipe(). The drink has no such recipe";

    // One device type serves every recipe of a drink; its level is not
    // compared with anything.
    INT_VECTOR unused_levels;
    const cDeviceUnitTypeCPtr drink_device = getTypeOfProducedDevice(unused_levels, _drink_type, 0);
    const cDeviceUnitPtr maker = getProducedDevice(_drink_type, _recipe, false);
    if (!maker || !maker->isBought())
        _absent_devices.push_back({idOf(drink_device), 0, -1});

    const NAMES_LIST& ingredients = recipe->getIngredients();
    Int index = 0;
    for (const WString& ingredient : ingredients)
    {
        INT_VECTOR levels;
        const cDeviceUnitTypeCPtr device_type = getTypeOfProducedIngredientDevice(levels, ingredient);
        const cDeviceUnitPtr device = getProducedDevice(ingredient);
        if (!(device && device->isBought()))
        {
            const Int current = device ? device->getUpgradeLevel() : -1;
            Int needed = -1;
            for (const Int level : levels)
                if (level > current)
                {
                    needed = level;
                    break;
                }
            _absent_devices.push_back({idOf(device_type), needed, index});
        }
        ++index;
    }
    GUARD_END(
        "void cGame::getNecessaryDevicesForRecipe( cUnitTypeCPtr drink_type, Int recipe, "
        "LIST(sUpgradeTypeAndLevel)& absent_devices )")
}

void cGame::openNewRecipes(UPGRADE_TYPES_AND_LEVELS& _new_available_recipes)
{
    GUARD_BEGIN
    const cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGame::openNewRecipes(). There is no unit type registry";
    UNIT_TYPES_LIST drinks;
    registry->getUnitTypesByCategory(kCategoryDrink, drinks);
    for (const auto& entry : drinks)
    {
        const cUnitTypePtr& drink = entry.second;
        if (!drink)
            continue;
        for (Int level = 0; level < drink->getUpgradesCount(); ++level)
        {
            if (isRecipeOpen(drink->getName(), level))
                continue;
            UPGRADE_TYPES_AND_LEVELS absent;
            getNecessaryDevicesForRecipe(drink, level, absent);
            if (!absent.empty())
                continue;
            _new_available_recipes.push_back({drink->getId(), level, -1});
            openRecipe(drink->getName(), level, false);
            saveModeProfile();
            // A recipe opened by the café's devices counts as bought.
            checkTaskImplementation_BuyXRecipes();
        }
    }
    GUARD_END("void cGame::openNewRecipes( LIST(sUpgradeTypeAndLevel)& new_available_recipes )")
}
