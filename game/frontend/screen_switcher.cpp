/*
 * Leads from one game screen to another under a black control as large as the screen. It darkens
 * over the first screen's hide time, then clears over the second one's show time; m_covering tells
 * which half runs, and both share m_duration and m_remaining. Afterwards it discards itself.
 */
#include "frontend/screen_switcher.h"

#include <algorithm>

#include "base/error.h"
#include "core/timer.h"
#include "graphics/i_graphics.h"
#include "ui/scavenger.h"

using namespace Engine;

cScreenSwitcher::cScreenSwitcher(cGameScreen* _first, cGameScreen* _second)
    : cControl(nullptr), m_first(_first), m_second(_second)
{
    GUARD_BEGIN
    setColor(DXColor(0.0f, 0.0f, 0.0f, 1.0f));
    setAlpha(0.0f);
    const iGraphics* graphics = getGraphics();
    const Float width = graphics ? Float(graphics->getScreenWidth()) : 0.0f;
    const Float height = graphics ? Float(graphics->getScreenHeight()) : 0.0f;
    setSize(Vector2(width, height));
    setPosition(width * 0.5f, height * 0.5f);
    setDeep(7999.0f);
    show();
    enable();
    m_covering = true;
    m_duration = m_remaining = m_first ? m_first->getHideTime() : 0.0f;
    GUARD_END("cScreenSwitcher::cScreenSwitcher( cGameScreen* screen1, cGameScreen* screen2 )")
}

cScreenSwitcher::~cScreenSwitcher() noexcept(false) {}

// With a duration of 2 s and 0.5 s remaining the share is 0.75. A duration of zero counts as
// complete, which also avoids dividing by it.
Float cScreenSwitcher::elapsedShare() const
{
    if (m_duration <= 0.0f)
        return 1.0f;
    return 1.0f - m_remaining / m_duration;
}

void cScreenSwitcher::process()
{
    GUARD_BEGIN
    cControl::process();
    m_remaining -= getFrameDt();
    if (m_covering)
    {
        if (getAlpha() != 1.0f)
        {
            const Float a = std::min(elapsedShare(), 1.0f);
            setAlpha(a);
            // Called in each covering frame above 0.75, so onHiding must bear repeated calls.
            if (a > 0.75f && m_first)
                m_first->onHiding();
        }
        else
        {
            // Reached one frame after alpha became 1, so the first screen ends its hiding under
            // full black.
            if (m_first)
                m_first->onHideEnd(this);
            if (!m_second)
                throw "cScreenSwitcher::process(): the second screen is not defined";
            m_covering = false;
            m_duration = m_remaining = m_second->getShowTime();
        }
    }
    else
    {
        // A reveal of no length ends at alpha 0 in its first frame.
        setAlpha(std::max(1.0f - elapsedShare(), 0.0f));
        if (m_remaining < 0.0f || m_duration <= 0.0f)
        {
            m_second->onShowEnd(this);
            disable();
            hide();
            discard(this, KORVANE_WHERE);
        }
    }
    GUARD_END("void cScreenSwitcher::process()")
}
