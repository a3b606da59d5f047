#pragma once
// What a document holds only while the parser runs over it. Kept out of
// xml.h so that no public header sees the parser's declarations.

#include <vector>

#include "base/error.h"
#include "files/xml.h"

struct XML_ParserStruct;

namespace Engine
{

struct cXML::sParseState
{
    XML_ParserStruct* parser = nullptr;
    // One entry per open element, innermost last; null inside a skipped element.
    std::vector<cXML*> node_stack;
    std::vector<sTagRun> run_stack;
    // An error raised in a callback waits here until the parser has returned.
    cDeferredError error;
};

}  // namespace Engine
