#pragma once
// The engine's per-frame driver. Every turn of the main loop that does not
// sleep runs one logic frame: the system cursor, the frame timer, the input,
// the two processing passes of the view registry, the fades, the delayed tasks
// and the game's process-finished hook, then the draw pass when the timer says
// a picture is due. The logic also keeps the pause, inactive and loading
// states that the window and the loading screens switch, and the close query
// asked when the player closes the window.

#include "base/math_types.h"
#include "base/singleton.h"
#include "base/types.h"

namespace Engine
{

class cControl;
class iInput;

class iLogic : public cSingleton<iLogic>
{
public:
    using fGameEvent = void (*)();
    using fCloseQuery = Bool (*)();

    ~iLogic() override {}

    virtual void setPause(Bool _pause) = 0;
    virtual Bool isPaused() = 0;
    virtual void process() = 0;
    virtual void drawProcess() = 0;
    virtual const Vector2& getSysCursorPos() = 0;
    virtual void exit() = 0;
    virtual void setOnProcessFinished(fGameEvent _event) = 0;
    virtual void setInactive(Bool _inactive) = 0;
    virtual Bool isInactive() = 0;
    virtual Bool isPauseActive() { return false; }

    // While set, frames run although the logic is paused or inactive: the
    // loading screens raise it around their loading.
    void setLoading(Bool _loading) { m_loading = _loading; }
    Bool isLoading() const { return m_loading; }

    // The question asked when the window is to be closed: true keeps the
    // program running (the question has been put to the player).
    void setCloseQuery(fCloseQuery _query) { m_close_query = _query; }
    // False when no query is installed.
    Bool closeQuery();

    // Processed frames per second, measured every 0.2 seconds of timer time.
    Float getFps() const { return m_fps; }

protected:
    Bool m_loading = false;
    fCloseQuery m_close_query = nullptr;
    Float m_fps = 0.0f;
};

class cLogic : public iLogic
{
public:
    cLogic();
    ~cLogic() override;

    void setPause(Bool _pause) override { m_paused = _pause; }
    Bool isPaused() override { return m_paused; }
    // One logic frame.
    void process() override;
    // One draw pass over the shown controls.
    void drawProcess() override;
    // The system cursor in world coordinates, as read at the start of the
    // last frame that was not skipped.
    const Vector2& getSysCursorPos() override { return m_sys_cursor_pos; }
    // Ends the program: the window is destroyed and the quit message follows.
    void exit() override;
    // A null hook clears it.
    void setOnProcessFinished(fGameEvent _event) override { m_on_process_finished = _event; }
    void setInactive(Bool _inactive) override { m_inactive = _inactive; }
    Bool isInactive() override { return m_inactive; }
    Bool isPauseActive() override { return m_paused; }

    // Lets full frames run while inactive until one has been drawn.
    void requestInactiveFrame() { m_inactive_frame_request = true; }
    Bool isInactiveFrameRequested() const { return m_inactive_frame_request; }
    void updateSysCursor();

    // Draws one control; the draw pass hands it to the view registry.
    static void draw(cControl* _control);

    // The logic steps of a frame that is not loading: the game speed, by
    // default KORVANE_GAME_SPEED's (platform/system/game_speed.h).
    void setStepsPerFrame(UInt _steps) { m_steps_per_frame = _steps > 0 ? _steps : 1; }
    UInt getStepsPerFrame() const { return m_steps_per_frame; }

private:
    // The two processing passes, the fades, the delayed tasks and the
    // process-finished hook, on the frame's time step.
    void processStep();
    // A screen point in the world's coordinates, as the cursor's.
    Vector2 worldPoint(Int _x, Int _y);
    void transparencyPass();
    void measureFps();

    fGameEvent m_on_process_finished = nullptr;
    Bool m_paused = false;
    Bool m_inactive = false;
    Vector2 m_sys_cursor_pos;
    Float m_last_fps_time = 0.0f;
    UInt m_processed_frames = 0;
    Bool m_inactive_frame_request = false;
    UInt m_steps_per_frame = 1;
    Bool m_exit_asked = false;
    // The input object told where the logic places a button's pointer.
    iInput* m_placed_input = nullptr;
};

// The logic object, or none.
inline cLogic* getLogic()
{
    return static_cast<cLogic*>(iLogic::instance());
}

}  // namespace Engine
