#include "clients/generator_limits.h"

#include <string>

#include "base/from_string.h"
#include "files/resource.h"
#include "files/resource_cache.h"
#include "files/xml.h"

using namespace Engine;

namespace GeneratorLimits
{

String fileName(const iXML* _document)
{
    const auto* resource = dynamic_cast<const iResource*>(_document);
    const iResourceCache* cache = getResourceCache();
    if (resource && cache)
    {
        // The cache answers an object it does not hold with an error.
        try
        {
            return cache->getResourceName(resource);
        }
        catch (...)
        {
        }
    }
    return "the generator file";
}

Int weight(const iXML& _entry, const WString& _name, const String& _file,
           const String& _element)
{
    // Read wide, so that a value past the range of an Int is seen as such.
    LongLong value = 0;
    fromString(value, _entry[_name]);
    if (value > kMaxWeight || value < -LongLong(kMaxWeight))
        throw _file + ": " + _element + " has the weight " + toUTF8(_name) + "=\"" +
            toUTF8(_entry[_name]) + "\", beyond the " + std::to_string(kMaxWeight) +
            " a weight may be";
    return Int(value);
}

}  // namespace GeneratorLimits
