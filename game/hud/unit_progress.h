#pragma once
// The progress bar a unit shows over itself for timed work. An inverse bar
// empties as the work goes on: it shows the maximum less the value.

#include "ui/progress_float.h"

class cUnitProgress : public Engine::cProgressFloat
{
public:
    cUnitProgress(Engine::cView* _parent, Engine::Bool _inverse);
    ~cUnitProgress() noexcept(false) override;

    // A value above the maximum counts as the maximum; then the bar redraws.
    void setValue(Engine::Float _v);
    Engine::Bool isInverse() const { return m_inverse; }

private:
    Engine::Bool m_inverse = false;
};
