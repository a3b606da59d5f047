#pragma once
// The day clock on the HUD. Its own picture is the face; the frame of the
// "TimeLayer" child shows the share of the day gone, read from the level
// every frame. In Timed mode the first frame at the day's end requests the
// sound "end_of_the_day" (at most once a minute) and blinks the "Overlay"
// child over the face for watch_blink_time seconds: the face then writes the
// stencil mask (render flag 4) and the overlay draws only inside it (flags
// 1 and 8). init, at each day start, puts it back to running.
//
// A layout without "period" (or with one of 0 or less) gives no blink: the
// overlay stays hidden. A time layer of no frames stays on frame 0.

#include "ui/picture.h"

class cWatch : public Engine::cPicture
{
public:
    explicit cWatch(Engine::cView* _parent);
    ~cWatch() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;

    void init();
    void progressChanged();
    void startOverlay();
    // Each stores, then reads the level's time again.
    void setValue(Engine::Float _value);
    void setMaxValue(Engine::Float _max);
    void onTimerChanged(const Engine::Float& _value);

    Engine::cPicture* getTimeLayer() const { return m_time_layer; }
    Engine::cPicture* getOverlay() const { return m_overlay; }
    Engine::Bool isOverlayOn() const { return m_overlay_on; }
    Engine::Float getBlinkTime() const { return m_blink_time; }
    Engine::Float getPeriod() const { return m_period; }
    Engine::Float getValue() const { return m_value; }
    Engine::Float getMaxValue() const { return m_max_value; }
    Engine::UInt getFramesCount() const { return m_frames_count; }

    // The render flag the face carries while the overlay blinks.
    static constexpr Engine::UInt kStencilWriteFlag = 4;

private:
    Engine::UInt lastFrame() const { return m_frames_count > 0 ? m_frames_count - 1 : 0; }

    Engine::cPicture* m_time_layer = nullptr;
    Engine::cPicture* m_overlay = nullptr;
    Engine::Bool m_overlay_on = false;
    Engine::Float m_blink_time = 0.0f;
    Engine::Float m_period = 0.0f;
    Engine::Float m_min_alpha = 0.5f;
    Engine::Float m_notif_time_prior_end = 3.0f;
    Engine::Float m_watch_blink_time = 3.0f;
    Engine::Float m_max_value = 1.0f;
    Engine::Float m_value = 0.0f;
    Engine::Float m_day_end = 0.0f;
    Engine::UInt m_frames_count = 0;
};
