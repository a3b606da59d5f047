// The engine's main loop, its window procedure and the window-mode switch.

#include "app/engine.h"
#include "app/logic.h"
#include "base/error.h"
#include "core/constants.h"
#include "core/settings.h"
#include "graphics/i_graphics.h"
#include "input/input.h"
#include "input/window_cursor.h"
#include "platform/input/event_pump.h"
#include "platform/system/clock.h"
#include "platform/system/instance_lock.h"
#include "platform/system/quit.h"
#include "platform/system/termination.h"
#include "platform/system/window.h"
#include "platform/system/window_events.h"
#include "sound/sound_manager.h"

namespace Engine
{

using namespace Platform;

namespace
{

// Null both when there is no input object and when the one installed is not a cInput, so callers
// have one pointer to test.
cInput* inputObject()
{
    return dynamic_cast<cInput*>(getInput());
}

void pauseSound(Bool _pause)
{
    if (cSoundManager* sound = getSoundManager())
        sound->pause(_pause);
}

void setLogicInactive(Bool _inactive)
{
    if (cLogic* logic = getLogic())
        logic->setInactive(_inactive);
}

void setLogicPause(Bool _pause)
{
    if (cLogic* logic = getLogic())
        logic->setPause(_pause);
}

void acquireInput()
{
    if (cInput* input = inputObject())
        input->acquireDevices();
}

void unacquireInput()
{
    if (cInput* input = inputObject())
        input->unacquireDevices();
}

Bool isFullscreenNow()
{
    iGraphics* graphics = getGraphics();
    return graphics && graphics->isFullscreen();
}

Bool isWindowMinimised()
{
    cEngine* engine = getEngine();
    return engine && engine->isMinimised();
}

}  // namespace

// Each turn gets only as far as its first piece of work: the end of the program, one event, a
// sleep or one logic frame. While dispatchNextEvent() answers true the loop starts over, so no
// frame runs until it answers false, and a quit message is looked for between any two events.
void cEngine::process()
{
    GUARD_BEGIN
    onInit();
    for (;;)
    {
        // A termination signal ends the program as the quit message does.
        if (takeTerminationRequest())
            postQuitMessage(0);
        if (takeQuitMessage(nullptr))
        {
            onExit();
            return;
        }
        if (dispatchNextEvent())
            continue;
        if (m_instance_lock && m_instance_lock->takeFrontRequest())
            bringWindowToFront(m_hwnd, m_minimised);

        cLogic* logic = getLogic();
        // A minimised window sleeps as a paused one does: nothing of it is
        // seen, and a frame would only be skipped. A paused window that is
        // seen draws the frames asked of it (its picture was lost).
        const Bool asked = !m_minimised && logic && logic->isInactiveFrameRequested();
        // Loading overrides both the pause and the minimised state. A paused window that is seen,
        // with a frame requested, gets through; minimised, the same request leaves asked false and
        // the turn sleeps. A paused logic let through without loading runs no steps in
        // cLogic::process(), it only draws. An inactive logic that is not paused is not held here:
        // process() itself returns early for it.
        if (!logic || ((logic->isPaused() || m_minimised) && !logic->isLoading() && !asked))
        {
            // Without the wait the loop would spin at full speed while there is nothing to run.
            sleepFor(1);
            continue;
        }
        logic->process();
    }
    GUARD_END("void cEngine::process()")
}

// Returns only when a quit message can be taken, so one must be posted beforehand, as
// reportError() does, or by an event handled here. The answer of dispatchNextEvent() is ignored:
// having no event waiting does not end the loop.
void cEngine::peekMessageOut()
{
    GUARD_BEGIN
    for (;;)
    {
        if (takeQuitMessage(nullptr))
            return;
        dispatchNextEvent();
    }
    GUARD_END("cEngine::peekMessageOut")
}

Bool cEngine::dispatchNextEvent()
{
    // The lambda captures nothing, so the engine travels as the user pointer and is cast back
    // inside; the window handle is read from it when the event arrives.
    return pumpEvent(
        m_hwnd, m_minimised, &m_window_input,
        [](void* _engine, std::uint32_t _message, std::uint32_t _param)
        { windowProc(static_cast<cEngine*>(_engine)->m_hwnd, _message, _param); },
        this);
}

// Some cases call this function again to reuse another message's handling: losing the focus in
// fullscreen ends in SC_MINIMIZE, closing without a logic in WM_DESTROY. Messages may come while
// the engine, logic, graphics or input object does not exist, so each is tested before use.
void cEngine::windowProc(WindowHandle _hwnd, UInt _message, UInt _w_param)
{
    cEngine* engine = getEngine();
    switch (_message)
    {
        case WM_DESTROY:
            postQuitMessage(0);
            break;

        case WM_SIZE:
            // Maximising serves as the request to change the window mode; other sizes are ignored.
            if (_w_param == SIZE_MAXIMIZED && engine)
                engine->applyWindowMode();
            break;

        case WM_ACTIVATE:
            if (_w_param == WA_INACTIVE)
            {
                unacquireInput();
                iGraphics* graphics = getGraphics();
                if (graphics && graphics->isFullscreen())
                {
                    minimiseWindow(_hwnd);
                    // The nested call records the minimised state, makes the logic inactive and
                    // pauses the sound, so this branch does none of that itself.
                    windowProc(_hwnd, WM_SYSCOMMAND, SC_MINIMIZE);
                }
                else if (graphics)
                {
                    setLogicInactive(true);
                    // An inactive logic returns before drawing unless a frame is requested; the
                    // request stays set until one picture has been drawn.
                    if (cLogic* logic = getLogic())
                        logic->requestInactiveFrame();
                    pauseSound(true);
                }
                else
                {
                    setLogicInactive(true);
                    pauseSound(true);
                }
            }
            else if (_w_param == WA_ACTIVE || _w_param == WA_CLICKACTIVE)
            {
                acquireInput();
                // Clears the pause whoever set it, not only one set by a lost focus.
                setLogicPause(false);
                pauseSound(false);
                setLogicInactive(false);
            }
            break;

        case WM_CLOSE:
        {
            cLogic* logic = getLogic();
            // A true answer keeps the program running. False, also given when no query is
            // installed, goes to exit(), which stops further steps of the current frame and then
            // sends WM_DESTROY through this function.
            if (logic && logic->closeQuery())
                bringWindowToFront(_hwnd, false);
            else if (logic)
                logic->exit();
            else
                windowProc(_hwnd, WM_DESTROY, 0);
            break;
        }

        case WM_ACTIVATEAPP:
            if (_w_param == 1 && isWindowMinimised())
            {
                setLogicInactive(true);
                // SC_RESTORE clears the inactive state but not this pause; a later activation
                // does.
                setLogicPause(true);
                pauseSound(true);
            }
            else if (_w_param == 1)
            {
                bringWindowToFront(_hwnd, false);
                setLogicInactive(false);
                acquireInput();
                setLogicPause(false);
                pauseSound(false);
            }
            else
            {
                unacquireInput();
                if (isFullscreenNow())
                {
                    minimiseWindow(_hwnd);
                    windowProc(_hwnd, WM_SYSCOMMAND, SC_MINIMIZE);
                }
                else
                {
                    setLogicInactive(true);
                    pauseSound(true);
                }
            }
            break;

        case WM_SYSCOMMAND:
            if (_w_param == SC_RESTORE)
            {
                if (engine)
                    engine->m_minimised = false;
                setLogicInactive(false);
                pauseSound(false);
            }
            else if (_w_param == SC_MINIMIZE)
            {
                if (engine)
                    engine->m_minimised = true;
                setLogicInactive(true);
                pauseSound(true);
            }
            else if (_w_param == SC_MAXIMIZE)
            {
                // Restoring first clears m_minimised; otherwise the main loop would go on sleeping
                // although the logic is active again.
                if (isWindowMinimised())
                    windowProc(_hwnd, WM_SYSCOMMAND, SC_RESTORE);
                setLogicInactive(false);
                pauseSound(false);
            }
            break;

        case WM_MOUSEMOVE:
            showWindowCursor();
            break;

        case WM_PAINT:
            // Also a paused or inactive logic draws the next frame.
            if (cLogic* logic = getLogic())
                logic->requestInactiveFrame();
            break;

        default:
            break;
    }
}

// Decides from the stored setting, not from the mode the graphics object is in, and switches
// nothing itself: it writes the setting and requests a reset.
void cEngine::applyWindowMode()
{
    iSettings* settings = getSettings();
    iConstants* constants = getConstants();
    iGraphics* graphics = getGraphics();
    if (!settings || !constants || !graphics)
        return;

    // A lookup leaves its output alone when the key is missing, so these initial values are the
    // defaults: windowed, with neither mode forced.
    Bool fullscreen = false;
    Bool only_windowed = false;
    Bool only_fullscreen = false;
    settings->getPropertyT(u"graphics", u"fullscreen", fullscreen);
    constants->getPropertyT(u"graphics", u"only_windowed", only_windowed);
    constants->getPropertyT(u"graphics", u"only_fullscreen", only_fullscreen);

    // Keeps the new setting and the reset request together; a branch that changes nothing requests
    // no reset.
    auto write = [&](Bool _fullscreen)
    {
        settings->setPropertyT(u"graphics", u"fullscreen", _fullscreen);
        graphics->requestReset(true);
    };
    // Wins over only_fullscreen when both are set. With fullscreen stored as true it writes false;
    // with false already stored nothing happens.
    if (only_windowed)
    {
        if (fullscreen)
            write(false);
    }
    else if (only_fullscreen)
    {
        if (!fullscreen)
            write(true);
    }
    else if (fullscreen)
    {
        // With neither mode forced, maximising toggles the setting: false always becomes true, but
        // true becomes false only if fitsDesktop(false) agrees, and otherwise stays.
        if (graphics->fitsDesktop(false))
            write(false);
    }
    else
    {
        write(true);
    }
}

}  // namespace Engine
