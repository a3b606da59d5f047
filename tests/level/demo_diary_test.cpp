// The task diaries the demo café ships (data/Game.xml "TaskDiary") walked
// against what each café level offers, from café level 0 up as a player who
// buys nothing meets them (what a level gives for free stays): every task of
// a café level can be done at that level. Staff are hired from the café level
// the balance panel opens the staff for, up to the levels their "UpTable"
// allows; units are bought and raised through the ribbons the level opens
// (the restoration from its own café level), and each exterior purchase
// counts for one restoration task only; a recipe opens once the ribbon can
// give every device it lacks; clients come by the shipped generator files of
// both modes. A task that cannot be done fails with its café level, its
// place in the diary and why.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "clients/generator.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "staff/staff_unit.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

using cTask = cTaskDiary::cTask;

constexpr Int kShopLevels = 5;
const char* const kGeneratorFiles[] = {"Generator_Timed.xml", "Generator_Relaxed.xml"};

// What one café level offers a player who has bought nothing yet.
class cLevelOffers
{
public:
    cLevelOffers(cGame& _game, Int _shop_level) : m_game(_game), m_shop_level(_shop_level)
    {
        _game.getUpgradesForRibbon(m_interior, UC_Interior);
        if (_shop_level >= cBalancePanel::kRestorationShopLevel)
            _game.getUpgradesForRibbon(m_exterior, UC_Exterior);
    }

    const UPGRADES_FOR_RIBBON& exterior() const { return m_exterior; }

    // A staff member of the role at the level, or why none can be had.
    std::string staffOfRole(const String& _role, Int _level) const
    {
        const cStaffUnit::eRoleStaffType role = cStaffUnit::convertStaffRoleToEnum(_role);
        Bool any = false;
        for (const cStaffUnitPtr& staff : staffUnits())
        {
            if (staff->getRole() != role)
                continue;
            any = true;
            if (staff->isBought() && staff->getUpgradeLevel() >= _level)
                return "";
            if (canHire(*staff) && staff->getMaxUpgradeLevel() >= _level &&
                _level < staff->getUnitType()->getUpgradesCount())
                return "";
        }
        if (!any)
            return "the café has no " + _role + " at this level";
        if (m_shop_level < cBalancePanel::kStaffHireShopLevel)
            return "staff are hired from café level " +
                   std::to_string(cBalancePanel::kStaffHireShopLevel);
        return "no " + _role + " reaches level " + std::to_string(_level) + " at this level";
    }

    // Whether the unit has the level, or a ribbon the level opens offers it
    // at the level or above.
    Bool reaches(const WString& _unit_id, Int _level) const
    {
        const cGameUnitPtr unit = m_game.getUnitById(_unit_id);
        if (unit && unit->isBought() && unit->getUpgradeLevel() >= _level)
            return true;
        return offered(_unit_id, _level);
    }
    // Whether a ribbon the level opens offers the unit at the level or above:
    // a purchase of it.
    Bool offered(const WString& _unit_id, Int _level = 0) const
    {
        for (const UPGRADES_FOR_RIBBON* ribbon : {&m_interior, &m_exterior})
            for (const cUpgradeForRibbon& offer : *ribbon)
                if (offer.unit && offer.unit->getName() == _unit_id && offer.up_level >= _level)
                    return true;
        return false;
    }

    // The recipes the café has, or can open with what the interior ribbon
    // offers: each device the recipe lacks, the drink's maker at any level,
    // an ingredient's device at a level that supplies the ingredient.
    Int openableRecipes() const
    {
        UNIT_TYPES_LIST drinks;
        getUnitsConfig()->getUnitTypesByCategory(kCategoryDrink, drinks);
        Int count = 0;
        for (const auto& entry : drinks)
            for (Int level = 0; entry.second && level < entry.second->getUpgradesCount(); ++level)
            {
                UPGRADE_TYPES_AND_LEVELS absent;
                m_game.getNecessaryDevicesForRecipe(entry.second, level, absent);
                const NAMES_LIST& ingredients = entry.second->getUpgrade(level)->getIngredients();
                Bool all = true;
                for (const sUpgradeTypeAndLevel& device : absent)
                {
                    INT_VECTOR supplying;
                    if (device.ingredient_index >= 0)
                        m_game.getTypeOfProducedIngredientDevice(
                            supplying, ingredients.at(std::size_t(device.ingredient_index)));
                    all = all && offersType(device.type, supplying);
                }
                count += all ? 1 : 0;
            }
        return count;
    }

    // The daily salaries of every staff member the café has or can hire,
    // each at the highest level it reaches here, asking its desired salary.
    Int reachableSalaries() const
    {
        Int total = 0;
        for (const cStaffUnitPtr& staff : staffUnits())
        {
            if (!staff->isBought() && !canHire(*staff))
                continue;
            const cUnitTypeCPtr type = staff->getUnitType();
            const Int level =
                std::min(std::max(staff->getMaxUpgradeLevel(), staff->getUpgradeLevel()),
                         type->getUpgradesCount() - 1);
            if (const auto* record =
                    dynamic_cast<const cStaffUnitUpgrade*>(type->getUpgrade(level)))
                total += record->getDesiredSalary();
        }
        return total;
    }

private:
    std::vector<cStaffUnitPtr> staffUnits() const
    {
        UNITS_LIST units;
        m_game.getUnitsByCategory(kCategoryStaff, units);
        std::vector<cStaffUnitPtr> staff;
        for (const cGameUnitPtr& unit : units)
            if (const cStaffUnitPtr member = boost::dynamic_pointer_cast<cStaffUnit>(unit))
                if (member->getRole() != cStaffUnit::RST_Player)
                    staff.push_back(member);
        return staff;
    }
    // The staff panel hires a member whose level the café level allows, once
    // the balance panel opens it.
    Bool canHire(const cStaffUnit& _staff) const
    {
        return m_shop_level >= cBalancePanel::kStaffHireShopLevel &&
               _staff.getMaxUpgradeLevel() != -1;
    }
    // Whether the interior ribbon offers a unit of the type at one of the
    // levels, or at any when none is named.
    Bool offersType(UnitTypeId _type, const INT_VECTOR& _levels) const
    {
        if (_type == kNoUnitId)
            return false;
        for (const cUpgradeForRibbon& offer : m_interior)
            if (offer.unit && offer.unit->getUnitType() &&
                offer.unit->getUnitType()->getId() == _type &&
                (_levels.empty() ||
                 std::find(_levels.begin(), _levels.end(), offer.up_level) != _levels.end()))
                return true;
        return false;
    }

