#pragma once
// What the constants and the settings share: the interface of the eight typed
// lookups, and a property table read from a document of the resource cache
// with those lookups over it, each guarded with its own store's class name in
// the call-stack text.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "core/property_table.h"

namespace Engine
{

// The typed lookups of a section table, as the constants and the settings
// offer them.
class iPropertySource
{
public:
    virtual ~iPropertySource() {}
    virtual Bool getPropertyT(const WString& _section, const WString& _name, DXColor& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, WString& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, String& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Vector3& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Float& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, ULong& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Long& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Bool& _res) = 0;
};

// tInterface: iConstants or iSettings, which take the lookups from
// iPropertySource.
template <class tInterface>
class cPropertyStore : public tInterface
{
public:
    Bool getPropertyT(const WString& _section, const WString& _name, DXColor& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, WString& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, String& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Vector3& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Float& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, ULong& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Long& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Bool& _res) override;

protected:
    // _class_name: the class the call-stack texts name ("cConstants").
    explicit cPropertyStore(const char* _class_name) : m_class_name(_class_name) {}

    // Adds the sections of the document of that name; the document stays in
    // the resource manager's cache.
    void load(const String& _filename);

    cPropertyTable m_table;
    String m_filename;

private:
    template <class tValue>
    Bool lookUp(const WString& _section, const WString& _name, tValue& _res,
                const char* _type_text);

    const char* m_class_name;
};

}  // namespace Engine
