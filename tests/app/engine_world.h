#pragma once
// An engine of its own for one test: a data folder and a writable folder in a
// temporary folder, SDL's dummy video driver (no display), the Null graphics
// device, the scripted input backend and a manual clock, so the real engine
// runs its real window procedure and main loop without a screen or waiting.

#include <SDL.h>
#include <signal.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "platform/gfx/null_gfx.h"
#include "support/scripted_input.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"
#include "platform/system/context.h"
#include "test_folder.h"

namespace app_test
{

// What the start and end callbacks of the start record saw, in order.
inline std::vector<std::string>& callbackLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

inline Engine::Bool recordInit(void*)
{
    callbackLog().push_back("init");
    return true;
}

inline Engine::Bool recordExit(void*)
{
    callbackLog().push_back("exit");
    return true;
}

inline void writeFile(const std::string& _path, const std::string& _bytes)
{
    std::filesystem::create_directories(std::filesystem::path(_path).parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << _bytes;
}

constexpr const char* kAppDirectory = "EngineTest";

inline std::string constantsXml(const std::string& _game_extra = "",
                                const std::string& _graphics = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<constants>\n"
           "  <game app_directory=\"" +
           std::string(kAppDirectory) + "\" window_title=\"Test Café\" " + _game_extra +
           "/>\n"
           "  <graphics " +
           _graphics +
           "/>\n"
           "  <Time MinFps=\"15\" MaxFps=\"200\"/>\n"
           "</constants>\n";
}

class cEngineWorld
{
public:
    explicit cEngineWorld(const std::string& _constants = constantsXml())
    {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("XDG_DATA_HOME", m_folder.file("user").c_str(), 1);
        callbackLog().clear();
        m_data_dir = m_folder.file("Data");
        if (!_constants.empty())
            writeData("sys/constants.xml", _constants);
        writeData("sys/settings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>\n"
                  "  <graphics fullscreen=\"0\" width=\"800\" height=\"600\"/>\n</main>\n");
        writeData("sys/strings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n"
                  "  <s><text>IDS_OK</text><translation>OK</translation></s>\n</Strings>\n");
        context.dataDir = m_data_dir.c_str();
        context.noSound = true;
        context.singleInstance = false;
        context.onInit = &recordInit;
        context.onExit = &recordExit;
    }
    ~cEngineWorld()
    {
        engine.reset();
        Engine::deleteEngineServices();
    }

    void writeData(const std::string& _name, const std::string& _bytes)
    {
        writeFile(m_data_dir + "/" + _name, _bytes);
    }
    std::string commonPath(const std::string& _name) const
    {
        return m_folder.file("user/" + std::string(kAppDirectory) + "/" + _name);
    }

    Engine::cEngine& start()
    {
        engine = std::make_unique<Engine::cEngine>(context);
        return *engine;
    }

    // An event of the engine's window, as SDL's pump would queue it.
    void pushWindowEvent(Uint8 _event)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = _event;
        event.window.windowID = context.hWnd ? SDL_GetWindowID(context.hWnd) : 0;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    // The system's termination signal once the clock slept so many times
    // (the main loop sleeps every turn).
    void endLoopAfterSleeps(std::uint32_t _sleeps)
    {
        clock.setOnSleep(
            [this, _sleeps]
            {
                if (clock.getSleepCount() == _sleeps)
                    ::raise(SIGTERM);
            });
    }
    void pushEvent(Uint32 _type)
    {
        SDL_Event event{};
        event.type = _type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    Platform::cManualClock clock{1000};
    Platform::cNullGfx gfx;
    Platform::cScriptedInput input;
    Engine::sContext context;
    std::unique_ptr<Engine::cEngine> engine;

private:
    cTestFolder m_folder;
    std::string m_data_dir;
};

}  // namespace app_test
