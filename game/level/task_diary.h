#pragma once
// The task diary and the recipes, as the level keeps them: the tasks of the
// current café level (what loads, completes and counts them is the level's
// own, game_task_diary.cpp and game_task_checks.cpp) and the recipes the
// player has opened, kept in the profile under the game mode's keys. The
// level object is one (cGame derives from it). The bodies are in
// task_diary.cpp.

#include <vector>

#include "base/engine_string.h"
#include "level/game_types.h"

class cTaskDiary
{
public:
    // A task of the diary: a goal of the café level and how far it got.
    class cTask
    {
    public:
        enum eTaskType : Engine::Int
        {
            NO_TASK = -1,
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
        // The name the data gives the type; "NO_TASK" for any other value.
        static const char* taskTypeName(eTaskType _type);

        eTaskType type = NO_TASK;
        // The goal: a count to reach, or the level a unit must have.
        Engine::Int value = 0;
        // The count reached so far, for the counting kinds.
        Engine::Int progress = 0;
        // A staff role, a unit name or names separated by ";", by kind.
        Engine::String unit_id;
        Engine::Bool completed = false;
        Engine::WString caption;
        Engine::WString desc;
        // A picture under "Units/Icons/"; empty for none.
        Engine::String icon;
    };
    using TASKS = std::vector<cTask>;

    const TASKS& getTasks() const { return m_tasks; }
    TASKS& getTasks() { return m_tasks; }

    // ---- the recipes (the level opens those its devices make available) ----
    // The status of "<type>_<level>" under the mode's key: 0 closed, 1 open
    // and new, 2 open and seen. Reading adds a missing key with 0.
    Engine::Int getRecipeStatus(const Engine::WString& _type_name, Engine::Int _up_level) const;
    // "<type>_<level>" := 2 when seen, else 1.
    void openRecipe(const Engine::WString& _type_name, Engine::Int _upgrade_level,
                    Engine::Bool _seen);
    // Whether the player has the recipe: "<type>_<level>" (the mode's key,
    // as openRecipe writes it) is above 0.
    Engine::Bool isRecipeOpen(const Engine::WString& _type_name, Engine::Int _up_level) const;
    // Counts the recipes of every drink type (or of the one named exactly):
    // all of them, the open ones and the open-and-new ones. Every status
    // visited, of a skipped type too, is read, so the profile holds a key
    // for each afterwards.
    static void getRecipesStatistic(Engine::Int& _purchased_recipes, Engine::Int& _new_recipes,
                                    Engine::Int& _total_recipes,
                                    Engine::WString _drink_type_name);

protected:
    TASKS m_tasks;
};
