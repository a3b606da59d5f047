#pragma once
// The bounds a generator file is held to. The file comes with the game but is
// read like any other data: a count of clients in the billions would have the
// day plan draw billions of arrival delays, and weights near the range of an
// Int overflow their sums. Past a bound the file is refused with its name and
// the element that holds the value.

#include "base/engine_string.h"
#include "base/types.h"

namespace Engine
{
class iXML;
}

namespace GeneratorLimits
{

// The clients one day may plan; the game's own files plan at most a few dozen.
constexpr Engine::Int kMaxClientsADay = 1000;
// The largest draw weight, either sign; the game's own files use at most 10.
constexpr Engine::Int kMaxWeight = 1000000;

// The name the document is cached under, or "the generator file" for one the
// resource manager does not hold.
Engine::String fileName(const Engine::iXML* _document);

// The Int of the attribute (0 when absent or not a number); a value beyond
// kMaxWeight either way is an error of the file naming _element and the
// attribute.
Engine::Int weight(const Engine::iXML& _entry, const Engine::WString& _name,
                   const Engine::String& _file, const Engine::String& _element);

}  // namespace GeneratorLimits
