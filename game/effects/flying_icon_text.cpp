/*
 * Shows an icon with text that drifts along a straight line, fades and removes itself. The
 * constructor does the whole setup: it reads the layout through loadXML, then derives position,
 * velocity and fade rate from the values read. process spends m_fly_up_time as the remaining life,
 * so after construction that field no longer holds the full duration.
 */
#include "effects/flying_icon_text.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

// A uniform draw in [-1, 1] on the engine's generator.
Float randomSigned()
{
    return randomSignedFloat(0.0f);
}

}  // namespace

cFlyingIconText::cFlyingIconText(cView* _parent, Vector2 _position, WString _text, WString _tip,
                                 Int _icon_index, Bool _random_offset, String _layout,
                                 Bool _add_direction)
    : cPicture(_parent), m_icon_index(_icon_index), m_add_direction(_add_direction)
{
    // The icon has to exist before loadXML runs, which may load into it, and process uses it
    // without a null test.
    GUARD_BEGIN
    m_icon = new cPicture(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    {
        cHeldResource<iXML> layout(resources->getXML(_layout));
        loadXML(layout.get());
    }
    Vector2 random_offset(0.0f, 0.0f);
    if (_random_offset)
    {
        // Each axis is drawn separately, so the offsets fill a square: a radius of 10 allows up to
        // 10 along x and 10 along y.
        random_offset.x = m_random_radius * randomSigned();
        random_offset.y = m_random_radius * randomSigned();
    }
    setPosition(_position + m_offset + random_offset);
    // The test avoids a division by 0. A way of (0, 60) in 2 s gives a velocity of (0, 30) and a
    // fade of 0.5 a second, so way and fade end together with the life.
    if (m_fly_up_time != 0.0f)
    {
        m_velocity = m_fly_up_dir / m_fly_up_time;
        m_fade_rate = 1.0f / m_fly_up_time;
    }
    setAlpha(1.0f);
    m_icon->setAlpha(1.0f);
    if (m_text)
    {
        m_text->setAlpha(1.0f);
        m_text->setText(_text);
        m_text->show();
    }
    if (m_tip && !_tip.empty())
    {
        m_tip->setAlpha(1.0f);
        m_tip->setText(_tip);
        m_tip->show();
    }
    show();
    GUARD_END(
        "cFlyingIconText::cFlyingIconText( cView* parent, Vector2 position, WString text, "
        "WString tip, Int icon_index, Bool random_offset, String layout, Bool add_direction )")
}

cFlyingIconText::~cFlyingIconText() noexcept(false) = default;

void cFlyingIconText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("Text", node))
    {
        m_text = new cTextLine(this);
        m_text->loadXML(node);
    }
    if (_xml_doc->get("TextTip", node))
    {
        m_tip = new cTextLine(this);
        m_tip->loadXML(node);
    }
    iXML* icons = nullptr;
    iXML* icon = nullptr;
    // The sign is tested before the cast, since -1 would turn into a huge unsigned index. Without
    // a matching child the icon keeps its initial look.
    if (_xml_doc->get("Icons", icons) && m_icon_index >= 0 && icons->get(UInt(m_icon_index), icon))
        m_icon->loadXML(icon);
    const iXML& xml = *_xml_doc;
    fromString(m_offset, xml[u"offset"]);
    fromString(m_offset_tip, xml[u"offset_tip"]);
    fromString(m_fly_up_dir, xml[u"fly_up_dir"]);
    fromString(m_fly_up_time, xml[u"fly_up_time"]);
    fromString(m_random_radius, xml[u"random_radius"]);
    fromString(m_disable_text_color, xml[u"DisableTextColor"]);
    GUARD_END("void cFlyingIconText::loadXML( iXML* xml_doc )")
}

void cFlyingIconText::process()
{
    GUARD_BEGIN
    cPicture::process();
    if (m_fly_up_time <= 0.0f)
        return;
    const Float dt = getFrameDt();
    m_fly_up_time -= dt;
    // The time stays at 0 or below from here on, so a further call would leave at the test above
    // and not discard twice.
    if (m_fly_up_time <= 0.0f)
    {
        discard(this, KORVANE_WHERE);
        return;
    }
    const Vector2 step = m_velocity * dt;
    // Subtracting flies the same way in the opposite direction.
    setPosition(m_add_direction ? getPosition() + step : getPosition() - step);
    Float alpha = getAlpha();
    if (alpha > 0.0f)
        alpha -= dt * m_fade_rate;
    setAlpha(alpha);
    if (m_text)
        m_text->setAlpha(alpha);
    if (m_tip)
        m_tip->setAlpha(alpha);
    m_icon->setAlpha(alpha);
    GUARD_END("void cFlyingIconText::process()")
}
