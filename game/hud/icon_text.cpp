/*
 * Draws a line of text with a child icon and can take both off the screen after a countdown.
 * Loading sets the icon's place once; enabling and disabling switch its frame, and setIcon changes
 * its picture or whole state. startTimer only stores the time and the handler, and process does
 * the fading, the hiding and the call. The callback target is set separately, and without one the
 * time-out ends with no call.
 */
#include "hud/icon_text.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "ui/picture.h"

using namespace Engine;

namespace
{

// The last part of a time-out over which the icon fades, and how much of its
// alpha goes each frame.
constexpr Float kFadeTime = 0.4f;
constexpr Float kFadeStep = 0.3f;

}  // namespace

cIconText::cIconText(cView* _parent) : cTextLine(_parent)
{
    GUARD_BEGIN
    m_icon = new cPicture(this);
    GUARD_END("cIconText::cIconText(cView* _parent)")
}

cIconText::cIconText(const cIconText& _other)
    : cTextLine(_other),
      m_has_disable_view(_other.m_has_disable_view),
      m_show_time(_other.m_show_time),
      m_on_timeout(_other.m_on_timeout),
      m_callback_target(_other.m_callback_target)
{
    GUARD_BEGIN
    m_icon = new cPicture(*_other.m_icon);
    // The copied icon has to hang under this line, not under the source's.
    m_icon->setParent(this);
    GUARD_END("cIconText::cIconText(const cIconText& _obj)")
}

cIconText::~cIconText() noexcept(false) = default;

void cIconText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextLine::loadXML(_xml_doc);
    iXML* icon = nullptr;
    if (!_xml_doc || !_xml_doc->get(String("Icon"), icon) || !icon)
        throw "cIconText::loadXML(): can't find Icon tag";
    fromString(m_has_disable_view, (*_xml_doc)[u"HasDisableView"]);
    m_icon->loadXML(icon);
    // The icon's layout position is an offset from the line's.
    m_icon->setPosition(getPosition() + m_icon->getPosition());
    GUARD_END("void cIconText::loadXML(iXML* xml_doc)")
}

void cIconText::enabled()
{
    GUARD_BEGIN
    cView::enabled();
    if (m_has_disable_view)
        m_icon->setAnimFrame(0);
    GUARD_END("void cIconText::enabled()")
}

void cIconText::disabled()
{
    GUARD_BEGIN
    cTextLine::disabled();
    if (m_has_disable_view)
        m_icon->setAnimFrame(1);
    GUARD_END("void cIconText::disabled()")
}

void cIconText::setIcon(const String& _icon_id)
{
    GUARD_BEGIN
    m_icon->setPicture(_icon_id);
    m_icon->setChanged(false);
    // Only a shown icon is hidden and only a hidden one shown, so that under a
    // hidden line a name still raises the icon's own flag.
    if (_icon_id.empty())
    {
        if (m_icon->isAbsoluteVisible())
            m_icon->hide();
    }
    else if (!m_icon->isAbsoluteVisible())
        m_icon->show();
    GUARD_END("void cIconText::setIcon( const String& icon_id )")
}

// Assigns through a reference to the cState base, so what the picture holds outside that base
// stays untouched.
void cIconText::setIcon(const cState& _state)
{
    GUARD_BEGIN
    static_cast<cState&>(*m_icon) = _state;
    m_icon->setChanged(false);
    GUARD_END("void cIconText::setIcon(const cState& _state)")
}

void cIconText::setText(const WString& _text)
{
    GUARD_BEGIN
    cTextLine::setText(_text);
    makeLetters();
    GUARD_END("void cIconText::setText( const WString& _string )")
}

void cIconText::process()
{
    GUARD_BEGIN
    cTextLine::process();
    // Zero means that no countdown runs, so a line that never had a timer is not hidden here.
    if (m_show_time <= 0.0f)
        return;
    m_show_time -= getFrameDt();
    // The step goes by frames, not seconds: an icon at alpha 1 passes 0.7, 0.4 and 0.1 and is used
    // up on the fourth frame.
    if (m_show_time <= kFadeTime)
        m_icon->setAlpha(m_icon->getAlpha() - kFadeStep);
    if (m_show_time > 0.0f)
        return;
    m_show_time = 0.0f;
    hide();
    if (m_on_timeout && m_callback_target)
    {
        // The handler is cleared before the call, so that it can start a new time-out on this line
        // without losing it afterwards.
        const fOnTimeout handler = m_on_timeout;
        m_on_timeout = nullptr;
        handler(m_callback_target);
    }
    GUARD_END("void cIconText::process()")
}
