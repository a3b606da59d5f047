/*
 * Fills a table of sections and keys from an XML resource and answers typed lookups in it, for the
 * constants and the settings alike. load() gets the document from the resource manager and hands
 * it to m_table; from then on each getPropertyT() overload goes through lookUp(), which asks the
 * table and names the overload in the error trail. A lookup made before load() finds none of the
 * file's values.
 */
#include "core/property_store.h"

#include "base/error.h"
#include "core/constants.h"
#include "core/settings.h"
#include "files/xml.h"
#include "resources/resource_manager.h"

namespace Engine
{

template <class tInterface>
void cPropertyStore<tInterface>::load(const String& _filename)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    // A store that loads in its constructor, as cConstants does, therefore needs the resource
    // manager to be created first.
    if (!resources)
        throw "Resource manager is not created.";
    iXML* document = resources->getXML(_filename);
    m_table.load(document);
    // Released only after the table has read it; the store keeps no pointer to the document.
    document->release();
    GUARD_END((String("void ") + m_class_name + "::load(const String &_filename)").c_str())
}

// The shared body of all the overloads. _type_text is the end of the signature, closing
// parenthesis included: for a Vector3 in the store named "cConstants" the guard text ends in
// "const WString &_name, Vector3& _res)".
template <class tInterface>
template <class tValue>
Bool cPropertyStore<tInterface>::lookUp(const WString& _section, const WString& _name,
                                        tValue& _res, const char* _type_text)
{
    GUARD_BEGIN
    return m_table.get(_section, _name, _res);
    GUARD_END((String("Bool ") + m_class_name +
               "::getPropertyT(const WString &_section, const WString &_name, " + _type_text)
                  .c_str())
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              DXColor& _res)
{
    return lookUp(_section, _name, _res, "DXColor& _res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              WString& _res)
{
    return lookUp(_section, _name, _res, "WString& _res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              String& _res)
{
    return lookUp(_section, _name, _res, "String& _res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              Vector3& _res)
{
    return lookUp(_section, _name, _res, "Vector3& _res)");
}

// One call-stack text names the four number and flag lookups.
template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              Float& _res)
{
    return lookUp(_section, _name, _res, "_PropType &_res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              ULong& _res)
{
    return lookUp(_section, _name, _res, "_PropType &_res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              Long& _res)
{
    return lookUp(_section, _name, _res, "_PropType &_res)");
}

template <class tInterface>
Bool cPropertyStore<tInterface>::getPropertyT(const WString& _section, const WString& _name,
                                              Bool& _res)
{
    return lookUp(_section, _name, _res, "_PropType &_res)");
}

// The template bodies are visible only here, and constants.h declares this instantiation extern,
// so without it the calls from other files would not link.
template class cPropertyStore<iConstants>;
template class cPropertyStore<iSettings>;

}  // namespace Engine
