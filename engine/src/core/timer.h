#pragma once
// The frame timer: gives every frame its time step, holds the frame rate under
// MaxFps by sleeping, and decides which frames are drawn (about 60 a second).
//
// The running clock is kept in whole milliseconds (64-bit): a clock summed in
// a Float loses the step after hours of play (a 5 ms step grows to 5.9 ms
// after about 4.5 hours and vanishes after about 36), which would freeze the
// game. The Float values handed out are computed from it.

#include "base/singleton.h"
#include "base/types.h"

namespace Engine
{

class iTimer
{
public:
    virtual ~iTimer() {}
    virtual void update() = 0;
    virtual void reset() = 0;
    virtual Float getDt() const = 0;
    virtual Float getRealDt() const = 0;
    virtual Float getSpeed() const = 0;
    virtual void setSpeed(Float _speed) = 0;
    virtual Float getMinFps() const = 0;
    virtual void setMinFps(Float _min_fps) = 0;
    virtual Float getScaledDt() const = 0;
    virtual Float getFps() const = 0;
    virtual Float getTime() const = 0;
    virtual Bool isDrawFrame() = 0;
    virtual Bool setDrawFrame(Bool _draw) = 0;
};

class cTimer : public iTimer, public cSingleton<cTimer>
{
public:
    cTimer();
    ~cTimer() override;

    // One frame's timing; called once by every logic frame that is not skipped.
    void update() override;
    // Updates, then makes this frame's and the next frame's step 0.
    void reset() override;
    // The step: the real step times the speed; at most 1/MinFps, never 0.
    Float getDt() const override { return m_dt; }
    Float getRealDt() const override { return m_real_dt; }
    Float getSpeed() const override { return m_speed; }
    // Applies from the next update.
    void setSpeed(Float _speed) override { m_speed = _speed; }
    Float getMinFps() const override { return m_min_fps; }
    void setMinFps(Float _min_fps) override;
    Float getScaledDt() const override { return m_dt; }
    Float getFps() const override { return m_fps; }
    // Seconds since construction.
    Float getTime() const override;
    // Answers the draw flag and clears it.
    Bool isDrawFrame() override;
    // Stores the draw flag and answers the previous one.
    Bool setDrawFrame(Bool _draw) override;

private:
    void advanceClock();

    ULong m_last_clock = 0;
    Bool m_reset_pending = false;
    LongLong m_clock_ms = 0;
    Float m_speed = 1.0f;
    Float m_real_dt = 0.0f;
    Float m_dt = 0.0f;
    Double m_min_frame_ms = 5.0;
    Float m_max_dt = 1.0f / 15.0f;
    Float m_min_fps = 15.0f;
    Float m_max_fps = 200.0f;
    Float m_fps = 0.0f;
    UInt m_frame_counter = 0;
    LongLong m_last_fps_ms = 0;
    Bool m_draw_frame = true;
    Float m_draw_accumulator = 0.0f;
    Float m_draw_rate = 60.0f;
};

// The frame timer, or none.
inline cTimer* getTimer()
{
    return cTimer::instance();
}

// The time step of the current frame in seconds, scaled by the game speed;
// 0 while no timer runs, so that code stepped without one stands still.
inline Float getFrameDt()
{
    const cTimer* timer = cTimer::instance();
    return timer ? timer->getDt() : 0.0f;
}

}  // namespace Engine
