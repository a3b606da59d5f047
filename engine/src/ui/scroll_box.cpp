/*
 * Turns a drag along a bar into a value and a value into a place for the thumb. Presses on the bar
 * or the thumb set one shared flag, m_dragging; while it is set, process maps the cursor to a
 * value, reports it and calls placeSlider, which does the reverse mapping. Both use the ends given
 * by getAxis, so they agree on the range.
 */
#include "ui/scroll_box.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/cursor.h"

namespace Engine
{

cScrollBox::cSlider::cSlider(cScrollBox* _bar) : cButton(_bar) {}

cScrollBox::cSlider::~cSlider() noexcept(false) {}

void cScrollBox::cSlider::hid()
{
    // The drag ends before the button's own handling, so the drag callback hears false first.
    GUARD_BEGIN
    if (bar()->isDragging())
        bar()->endDrag();
    cButton::hid();
    GUARD_END("void cScrollBox::cSlider::hid()")
}

void cScrollBox::cSlider::clicked()
{
    GUARD_BEGIN
    cButton::clicked();
    // Bar and thumb both test the shared flag, so a press that reaches both starts one drag and
    // calls the callback once.
    if (!bar()->isDragging())
        bar()->startDrag();
    GUARD_END("void cScrollBox::cSlider::clicked()")
}

void cScrollBox::cSlider::unclicked()
{
    GUARD_BEGIN
    cButton::unclicked();
    if (bar()->isDragging())
        bar()->endDrag();
    GUARD_END("void cScrollBox::cSlider::unclicked()")
}

cScrollBox::cScrollBox(cView* _parent) : cButton(_parent)
{
    m_slider = new cSlider(this);
}

cScrollBox::~cScrollBox() noexcept(false) {}

// The position is the bar's centre: at x 100 with width 200 the ends are 0 and 200. A layout other
// than 0 or 1 keeps a zero axis and equal ends, which process takes as nothing to map.
cScrollBox::sAxis cScrollBox::getAxis() const
{
    sAxis result;
    if (m_layout == 0)
    {
        result.axis = Vector2(1.0f, 0.0f);
        result.lo = m_position.x - 0.5f * m_size.x;
        result.hi = m_position.x + 0.5f * m_size.x;
    }
    else if (m_layout == 1)
    {
        result.axis = Vector2(0.0f, 1.0f);
        result.lo = m_position.y - 0.5f * m_size.y;
        result.hi = m_position.y + 0.5f * m_size.y;
    }
    return result;
}

void cScrollBox::placeSlider()
{
    GUARD_BEGIN
    const sAxis a = getAxis();
    // Max equal to Min maps no value to a place: the thumb rests at the low end.
    Float t = 0.0f;
    if (m_max != m_min)
        t = (m_value - m_min) / (m_max - m_min);
    // Catches an infinite or undefined ratio, so that the thumb never gets such a position.
    if (!std::isfinite(t))
        t = 0.0f;
    // For ends 0 and 200, Min 0 and Max 10, a value of 2.5 gives t 0.25 and x 50. A value of 12
    // gives x 240, past the end. The other coordinate stays the bar's own.
    const Vector2 position =
        m_position - m_size.multiplyComponents(a.axis) * 0.5f + a.axis * ((a.hi - a.lo) * t);
    m_slider->setPosition(position);
    GUARD_END("void cScrollBox::placeSlider()")
}

void cScrollBox::process()
{
    GUARD_BEGIN
    if (!m_dragging)
        return;
    const sAxis a = getAxis();
    // No axis, no length, or no range: no place maps to a value.
    if (a.hi == a.lo || m_max == m_min)
        return;
    const Vector2& cursor = UI::getCursor();
    // Signed: a cursor left of (or above) the window stays at the low end.
    Float c = cursor.x * a.axis.x + cursor.y * a.axis.y;
    // With ends 0 and 200 and a range of 0 to 10, a cursor at 260 is held at 200 and gives 10. A
    // Max below Min works too: the value then falls towards the high end.
    c = std::min(std::max(c, a.lo), a.hi);
    const Float v = m_min + (m_max - m_min) * (c - a.lo) / (a.hi - a.lo);
    if (!std::isfinite(v) || v == m_value)
        return;
    // Stored before the callback, so getValue already answers the new value there. The thumb is
    // placed afterwards, so a setValue made in the callback decides where it ends up.
    m_value = v;
    if (m_on_change)
        m_on_change(this, m_value);
    placeSlider();
    GUARD_END("void cScrollBox::process()")
}

void cScrollBox::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cButton::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    iXML* slider = nullptr;
    if (m_slider && xml.get("Slider", slider) && slider)
        m_slider->loadXML(slider);
    fromString(m_max, xml[u"Max"]);
    fromString(m_min, xml[u"Min"]);
    fromString(m_value, xml[u"Value"]);
    // Reset first, so that loading a node without a Layout over a vertical bar makes it
    // horizontal.
    m_layout = 0;
    fromString(m_layout, xml[u"Layout"]);
    // Needs the range, value and layout just read, and overrides any position from the thumb's own
    // node.
    placeSlider();
    GUARD_END("void cScrollBox::loadXML(iXML* xml_doc)")
}

void cScrollBox::clicked()
{
    GUARD_BEGIN
    cButton::clicked();
    if (!m_dragging)
        startDrag();
    GUARD_END("void cScrollBox::clicked()")
}

void cScrollBox::unclicked()
{
    GUARD_BEGIN
    cButton::unclicked();
    if (m_dragging)
        endDrag();
    GUARD_END("void cScrollBox::unclicked()")
}

void cScrollBox::disabled()
{
    GUARD_BEGIN
    cButton::disabled();
    if (m_dragging)
        endDrag();
    GUARD_END("void cScrollBox::disabled()")
}

void cScrollBox::setValue(Float _value)
{
    GUARD_BEGIN
    m_value = _value;
    placeSlider();
    GUARD_END("void cScrollBox::setValue(Float value)")
}

void cScrollBox::setValue(Float _value, Float _min, Float _max)
{
    GUARD_BEGIN
    m_value = _value;
    m_min = _min;
    m_max = _max;
    // Placed once all three are stored, so the thumb is never set from a mix of old and new range.
    placeSlider();
    GUARD_END("void cScrollBox::setValue(Float value, Float min, Float max)")
}

void cScrollBox::startDrag()
{
    // The flag changes before the callback, so isDragging is already true inside it. There is no
    // test for a running drag here; the click handlers make it.
    GUARD_BEGIN
    m_dragging = true;
    if (m_on_drag)
        m_on_drag(this, true);
    GUARD_END("void cScrollBox::startDrag()")
}

void cScrollBox::endDrag()
{
    GUARD_BEGIN
    m_dragging = false;
    if (m_on_drag)
        m_on_drag(this, false);
    GUARD_END("void cScrollBox::endDrag()")
}

}  // namespace Engine
