#pragma once
// What a document holds only while the parser runs over it. Kept out of
// xml.h so that no public header sees the parser's declarations.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "files/xml.h"
#include "files/xml_copy_forecast.h"

struct XML_ParserStruct;

namespace Engine
{

// Character data gathered for one open element. The parser hands it over in
// many short pieces (a line break, then an indent), so adding one is a
// compare and a copy.
class cGatheredText
{
public:
    void append(const char* _text, std::size_t _length)
    {
        if (m_size + _length > m_capacity)
            grow(m_size + _length);
        char* out = m_data.get() + m_size;
        // Most pieces are a line break or an indent: copies of a fixed size
        // (overlapping when the piece is shorter) cost less than a call.
        if (_length >= 8 && _length <= 16)
        {
            std::memcpy(out, _text, 8);
            std::memcpy(out + _length - 8, _text + _length - 8, 8);
        }
        else if (_length >= 4 && _length < 8)
        {
            std::memcpy(out, _text, 4);
            std::memcpy(out + _length - 4, _text + _length - 4, 4);
        }
        else if (_length < 4)
        {
            for (std::size_t i = 0; i < _length; ++i)
                out[i] = _text[i];
        }
        else
        {
            std::memcpy(out, _text, _length);
        }
        m_size += _length;
    }
    const char* data() const { return m_data.get(); }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // Keeps the room for the next element at this depth.
    void clear() { m_size = 0; }
    // Gives the room back when it is larger than _limit bytes.
    void trim(std::size_t _limit)
    {
        m_size = 0;
        if (m_capacity > _limit)
        {
            m_data.reset();
            m_capacity = 0;
        }
    }

private:
    void grow(std::size_t _least)
    {
        const std::size_t capacity = std::max({_least, 2 * m_capacity, std::size_t(64)});
        auto data = std::make_unique_for_overwrite<char[]>(capacity);
        if (m_size)
            std::memcpy(data.get(), m_data.get(), m_size);
        m_data = std::move(data);
        m_capacity = capacity;
    }

    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// The state of the latest parse, parser included, is kept for the
// next document: the parser is reset, and its buffers and pools and the room
// of the stacks below stay grown.
struct cXML::sParseState
{
    sParseState() = default;
    sParseState(const sParseState&) = delete;
    sParseState& operator=(const sParseState&) = delete;
    ~sParseState();

    // Ready for the document _text: nothing of an earlier one stays but the
    // room it made.
    void restart(cXMLStore& _store, const char* _text, int _length)
    {
        depth = 0;
        for (sOpenElement& element : open_elements)
            element.text.clear();
        gathering = nullptr;
        attribute_order.clear();
        nodes = &_store;
        error = cDeferredError();
        copied_nodes = 0;
        budget_error.clear();
        text = _text;
        text_length = _length;
        copies_forecast = false;
    }

    // Parse-time record of one open element: its node (null inside a
    // skipped element), the tag name of its latest child element and how
    // many children in an unbroken row carried it, and its character data
    // (UTF-8), gathered until the element ends and then added to its text at
    // once.
    struct sOpenElement
    {
        cXML* node = nullptr;
        std::string_view run_name;
        Int run_count = 0;
        cGatheredText text;
    };

    // Opens an element inside the innermost one, for _node (null: skipped).
    void openElement(cXML* _node)
    {
        if (depth == open_elements.size())
            open_elements.emplace_back();
        sOpenElement& element = open_elements[depth++];
        element.node = _node;
        element.run_name = std::string_view();
        element.run_count = 0;
        gathering = _node ? &element.text : nullptr;
    }
    // The innermost open element; there is one.
    sOpenElement& innermost() { return open_elements[depth - 1]; }

    XML_ParserStruct* parser = nullptr;
    // The open elements, innermost last, are the first depth entries. The
    // entries past them stay, so that their text's room is reused by the
    // next element at that depth.
    std::vector<sOpenElement> open_elements;
    std::size_t depth = 0;
    // Where the character data goes now: the innermost element's entry, or
    // null inside a skipped element or outside the root.
    cGatheredText* gathering = nullptr;
    // Room for the attributes of the element being started: its first
    // entries hold them in name order, as places in the parser's list.
    std::vector<const char**> attribute_order;
    // The document's own store of nodes, names and texts.
    cXMLStore* nodes = nullptr;
    // An error raised in a callback waits here until the parser has returned.
    cDeferredError error;
    // The nodes that copies and includes have made: a few nested copies would
    // otherwise double the tree at each level.
    std::size_t copied_nodes = 0;
    // Set when the copies went past their budget; the parse then fails with
    // its message like any other damaged text.
    String budget_error;
    // The latest "copy" value (as the parser gave it) and its path, kept
    // for the next documents too: the path follows from the value alone.
    std::string include_value;
    sIncludePath include_path;
    // The whole text, for the forecast of its copies made at the first one.
    const char* text = nullptr;
    int text_length = 0;
    Bool copies_forecast = false;
};

}  // namespace Engine
