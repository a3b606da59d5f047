// Debian's libexpatw: UTF-16 characters as 16-bit units (not wchar_t, which
// is 32 bits here).
#define XML_UNICODE
#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "base/error.h"
#include "files/xml.h"
#include "files/xml_copy_forecast.h"
#include "files/xml_parse_state.h"
#include "resources/resource_manager.h"

static_assert(std::is_same_v<XML_Char, Engine::UInt16>,
              "the callbacks are declared for 16-bit parser characters");
static_assert(sizeof(char16_t) == sizeof(XML_Char));

namespace Engine
{

namespace
{

const char16_t* units(const XML_Char* _s)
{
    return reinterpret_cast<const char16_t*>(_s);
}

// Tag names are nearly always ASCII: build those directly, with the same
// result and the same 255-byte limit as WString::toString.
String narrowName(const XML_Char* _name)
{
    const XML_Char* p = _name;
    while (*p && *p < 0x80)
        ++p;
    if (*p == 0)
    {
        std::size_t length = std::size_t(p - _name);
        if (length > 255)
            length = 255;
        String out(length, '\0');
        for (std::size_t i = 0; i < length; ++i)
            out[i] = char(_name[i]);
        return out;
    }
    return WString(units(_name)).toString();
}

Bool equals(const XML_Char* _s, const char* _ascii)
{
    for (; *_ascii; ++_s, ++_ascii)
    {
        if (*_s != XML_Char(static_cast<unsigned char>(*_ascii)))
            return false;
    }
    return *_s == 0;
}

// Name order of attributes: UTF-16 code units compared, a shorter name first
// when it begins the longer one.
Bool nameBefore(const XML_Char* _a, const XML_Char* _b)
{
    for (; *_a && *_a == *_b; ++_a, ++_b)
    {
    }
    return *_a < *_b;
}

// Puts the attributes of an element, in name order, into the document's
// store and hands them to the node, whose map is empty.
void storeAttributes(cXML::sParseState& _state, const std::vector<const UInt16**>& _order,
                     iXML::ATTRIBUTE_MAP& _attributes)
{
    if (!_state.attribute_texts)
    {
        // The texts of the attributes take at most two bytes for each byte
        // of the document, and their list a few more.
        const std::size_t bound = 4 * std::size_t(_state.text_length);
        _state.attribute_texts = std::make_shared<cXMLStore>(std::min<std::size_t>(bound, 16384));
    }
    cXMLStore& texts = *_state.attribute_texts;
    sStoredAttribute* stored = texts.allocate<sStoredAttribute>(_order.size());
    for (std::size_t i = 0; i < _order.size(); ++i)
    {
        stored[i].name = texts.copyText(units(_order[i][0]), stored[i].name_length);
        stored[i].value = texts.copyText(units(_order[i][1]), stored[i].value_length);
    }
    _attributes.adopt(_state.attribute_texts, stored, std::uint32_t(_order.size()));
}

// Frees the parser and the parse state however the parse ends.
class cParserScope
{
public:
    explicit cParserScope(std::unique_ptr<cXML::sParseState>& _state) : m_state(_state) {}
    ~cParserScope()
    {
        if (m_state && m_state->parser)
            XML_ParserFree(m_state->parser);
        m_state.reset();
    }

private:
    std::unique_ptr<cXML::sParseState>& m_state;
};

}  // namespace

Bool cXML::readFromMemory(const char* data, int len, String& error)
{
    GUARD_BEGIN
    if (len == 0)
        return true;

    cParserScope scope(m_parse);
    m_parse = std::make_unique<sParseState>();
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser)
        throw "Out of memory: no XML parser.";
    m_parse->parser = parser;
    m_parse->text = data;
    m_parse->text_length = len;
    if (!m_store)
    {
        // A node with its text takes some ten times the bytes of its
        // element in the file.
        const std::size_t bound = 16 * std::size_t(len);
        m_store = std::make_unique<cXMLStore>(std::clamp<std::size_t>(bound, 1024, 65536), 65536);
    }
    m_parse->nodes = m_store.get();
    XML_SetElementHandler(parser, &cXML::onStartElement, &cXML::onEndElement);
    XML_SetCharacterDataHandler(parser, &cXML::onDataElement);
    XML_SetUserData(parser, this);

    const XML_Status status = XML_Parse(parser, data, len, XML_TRUE);
    // Elements a stop left open keep the text read so far.
    while (!m_parse->node_stack.empty())
        closeElement(*m_parse);
    if (!m_parse->budget_error.empty())
    {
        error = m_parse->budget_error;
        return false;
    }
    // A callback's error comes first: the parser only stopped because of it.
    m_parse->error.rethrowIfPending();
    if (status == XML_STATUS_OK)
        return true;

