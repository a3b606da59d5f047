// Debian's libexpat: UTF-8 characters.
#include <expat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "base/error.h"
#include "files/resource_cache.h"
#include "files/xml.h"
#include "files/xml_copy_forecast.h"
#include "files/xml_parse_state.h"
#include "files/xml_utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(std::is_same_v<XML_Char, char>,
              "the callbacks are declared for UTF-8 parser characters");

namespace Engine
{

namespace
{

// Puts the _count attributes of the parser's list _atts in name order:
// _order[i] is then the place of the i-th one's name in _atts. Names are
// unique within an element; a few are put in place one by one (each moved
// once, never swapped: a swap's stores would hold up the next compare's
// loads), very many by the general sort. Each place is read alone: the
// parser has just written its name and value one by one, and a load of both
// at once would wait for those stores to leave the core.
void orderAttributes(const char** _atts, std::size_t _count, const char*** _order)
{
    const auto before = [](const char** _a, const char** _b) { return utf16Before(*_a, *_b); };
    if (_count > 16)
    {
        for (std::size_t i = 0; i < _count; ++i)
            _order[i] = _atts + 2 * i;
        std::sort(_order, _order + _count, before);
        return;
    }
    for (std::size_t i = 0; i < _count; ++i)
    {
        const char** const entry = _atts + 2 * i;
        std::size_t j = i;
        for (; j > 0 && before(entry, _order[j - 1]); --j)
            _order[j] = _order[j - 1];
        _order[j] = entry;
    }
}

// The parser's memory: every block it takes carries kParserSlack bytes
// more than it asked for. The names and values of the attributes it reports
// lie in its blocks, so such a text may be read a whole chunk at a time past
// its terminator without leaving the block.
constexpr std::size_t kParserSlack = 16;

void* parserAllocate(std::size_t _size)
{
    return std::malloc(_size + kParserSlack);
}

void* parserReallocate(void* _block, std::size_t _size)
{
    return std::realloc(_block, _size + kParserSlack);
}

void parserFree(void* _block)
{
    std::free(_block);
}

const XML_Memory_Handling_Suite kParserMemory = {&parserAllocate, &parserReallocate, &parserFree};

// A long text, or one that meets the end of a store block: kept out of the
// hot loop that copies the short ones.
[[gnu::noinline]] const char* copyLongText(cXMLStore& _store, const char* _text)
{
    return _store.copyText(_text);
}

// A copy in the store of a text of the parser (zero-terminated, in the
// parser's memory) with its terminator. A short text, as most are, is
// copied in chunks of 16 bytes, the terminator found in the chunk: the
// chunk may reach past the terminator, at most 15 bytes, which the parser's
// slack covers; the bytes written past the copy stay free room of the store.
[[gnu::always_inline]] inline const char* copyParserText(cXMLStore& _store, const char* _text)
{
#if defined(__SSE2__)
    constexpr std::size_t kChunk = 16;
    constexpr std::size_t kChunks = 3;
    std::size_t room = 0;
    char* const out = _store.freeRoom(room);
    if (room >= kChunk * kChunks)
    {
        for (std::size_t i = 0; i < kChunk * kChunks; i += kChunk)
        {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(_text + i));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), chunk);
            const unsigned zeros =
                unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, _mm_setzero_si128())));
            if (zeros != 0)
            {
                _store.take(i + std::size_t(__builtin_ctz(zeros)) + 1);
                return out;
            }
        }
    }
#endif
    return copyLongText(_store, _text);
}

// Puts the attributes of an element, in the name order _order gives, into
// the document's store and hands them to the node, whose map is empty.
void storeAttributes(cXML::sParseState& _state, const char* const* const* _order,
                     std::size_t _count, iXML::ATTRIBUTE_MAP& _attributes)
{
    cXMLStore& texts = *_state.nodes;
    sStoredAttribute* stored = texts.allocate<sStoredAttribute>(_count);
    for (std::size_t i = 0; i < _count; ++i)
    {
        stored[i].name = copyParserText(texts, _order[i][0]);
        stored[i].value = copyParserText(texts, _order[i][1]);
    }
    _attributes.adopt(stored, std::uint32_t(_count));
}

