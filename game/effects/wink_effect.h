#pragma once
// Blinking a control to draw the eye to it. Neither class is a view: the
// owner keeps one inside itself, sets it up once, starts and stops it, and
// calls processWinksEffect from its own per-frame work.
//
// cWinkEffect blinks a control a counted number of times: each wink is a
// linear fall of the alpha of the control and all its descendants from 1 to a
// lower alpha and a rise back (or, for a button, its hover picture while
// rising and its normal picture while falling), one_wink_time seconds in all.
// A count of -1, or any negative count, never runs out. A finished series
// may repeat after a pause. A one_wink_time that is not above 0 makes wink do
// nothing, and stalls a blink that runs already.
//
// cOverlayWinkEffect pulses the alpha of a picture laid over the control on a
// cosine with a floor, in series of steps with a rest between them; while the
// overlay is shown the control carries render-type flag 4.

#include "base/types.h"

namespace Engine
{
class cControl;
}

class cWinkEffect
{
public:
    cWinkEffect() = default;
    cWinkEffect(const cWinkEffect&) = delete;
    cWinkEffect& operator=(const cWinkEffect&) = delete;
    // A control still blinking is restored.
    virtual ~cWinkEffect() noexcept(false);

    // Does not stop or restart a running blink.
    void setParameters(Engine::cControl* _ctrl, Engine::Bool _button_states,
                       Engine::Float _one_wink_time, Engine::Float _wink_transparent_alpha);
    // Starts _winks winks (0: none, negative: endless), the series repeated
    // after _repetition_pause seconds when that is not 0. The control is
    // touched from the next step on.
    void wink(Engine::Int _winks, Engine::Float _repetition_pause = 0.0f);
    // Stops any blink or pause and restores the control: alpha 1 on it and its
    // descendants, or a button's normal picture.
    virtual void resetWinksEffect();
    // One frame's step.
    void processWinksEffect();
    // Applies a step: the alpha in alpha mode; in button mode the state
    // picture of the new half, only when the half has just switched.
    virtual void updateAlphaForWinksEffect(Engine::Float _alpha,
                                           Engine::Bool _reverse_appearance_direction,
                                           Engine::Bool _last_update);

    Engine::Bool isWinking() const { return m_winks_left != 0; }
    // In the pause between two series.
    Engine::Bool isSleeping() const { return m_winks_left != 0 && m_sleep_left > 0.0f; }
    // Ends the pause: the next series starts on the next step.
    void wakeUp() { m_sleep_left = 0.0f; }
    Engine::Int getWinksLeft() const { return m_winks_left; }
    Engine::Bool isRising() const { return m_rising; }
    Engine::Float getHalfWinkTimeLeft() const { return m_half_timer; }
    Engine::Float getSleepLeft() const { return m_sleep_left; }
    Engine::cControl* getControl() const { return m_control; }

private:
    Engine::Int m_winks_left = 0;
    Engine::Bool m_rising = false;
    Engine::Float m_half_timer = 0.0f;
    Engine::Float m_one_wink_time = 1.0f;
    Engine::Float m_wink_transparent_alpha = 0.0f;
    Engine::cControl* m_control = nullptr;
    Engine::Bool m_button_states = false;
    Engine::Float m_repetition_pause = 0.0f;
    Engine::Float m_sleep_left = 0.0f;
    Engine::Int m_winks_total = 0;
};

class cOverlayWinkEffect
{
public:
    // Render-type flag the control carries while its overlay is shown.
    static constexpr Engine::UInt kOverlayShownFlag = 4;

    cOverlayWinkEffect() = default;
    cOverlayWinkEffect(const cOverlayWinkEffect&) = delete;
    cOverlayWinkEffect& operator=(const cOverlayWinkEffect&) = delete;
    virtual ~cOverlayWinkEffect() noexcept(false);

    // A cosine cycle lasts half of _one_wink_time; a series is _series_length
    // steps (a frame with the overlay at the floor is one step; 0 reads as 1),
    // followed by _pause seconds of rest.
    void setParameters(Engine::cControl* _ctrl, Engine::cControl* _overlay,
                       Engine::Float _one_wink_time, Engine::Float _wink_transparent_alpha,
                       Engine::Float _pause, Engine::UInt _series_length);
    // -1 shows the overlay and flags the control; any other count hides the
    // overlay at alpha 0 and clears the flag. Ignored without a control and an
    // overlay, or with a cycle that is not above 0.
    void wink(Engine::Int _winks);
    // Hides the overlay at alpha 0, clears the flag, restarts the series.
    virtual void resetWinksEffect();
    void processWinksEffect();

    Engine::Int getWinks() const { return m_winks; }
    Engine::UInt getCountdown() const { return m_countdown; }
    Engine::Float getPauseLeft() const { return m_pause_left; }

private:
    Engine::Int m_winks = 0;
    Engine::Float m_period = 0.0f;
    Engine::Float m_floor = 0.0f;
    Engine::cControl* m_control = nullptr;
    Engine::cControl* m_overlay = nullptr;
    Engine::Float m_elapsed = 0.0f;
    Engine::UInt m_series_length = 0;
    Engine::UInt m_countdown = 0;
    Engine::Float m_pause = 0.0f;
    Engine::Float m_pause_left = 0.0f;
};
