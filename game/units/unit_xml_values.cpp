#include "units/unit_xml_values.h"

#include "core/text_table.h"

using namespace Engine;

WString translateUnitText(const WString& _key)
{
    const cStringManager* strings = getStringManager();
    if (!strings)
        throw "Text table is not created.";
    // A copy: the table answers a missing key through one shared string.
    return strings->getString(_key);
}
