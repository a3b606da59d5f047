#include "hud/icon_text.h"

#include <algorithm>

#include "base/error.h"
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
    m_icon = new cPicture(this);
    m_icon->hide();
}

cIconText::cIconText(const cIconText& _other)
    : cTextLine(_other),
      m_owner(_other.m_owner),
      m_on_timeout(_other.m_on_timeout),
      m_time_left(_other.m_time_left)
{
    m_icon = new cPicture(*_other.m_icon);
    m_icon->setParent(this);
    if (_other.m_icon->isVisible())
        m_icon->show();
    else
        m_icon->hide();
}

cIconText::~cIconText() noexcept(false) = default;

void cIconText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextLine::loadXML(_xml_doc);
    iXML* icon = nullptr;
    if (_xml_doc && _xml_doc->get(String("Icon"), icon) && icon)
        m_icon->loadXML(icon);
    layOut();
    GUARD_END("void cIconText::loadXML( iXML* xml_doc )")
}

void cIconText::setIcon(const String& _icon_id)
{
    GUARD_BEGIN
    if (_icon_id.empty())
    {
        m_icon->hide();
        return;
    }
    m_icon->setPicture(_icon_id);
    m_icon->show();
    layOut();
    GUARD_END("void cIconText::setIcon( const String& icon_id )")
}

void cIconText::setText(const WString& _text)
{
    GUARD_BEGIN
    cTextLine::setText(_text);
    layOut();
    GUARD_END("void cIconText::setText( const WString& text )")
}

void cIconText::layOut()
{
    // The icon sits left of the text, its right edge at the line's start.
    const Vector2& size = m_icon->getSize();
    m_icon->setPosition(Vector2(-size.x * 0.5f, 0.0f));
}

void cIconText::process()
{
    GUARD_BEGIN
    cTextLine::process();
    if (m_time_left <= 0.0f)
        return;
    cTimer* timer = getTimer();
    m_time_left -= timer ? timer->getDt() : 0.0f;
    if (m_time_left <= kFadeTime)
        m_icon->setAlpha(std::max(0.0f, m_icon->getAlpha() - kFadeStep));
    if (m_time_left > 0.0f)
        return;
    m_time_left = 0.0f;
    hide();
    if (m_on_timeout && m_owner)
    {
        const fOnTimeout handler = m_on_timeout;
        m_on_timeout = nullptr;
        handler(m_owner);
    }
    GUARD_END("void cIconText::process()")
}
