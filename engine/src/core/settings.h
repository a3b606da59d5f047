#pragma once
// The values the player changes and that outlive a run (window mode, volumes,
// tutorial tips done), read from "sys/settings.xml" as the constants are and
// written back whole, as one line of UTF-16 XML, into the writable folder:
// by save() and when the store is destroyed at shut-down. A setter alone
// never writes. The writable copy, once written, hides the data folder's
// defaults; a writable copy that no longer parses is deleted on loading and
// the defaults return.
//
// UInt and ULong are one type here, as are Int and Long: their lookups and
// setters are one overload each.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "core/property_store.h"

namespace Engine
{

class iSettings : public cSingleton<iSettings>, public iPropertySource
{
public:
    ~iSettings() override {}

    virtual void setPropertyT(const WString& _section, const WString& _name,
                              const DXColor& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name,
                              const WString& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name,
                              const String& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name,
                              const Vector3& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name, const Float& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name, const ULong& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name, const Long& _val) = 0;
    virtual void setPropertyT(const WString& _section, const WString& _name, const Bool& _val) = 0;

    // A text literal would otherwise be taken as a Bool (a pointer converts
    // to bool before it converts to a string).
    void setPropertyT(const WString& _section, const WString& _name, const char16_t* _val)
    {
        setPropertyT(_section, _name, WString(_val));
    }
    void setPropertyT(const WString& _section, const WString& _name, const char* _val)
    {
        setPropertyT(_section, _name, String(_val));
    }

    // Writes the whole store to its file in the writable folder.
    virtual void save() = 0;
};

extern template class cPropertyStore<iSettings>;

class cSettings : public cPropertyStore<iSettings>
{
public:
    explicit cSettings(const String& _filename);
    // Saves. A failed save has told the player that the game cannot save
    // (files/string_io.h); its error goes to the log "error" and nowhere else.
    ~cSettings() override;

    using iSettings::setPropertyT;
    void setPropertyT(const WString& _section, const WString& _name, const DXColor& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const WString& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const String& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const Vector3& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const Float& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const ULong& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const Long& _val) override;
    void setPropertyT(const WString& _section, const WString& _name, const Bool& _val) override;

    void save() override;

private:
    // The file text that save() writes after the signature FF FE.
    WString buildText() const;
    template <class _PropType>
    void setTypedProperty(const WString& _section, const WString& _name, const _PropType& _val);
};

// The settings, or none before they are created and after they are deleted.
inline iSettings* getSettings()
{
    return iSettings::instance();
}

}  // namespace Engine
