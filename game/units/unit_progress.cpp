/*
 * Converts between shown and stored values for a bar that may run in reverse, and keeps an
 * optional picture mirrored and turned with it. Setting a value caps it first and inverts it
 * second; getValue undoes the inversion.
 */
#include "units/unit_progress.h"

#include <cmath>

#include "base/error.h"
#include "files/xml.h"

using namespace Engine;

cUnitProgress::cUnitProgress(cView* _parent, Bool _inverse)
    : cProgressFloat(_parent), m_inverse(_inverse)
{
}

cUnitProgress::cUnitProgress(const cUnitProgress& _other)
    : cProgressFloat(_other), m_inverse(_other.m_inverse)
{
    GUARD_BEGIN
    if (_other.m_substrate)
    {
        m_substrate = new cPicture(*_other.m_substrate);
        m_substrate->setParent(this);
    }
    GUARD_END("cUnitProgress::cUnitProgress(const cUnitProgress& _other)")
}

cUnitProgress::~cUnitProgress() noexcept(false) {}

void cUnitProgress::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cProgressFloat::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc && _xml_doc->get("Substrate", node) && node)
    {
        m_substrate = new cPicture(this);
        m_substrate->loadXML(node);
        // The layout gives an offset from the bar, so this needs the bar's own position loaded
        // first.
        m_substrate->setPosition(getPosition() + m_substrate->getPosition());
    }
    // The base setter is named because this class's own would invert again: 30 loaded of 100 is
    // stored as 70 and shown as 30.
    if (m_inverse)
        cProgressFloat::setValue(getMaxValue() - getCurrentValue());
    GUARD_END("void cUnitProgress::loadXML( iXML* xml_doc )")
}

void cUnitProgress::setInverceX(const Bool& _v)
{
    cProgressFloat::setInverceX(_v);
    if (m_substrate)
        m_substrate->setInverceX(_v);
}

void cUnitProgress::setBarAngle(Float _angle)
{
    setAngle(_angle);
    if (m_substrate)
        m_substrate->setAngle(_angle);
}

void cUnitProgress::setMaxValue(Float _max)
{
    cProgressFloat::setMaxValue(_max);
    if (_max < getValue())
        setValue(_max);
}

void cUnitProgress::setValue(Float _value)
{
    GUARD_BEGIN
    Float value = _value;
    // NaN fails every comparison, so it needs its own test. On an inverse bar with maximum 100,
    // 130 is cut to 100 and stored as 0.
    if (std::isnan(value) || value > getMaxValue())
        value = getMaxValue();
    if (m_inverse)
        value = getMaxValue() - value;
    cProgressFloat::setValue(value);
    GUARD_END("void cUnitProgress::setValue(Float v)")
}

Float cUnitProgress::getValue() const
{
    return m_inverse ? getMaxValue() - getCurrentValue() : getCurrentValue();
}
