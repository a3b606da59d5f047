#pragma once
// The task diary and the recipes, as the level keeps them: the tasks of the
// diary, the checks the level runs when a figure a task counts changes, and
// the recipes the player has opened (kept in the profile under the game
// mode's keys). The level object is one (cGame derives from it). The diary
// has no tasks yet: loading gives none and every check does nothing. The
// bodies are in task_diary.cpp.

#include <vector>

#include "base/engine_string.h"
#include "level/game_types.h"

class cTaskDiary
{
public:
    // A task of the diary.
    class cTask
    {
    public:
        enum eTaskType : Engine::Int
        {
            BUY_STAFF = 0,
            UPGRADE_UNIT = 1,
            UPGRADE_SOME_UNIT_FROM_LIST = 2,
            SERVICE_X_CLIENTS = 3,
            DELIVERY_X_ORDERS = 4,
            EARN_X_MONEY = 5,
            BUY_X_RECIPES = 6,
            PAY_X_SALARY = 7,
            PLAY_X_DAYS = 8,
            GATHER_X_DRINKS = 9,
            RESTORE_X_EXTERIOR_ELEMENTS = 10,
        };
        // The kind of that exact (case-sensitive) name; any other throws
        // "cGame::cTask::convertTaskTypeToEnum(). Incorrect param".
        static eTaskType convertTaskTypeToEnum(const Engine::String& _name);

        eTaskType type = BUY_STAFF;
    };

    const std::vector<cTask>& getTasks() const { return m_tasks; }

    // ---- the tasks ----
    void loadTasks();
    void updateTaskDiaryFromProfile();
    void completeAlreadySatisfiedTasks();
    void checkTaskImplementation_ServiceXClients();
    void checkTaskImplementation_DeliveryXOrders();
    void checkTaskImplementation_EarnXMoney();
    void checkTaskImplementation_BuyXRecipes();
    void checkTaskImplementation_PlayXDays();
    void checkTaskImplementation_GatherXDrinks();
    void checkTaskImplementation_RestoreXExteriorElements();
    // The task of paying salaries: no diary yet, so no task (-1).
    Engine::Int checkTaskImplementation_PayXSalary();
    // Completed tasks over the tasks of the diary; no task completes yet, so
    // 0.
    Engine::Float getTasksProgress() const;
    // The diary's completed tasks into the profile, then the profile file;
    // the diary has no tasks yet, so only the file is written.
    void saveTaskDiaryToProfile();

    // ---- the recipes (the level opens those its devices make available) ----
    // "<type>_<level>" := 2 when seen, else 1.
    void openRecipe(const Engine::WString& _type_name, Engine::Int _upgrade_level,
                    Engine::Bool _seen);
    // Whether the player has the recipe: "<type>_<level>" (the mode's key,
    // as openRecipe writes it) is above 0.
    Engine::Bool isRecipeOpen(const Engine::WString& _type_name, Engine::Int _up_level) const;

protected:
    std::vector<cTask> m_tasks;
};
