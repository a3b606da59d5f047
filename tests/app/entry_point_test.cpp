// The entry point's last line of error handling: what reaches the report, in
// which order with the end callback, and that the program ends with no
// service left, with 1 after a reported error and with 0 otherwise.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/logic.h"
#include "base/error.h"
#include "base/log.h"
#include "engine_world.h"
#include "entry_point.h"
#include "files/file_manager.h"
#include "graphics/i_graphics.h"

using namespace Engine;
using namespace app_test;

namespace
{

// Message boxes and the early log go to files in m_records, apart from the world's own folder, so
// a test runs the engine to its end and then reads what was reported.
class EntryPoint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::setenv("KORVANE_MESSAGE_BOX_LOG", m_records.file("boxes").c_str(), 1);
        cLog::setFolder(m_records.path().string());
        // Differs from the empty string, so a callback that never ran can't pass for one that ran
        // before any box was written.
        s_boxes_at_exit = "unset";
    }
    void TearDown() override { ::unsetenv("KORVANE_MESSAGE_BOX_LOG"); }

    std::string boxes() const { return cTestFolder::readAll(m_records.file("boxes")); }

    // Static because the context takes plain function pointers: a lambda without captures can't
    // reach the fixture, so the path goes in and the text comes out through these two.
    static std::string s_boxes_path;
    static std::string s_boxes_at_exit;
    cTestFolder m_records;
};

std::string EntryPoint::s_boxes_path;
std::string EntryPoint::s_boxes_at_exit;

void failingHook()
{
    throw "frame failed";
}

TEST_F(EntryPoint, ErrorFromTheLoopRunsTheEndCallbackThenTheReport)
{
    cEngineWorld world;
    s_boxes_path = m_records.file("boxes");
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setOnProcessFinished(&failingHook);
        return true;
    };
    world.context.onExit = [](void* _user_data) -> Bool
    {
        // The expected entry is plain "exit" although userData is set, so on the error path the
        // callback must get a null pointer.
        callbackLog().push_back(_user_data ? "exit with data" : "exit");
        s_boxes_at_exit = cTestFolder::readAll(s_boxes_path);
        return true;
    };
    int data = 0;
    world.context.userData = &data;

    EXPECT_EQ(runEngine(world.context), 1);
    EXPECT_EQ(callbackLog(), (std::vector<std::string>{"exit"}));
    EXPECT_EQ(s_boxes_at_exit, "");
    // The thrown text comes first, then the functions the error passed through, innermost first.
    EXPECT_EQ(boxes(), "[Error]\nframe failed\nvoid cLogic::process()\nvoid cEngine::process()\n");
    EXPECT_TRUE(callStack().empty());
    EXPECT_EQ(getEngine(), nullptr);
    EXPECT_EQ(getFileManager(), nullptr);
    EXPECT_EQ(getGraphics(), nullptr);
}

TEST_F(EntryPoint, WhatFailsWhileTheGameLayerGoesDoesNotReplaceTheLoopsError)
{
    cEngineWorld world;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setOnProcessFinished(&failingHook);
        return true;
    };
    // A save that fails on the way out leaves its own trail behind.
    world.context.onExit = [](void*) -> Bool
    {
        // Overwrites the shared trail during the end callback; the loop's error still shows only
        // if its text was taken before this runs.
        callStack() = "File \"profiles.xml\" can't be written.\nvoid cProfile::save()";
        return true;
    };
    EXPECT_EQ(runEngine(world.context), 1);
    EXPECT_EQ(boxes(), "[Error]\nframe failed\nvoid cLogic::process()\nvoid cEngine::process()\n");
}

TEST_F(EntryPoint, ConstructionErrorAsksForARestartAndSkipsTheEndCallback)
{
    cEngineWorld world;
    // Cut off inside a tag, so the constructor fails while reading settings and neither callback
    // gets to run.
    world.writeData("sys/settings.xml", "<main><graphics");
    EXPECT_EQ(runEngine(world.context), 1);
    EXPECT_TRUE(callbackLog().empty());
    const std::string text = boxes();
    const std::string last = "\ncEngine::cEngine(sContext &context)\nRestart the game please.\n";
    // Without this check a shorter text would make the unsigned subtraction below wrap and substr
    // throw.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // rfind gives the last match, so 0 means one report only, at the very start.
    EXPECT_EQ(text.rfind("[Error]"), 0u);
    // The services made before the failure are gone too.
    EXPECT_EQ(getFileManager(), nullptr);
    // The file manager was made: the log is in its writable folder.
    const std::string log = cTestFolder::readAll(world.commonPath("error.log"));
    EXPECT_NE(log.find("Restart the game please."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_records.file("error.log")));
}

TEST_F(EntryPoint, NormalRunEndsWithoutAReport)
{
    cEngineWorld world;
    // Replaces recordInit, hence the "init" pushed by hand; "exit" still comes from the world's
    // recordExit.
    world.context.onInit = [](void*) -> Bool
    {
        callbackLog().push_back("init");
        getLogic()->exit();
        return true;
    };
    EXPECT_EQ(runEngine(world.context), 0);
    EXPECT_EQ(callbackLog(), (std::vector<std::string>{"init", "exit"}));
    EXPECT_EQ(boxes(), "");
    EXPECT_EQ(getEngine(), nullptr);
}

}  // namespace
