/*
 * Arrow clicks and scroll moves arrive at static callbacks, which find the control as the parent
 * of the calling view and end in setValue. An arrow adds or takes Delta, while a scroll percentage
 * is first turned into a value of the range. m_sync_scroll_bar is off during a scroll move, so the
 * bar is not written to while it is the source.
 */
#include "hud/spin_ctrl.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/anim_button.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"

using namespace Engine;

cSpinCtrl::cSpinCtrl(cView* _parent) : cPicture(_parent)
{
    GUARD_BEGIN
    m_forward = new cAnimButton(this);
    m_back = new cAnimButton(this);
    m_forward->setClickCallback(&cSpinCtrl::s_onUpBtn);
    m_back->setClickCallback(&cSpinCtrl::s_onDownBtn);
    GUARD_END("cSpinCtrl::cSpinCtrl( cView* _parent )")
}

void cSpinCtrl::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cPicture::loadXML(_xml_doc);
    fromString(m_min, (*_xml_doc)[u"Min"]);
    fromString(m_max, (*_xml_doc)[u"Max"]);
    fromString(m_value, (*_xml_doc)[u"Value"]);
    fromString(m_delta, (*_xml_doc)[u"Delta"]);
    iXML* node = nullptr;
    if (_xml_doc->get(String("ForwardButton"), node) && node)
        m_forward->loadXML(node);
    node = nullptr;
    if (_xml_doc->get(String("BackButton"), node) && node)
        m_back->loadXML(node);
    updateArrows();
    node = nullptr;
    if (_xml_doc->get(String("ScrollBar"), node) && node)
    {
        if (!m_scroll_bar)
            m_scroll_bar = new cScrollBox(this);
        m_scroll_bar->loadXML(node);
        m_scroll_bar->setValue(getPercent(), 0.0f, 100.0f);
        // Attached after the bar has its value, so on a first load setting that value does not
        // come back through onScrollChange.
        m_scroll_bar->setOnChange(&cSpinCtrl::s_onScrollChange);
    }
    node = nullptr;
    if (_xml_doc->get(String("ProgressFloat"), node) && node)
    {
        if (!m_progress)
            m_progress = new cProgressFloat(this);
        m_progress->loadXML(node);
        m_progress->setMaxValue(100.0f);
        m_progress->setValue(getPercent());
    }
    GUARD_END("void cSpinCtrl::loadXML(iXML *xml_doc)")
}

Float cSpinCtrl::getPercent() const
{
    const Float range = m_max - m_min;
    if (range == 0.0f)
        return 0.0f;
    // With Min 10, Max 50 and Value 20 this is 10 / 40 * 100 = 25.
    return (m_value - m_min) / range * 100.0f;
}

// The inverse of getPercent: 25 with Min 10 and Max 50 gives 10 + 0.25 * 40 = 20. An empty range
// gives Min.
Float cSpinCtrl::percentToValue(Float _percent) const
{
    return m_min + _percent / 100.0f * (m_max - m_min);
}

void cSpinCtrl::setValue(Float _value)
{
    GUARD_BEGIN
    Float value = m_min > _value ? m_min : _value;
    // The upper limit is applied last, so Max wins if Min is above it. The negated test also turns
    // a NaN into Max.
    if (!(value < m_max))
        value = m_max;
    if (value == m_value)
        return;
    m_value = value;
    if (m_sync_scroll_bar && m_scroll_bar)
        m_scroll_bar->setValue(getPercent());
    if (m_progress)
        m_progress->setValue(getPercent());
    updateArrows();
    if (m_on_change)
        m_on_change(this, m_value);
    GUARD_END("void cSpinCtrl::setValue(Float _value)")
}

void cSpinCtrl::onUpBtn() { setValue(m_value + m_delta); }

void cSpinCtrl::onDownBtn() { setValue(m_value - m_delta); }

void cSpinCtrl::onScrollChange(Float _val)
{
    m_sync_scroll_bar = false;
    try
    {
        setValue(percentToValue(_val));
    }
    catch (...)
    {
        // Put back on a throw as well, or later changes from the arrows would no longer move the
        // bar.
        m_sync_scroll_bar = true;
        throw;
    }
    m_sync_scroll_bar = true;
}

void cSpinCtrl::updateArrows()
{
    GUARD_BEGIN
    const auto follow = [](cAnimButton* _arrow, Bool _enable)
    {
        if (!_arrow || _arrow->isEnabled() == _enable)
            return;
        if (_enable)
            _arrow->enable();
        else
            _arrow->disable();
    };
    // Exact comparison works here because clamping assigns the limit itself.
    follow(m_forward, m_value != m_max);
    follow(m_back, m_value != m_min);
    GUARD_END("void cSpinCtrl::updateArrows()")
}

void cSpinCtrl::setRangeAndValue(Float _value, Float _min, Float _max)
{
    GUARD_BEGIN
    m_max = _max;
    m_min = _min;
    // Both limits are stored before this call, since setValue clamps against them.
    setValue(_value);
    // A new range moves the value's place on the bars and may free or bar
    // an arrow even when the value itself stays.
    if (m_sync_scroll_bar && m_scroll_bar)
        m_scroll_bar->setValue(getPercent());
    if (m_progress)
        m_progress->setValue(getPercent());
    updateArrows();
    GUARD_END("void cSpinCtrl::setRangeAndValue(Float _value, Float _min, Float _max)")
}

void cSpinCtrl::s_onUpBtn(cButtonPrototype* _button)
{
    if (auto* spin = _button ? dynamic_cast<cSpinCtrl*>(_button->getParent()) : nullptr)
        spin->onUpBtn();
}

void cSpinCtrl::s_onDownBtn(cButtonPrototype* _button)
{
    if (auto* spin = _button ? dynamic_cast<cSpinCtrl*>(_button->getParent()) : nullptr)
        spin->onDownBtn();
}

void cSpinCtrl::s_onScrollChange(cView* _bar, Float _val)
{
    if (auto* spin = _bar ? dynamic_cast<cSpinCtrl*>(_bar->getParent()) : nullptr)
        spin->onScrollChange(_val);
}
