// The checks that complete the diary's tasks: one per kind, run right after
// the event that can complete a task of that kind, and one pass at the start
// of the level. A check completes at most one task, the first satisfied open
// task of its kind; a counting check first writes the count into each open
// task of its kind it passes on the way.

#include <functional>

#include "base/error.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "staff/staff_unit.h"

using namespace Engine;

namespace
{

using cTask = cTaskDiary::cTask;

// The first open task of the kind that the condition accepts, completed;
// with _count every open task of the kind passed gets it as its progress.
Int runCheck(cGame& _game, cTask::eTaskType _type, const Int* _count,
             const std::function<Bool(const cTask&)>& _holds)
{
    if (_game.isAllStarsOpened())
        return -1;
    cTaskDiary::TASKS& tasks = _game.getTasks();
    for (std::size_t n = 0; n < tasks.size(); ++n)
    {
        cTask& task = tasks[n];
        if (task.type != _type || task.completed)
            continue;
        if (_count)
            task.progress = *_count;
        if (_holds(task))
        {
            _game.completeTask(Int(n));
            return Int(n);
        }
    }
    return -1;
}

Int runCountCheck(cGame& _game, cTask::eTaskType _type, Int _count)
{
    return runCheck(_game, _type, &_count,
                    [_count](const cTask& _task) { return _count >= _task.value; });
}

// Whether the name is one of the ";"-separated names, exactly (pieces are
// not trimmed).
Bool isNameInList(const WString& _list, const WString& _name)
{
    std::size_t begin = 0;
    while (true)
    {
        const std::size_t end = _list.find(u';', begin);
        if (WString(_list.substr(begin, end == WString::npos ? WString::npos : end - begin)) ==
            _name)
            return true;
        if (end == WString::npos)
            return false;
        begin = end + 1;
    }
}

}  // namespace

// The first open task of the kind whose condition holds is completed and
// its number answered (-1 for none); a counting check first writes the
// count into each open task of its kind it passes.
Int cGame::checkTaskImplementation_BuyStaff(Int _staff_role, Int _up_level)
{
    GUARD_BEGIN
    return runCheck(*this, cTask::BUY_STAFF, nullptr,
                    [&](const cTask& _task)
                    {
                        return cStaffUnit::convertStaffRoleToEnum(_task.unit_id) == _staff_role &&
                               _task.value <= _up_level;
                    });
    GUARD_END(
        "Int cGame::checkTaskImplementation_BuyStaff(cStaffUnit::eRoleStaffType staff_role, Int "
        "up_level)")
}

Int cGame::checkTaskImplementation_UpgradeUnit(const WString& _unit_id, Int _up_level)
{
    GUARD_BEGIN
    return runCheck(*this, cTask::UPGRADE_UNIT, nullptr,
                    [&](const cTask& _task)
                    { return toWString(_task.unit_id) == _unit_id && _task.value <= _up_level; });
    GUARD_END("Int cGame::checkTaskImplementation_UpgradeUnit(const WString& unit_id, Int up_level)")
}

Int cGame::checkTaskImplementation_UpgradeSomeUnitFromList(const WString& _unit_id)
{
    GUARD_BEGIN
    return runCheck(*this, cTask::UPGRADE_SOME_UNIT_FROM_LIST, nullptr,
                    [&](const cTask& _task)
                    { return isNameInList(toWString(_task.unit_id), _unit_id); });
    GUARD_END("Int cGame::checkTaskImplementation_UpgradeSomeUnitFromList(const WString& unit_id)")
}

Int cGame::checkTaskImplementation_ServiceXClients()
{
    GUARD_BEGIN
    return runCountCheck(*this, cTask::SERVICE_X_CLIENTS, m_served_clients);
    GUARD_END("Int cGame::checkTaskImplementation_ServiceXClients()")
}

Int cGame::checkTaskImplementation_DeliveryXOrders()
{
    GUARD_BEGIN
    return runCountCheck(*this, cTask::DELIVERY_X_ORDERS, m_delivered_orders);
    GUARD_END("Int cGame::checkTaskImplementation_DeliveryXOrders()")
}

Int cGame::checkTaskImplementation_EarnXMoney()
{
    GUARD_BEGIN
    return runCountCheck(*this, cTask::EARN_X_MONEY, m_earned_money);
    GUARD_END("Int cGame::checkTaskImplementation_EarnXMoney()")
}

Int cGame::checkTaskImplementation_BuyXRecipes()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return -1;
    Int purchased = 0;
    Int fresh = 0;
    Int total = 0;
    getRecipesStatistic(purchased, fresh, total, WString());
    return runCountCheck(*this, cTask::BUY_X_RECIPES, purchased);
    GUARD_END("Int cGame::checkTaskImplementation_BuyXRecipes()")
}