// Merges the attributes of an element (in name order, the parser's texts)
// into the node's that are still stored texts, without making strings: the
// element's value wins for a name both have. The node lies in the parsed
// subtree, so the store outlives it, and the texts it had already outlive
// it too. False, with nothing changed, when the node's attributes are
// strings already.
Bool mergeStoredAttributes(cXML::sParseState& _state, const char* const* const* _order,
                           std::size_t _count, iXML::ATTRIBUTE_MAP& _attributes)
{
    std::uint32_t count = 0;
    const sStoredAttribute* old = _attributes.stored(count);
    if (!old)
        return false;
    cXMLStore& texts = *_state.nodes;
    sStoredAttribute* merged = texts.allocate<sStoredAttribute>(count + _count);
    std::uint32_t n = 0;
    std::uint32_t i = 0;
    for (const char* const* const* at = _order; at != _order + _count; ++at)
    {
        const char* const* pair = *at;
        while (i < count && utf16Before(old[i].name, pair[0]))
            merged[n++] = old[i++];
        if (i < count && std::strcmp(old[i].name, pair[0]) == 0)
            ++i;
        sStoredAttribute& added = merged[n++];
        added.name = copyParserText(texts, pair[0]);
        added.value = copyParserText(texts, pair[1]);
    }
    while (i < count)
        merged[n++] = old[i++];
    _attributes.adopt(merged, n);
    return true;
}

// The attributes of a copy's source for a node of the parsed subtree: an
// array in this document's store is shared (its texts outlive every node of
// the subtree), one elsewhere (another file, or a part of this one with a
// store of its own, which may go first) is copied into it.
iXML::ATTRIBUTE_MAP copiedAttributes(cXML::sParseState& _state, const iXML::ATTRIBUTE_MAP& _source)
{
    iXML::ATTRIBUTE_MAP copy;
    std::uint32_t count = 0;
    const sStoredAttribute* stored = _source.stored(count);
    if (!stored)
    {
        copy = _source;
        return copy;
    }
    cXMLStore& texts = *_state.nodes;
    if (!texts.holds(stored))
    {
        sStoredAttribute* own = texts.allocate<sStoredAttribute>(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            own[i].name = texts.copyText(stored[i].name);
            own[i].value = texts.copyText(stored[i].value);
        }
        stored = own;
    }
    copy.adopt(stored, count);
    return copy;
}

// A tag name of the parser as the documents key it, in the document's
// store. A name equal to the previous sibling's (a row of them) shares its
// copy; only an ASCII name is compared so, as any other is converted first.
std::string_view childTag(cXMLStore& _store, std::string_view _previous, const char* _name)
{
    std::size_t i = 0;
    while (i < _previous.size() && _previous[i] == _name[i] &&
           static_cast<unsigned char>(_name[i]) < 0x80)
        ++i;
    if (i == _previous.size() && i > 0 && _name[i] == 0)
        return _previous;
    const String tag = tagName(_name);
    return _store.copyName(tag.data(), tag.size());
}

// True for the name "copy" (asked of every element's first attribute).
bool isCopyName(const char* _name)
{
    return _name[0] == 'c' && _name[1] == 'o' && _name[2] == 'p' && _name[3] == 'y' &&
           _name[4] == 0;
}

// What the program keeps between documents: the parse state of the latest
// parse (a document parsed while another one is, an include of another file
// or a parse on another thread, finds it taken and makes its own) and store
// blocks, as many as a screen's layouts take (two megabytes at most). One
// cache for every thread, behind a lock taken a few times a document: a
// cache per thread would have each thread that ever parsed free it as it
// ends.
struct sDocumentCache
{
    std::mutex lock;
    std::unique_ptr<cXML::sParseState> idle_state;
    std::vector<std::unique_ptr<std::byte[]>> store_blocks;
};
const std::size_t kKeptTextRoom = 65536;
const std::size_t kPooledBlocks = 32;

// Never destroyed, so that documents freed at exit (static ones) still find
// it; what it holds stays reachable until the program ends.
sDocumentCache& documentCache()
{
    static sDocumentCache* const s_cache = new sDocumentCache;
    return *s_cache;
}

// Lends the document the cached parse state for one parse, and takes it
// back however the parse ends. The document's own state, when the cached
// one was taken, becomes the cached one if none is there by then.
class cParserScope
{
public:
    explicit cParserScope(std::unique_ptr<cXML::sParseState>& _state) : m_state(_state)
    {
        {
            sDocumentCache& cache = documentCache();
            std::lock_guard<std::mutex> guard(cache.lock);
            m_state = std::move(cache.idle_state);
        }
        if (!m_state)
            m_state = std::make_unique<cXML::sParseState>();
    }
    ~cParserScope()
    {
        if (m_state->parser)
        {
            // A document of one huge text leaves no huge buffer behind.
            for (cXML::sParseState::sOpenElement& element : m_state->open_elements)
                element.text.trim(kKeptTextRoom);
            sDocumentCache& cache = documentCache();
            std::lock_guard<std::mutex> guard(cache.lock);
            if (!cache.idle_state)
                cache.idle_state = std::move(m_state);
        }
        m_state.reset();
    }

private:
    std::unique_ptr<cXML::sParseState>& m_state;
};

}  // namespace

