#pragma once
// What a document holds only while the parser runs over it. Kept out of
// xml.h so that no public header sees the parser's declarations.

#include <memory>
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
    // The character data of each open element, by depth, gathered until the
    // element ends and then added to its text at once. The entries stay when
    // an element ends, so their storage is reused by the next element there.
    std::vector<WString> text_stack;
    // The attributes of the element being started, in name order.
    std::vector<const UInt16**> attribute_order;
    // The document's own store of nodes and texts.
    cXMLStore* nodes = nullptr;
    // The attribute texts of the elements parsed so far (made at the first).
    std::shared_ptr<cXMLStore> attribute_texts;
    // An error raised in a callback waits here until the parser has returned.
    cDeferredError error;
    // Elements parsed so far, and the nodes that copies and includes have
    // made: a few nested copies would otherwise double the tree at each level.
    std::size_t parsed_elements = 0;
    std::size_t copied_nodes = 0;
    // Set when the copies went past their budget; the parse then fails with
    // its message like any other damaged text.
    String budget_error;
    // The whole text, for the forecast of its copies made at the first one.
    const char* text = nullptr;
    int text_length = 0;
    Bool copies_forecast = false;
};

}  // namespace Engine
