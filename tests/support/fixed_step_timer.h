#pragma once
// A frame timer whose step is exactly what the test or benchmark sets (the
// real timer counts whole milliseconds, so 1/60 s would come out as 16 or
// 17 ms). It is the frame timer singleton for as long as it lives.

#include "core/timer.h"

namespace TestSupport
{

class cFixedStepTimer : public Engine::cTimer
{
public:
    explicit cFixedStepTimer(Engine::Float _step) : m_step(_step) {}

    Engine::Float getDt() const override { return m_step; }
    Engine::Float getScaledDt() const override { return m_step; }
    void setStep(Engine::Float _step) { m_step = _step; }

private:
    Engine::Float m_step;
};

}  // namespace TestSupport
