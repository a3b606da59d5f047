#pragma once
// The section table behind the constants and the settings: sections, each an
// ordered map of keys to value texts, both ordered by UTF-16 code units (so
// names are case-sensitive). Values stay text and are converted anew by each
// lookup. A lookup of a missing key answers false, leaves the output as it was
// and adds the key with an empty value, so that every key ever asked for is in
// the table afterwards (and, for the settings, in the file written back).
//
// UInt and ULong are one type here, as are Int and Long, so the ten typed
// lookups of the stores are eight overloads.

#include <map>

#include "base/engine_string.h"
#include "base/math_types.h"

namespace Engine
{

class iXML;

class cPropertyTable
{
public:
    using KEY_MAP = std::map<WString, WString>;
    using SECTION_MAP = std::map<WString, KEY_MAP>;

    // Adds the sections of a document: each child element of the root is a
    // section, each of its attributes a key. A later element of the same name
    // adds to the section, and its keys replace earlier ones.
    void load(iXML* _root);

    // Sets the value text of the key, creating the section and the key when absent.
    void set(const WString& _section, const WString& _name, const WString& _value);

    Bool get(const WString& _section, const WString& _name, DXColor& _res);
    Bool get(const WString& _section, const WString& _name, WString& _res);
    Bool get(const WString& _section, const WString& _name, String& _res);
    Bool get(const WString& _section, const WString& _name, Vector3& _res);
    Bool get(const WString& _section, const WString& _name, Float& _res);
    Bool get(const WString& _section, const WString& _name, ULong& _res);
    Bool get(const WString& _section, const WString& _name, Long& _res);
    Bool get(const WString& _section, const WString& _name, Bool& _res);

    const SECTION_MAP& getSections() const { return m_sections; }

    // The text a setter stores for each type; every one reads back through
    // the matching lookup.
    static WString toText(const DXColor& _value);
    static WString toText(const WString& _value) { return _value; }
    static WString toText(const String& _value) { return toWString(_value); }
    static WString toText(const Vector3& _value);
    static WString toText(Float _value);
    static WString toText(ULong _value);
    static WString toText(Long _value);
    static WString toText(Bool _value);

private:
    // The value text of the key, or null after adding the key with an empty value.
    const WString* find(const WString& _section, const WString& _name);

    SECTION_MAP m_sections;
};

}  // namespace Engine
