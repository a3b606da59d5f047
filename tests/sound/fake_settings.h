/*
 * Backs the settings interface with an in-memory property table. The typed overrides all pass
 * through two private templates: get() logs section and name in lookups before it asks the table,
 * and set() logs section, name and value in changes before it stores that value as text. A test
 * seeds the table with preset() and checks it with valueOf(); both go around the templates, so the
 * two logs hold just the traffic of the code under test.
 */
#pragma once
// Settings held in memory that note every lookup and every change, so tests
// can tell what the sound manager read and wrote back.

#include <string>
#include <vector>

#include "core/property_table.h"
#include "core/settings.h"

class cFakeSettings : public Engine::iSettings
{
public:
    using WString = Engine::WString;

    // The value goes in as text, the form in which set() stores typed values too.
    void preset(const char16_t* _section, const char16_t* _name, const char16_t* _value)
    {
        m_table.set(_section, _name, _value);
    }
    // The value text of a key, or "(none)".
    std::string valueOf(const char16_t* _section, const char16_t* _name) const
    {
        auto section = m_table.getSections().find(_section);
        // The section has to be ruled out first, since section->second may not be touched on the
        // end iterator. A key stored with empty text gives an empty string and so differs from a
        // missing one.
        if (section == m_table.getSections().end())
            return "(none)";
        auto key = section->second.find(_name);
        return key == section->second.end() ? "(none)" : Engine::toUTF8(key->second);
    }

    // In call order, as "section/name". Repeated reads and reads of absent keys are listed too,
    // because the entry is added before the table answers.
    std::vector<std::string> lookups;
    // In call order, as "section/name=value". Writing the value a key already has still adds an
    // entry.
    std::vector<std::string> changes;

    // A virtual method cannot be a template, so each value type needs its own override that
    // forwards to get().
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::DXColor& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, WString& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::String& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Vector3& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Float& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::ULong& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Long& _r) override
    {
        return get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Bool& _r) override
    {
        return get(_s, _n, _r);
    }

    // The setters mirror the getters: one override per type, with the conversion to text left to
    // set().
    void setPropertyT(const WString& _s, const WString& _n, const Engine::DXColor& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const WString& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::String& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::Vector3& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::Float& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::ULong& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::Long& _v) override
    {
        set(_s, _n, _v);
    }
    void setPropertyT(const WString& _s, const WString& _n, const Engine::Bool& _v) override
    {
        set(_s, _n, _v);
    }
    // There is no file behind the table, so nothing is written, and a save leaves no entry in
    // changes.
    void save() override {}

private:
    template <class T>
    Engine::Bool get(const WString& _s, const WString& _n, T& _r)
    {
        lookups.push_back(Engine::toUTF8(_s) + "/" + Engine::toUTF8(_n));
        return m_table.get(_s, _n, _r);
    }
    template <class T>
    void set(const WString& _s, const WString& _n, const T& _v)
    {
        // The logged value comes from the same toText() call as the stored one, so an entry here
        // and a later valueOf() agree.
        changes.push_back(Engine::toUTF8(_s) + "/" + Engine::toUTF8(_n) + "=" +
                          Engine::toUTF8(Engine::cPropertyTable::toText(_v)));
        m_table.set(_s, _n, Engine::cPropertyTable::toText(_v));
    }

    Engine::cPropertyTable m_table;
};
