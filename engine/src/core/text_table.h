#pragma once
// The text table: maps the texts that layouts and code use as keys to their
// translations from "sys/strings.xml". For translators, with the constant
// game/DumpStrings set, a missing text is shown behind seven "!" and every
// missing text is written into "strdubp.xml" in the writable folder when the
// table goes, as an entry whose translation is the text itself.

#include <map>
#include <set>

#include "base/engine_string.h"
#include "base/singleton.h"

namespace Engine
{

class iStringManager
{
public:
    virtual ~iStringManager() {}
    virtual const WString& getString(const WString& _string) const = 0;
    virtual Bool isDumpStrings() const = 0;
    virtual void setDumpStrings(Bool _dump) = 0;
};

class cStringManager : public iStringManager, public cSingleton<cStringManager>
{
public:
    cStringManager();
    // Writes "strdubp.xml" when DumpStrings is set; an error is reported
    // through the error report, since it cannot leave a destructor.
    ~cStringManager() override;

    // The translation of the text. A missing text answers itself (behind the
    // prefix with DumpStrings set) through one string that the next miss
    // overwrites: keep a copy, not the reference. An empty text answers the
    // argument itself.
    const WString& getString(const WString& _string) const override;
    Bool isDumpStrings() const override { return m_dump_strings; }
    void setDumpStrings(Bool _dump) override { m_dump_strings = _dump; }

private:
    void load();
    void dump() const;

    // Exact comparison of UTF-16 code units.
    mutable std::map<WString, WString> m_translations;
    mutable std::set<WString> m_missing;
    Bool m_dump_strings = false;
};

// The text table, or none.
inline cStringManager* getStringManager()
{
    return cStringManager::instance();
}

}  // namespace Engine