std::unique_ptr<std::byte[]> cXMLStore::pooledBlock()
{
    sDocumentCache& cache = documentCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.store_blocks.empty())
        return nullptr;
    std::unique_ptr<std::byte[]> bytes = std::move(cache.store_blocks.back());
    cache.store_blocks.pop_back();
    return bytes;
}

void cXMLStore::poolBlock(std::unique_ptr<std::byte[]> _bytes)
{
    sDocumentCache& cache = documentCache();
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.store_blocks.size() < kPooledBlocks)
        cache.store_blocks.push_back(std::move(_bytes));
}

cXML::sParseState::~sParseState()
{
    if (parser)
        XML_ParserFree(parser);
}

Bool cXML::readFromMemory(const char* data, int len, String& error)
{
    GUARD_BEGIN
    if (len == 0)
        return true;

    cParserScope scope(m_parse);
    // A node with its text takes some ten times the bytes of its element in
    // the file.
    m_parse->restart(ownStore(16 * std::size_t(len)), data, len);
    // A reset parser draws a new hash salt at its next parse, as a new one does.
    if (m_parse->parser && !XML_ParserReset(m_parse->parser, nullptr))
    {
        XML_ParserFree(m_parse->parser);
        m_parse->parser = nullptr;
    }
    if (!m_parse->parser)
        m_parse->parser = XML_ParserCreate_MM(nullptr, &kParserMemory, nullptr);
    XML_Parser parser = m_parse->parser;
    if (!parser)
        throw "Out of memory: no XML parser.";
    XML_SetElementHandler(parser, &cXML::onStartElement, &cXML::onEndElement);
    XML_SetCharacterDataHandler(parser, &cXML::onDataElement);
    XML_SetUserData(parser, this);

    const XML_Status status = XML_Parse(parser, data, len, XML_TRUE);
    // Elements a stop left open keep the text read so far.
    while (m_parse->depth > 0)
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

void cXML::onStartElement(void* _user_data, const char* _name, const char** _atts)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    // The parser may still report a little after it was told to stop.
    if (state.error.pending())
        return;
    try
    {
        GUARD_BEGIN
        if (state.depth >= kMaxDepth)
            throw "XML elements nest too deeply.";

        cXML* node = nullptr;
        if (state.depth == 0)
        {
            node = document;
        }
        else if (!state.innermost().node)
        {
            state.openElement(nullptr);
            return;
        }
        else
        {
            sParseState::sOpenElement& open = state.innermost();
            cXML* parent = open.node;
            const std::string_view tag = childTag(*state.nodes, open.run_name, _name);
            if (open.run_name.data() == tag.data() || open.run_name == tag)
            {
                ++open.run_count;
            }
            else
            {
                open.run_name = tag;
                open.run_count = 1;
            }

            if (parent->m_merge)
            {
                // Overlay: match the child at the same place in the row of
                // same-named siblings.
                const Bool removal = _atts[0] && std::strcmp(_atts[0], "remove") == 0;
                auto match = parent->m_children.lower_bound(tag);
                for (Int i = 1;
                     i < open.run_count && match != parent->m_children.end() && match->first == tag;
                     ++i)
                    ++match;
                if (match != parent->m_children.end() && match->first != tag)
                    match = parent->m_children.end();

                if (removal)
                {
                    if (match != parent->m_children.end())
                        parent->m_children.erase(match);
                    // The next element of that name takes the removed one's place.
                    --open.run_count;
                    state.openElement(nullptr);
                    return;
                }
                if (match != parent->m_children.end())
                    node = match->second.get();
            }
            if (!node)
            {
                TAG_MAP::pointer child = makeNode(state.nodes);
                node = child.get();
                parent->addChild(tag, std::move(child), state.nodes);
            }
        }

        const char** attribute = _atts;
        if (attribute[0] && isCopyName(attribute[0]))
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
            // Layouts copy from the same few places over and over; the
            // latest place stays known from one document to the next.
            if (state.include_value != attribute[1])
            {
                sIncludePath path = splitIncludePath(wideFromParser(attribute[1]));
                state.include_value = attribute[1];
                state.include_path = std::move(path);
            }
            include(*document, *node, state.include_path);
            attribute += 2;
        }
        if (attribute[0])
        {
            // The parser gives them in file order: they are put in name order
            // while still the parser's texts, before a string is made, and
            // a name the node has already (from a copy or a matched child)
            // takes the new value.
            std::size_t count = 1;
            while (attribute[2 * count])
                ++count;
            std::vector<const char**>& order = state.attribute_order;
            if (order.size() < count)
                order.resize(count);
            orderAttributes(attribute, count, order.data());
            if (node->m_attributes.empty())
            {
                storeAttributes(state, order.data(), count, node->m_attributes);
            }
            else if (!mergeStoredAttributes(state, order.data(), count, node->m_attributes))
            {
                std::vector<iXML::ATTRIBUTE_MAP::value_type> batch;
                batch.reserve(count);
                for (std::size_t i = 0; i < count; ++i)
                    batch.emplace_back(wideFromParser(order[i][0]), wideFromParser(order[i][1]));
                node->m_attributes.merge(batch);
            }
        }

        state.openElement(node);
        GUARD_END(
            "void cXML::onStartElement(void *_user_data, const XML_Char *_name, const XML_Char "
            "**_atts)")
    }
    catch (...)
    {
        state.error.capture();
        // Nothing the parser still reports is kept.
        state.gathering = nullptr;
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::onDataElement(void* _user_data, const char* _s, Int _len)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    try
    {
        GUARD_BEGIN
        // Inside an element (the parser reports nothing else but after an
        // error, which takes the place away).
        if (cGatheredText* gathered = state.gathering)
        {
            gathered->append(_s, std::size_t(_len));
            return;
        }
        if (state.error.pending())
            return;
        if (state.depth == 0)
            appendWide(document->valueToChange(), _s, std::size_t(_len));
        GUARD_END("void cXML::onDataElement(void *_user_data, const XML_Char *_s, Int _len)")
    }
    catch (...)
    {
        state.error.capture();
        // Nothing the parser still reports is kept.
        state.gathering = nullptr;
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::onEndElement(void* _user_data, const char* /*_name*/)
{
    cXML* document = static_cast<cXML*>(_user_data);
    sParseState& state = *document->m_parse;
    if (state.error.pending())
        return;
    try
    {
        GUARD_BEGIN
        if (state.depth > 0)
            closeElement(state);
        GUARD_END("void cXML::onEndElement(void *_user_data, const XML_Char *_name)")
    }
    catch (...)
    {
        state.error.capture();
        // Nothing the parser still reports is kept.
        state.gathering = nullptr;
        XML_StopParser(state.parser, XML_FALSE);
    }
}

void cXML::closeElement(sParseState& _state)
{
    const std::size_t depth = --_state.depth;
    sParseState::sOpenElement& element = _state.open_elements[depth];
    cXML* node = element.node;
    _state.gathering = depth > 0 && _state.open_elements[depth - 1].node
                           ? &_state.open_elements[depth - 1].text
                           : nullptr;
    if (!node || element.text.empty())
        return;

    // The gathered text is gone afterwards, even when keeping it fails.
    struct sClearAfter
    {
        cGatheredText& text;
        ~sClearAfter() { text.clear(); }
    } gathered{element.text};
    const cGatheredText& text = gathered.text;
    if ((!node->m_value || node->m_value->empty()) && !node->m_stored_value)
    {
        // The node lies in the document's subtree, so the store lasts as
        // long as the node.
        char* copy = _state.nodes->allocate<char>(text.size());
        std::memcpy(copy, text.data(), text.size());
        node->m_stored_value = copy;
        node->m_stored_value_length = UInt(text.size());
    }
    else
    {
        // A matched copy, or a node read by an earlier parse, may have one.
        appendWide(node->valueToChange(), text.data(), text.size());
    }
}

void cXML::include(cXML& _document, cXML& _node, const sIncludePath& _path)
{
    const sIncludePath& path = _path;
    const cXML* source = &_document;
    if (!path.file.empty())
    {
        iResourceCache* cache = getResourceCache();
        if (!cache)
            throw "No resource manager to load an included XML file.";
        source = dynamic_cast<const cXML*>(cache->getXML(path.file.toString()));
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
    const std::size_t budget = copyBudget();
    const std::size_t depth = state.depth;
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
    deepCopy(*source, _node, state);
}

void cXML::deepCopy(const cXML& _source, cXML& _destination, sParseState& _state)
{
    if (&_source == &_destination)
        return;
    // The new content is complete before the old one goes: the source may lie
    // inside the destination's own subtree.
    iXML::ATTRIBUTE_MAP attributes = copiedAttributes(_state, _source.m_attributes);
    TAG_MAP children;
    children.reserve(_source.m_children.size(), _state.nodes);
    for (const auto& entry : _source.m_children)
    {
        TAG_MAP::pointer copy = makeNode(_state.nodes);
        deepCopy(*entry.second, *copy, _state);
        // The source may lie in another document, or in a part of this one
        // with a store of its own: the copy's names go into this store.
        children.emplaceBack(_state.nodes->copyName(entry.first.data(), entry.first.size()),
                             std::move(copy), _state.nodes);
    }
    _destination.m_merge = true;
    _destination.m_attributes.swap(attributes);
    _destination.m_children.swap(children);
}

}  // namespace Engine
