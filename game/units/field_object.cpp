/*
 * Places a picture on the field by deriving its depth from y and applies the height offset only
 * while it is drawn or hit-tested, so the stored position stays the field position.
 */
#include "units/field_object.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"

using namespace Engine;

namespace
{

// The depth per unit of y, as single precision holds it.
constexpr Float kDeepPerY = 1.6585f;

}  // namespace

cFieldObject::cFieldObject(cView* _parent) : cPicture(_parent) {}

cFieldObject::~cFieldObject() noexcept(false) {}

Float cFieldObject::deepOfPosition(const Vector2& _position)
{
    // At y = 200 the depth is about 331.7. Multiplying in double rounds the result once, on the
    // way back to Float.
    return Float(double(_position.y) * double(kDeepPerY));
}

void cFieldObject::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    fromString(HeightOffset, (*_xml_doc)[u"HeightOffset"]);
    GUARD_END("void cFieldObject::loadXML(iXML* xml_doc)")
}

void cFieldObject::setPosition(const Vector2& _position)
{
    // The control's own setPosition is called directly, past the picture's, and the depth is then
    // refreshed on every move.
    GUARD_BEGIN
    cControl::setPosition(_position);
    setDeep(deepOfPosition(_position));
    GUARD_END("void cFieldObject::setPosition(const Vector2& _position)")
}

void cFieldObject::makeTransform()
{
    GUARD_BEGIN
    m_position.y -= HeightOffset;
    cControl::makeTransform();
    m_position.y += HeightOffset;
    GUARD_END("void cFieldObject::makeTransform()")
}

Bool cFieldObject::isPointInsideWithHeightOffset(const Vector2& _point)
{
    // The position is shifted only for the base test and restored on both the normal and the
    // throwing path; otherwise a failed test would leave the picture displaced.
    GUARD_BEGIN
    m_position.y -= HeightOffset;
    Bool inside = false;
    try
    {
        inside = cControl::isPointInside(_point);
    }
    catch (...)
    {
        m_position.y += HeightOffset;
        throw;
    }
    m_position.y += HeightOffset;
    return inside;
    GUARD_END("Bool cFieldObject::isPointInsideWithHeightOffset(const Vector2& point)")
}