Int cGame::checkTaskImplementation_PayXSalary()
{
    GUARD_BEGIN
    const Int salaries = m_staff_salaries;
    return runCheck(*this, cTask::PAY_X_SALARY, nullptr,
                    [salaries](const cTask& _task) { return salaries >= _task.value; });
    GUARD_END("Int cGame::checkTaskImplementation_PayXSalary()")
}

Int cGame::checkTaskImplementation_PlayXDays()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return -1;
    Int days = getTotalDayIndex() - getModeProfileInt(WString(u"FirstDayOnStar") +
                                                      toWString(getStarsLevel()));
    // At the end of a day the day just played counts.
    if (m_level_finished)
        ++days;
    return runCountCheck(*this, cTask::PLAY_X_DAYS, days);
    GUARD_END("Int cGame::checkTaskImplementation_PlayXDays()")
}

Int cGame::checkTaskImplementation_GatherXDrinks()
{
    GUARD_BEGIN
    return runCountCheck(*this, cTask::GATHER_X_DRINKS, m_total_player_drinks);
    GUARD_END("Int cGame::checkTaskImplementation_GatherXDrinks()")
}

Int cGame::checkTaskImplementation_RestoreXExteriorElements()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return -1;
    return runCountCheck(*this, cTask::RESTORE_X_EXTERIOR_ELEMENTS,
                         getModeProfileInt(u"Task_RESTORE_X_EXTERIOR_ELEMENTS"));
    GUARD_END("Int cGame::checkTaskImplementation_RestoreXExteriorElements()")
}

void cGame::completeAlreadySatisfiedTasks()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return;
    // A unit of the level that is bought and at least at the level.
    const auto boughtAtLeast = [this](const WString& _name, Int _level)
    {
        const cGameUnitPtr unit = getUnitById(_name);
        return unit && unit->isBought() && unit->getUpgradeLevel() >= _level;
    };
    // The staff unit of a role: the man, or the woman when no man exists.
    const auto staffUnitName = [this](cStaffUnit::eRoleStaffType _role)
    {
        switch (_role)
        {
            case cStaffUnit::RST_Barista:
                return getUnitById(kBaristaMan) ? kBaristaMan : kBaristaWoman;
            case cStaffUnit::RST_Waiter:
                return getUnitById(kWaiterMan) ? kWaiterMan : kWaiterWoman;
            case cStaffUnit::RST_Courier:
                return WString(u"Courier");
            case cStaffUnit::RST_Musician:
                return WString(u"Musician");
            default:
                return WString();
        }
    };
    Int purchased_recipes = -1;
    for (std::size_t n = 0; n < m_tasks.size(); ++n)
    {
        const cTask& task = m_tasks[n];
        if (task.completed)
            continue;
        Bool holds = false;
        switch (task.type)
        {
            case cTask::BUY_STAFF:
            {
                const WString name =
                    staffUnitName(cStaffUnit::convertStaffRoleToEnum(task.unit_id));
                holds = !name.empty() && boughtAtLeast(name, task.value);
                break;
            }
            case cTask::UPGRADE_UNIT:
                holds = boughtAtLeast(toWString(task.unit_id), task.value);
                break;
            case cTask::SERVICE_X_CLIENTS:
                holds = m_served_clients >= task.value;
                break;
            case cTask::DELIVERY_X_ORDERS:
                holds = m_delivered_orders >= task.value;
                break;
            case cTask::EARN_X_MONEY:
                holds = m_earned_money >= task.value;
                break;
            case cTask::BUY_X_RECIPES:
                if (purchased_recipes < 0)
                {
                    Int fresh = 0;
                    Int total = 0;
                    getRecipesStatistic(purchased_recipes, fresh, total, WString());
                }
                holds = purchased_recipes >= task.value;
                break;
            case cTask::PAY_X_SALARY:
                holds = m_staff_salaries >= task.value;
                break;
            case cTask::PLAY_X_DAYS:
                holds = getTotalDayIndex() - getModeProfileInt(WString(u"FirstDayOnStar") +
                                                               toWString(getStarsLevel())) >=
                        task.value;
                break;
            case cTask::GATHER_X_DRINKS:
                holds = m_total_player_drinks >= task.value;
                break;
            case cTask::RESTORE_X_EXTERIOR_ELEMENTS:
                holds = getModeProfileInt(u"Task_RESTORE_X_EXTERIOR_ELEMENTS") >= task.value;
                break;
            default:
                break;
        }
        if (holds)
            completeTask(Int(n));
    }
    if (m_level_ui)
        m_level_ui->updateStarsProgress();
    GUARD_END("void cGame::completeAlreadySatisfiedTasks()")
}