    cGame& m_game;
    Int m_shop_level;
    UPGRADES_FOR_RIBBON m_interior;
    UPGRADES_FOR_RIBBON m_exterior;
};

class DemoDiary : public LevelDemoWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoWorld::beforeStart();
        for (const char* file : kGeneratorFiles)
            world.writeData(file, UnitBaseTest::sourceData(file));
    }
    void SetUp() override
    {
        LevelDemoWorld::SetUp();
        // A new player's café: the syrup machine is for sale, not bought.
        setModeProfileInt(u"SyrupMachine", 0);
    }

    // The clients a first day of the café level brings, by the mode's file.
    Int clientsOfADay(cGame& _game, Int _shop_level, const char* _file)
    {
        cGenerator& generator = *_game.getGenerator();
        generator.planDay(_shop_level, document(_file), std::string(_file) == kGeneratorFiles[0]);
        return generator.getClientsNumber();
    }
};

TEST_F(DemoDiary, EveryTaskOfEveryCafeLevelCanBeDoneAtThatLevel)
{
    // The exterior purchases the restoration tasks of the levels before
    // took: the counter starts again with each café level.
    Int restorations_taken = 0;
    for (Int shop_level = 0; shop_level < kShopLevels; ++shop_level)
    {
        setModeProfileInt(u"CoffeeShopLevel", shop_level);
        cGame& game = build();
        ASSERT_EQ(game.getShopLevel(), shop_level);
        const cLevelOffers offers(game, shop_level);
        std::string no_clients;
        for (const char* file : kGeneratorFiles)
            if (clientsOfADay(game, shop_level, file) <= 0)
                no_clients += std::string(no_clients.empty() ? "" : ", ") + file;
        const cTaskDiary::TASKS tasks = game.getTasks();
        EXPECT_FALSE(tasks.empty()) << "café level " << shop_level << " has no tasks";
        for (std::size_t i = 0; i < tasks.size(); ++i)
        {
            const cTask& task = tasks[i];
            std::string why;
            switch (task.type)
            {
                case cTask::BUY_STAFF:
                    why = offers.staffOfRole(task.unit_id, task.value);
                    break;
                case cTask::UPGRADE_UNIT:
                    if (!offers.reaches(toWString(task.unit_id), task.value))
                        why = "no ribbon of this level raises it to level " +
                              std::to_string(task.value);
                    break;
                case cTask::UPGRADE_SOME_UNIT_FROM_LIST:
                {
                    Bool any = false;
                    std::stringstream names(task.unit_id);
                    for (std::string name; std::getline(names, name, ';');)
                        any = any || offers.offered(toWString(name));
                    if (!any)
                        why = "no ribbon of this level offers any of them";
                    break;
                }
                case cTask::SERVICE_X_CLIENTS:
                case cTask::EARN_X_MONEY:
                case cTask::GATHER_X_DRINKS:
                    if (!no_clients.empty())
                        why = "no client comes by " + no_clients;
                    break;
                case cTask::PLAY_X_DAYS:
                    // Every café level plays its days.
                    break;
                case cTask::DELIVERY_X_ORDERS:
                    why = offers.staffOfRole("Courier", 0);
                    if (!why.empty())
                        why = "no courier takes the orders: " + why;
                    break;
                case cTask::BUY_X_RECIPES:
                {
                    const Int recipes = offers.openableRecipes();
                    if (recipes < task.value)
                        why = "the café can have " + std::to_string(recipes) + " recipes";
                    break;
                }
                case cTask::PAY_X_SALARY:
                {
                    const Int salaries = offers.reachableSalaries();
                    if (salaries < task.value)
                        why = "the staff of this level ask " + std::to_string(salaries) + " a day";
                    break;
                }
                case cTask::RESTORE_X_EXTERIOR_ELEMENTS:
                {
                    const Int left = Int(offers.exterior().size()) - restorations_taken;
                    if (shop_level < cBalancePanel::kRestorationShopLevel)
                        why = "the restoration opens at café level " +
                              std::to_string(cBalancePanel::kRestorationShopLevel);
                    else if (left < task.value)
                        why = "the restoration ribbon has " + std::to_string(left) +
                              " purchases left for it";
                    restorations_taken += task.value;
                    break;
                }
                default:
                    why = "a kind of no task";
            }
            EXPECT_EQ(why, "") << "café level " << shop_level << ", task " << i << " \""
                               << toUTF8(task.caption) << "\" (" << cTask::taskTypeName(task.type) << " "
                               << task.unit_id << " " << task.value << "): cannot be done";
        }
        endLevel();
    }
}

}  // namespace
