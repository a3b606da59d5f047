/*
 * Turns the level's time into a frame of the time layer and, once a timed day is over, into a
 * pulsing alpha on the overlay. Each frame process has progressChanged pick the frame and perhaps
 * call startOverlay, then advances the blink while m_overlay_on is set. init must run before the
 * first frame: until then m_day_end is 0, and a time of 0 already counts as the end.
 */
#include "hud/watch.h"

#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"

using namespace Engine;

namespace
{

// Alpha BD, red BD, green BD, blue FF.
const DWORD kDefaultOverlayColor = 0xBDBDBDFF;
// Flag 1: the modulating blend; flag 8: only where the stencil mask is set.
const UInt kOverlayRenderType = 9;

}  // namespace

cWatch::cWatch(cView* _parent) : cPicture(_parent)
{
    GUARD_BEGIN
    m_time_layer = new cPicture(this);
    m_overlay = new cPicture(this);
    GUARD_END("cWatch::cWatch( cView* _parent )")
}

cWatch::~cWatch() noexcept(false) {}

void cWatch::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    iXML* node = nullptr;
    if (_xml_doc->get("TimeLayer", node) && node)
        m_time_layer->loadXML(node);
    node = nullptr;
    if (_xml_doc->get("Overlay", node) && node)
        m_overlay->loadXML(node);
    const iXML& xml = *_xml_doc;
    DXColor color(kDefaultOverlayColor);
    fromString(color, xml[u"OverlayColor"]);
    m_overlay->setColor(color);
    m_overlay->setRenderType(kOverlayRenderType);
    fromString(m_period, xml[u"period"]);
    fromString(m_min_alpha, xml[u"min_alpha"]);
    fromString(m_notif_time_prior_end, xml[u"notif_time_prior_end"]);
    fromString(m_watch_blink_time, xml[u"watch_blink_time"]);
    m_frames_count = m_time_layer->getFramesCount();
    m_time_layer->setLength(Float(m_frames_count));
    GUARD_END("void cWatch::loadXML( iXML* _xml_doc )")
}

void cWatch::init()
{
    GUARD_BEGIN
    cGame* game = getGame();
    // The day's end is set first because setValue and setMaxValue both run progressChanged, which
    // compares against it. The overlay is switched off after them, so a blink they start is
    // dropped.
    m_day_end = game ? game->getMaxLevelTime() : 0.0f;
    setValue(0.0f);
    setMaxValue(m_day_end);
    m_overlay->hide();
    m_overlay->setAlpha(0.0f);
    m_overlay_on = false;
    setRenderType(getFlags() & ~kStencilWriteFlag);
    m_blink_time = 0.0f;
    progressChanged();
    GUARD_END("void cWatch::init()")
}

void cWatch::progressChanged()
{
    GUARD_BEGIN
    cGame* game = getGame();
    m_value = game ? game->getCurrentLevelTime() : 0.0f;
    if (m_value >= m_day_end)
    {
        m_time_layer->setAnimFrame(lastFrame());
        if (getGameConfig().isTimedMode() && m_value >= m_day_end - m_notif_time_prior_end &&
            !m_overlay_on)
        {
            if (cGameSounds* sounds = getGameSounds())
                sounds->playSingle("end_of_the_day", 60.0f, 0.0f);
            startOverlay();
        }
        return;
    }
    const Float share = m_max_value > 0.0f ? m_value / m_max_value : 0.0f;
    // Scaling by the last index, not the count, keeps the position inside the frames: with 9
    // frames, half a day gives 4.
    m_time_layer->setAnimPosition(Float(lastFrame()) * share);
    GUARD_END("void cWatch::progressChanged()")
}

void cWatch::startOverlay()
{
    GUARD_BEGIN
    m_overlay_on = true;
    m_overlay->show();
    setRenderType(getFlags() | kStencilWriteFlag);
    GUARD_END("\"void cWatch::startOverlay()\"")
}

void cWatch::process()
{
    GUARD_BEGIN
    cPicture::process();
    progressChanged();
    if (!m_overlay_on)
        return;
    // Only init clears this clock. After the blink has run out, progressChanged may switch the
    // overlay on again, and the branch below hides it in the same call.
    m_blink_time += getFrameDt();
    // Without a positive period there is no cycle to follow: the overlay
    // stays hidden rather than the reduction below running for ever.
    if (m_blink_time > m_watch_blink_time || m_period <= 0.0f)
    {
        if (m_blink_time > m_watch_blink_time)
            m_overlay_on = false;
        m_overlay->hide();
        m_overlay->setAlpha(0.0f);
        return;
    }
    const Float t = std::fmod(m_blink_time, m_period);
    const Float x = t * 2.0f * 3.1415927f / m_period;
    // c is 1 at the start of a period, 0 at a quarter and 2 at three quarters. Below m_min_alpha
    // the last alpha stays; with 0.5 that lasts from 1/12 to 5/12 of the period.
    const Float c = 1.0f - std::sin(x);
    if (c >= m_min_alpha)
        m_overlay->setAlpha(c);
    GUARD_END("void cWatch::process()")
}

void cWatch::setValue(Float _value)
{
    // This value lasts only until progressChanged replaces it with the level's time, or 0 without
    // a game.
    m_value = _value;
    progressChanged();
}

void cWatch::setMaxValue(Float _max)
{
    m_max_value = _max;
    progressChanged();
}

void cWatch::onTimerChanged(const Float& _value)
{
    GUARD_BEGIN
    setValue(_value);
    GUARD_END("void cWatch::onTimerChanged( const Float& _value )")
}
