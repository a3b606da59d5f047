#pragma once
// The application object. Its constructor makes sure that only one copy of
// the program runs, then creates every engine service in a fixed order (file
// manager, resource manager, constants, settings, window, graphics, input,
// frame timer, sound manager, logic, text table); its destructor deletes them
// again. Once the file manager exists, the logs are opened in its writable
// folder. Its main loop takes one window event per turn and runs one logic
// step whenever no event is waiting. The engine keeps no pointers to the
// services: each registers itself and is reached through its accessor.

#include <memory>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "input/window_input.h"
#include "platform/system/context.h"

namespace Platform
{
class cInstanceLock;
}

namespace Engine
{

class iEngine : public cSingleton<iEngine>
{
public:
    explicit iEngine(const sContext& _context);
    ~iEngine() override;

    // The main loop; nothing here.
    virtual void process() {}
    // Switches between windowed and full-screen mode; nothing here.
    virtual void applyWindowMode() {}
    // The start and end callbacks of the start record; true when there is none.
    virtual Bool onInit();
    virtual Bool onExit();
    // Dispatches window events until the quit message is taken; nothing here.
    virtual void peekMessageOut() {}
    virtual WindowHandle getHWND() = 0;
    virtual InstanceHandle getInstance() = 0;

protected:
    fContextCallback m_on_init = nullptr;
    fContextCallback m_on_exit = nullptr;
    void* m_user_data = nullptr;
    const char16_t* m_window_name = nullptr;
};

class cEngine : public iEngine
{
public:
    // Writes the window it creates into the record's hWnd. A second copy of
    // the program with single-instance mode ends here with exit code 0.
    explicit cEngine(sContext& context);
    ~cEngine() override;

    void process() override;
    void applyWindowMode() override;
    void peekMessageOut() override;
    WindowHandle getHWND() override { return m_hwnd; }
    InstanceHandle getInstance() override { return m_instance; }
    Bool isMinimised() const { return m_minimised; }

    WindowHandle createWindow(InstanceHandle _h_instance, WString _window_class_name);

    // The window procedure: one message of the window (platform/system/
    // window_events.h) and its parameter.
    static void windowProc(WindowHandle _hwnd, UInt _message, UInt _w_param);

    // The window-class name: "Korvane_" and the window name, or the
    // executable's file name when there is none, all in lower case.
    static WString formWindowClassName(const char16_t* _window_name,
                                       const WString& _executable_name);

private:
    // One turn of the pump with an event taken.
    // Hands the next waiting event of the window on; false when none waited.
    Bool dispatchNextEvent();

    InstanceHandle m_instance = nullptr;
    WindowHandle m_hwnd = nullptr;
    WString m_window_class_name;
    // Only a window the engine made is destroyed with it.
    Bool m_window_created = false;
    // Whether the window is minimised, as its messages told.
    Bool m_minimised = false;
    std::unique_ptr<Platform::cInstanceLock> m_instance_lock;
    cWindowInput m_window_input;
};

// The engine, or none.
inline cEngine* getEngine()
{
    return static_cast<cEngine*>(iEngine::instance());
}

// Deletes every engine service that exists, in the order of the engine's
// destruction: logic, text table, sound manager, frame timer, input,
// graphics, settings, constants, resource manager, file manager. The entry
// point calls it when the engine's construction failed half-way.
void deleteEngineServices();

}  // namespace Engine
