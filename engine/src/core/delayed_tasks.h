#pragma once
// Delayed tasks: a plain function called with its user data once a given
// amount of frame time has passed. A task is registered from the end of its
// constructor to the start of its destructor; the logic step advances every
// registered task once per processed frame (processSleepingTasks) and deletes
// those that fired. Tasks are made with new.
//
// The set is walked in the order the tasks were created, not by address, so
// that the same input gives the same game on every run.

#include <cstdint>
#include <map>

#include "base/types.h"

namespace Engine
{

using fSleepingTaskCallback = void (*)(void* _user_data);

class cSleepingTask
{
public:
    // The registered tasks, by creation number.
    using TASK_SET = std::map<std::uint64_t, cSleepingTask*>;

    // A null callback is allowed: the task still fires and is deleted.
    cSleepingTask(Float _delay, fSleepingTaskCallback _callback, void* _user_data);
    ~cSleepingTask();
    cSleepingTask(const cSleepingTask&) = delete;
    cSleepingTask& operator=(const cSleepingTask&) = delete;

    // Adds the frame's step (cTimer::getDt); answers true when the delay is
    // reached, having called the callback.
    Bool process();

private:
    Float m_elapsed = 0.0f;
    Float m_delay;
    fSleepingTaskCallback m_callback;
    void* m_user_data;
    std::uint64_t m_id;
};

// The registered tasks; the logic step tests it for emptiness.
const cSleepingTask::TASK_SET& getSleepingTasks();

// The logic step's pass: advances every registered task in creation order and
// then deletes the ones that fired. A task created by a callback is reached in
// the same pass; a task deleted by a callback is simply skipped.
void processSleepingTasks();

}  // namespace Engine
