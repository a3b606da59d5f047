#include "level/task_diary.h"

#include <string>

#include "base/error.h"
#include "level/mode_profile.h"

using namespace Engine;

namespace
{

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

}  // namespace

cTaskDiary::cTask::eTaskType cTaskDiary::cTask::convertTaskTypeToEnum(const String& _name)
{
    for (Int i = 0; i < Int(sizeof(kTaskTypeNames) / sizeof(kTaskTypeNames[0])); ++i)
        if (_name == kTaskTypeNames[i])
            return eTaskType(i);
    throw "cGame::cTask::convertTaskTypeToEnum(). Incorrect param";
}

void cTaskDiary::loadTasks()
{
    m_tasks.clear();
}

void cTaskDiary::updateTaskDiaryFromProfile() {}
void cTaskDiary::completeAlreadySatisfiedTasks() {}
void cTaskDiary::checkTaskImplementation_ServiceXClients() {}
void cTaskDiary::checkTaskImplementation_DeliveryXOrders() {}
void cTaskDiary::checkTaskImplementation_EarnXMoney() {}
void cTaskDiary::checkTaskImplementation_BuyXRecipes() {}
void cTaskDiary::checkTaskImplementation_PlayXDays() {}
void cTaskDiary::checkTaskImplementation_GatherXDrinks() {}
void cTaskDiary::checkTaskImplementation_RestoreXExteriorElements() {}

Int cTaskDiary::checkTaskImplementation_PayXSalary()
{
    return -1;
}

Float cTaskDiary::getTasksProgress() const
{
    return 0.0f;
}

void cTaskDiary::saveTaskDiaryToProfile()
{
    GUARD_BEGIN
    saveModeProfile();
    GUARD_END("void cGame::saveTaskDiaryToProfile()")
}

void cTaskDiary::openRecipe(const WString& _type_name, Int _upgrade_level, Bool _seen)
{
    GUARD_BEGIN
    const std::string level = std::to_string(_upgrade_level);
    setModeProfileInt(_type_name + u"_" + WString(level.begin(), level.end()), _seen ? 2 : 1);
    GUARD_END("void cGame::openRecipe( const WString& type_name, Int upgrade_level, Bool seen )")
}

Bool cTaskDiary::isRecipeOpen(const WString& _type_name, Int _up_level) const
{
    GUARD_BEGIN
    const std::string level = std::to_string(_up_level);
    return getModeProfileInt(_type_name + u"_" + WString(level.begin(), level.end())) > 0;
    GUARD_END("Bool cGame::isRecipeOpen( const WString& type_name, Int up_level )")
}
