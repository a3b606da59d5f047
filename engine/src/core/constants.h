#pragma once
// The engine's read-only configuration, read once from "sys/constants.xml":
// one child element of the root per section, one attribute per key. Lookups
// convert the value text anew each time; a missing key answers false, leaves
// the output as it was and is added to the table with an empty value.
//
// UInt and ULong are one type here, as are Int and Long: their lookups are
// one overload each.

#include "core/engine_string.h"
#include "core/math_types.h"
#include "core/property_table.h"
#include "core/singleton.h"

namespace Engine
{

class iConstants : public cSingleton<iConstants>
{
public:
    ~iConstants() override {}
    virtual Bool getPropertyT(const WString& _section, const WString& _name, DXColor& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, WString& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, String& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Vector3& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Float& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, ULong& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Long& _res) = 0;
    virtual Bool getPropertyT(const WString& _section, const WString& _name, Bool& _res) = 0;
};

class cConstants : public iConstants
{
public:
    explicit cConstants(const String& _filename);
    ~cConstants() override;

    Bool getPropertyT(const WString& _section, const WString& _name, DXColor& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, WString& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, String& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Vector3& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Float& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, ULong& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Long& _res) override;
    Bool getPropertyT(const WString& _section, const WString& _name, Bool& _res) override;

private:
    void load(const String& _filename);
    template <class _PropType>
    Bool getTypedProperty(const WString& _section, const WString& _name, _PropType& _res);

    cPropertyTable m_table;
    String m_filename;
};

// The constants, or none before they are created and after they are deleted.
inline iConstants* getConstants()
{
    return iConstants::instance();
}

}  // namespace Engine
