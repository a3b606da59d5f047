#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/delayed_tasks.h"
#include "core/timer.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"

using namespace Engine;
using Platform::cManualClock;

namespace
{

// Frames of 5 ms on a manual clock; each frame updates the timer and runs the
// logic step's task pass.
class DelayedTasksTest : public ::testing::Test
{
protected:
    cManualClock m_clock{0};
    cTimer m_timer;

    void frame()
    {
        m_timer.update();
        processSleepingTasks();
    }

    void TearDown() override
    {
        // Tasks left registered by a test are deleted here, so the next test
        // starts with an empty set.
        while (!getSleepingTasks().empty())
            delete getSleepingTasks().begin()->second;
    }
};

struct sLog
{
    std::vector<std::string> calls;
};

struct sNamed
{
    sLog* log;
    std::string name;
};

void record(void* _data)
{
    sNamed* named = static_cast<sNamed*>(_data);
    named->log->calls.push_back(named->name);
}

}  // namespace

TEST_F(DelayedTasksTest, FiresOnceWhenTheDelayIsReachedAndIsDeleted)
{
    sLog log;
    sNamed named{&log, "a"};
    new cSleepingTask(0.012f, record, &named);
    frame();  // 5 ms
    frame();  // 10 ms
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(getSleepingTasks().size(), 1u);
    frame();  // 15 ms
    EXPECT_EQ(log.calls, std::vector<std::string>{"a"});
    EXPECT_TRUE(getSleepingTasks().empty());
    frame();
    EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(DelayedTasksTest, ZeroOrNegativeDelayAndNullCallbackFireInTheFirstFrame)
{
    sLog log;
    sNamed zero{&log, "zero"};
    sNamed negative{&log, "negative"};
    new cSleepingTask(0.0f, record, &zero);
    new cSleepingTask(-1.0f, record, &negative);
    new cSleepingTask(0.0f, nullptr, nullptr);
    frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"zero", "negative"}));
    EXPECT_TRUE(getSleepingTasks().empty());
}

TEST_F(DelayedTasksTest, TasksRunInCreationOrder)
{
    sLog log;
    std::vector<sNamed> names;
    names.reserve(5);
    for (const char* name : {"1", "2", "3", "4", "5"})
        names.push_back({&log, name});
    for (sNamed& named : names)
        new cSleepingTask(0.0f, record, &named);
    frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(DelayedTasksTest, TaskDeletedByItsOwnerNeverFires)
{
    sLog log;
    sNamed named{&log, "gone"};
    cSleepingTask* task = new cSleepingTask(0.0f, record, &named);
    delete task;
    frame();
    EXPECT_TRUE(log.calls.empty());
}

namespace
{

struct sSpawner
{
    sLog* log;
    sNamed child;
};

void spawn(void* _data)
{
    sSpawner* spawner = static_cast<sSpawner*>(_data);
    spawner->log->calls.push_back("parent");
    new cSleepingTask(0.0f, record, &spawner->child);
}

}  // namespace

TEST_F(DelayedTasksTest, TaskCreatedByACallbackRunsInTheSamePass)
{
    sLog log;
    sSpawner spawner{&log, {&log, "child"}};
    new cSleepingTask(0.0f, spawn, &spawner);
    frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"parent", "child"}));
    EXPECT_TRUE(getSleepingTasks().empty());
}

namespace
{

struct sKiller
{
    sLog* log;
    std::vector<cSleepingTask*> victims;
};

void kill(void* _data)
{
    sKiller* killer = static_cast<sKiller*>(_data);
    killer->log->calls.push_back("killer");
    for (cSleepingTask* victim : killer->victims)
        delete victim;
}

}  // namespace

TEST_F(DelayedTasksTest, TasksDeletedByACallbackDuringThePassAreSkipped)
{
    // The first task fires before the killer and is already on the list of
    // fired tasks when the killer deletes it; the third is still waiting.
    sLog log;
    sNamed early{&log, "early"};
    sNamed late{&log, "late"};
    sKiller killer{&log, {}};
    cSleepingTask* first = new cSleepingTask(0.0f, record, &early);
    new cSleepingTask(0.0f, kill, &killer);
    cSleepingTask* third = new cSleepingTask(0.0f, record, &late);
    killer.victims = {first, third};
    frame();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"early", "killer"}));
    EXPECT_TRUE(getSleepingTasks().empty());
}

namespace
{

void fail(void*)
{
    throw "task failed";
}

}  // namespace

TEST_F(DelayedTasksTest, CallbackErrorCarriesTheGuardLineAndFiredTasksAreGone)
{
    sLog log;
    sNamed before{&log, "before"};
    new cSleepingTask(0.0f, record, &before);
    new cSleepingTask(0.0f, fail, nullptr);
    m_timer.update();
    try
    {
        processSleepingTasks();
        FAIL() << "the callback's error was lost";
    }
    catch (const String& _trail)
    {
        EXPECT_EQ(_trail, "task failed\nBool cSleepingTask::process()");
    }
    // The task that fired before the error does not fire again.
    EXPECT_EQ(getSleepingTasks().size(), 1u);
    EXPECT_EQ(log.calls, std::vector<std::string>{"before"});
}

TEST_F(DelayedTasksTest, StepAfterALongStretchIsClamped)
{
    // Frames the logic skips do not advance tasks; the first frame after the
    // stretch brings at most 1/MinFps.
    sLog log;
    sNamed named{&log, "late"};
    new cSleepingTask(0.1f, record, &named);
    frame();
    m_clock.advance(5000);
    frame();
    EXPECT_TRUE(log.calls.empty());
    for (int i = 0; i < 6; ++i)
        frame();
    EXPECT_EQ(log.calls, std::vector<std::string>{"late"});
}
