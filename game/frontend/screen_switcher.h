#pragma once
// Changes from one screen to another behind a full-screen black cover: the
// cover fades in over the first screen's hide time, the first screen hears
// that it is covered, the cover fades out over the second screen's show time,
// the second screen hears that it is revealed, and the switcher removes
// itself. A phase of no length (0 or less) ends in its first frame.

#include "ui/control.h"

class cScreenSwitcher;

// A screen the switcher can cover or reveal.
class cGameScreen
{
public:
    virtual ~cGameScreen() = default;
    // How long the reveal of this screen lasts.
    virtual Engine::Float getShowTime() = 0;
    // How long the cover over this screen takes.
    virtual Engine::Float getHideTime() = 0;
    virtual void onShowEnd(cScreenSwitcher* _switcher) = 0;
    virtual void onHideEnd(cScreenSwitcher* _switcher) = 0;
    // Each cover frame past three quarters.
    virtual void onHiding() = 0;
};

class cScreenSwitcher : public Engine::cControl
{
public:
    // The second screen may follow through setSecondScreen before the cover
    // is complete.
    cScreenSwitcher(cGameScreen* _first, cGameScreen* _second);
    ~cScreenSwitcher() noexcept(false) override;

    void process() override;
    void setSecondScreen(cGameScreen* _second) { m_second = _second; }

    Engine::Bool isCovering() const { return m_covering; }
    Engine::Float getRemaining() const { return m_remaining; }

private:
    // The share of the phase gone; a phase of no length is over at once.
    Engine::Float elapsedShare() const;

    cGameScreen* m_first = nullptr;
    cGameScreen* m_second = nullptr;
    Engine::Float m_duration = 0.0f;
    Engine::Float m_remaining = 0.0f;
    Engine::Bool m_covering = true;
};
