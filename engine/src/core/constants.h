#pragma once
// The engine's read-only configuration, read once from "sys/constants.xml":
// one child element of the root per section, one attribute per key. Lookups
// convert the value text anew each time; a missing key answers false, leaves
// the output as it was and is added to the table with an empty value.
//
// UInt and ULong are one type here, as are Int and Long: their lookups are
// one overload each.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "core/property_store.h"

namespace Engine
{

class iConstants : public cSingleton<iConstants>, public iPropertySource
{
public:
    ~iConstants() override {}
};

extern template class cPropertyStore<iConstants>;

class cConstants : public cPropertyStore<iConstants>
{
public:
    explicit cConstants(const String& _filename);
    ~cConstants() override;
};

// The constants, or none before they are created and after they are deleted.
inline iConstants* getConstants()
{
    return iConstants::instance();
}

}  // namespace Engine
