#include "core/constants.h"

#include "core/error.h"
#include "files/xml.h"
#include "graphics/resource_manager.h"

namespace Engine
{

cConstants::cConstants(const String& _filename)
{
    GUARD_BEGIN
    m_filename = _filename;
    load(_filename);
    GUARD_END("cConstants::cConstants()")
}

cConstants::~cConstants() {}

void cConstants::load(const String& _filename)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    // The document stays in the resource manager's cache.
    iXML* document = resources->getXML(_filename);
    m_table.load(document);
    document->release();
    GUARD_END("void cConstants::load(const String &_filename)")
}

template <class _PropType>
Bool cConstants::getTypedProperty(const WString& _section, const WString& _name, _PropType& _res)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END(
        "Bool cConstants::getPropertyT(const WString &_section, const WString &_name, _PropType "
        "&_res)")
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, DXColor& _res)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END(
        "Bool cConstants::getPropertyT(const WString &_section, const WString &_name, DXColor& "
        "_res)")
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, WString& _res)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END(
        "Bool cConstants::getPropertyT(const WString &_section, const WString &_name, WString& "
        "_res)")
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, String& _res)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END(
        "Bool cConstants::getPropertyT(const WString &_section, const WString &_name, String& "
        "_res)")
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, Vector3& _res)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END(
        "Bool cConstants::getPropertyT(const WString &_section, const WString &_name, Vector3& "
        "_res)")
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, Float& _res)
{
    return getTypedProperty(_section, _name, _res);
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, ULong& _res)
{
    return getTypedProperty(_section, _name, _res);
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, Long& _res)
{
    return getTypedProperty(_section, _name, _res);
}

Bool cConstants::getPropertyT(const WString& _section, const WString& _name, Bool& _res)
{
    return getTypedProperty(_section, _name, _res);
}

}  // namespace Engine
