/*
 * Measures each frame against a millisecond clock, sleeps away the time left under the frame limit
 * and derives the time step and the draw flag. In update() the clock advances twice, before the
 * sleep to learn the work time and after it to learn the whole frame. The limits come from the
 * constants, with the member defaults standing in for absent ones.
 */
#include "core/timer.h"

#include "base/error.h"
#include "core/constants.h"
#include "platform/system/clock.h"

namespace Engine
{

cTimer::cTimer()
{
    GUARD_BEGIN
    if (iConstants* constants = getConstants())
    {
        constants->getPropertyT(u"Time", u"MinFps", m_min_fps);
        constants->getPropertyT(u"Time", u"MaxFps", m_max_fps);
    }
    // With MaxFps 200 a frame lasts at least 5 ms; with MinFps 15 the step is capped at about
    // 0.067 s.
    m_min_frame_ms = 1000.0 / Double(m_max_fps);
    m_max_dt = 1.0f / m_min_fps;
    m_draw_rate = m_max_fps > 60.0f ? 60.0f : m_max_fps;
    // Starting from the current reading keeps the time before construction out of the first frame.
    m_last_clock = Platform::getTime();
    GUARD_END("cTimer::cTimer")
}

cTimer::~cTimer() {}

void cTimer::advanceClock()
{
    ULong reading = Platform::getTime();
    // The 32-bit millisecond counter wraps after about 49.7 days; the frame
    // across the wrap counts as one millisecond.
    if (reading < m_last_clock)
        m_clock_ms += 1;
    else
        m_clock_ms += reading - m_last_clock;
    m_last_clock = reading;
}

void cTimer::update()
{
    // The clock still stands where the previous update left it, so this marks the start of the
    // frame.
    const LongLong frame_start = m_clock_ms;
    advanceClock();

    const LongLong since_measure = m_clock_ms - m_last_fps_ms;
    if (since_measure > 100)
    {
        m_fps = Float(Double(m_frame_counter) / (Double(since_measure) * 0.001));
        m_last_fps_ms = m_clock_ms;
        m_frame_counter = 0;
    }
    else
    {
        ++m_frame_counter;
    }

    if (m_fps > 0.0f)
    {
        // At 200 frames a second each frame adds 0.3, so the fourth reaches 1.2, is drawn and
        // leaves 0.2 over. A remainder above 1 is dropped, so slow frames build up no backlog.
        m_draw_accumulator += m_draw_rate / m_fps;
        if (m_draw_accumulator >= 1.0f)
        {
            m_draw_frame = true;
            m_draw_accumulator -= 1.0f;
            if (m_draw_accumulator > 1.0f)
                m_draw_accumulator = 0.0f;
        }
    }

    // The work time is what passed since the end of the previous update.
    const Double work_ms = Double(m_clock_ms - frame_start);
    if (work_ms < m_min_frame_ms)
        Platform::sleepFor(ULong(m_min_frame_ms - work_ms));
    else
        Platform::yieldThread();

    advanceClock();

    m_real_dt = Float(Double(m_clock_ms - frame_start) * 0.001);
    if (m_real_dt > m_max_dt)
    {
        // A 200 ms frame counts as about 67 ms at MinFps 15: the game slows down instead of
        // jumping.
        m_real_dt = m_max_dt;
        m_draw_frame = true;
    }
    if (m_real_dt == 0.0f)
        m_real_dt = 0.000001f;
    m_dt = m_real_dt * m_speed;

    if (m_reset_pending)
    {
        // Comes last, so that the zero also overrides the minimum step set above.
        m_reset_pending = false;
        m_real_dt = 0.0f;
        m_dt = 0.0f;
    }
}

void cTimer::reset()
{
    GUARD_BEGIN
    update();
    m_reset_pending = true;
    m_real_dt = 0.0f;
    m_dt = 0.0f;
    GUARD_END("void cTimer::reset")
}

void cTimer::setMinFps(Float _min_fps)
{
    m_min_fps = _min_fps;
    m_max_dt = 1.0f / _min_fps;
}

Float cTimer::getTime() const
{
    return Float(Double(m_clock_ms) * 0.001);
}

Bool cTimer::isDrawFrame()
{
    Bool draw = m_draw_frame;
    m_draw_frame = false;
    return draw;
}

Bool cTimer::setDrawFrame(Bool _draw)
{
    Bool previous = m_draw_frame;
    m_draw_frame = _draw;
    return previous;
}

}  // namespace Engine
