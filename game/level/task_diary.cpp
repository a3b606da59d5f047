/*
 * Translates task types to and from their names by position in one table, and keeps the status of
 * each recipe as an Int in the mode's profile values. The recipe methods hold no state of their
 * own: each builds its key with recipeKey, so a change to that format would lose every status
 * already stored.
 */
#include "level/task_diary.h"

#include <iterator>
#include <string>

#include "base/error.h"
#include "level/mode_profile.h"
#include "units/unit_categories.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The position of a name is its enum value: "EARN_X_MONEY" stands at index 5 and EARN_X_MONEY is
// 5. Both conversions cast between the two, so reordering the names without the enum would
// silently turn one task type into another.
const char* const kTaskTypeNames[] = {
    "BUY_STAFF",
    "UPGRADE_UNIT",
    "UPGRADE_SOME_UNIT_FROM_LIST",
    "SERVICE_X_CLIENTS",
    "DELIVERY_X_ORDERS",
    "EARN_X_MONEY",
    "BUY_X_RECIPES",
    "PAY_X_SALARY",
    "PLAY_X_DAYS",
    "GATHER_X_DRINKS",
    "RESTORE_X_EXTERIOR_ELEMENTS",
};

WString recipeKey(const WString& _type_name, Int _level)
{
    // Decimal digits and the minus sign are plain ASCII, so copying them one by one into wide text
    // is exact: "fake_espresso" at level 2 gives "fake_espresso_2".
    const std::string level = std::to_string(_level);
    return _type_name + u"_" + WString(level.begin(), level.end());
}

}  // namespace

cTaskDiary::cTask::eTaskType cTaskDiary::cTask::convertTaskTypeToEnum(const String& _name)
{
    for (Int i = 0; i < Int(sizeof(kTaskTypeNames) / sizeof(kTaskTypeNames[0])); ++i)
        if (_name == kTaskTypeNames[i])
            return eTaskType(i);
    throw "cGame::cTask::convertTaskTypeToEnum(). Incorrect param";
}

const char* cTaskDiary::cTask::taskTypeName(eTaskType _type)
{
    // NO_TASK is -1 and fails the first test, 11 fails the second, so the table is indexed only
    // from 0 to 10.
    return _type >= 0 && std::size_t(_type) < std::size(kTaskTypeNames) ? kTaskTypeNames[_type]
                                                                        : "NO_TASK";
}

Int cTaskDiary::getRecipeStatus(const WString& _type_name, Int _up_level) const
{
    GUARD_BEGIN
    return getModeProfileInt(recipeKey(_type_name, _up_level));
    GUARD_END("Int cGame::getRecipeStatus( const WString& type_name, Int up_level )")
}

void cTaskDiary::openRecipe(const WString& _type_name, Int _upgrade_level, Bool _seen)
{
    // The old status is overwritten without a look at it: opening a recipe at 2 again with _seen
    // false makes it new once more.
    GUARD_BEGIN
    setModeProfileInt(recipeKey(_type_name, _upgrade_level), _seen ? 2 : 1);
    GUARD_END("void cGame::openRecipe( const WString& type_name, Int upgrade_level, Bool seen )")
}

Bool cTaskDiary::isRecipeOpen(const WString& _type_name, Int _up_level) const
{
    GUARD_BEGIN
    return getModeProfileInt(recipeKey(_type_name, _up_level)) > 0;
    GUARD_END("Bool cGame::isRecipeOpen( const WString& type_name, Int up_level )")
}

void cTaskDiary::getRecipesStatistic(Int& _purchased_recipes, Int& _new_recipes,
                                     Int& _total_recipes, WString _drink_type_name)
{
    GUARD_BEGIN
    _purchased_recipes = 0;
    // The counts are zeroed before the configuration is looked up, so a caller gets zeros, not its
    // old values, when there is none.
    _new_recipes = 0;
    _total_recipes = 0;
    const cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        return;
    UNIT_TYPES_LIST drinks;
    registry->getUnitTypesByCategory(kCategoryDrink, drinks);
    for (const auto& entry : drinks)
    {
        const cUnitTypePtr& drink = entry.second;
        if (!drink)
            continue;
        const Bool counted = _drink_type_name.empty() || _drink_type_name == drink->getName();
        for (Int level = 0; level < drink->getUpgradesCount(); ++level)
        {
            // Read ahead of the filter because the read itself adds a missing key; moved below it,
            // the skipped types would get none.
            const Int status = getModeProfileInt(recipeKey(drink->getName(), level));
            if (!counted)
                continue;
            ++_total_recipes;
            if (status > 0)
                ++_purchased_recipes;
            // Levels with statuses 0, 1 and 2 add 3 to the total, 2 to the purchased and 1 to the
            // new recipes.
            if (status == 1)
                ++_new_recipes;
        }
    }
    GUARD_END(
        "void cGame::getRecipesStatistic( Int& purchased_recipes, Int& new_recipes, Int& "
        "total_recipes, WString drink_type_name )")
}
