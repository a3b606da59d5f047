#include "core/delayed_tasks.h"

#include <vector>

#include "base/error.h"
#include "core/timer.h"

namespace Engine
{

namespace
{

cSleepingTask::TASK_SET& taskSet()
{
    static cSleepingTask::TASK_SET s_tasks;
    return s_tasks;
}

std::uint64_t s_next_id = 0;

// Reused from pass to pass, so that a frame allocates nothing once it has grown.
std::vector<std::uint64_t>& firedTasks()
{
    static std::vector<std::uint64_t> s_fired;
    return s_fired;
}

void deleteFiredTasks()
{
    std::vector<std::uint64_t>& fired = firedTasks();
    cSleepingTask::TASK_SET& tasks = taskSet();
    for (std::uint64_t id : fired)
    {
        // A callback may already have deleted a task that fired earlier in the pass.
        auto it = tasks.find(id);
        if (it != tasks.end())
            delete it->second;
    }
    fired.clear();
}

}  // namespace

cSleepingTask::cSleepingTask(Float _delay, fSleepingTaskCallback _callback, void* _user_data)
    : m_delay(_delay), m_callback(_callback), m_user_data(_user_data), m_id(s_next_id++)
{
    taskSet().emplace(m_id, this);
}

cSleepingTask::~cSleepingTask()
{
    taskSet().erase(m_id);
}

Bool cSleepingTask::process()
{
    GUARD_BEGIN
    if (cTimer* timer = getTimer())
        m_elapsed += timer->getDt();
    if (m_elapsed < m_delay)
        return false;
    if (m_callback)
        m_callback(m_user_data);
    return true;
    GUARD_END("Bool cSleepingTask::process()")
}

const cSleepingTask::TASK_SET& getSleepingTasks()
{
    return taskSet();
}

void processSleepingTasks()
{
    cSleepingTask::TASK_SET& tasks = taskSet();
    if (tasks.empty())
        return;
    std::vector<std::uint64_t>& fired = firedTasks();
    try
    {
        // Looked up anew after every task: callbacks may add or delete tasks.
        for (auto it = tasks.begin(); it != tasks.end();)
        {
            const std::uint64_t id = it->first;
            if (it->second->process())
                fired.push_back(id);
            it = tasks.upper_bound(id);
        }
    }
    catch (...)
    {
        // The tasks that fired before the error must not fire a second time.
        deleteFiredTasks();
        throw;
    }
    deleteFiredTasks();
}

}  // namespace Engine