    const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(parser));
    WString message = wideFromAscii(text ? text : "unknown XML error");
    message += u" line ";
    message += wideFromAscii(std::to_string(XML_GetCurrentLineNumber(parser)).c_str());
    message += u" char ";
    message += wideFromAscii(std::to_string(XML_GetCurrentColumnNumber(parser)).c_str());
    error = message.toString();
    return false;
    GUARD_END("Bool cXML::readFromMemory( iFile *file )")
}

void cXML::onStartElement(void* _user_data, const UInt16* _name, const UInt16** _atts)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    // The parser may still report a little after it was told to stop.
    if (state.error.pending())
        return;
    try
    {
        GUARD_BEGIN
        std::vector<cXML*>& nodes = state.node_stack;
        std::vector<sTagRun>& runs = state.run_stack;
        if (nodes.size() >= kMaxDepth)
            throw "XML elements nest too deeply.";
        ++state.parsed_elements;

        String tag = narrowName(_name);
        cXML* node = nullptr;
        if (nodes.empty())
        {
            node = document;
        }
        else if (!nodes.back())
        {
            nodes.push_back(nullptr);
            runs.emplace_back();
            return;
        }
        else
        {
            cXML* parent = nodes.back();
            sTagRun& run = runs.back();
            if (run.name == tag)
            {
                ++run.count;
            }
            else
            {
                run.name = tag;
                run.count = 1;
            }

            if (parent->m_merge)
            {
                // Overlay: match the child at the same place in the row of
                // same-named siblings.
                const Bool removal = _atts[0] && equals(_atts[0], "remove");
                auto match = parent->m_children.lower_bound(tag);
                for (Int i = 1;
                     i < run.count && match != parent->m_children.end() && match->first == tag; ++i)
                    ++match;
                if (match != parent->m_children.end() && match->first != tag)
                    match = parent->m_children.end();

                if (removal)
                {
                    if (match != parent->m_children.end())
                        parent->m_children.erase(match);
                    // The next element of that name takes the removed one's place.
                    --run.count;
                    nodes.push_back(nullptr);
                    runs.emplace_back();
                    return;
                }
                if (match != parent->m_children.end())
                    node = match->second.get();
            }
            if (!node)
            {
                TAG_MAP::pointer child = makeNode(state.nodes);
                node = child.get();
                parent->addChild(std::move(tag), std::move(child));
            }
        }

        const UInt16** attribute = _atts;
        if (attribute[0] && equals(attribute[0], "copy"))
        {
            // The first copy has the whole text checked for what all of them
            // would make, before one of them is built; a text with only a few
            // copies is known to stay within the budget without the dry run.
            if (!state.copies_forecast)
            {
                state.copies_forecast = true;
                if (!copiesStayWithinBudget(state.text, state.text_length))
                {
                    const sCopyForecast forecast = forecastCopies(state.text, state.text_length);
                    if (forecast.overrun)
                    {
                        state.budget_error = copyBudgetError(forecast.overrun);
                        throw state.budget_error;
                    }
                }
            }
            include(*document, *node, WString(units(attribute[1])));
            attribute += 2;
        }
        if (attribute[0])
        {
            // The parser gives them in file order: they are put in name order
            // while still the parser's texts, before a string is made, and
            // a name the node has already (from a copy or a matched child)
            // takes the new value.
            std::vector<const UInt16**>& order = state.attribute_order;
            order.clear();
            for (; attribute[0]; attribute += 2)
                order.push_back(attribute);
            // Names are unique within an element; a few are put in order one
            // by one, an element with very many by the general sort.
            const auto before = [](const UInt16** _a, const UInt16** _b)
            { return nameBefore(_a[0], _b[0]); };
            if (order.size() <= 16)
            {
                for (std::size_t i = 1; i < order.size(); ++i)
                {
                    for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j)
                        std::swap(order[j], order[j - 1]);
                }
            }
            else
            {
                std::sort(order.begin(), order.end(), before);
            }
            if (node->m_attributes.empty())
            {
                storeAttributes(state, order, node->m_attributes);
            }
            else
            {
                std::vector<iXML::ATTRIBUTE_MAP::value_type> batch;
                batch.reserve(order.size());
                for (const UInt16** pair : order)
                    batch.emplace_back(units(pair[0]), units(pair[1]));
                node->m_attributes.merge(batch);
            }
        }

        if (state.text_stack.size() <= nodes.size())
            state.text_stack.resize(nodes.size() + 1);
        nodes.push_back(node);
        runs.emplace_back();
        GUARD_END(
            "void cXML::onStartElement(void *_user_data, const XML_Char *_name, const XML_Char "
            "**_atts)")
    }
    catch (...)
    {
        state.error.capture();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::onDataElement(void* _user_data, const UInt16* _s, Int _len)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    if (state.error.pending())
        return;
    try
    {
        GUARD_BEGIN
        if (state.node_stack.empty())
        {
            document->value();
            document->m_value.append(units(_s), std::size_t(_len));
        }
        else if (state.node_stack.back())
            state.text_stack[state.node_stack.size() - 1].append(units(_s), std::size_t(_len));
        GUARD_END("void cXML::onDataElement(void *_user_data, const XML_Char *_s, Int _len)")
    }
    catch (...)
    {
        state.error.capture();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::onEndElement(void* _user_data, const UInt16* /*_name*/)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    if (state.error.pending())
        return;
    try
    {
        GUARD_BEGIN
        if (!state.node_stack.empty())
            closeElement(state);
        GUARD_END("void cXML::onEndElement(void *_user_data, const XML_Char *_name)")
    }
    catch (...)
    {
        state.error.capture();
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::closeElement(sParseState& _state)
{
    const std::size_t depth = _state.node_stack.size() - 1;
    cXML* node = _state.node_stack.back();
    _state.node_stack.pop_back();
    _state.run_stack.pop_back();
    if (!node || _state.text_stack[depth].empty())
        return;

    // The gathered text is gone afterwards, even when keeping it fails.
    struct sClearAfter
    {
        WString& text;
        ~sClearAfter() { text.clear(); }
    } gathered{_state.text_stack[depth]};
    const WString& text = gathered.text;
    if (node->m_value.empty() && !node->m_stored_value)
    {
        // The node lies in the document's subtree, so the store lasts as
        // long as the node.
        char16_t* copy = _state.nodes->allocate<char16_t>(text.size());
        std::copy(text.begin(), text.end(), copy);
        node->m_stored_value = copy;
        node->m_stored_value_length = UInt(text.size());
    }
    else
    {
        // A matched copy, or a node read by an earlier parse, may have one.
        node->value();
        node->m_value.append(text);
    }
}

void cXML::include(cXML& _document, cXML& _node, const WString& _value)
{
    const sIncludePath path = splitIncludePath(_value);
    const cXML* source = &_document;
    if (!path.file.empty())
    {
        cResourceManager* manager = getResourceManager();
        if (!manager)
            throw "No resource manager to load an included XML file.";
        source = dynamic_cast<const cXML*>(manager->getXML(path.file.toString()));
        if (!source)
            return;
    }
    for (const String& step : path.steps)
    {
        source = source->firstChild(step);
        if (!source)
            return;
    }
    if (source == &_node)
        return;

    // The copy's size and depth are known before anything is copied: a
    // document past its budget, or nested too deeply by its copies, stops here.
    sParseState& state = *_document.m_parse;
    const std::size_t budget = copyBudget(state.parsed_elements);
    const std::size_t depth = state.node_stack.size();
    std::size_t nodes = state.copied_nodes;
    auto measure = [&](auto& _self, const cXML& _from, std::size_t _depth) -> void
    {
        if (_depth >= kMaxDepth)
            throw "XML elements nest too deeply.";
        for (const auto& entry : _from.m_children)
        {
            if (++nodes > budget)
            {
                state.budget_error = copyBudgetError(budget);
                throw state.budget_error;
            }
            _self(_self, *entry.second, _depth + 1);
        }
    };
    measure(measure, *source, depth);
    state.copied_nodes = nodes;
    deepCopy(*source, _node, state.nodes);
}

void cXML::deepCopy(const cXML& _source, cXML& _destination, cXMLStore* _store)
{
    if (&_source == &_destination)
        return;
    // The new content is complete before the old one goes: the source may lie
    // inside the destination's own subtree.
    iXML::ATTRIBUTE_MAP attributes = _source.m_attributes;
    TAG_MAP children;
    children.reserve(_source.m_children.size());
    for (const auto& entry : _source.m_children)
    {
        TAG_MAP::pointer copy = makeNode(_store);
        deepCopy(*entry.second, *copy, _store);
        children.emplaceBack(entry.first, std::move(copy));
    }
    _destination.m_merge = true;
    _destination.m_attributes.swap(attributes);
    _destination.m_children.swap(children);
}

}  // namespace Engine
