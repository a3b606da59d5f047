// Debian's libexpatw: UTF-16 characters as 16-bit units (not wchar_t, which
// is 32 bits here).
#define XML_UNICODE
#include <expat.h>

#include <algorithm>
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
    XML_SetElementHandler(parser, &cXML::onStartElement, &cXML::onEndElement);
    XML_SetCharacterDataHandler(parser, &cXML::onDataElement);
    XML_SetUserData(parser, this);

    const XML_Status status = XML_Parse(parser, data, len, XML_TRUE);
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

        const String tag = narrowName(_name);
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
                auto child = std::make_unique<cXML>();
                node = child.get();
                parent->addChild(tag, std::move(child));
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
            std::vector<iXML::ATTRIBUTE_MAP::value_type> batch;
            batch.reserve(order.size());
            for (const UInt16** pair : order)
                batch.emplace_back(units(pair[0]), units(pair[1]));
            node->m_attributes.merge(batch);
        }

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
        cXML* target = state.node_stack.empty() ? document : state.node_stack.back();
        if (target)
            target->m_value.append(units(_s), std::size_t(_len));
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
    // Popping cannot fail; there is nothing to guard.
    if (!state.node_stack.empty())
    {
        state.node_stack.pop_back();
        state.run_stack.pop_back();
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
    deepCopy(*source, _node);
}

void cXML::deepCopy(const cXML& _source, cXML& _destination)
{
    if (&_source == &_destination)
        return;
    // The new content is complete before the old one goes: the source may lie
    // inside the destination's own subtree.
    iXML::ATTRIBUTE_MAP attributes = _source.m_attributes;
    TAG_MAP children;
    for (const auto& entry : _source.m_children)
    {
        auto copy = std::make_unique<cXML>();
        deepCopy(*entry.second, *copy);
        children.emplace_hint(children.end(), entry.first, std::move(copy));
    }
    _destination.m_merge = true;
    _destination.m_attributes.swap(attributes);
    _destination.m_children.swap(children);
}

}  // namespace Engine
