/*
 * Implements iConstants on top of one property table: a test enters values as text with set(), and
 * each typed getter passes its arguments to the table, where the type of _r decides how the value
 * is read. Values that a service reads in its constructor must be set before it is created.
 */
#pragma once
// Constants held in memory, for services that read a few keys at construction
// (the frame timer) and are tested without the file layer.

#include "core/constants.h"

class cFakeConstants : public Engine::iConstants
{
public:
    void set(const char16_t* _section, const char16_t* _name, const char16_t* _value)
    {
        m_table.set(_section, _name, _value);
    }

    using WString = Engine::WString;
    // Like the other overloads, returns the table's answer as it is, so no default is added for a
    // key that was not set.
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::DXColor& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, WString& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::String& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Vector3& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Float& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::ULong& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Long& _r) override
    {
        return m_table.get(_s, _n, _r);
    }
    Engine::Bool getPropertyT(const WString& _s, const WString& _n, Engine::Bool& _r) override
    {
        return m_table.get(_s, _n, _r);
    }

private:
    // Held by value, so each fake has a table of its own.
    Engine::cPropertyTable m_table;
};
