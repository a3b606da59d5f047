// Debian's libexpat: UTF-8 characters, as in xml_parse.cpp.
#include <expat.h>

#include "files/xml_copy_forecast.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "base/error.h"
#include "files/resource_cache.h"
#include "files/xml.h"
#include "files/xml_utf8.h"

static_assert(std::is_same_v<XML_Char, char>,
              "the callbacks are declared for UTF-8 parser characters");

namespace Engine
{

namespace
{

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// The fuzz build: the same checks at a hundredth of the size. A document
// near the full budget takes seconds under the sanitizers, and a fuzzer soon
// fills its corpus with such documents.
constexpr std::size_t kCopyBudget = 10000;
#else
// The nodes the copies of one document may make, however long its text: a
// budget that grew with the elements parsed let a short text of one wide
// element, copied a few dozen times, build millions of nodes.
constexpr std::size_t kCopyBudget = 1000000;
#endif

struct sShape;
using ShapePtr = std::shared_ptr<sShape>;

// A child entry of the light tree. A copied entry holds a subtree that came
// from a copy: the parse marks every node of such a subtree as one that takes
// overlays, while the shape, shared with the copy's source, may not be marked
// yet; the mark moves down one level each time such a child is opened.
struct sEdge
{
    ShapePtr shape;
    Bool copied = false;
};

// One node of the light tree: its children by tag name, equal names in the
// order added, as in the document. Copies share the shapes they copy; a shape
// changes only while its element is open, and an element that opens on a
// shared shape first gets a shape of its own.
struct sShape
{
    std::multimap<String, sEdge> children;
    // Set until the children are listed: they are those of this node of an
    // included document.
    cXML* foreign = nullptr;
    // Set until the children are made: they are those of this shape, each
    // marked as copied. A copy is made this way at once and its children
    // only when the parse opens one of them or walks a path through it: a
    // document of one wide element copied many times is sized without
    // listing the element's children again for each copy.
    ShapePtr copied_from;
    // The nodes below this one. While the element is open, without what its
    // open child has added since it was opened.
    std::size_t size = 0;
    // The levels below this one; -1 until asked for.
    Int height = -1;
    // Whether a child element matches the children it already has.
    Bool merge = false;
    // The place on the stack while the element is open, else -1.
    Int open = -1;
};

// One open element; no shape inside a removed element, whose content the
// parse skips.
struct sOpenElement
{
    sShape* shape = nullptr;
    std::size_t opened_size = 0;
    cXML::sTagRun run;
};

class cCopyForecast
{
public:
    cCopyForecast() : m_root(std::make_shared<sShape>()) {}

    sCopyForecast run(const char* _text, int _length)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        if (!parser)
            throw "Out of memory: no XML parser.";
        m_parser = parser;
        XML_SetElementHandler(parser, &cCopyForecast::onStart, &cCopyForecast::onEnd);
        XML_SetUserData(parser, this);
        // A text that is not well formed fails the parse at the same place:
        // only what comes before it is of interest here.
        XML_Parse(parser, _text, _length, XML_TRUE);
        XML_ParserFree(parser);
        m_error.rethrowIfPending();
        sCopyForecast result;
        result.overrun = m_overrun;
        result.complete = !m_stopped;
        result.copied_nodes = m_copied_nodes;
        result.nodes = m_root->size;
        return result;
    }

private:
    static void onStart(void* _user_data, const XML_Char* _name, const XML_Char** _atts)
    {
        cCopyForecast& self = *static_cast<cCopyForecast*>(_user_data);
        if (self.m_stopped)
            return;
        try
        {
            self.start(_name, _atts);
        }
        catch (...)
        {
            self.m_error.capture();
            self.stop();
        }
    }

    static void onEnd(void* _user_data, const XML_Char* /*_name*/)
    {
        cCopyForecast& self = *static_cast<cCopyForecast*>(_user_data);
        if (self.m_stopped || self.m_stack.empty())
            return;
        const sOpenElement closed = self.m_stack.back();
        self.m_stack.pop_back();
        if (!closed.shape)
            return;
        closed.shape->open = -1;
        if (!self.m_stack.empty())
        {
            sShape& parent = *self.m_stack.back().shape;
            parent.size = parent.size - closed.opened_size + closed.shape->size;
        }
    }

    void stop()
    {
        m_stopped = true;
        XML_StopParser(m_parser, XML_FALSE);
    }

    // The steps of cXML::onStartElement, on shapes.
    void start(const XML_Char* _name, const XML_Char** _atts)
    {
        // The parse fails here with its depth error.
        if (m_stack.size() >= cXML::kMaxDepth)
            return stop();

        sShape* node = nullptr;
        if (m_stack.empty())
        {
            node = m_root.get();
        }
        else if (!m_stack.back().shape)
        {
            m_stack.emplace_back();
            return;
        }
        else
        {
            // Tag names as the parse keys them.
            const String tag = tagName(_name);
            sShape& parent = *m_stack.back().shape;
            makeCopiedChildren(parent);
            cXML::sTagRun& run = m_stack.back().run;
            if (run.name == tag)
            {
                ++run.count;
            }
            else
            {
                run.name = tag;
                run.count = 1;
            }

            if (parent.merge)
            {
                const Bool removal = _atts[0] && std::strcmp(_atts[0], "remove") == 0;
                auto match = parent.children.lower_bound(tag);
                for (Int i = 1;
                     i < run.count && match != parent.children.end() && match->first == tag; ++i)
                    ++match;
                if (match != parent.children.end() && match->first != tag)
                    match = parent.children.end();

                if (removal)
                {
                    if (match != parent.children.end())
                    {
                        parent.size -= match->second.shape->size + 1;
                        parent.children.erase(match);
                    }
                    --run.count;
                    m_stack.emplace_back();
                    return;
                }
                if (match != parent.children.end())
                    node = openChild(match->second);
            }
            if (!node)
            {
                auto shape = std::make_shared<sShape>();
                node = shape.get();
                parent.children.emplace(tag, sEdge{std::move(shape), false});
                ++parent.size;
            }
        }

        sOpenElement opened;
        opened.shape = node;
        opened.opened_size = node->size;
        node->open = Int(m_stack.size());
        node->height = -1;
        m_stack.push_back(opened);

        if (_atts[0] && std::strcmp(_atts[0], "copy") == 0)
            copyInto(*node, wideFromParser(_atts[1]));
    }

    // The shape of a child the parse opens again: its own one, listed, with
    // the overlay mark of a copied subtree taken down to its children.
    sShape* openChild(sEdge& _edge)
    {
        list(*_edge.shape);
        if (_edge.shape.use_count() > 1)
        {
            auto own = std::make_shared<sShape>();
            own->children = _edge.shape->children;
            own->copied_from = _edge.shape->copied_from;
            own->size = _edge.shape->size;
            own->merge = _edge.shape->merge;
            _edge.shape = std::move(own);
        }
        sShape& shape = *_edge.shape;
        if (_edge.copied)
        {
            shape.merge = true;
            // Children still to be made from a copy are marked when made.
            for (auto& entry : shape.children)
                entry.second.copied = true;
            _edge.copied = false;
        }
        return &shape;
    }

    // The steps of cXML::include, on shapes. _node is the top of the stack.
    void copyInto(sShape& _node, const WString& _value)
    {
        const sIncludePath include = splitIncludePath(_value);
        ShapePtr held = m_root;
        sShape* source = m_root.get();
        if (!include.file.empty())
        {
            // Without a resource manager the parse fails at this copy.
            iResourceCache* cache = getResourceCache();
            if (!cache)
                return stop();
            // A document that does not load fails the parse here too: its
            // error goes out at once rather than after a second load.
            cXML* document = dynamic_cast<cXML*>(cache->getXML(include.file.toString()));
            if (!document)
                return;
            // The parse takes its own use of the document when it copies.
            document->iResource::release();
            for (const String& step : include.steps)
            {
                iXML* next = nullptr;
                if (!document->get(step, next))
                    return;
                document = static_cast<cXML*>(next);
            }
            held = foreignShape(document);
            source = held.get();
        }
        else
        {
            for (const String& step : include.steps)
            {
                held = firstChild(*source, step);
                source = held.get();
                if (!source)
                    return;
            }
        }
        if (source == &_node)
            return;

        // An open source (an ancestor of the node) is copied as it stands now.
        if (source->open >= 0)
        {
            held = snapshot(std::size_t(source->open));
            source = held.get();
        }

        // The parse walks the source for its size and depth at once: where
        // the depth could fail it first, the order of the walk decides, and
        // the forecast leaves that copy and all after it to the parse.
        const std::size_t depth = m_stack.size() - 1;
        const std::size_t size = source->size;
        if (depth + size >= cXML::kMaxDepth && depth + height(*source) >= cXML::kMaxDepth)
            return stop();
        const std::size_t budget = copyBudget();
        if (m_copied_nodes + size > budget)
        {
            m_overrun = budget;
            return stop();
        }
        m_copied_nodes += size;

        // The source may lie inside the node: it is held before the old
        // children go. A source that is itself a copy not yet made stands
        // for the shape it copies.
        ShapePtr from = source->copied_from ? source->copied_from : held;
        _node.children.clear();
        _node.foreign = nullptr;
        _node.copied_from = std::move(from);
        _node.size = size;
        _node.merge = true;
    }

    // A copy of the open element at that place of the stack as it stands,
    // with its open child (down to the top of the stack) copied the same way.
    ShapePtr snapshot(std::size_t _place)
    {
        const sShape& open = *m_stack[_place].shape;
        auto copy = std::make_shared<sShape>();
        copy->children = open.children;
        copy->copied_from = open.copied_from;
        copy->size = open.size;
        copy->merge = open.merge;
        if (_place + 1 < m_stack.size())
        {
            const sOpenElement& inner = m_stack[_place + 1];
            for (auto& entry : copy->children)
            {
                if (entry.second.shape.get() == inner.shape)
                {
                    ShapePtr inner_copy = snapshot(_place + 1);
                    copy->size = copy->size - inner.opened_size + inner_copy->size;
                    entry.second.shape = std::move(inner_copy);
                    break;
                }
            }
        }
        return copy;
    }

    ShapePtr firstChild(sShape& _shape, const String& _name)
    {
        makeCopiedChildren(_shape);
        auto found = _shape.children.lower_bound(_name);
        if (found == _shape.children.end() || found->first != _name)
            return nullptr;
        return found->second.shape;
    }

    // Lists the children of a shape (those of an included document's node,
    // or those a copy takes from its source). The result is the same content
    // in another form, so a shared shape may take it.
    void makeCopiedChildren(sShape& _shape)
    {
        list(_shape);
        if (!_shape.copied_from)
            return;
        const ShapePtr from = std::move(_shape.copied_from);
        _shape.copied_from = nullptr;
        makeCopiedChildren(*from);
        _shape.children = from->children;
        for (auto& entry : _shape.children)
            entry.second.copied = true;
    }

    // Lists the children of a node of an included document. The listing is
    // the same content in another form, so a shared shape may take it.
    void list(sShape& _shape)
    {
        cXML* node = _shape.foreign;
        if (!node)
            return;
        _shape.foreign = nullptr;
        TAG_MAP::iterator child = node->getFirst();
        for (UInt i = 0, count = node->getChildCount(); i < count; ++i, ++child)
        {
            _shape.children.emplace_hint(_shape.children.end(), String(child->first),
                                         sEdge{foreignShape(child->second.get()), false});
        }
    }

    ShapePtr foreignShape(cXML* _node)
    {
        auto shape = std::make_shared<sShape>();
        shape->foreign = _node;
        shape->size = foreignMeasure(_node).size;
        return shape;
    }

    struct sMeasure
    {
        std::size_t size = 0;
        Int height = 0;
    };

    // Size and height of a node of an included document, each node measured
    // once: such a document no longer changes.
    sMeasure foreignMeasure(cXML* _node)
    {
        auto known = m_foreign.find(_node);
        if (known != m_foreign.end())
            return known->second;
        sMeasure measure;
        TAG_MAP::iterator child = _node->getFirst();
        for (UInt i = 0, count = _node->getChildCount(); i < count; ++i, ++child)
        {
            const sMeasure below = foreignMeasure(child->second.get());
            measure.size += below.size + 1;
            measure.height = std::max(measure.height, below.height + 1);
        }
        m_foreign.emplace(_node, measure);
        return measure;
    }

    // Asked of closed shapes only, which change no more while shared.
    Int height(sShape& _shape)
    {
        if (_shape.height >= 0)
            return _shape.height;
        if (_shape.foreign)
            return _shape.height = foreignMeasure(_shape.foreign).height;
        if (_shape.copied_from)
            return _shape.height = height(*_shape.copied_from);
        Int levels = 0;
        for (auto& entry : _shape.children)
            levels = std::max(levels, height(*entry.second.shape) + 1);
        return _shape.height = levels;
    }

    XML_Parser m_parser = nullptr;
    ShapePtr m_root;
    std::vector<sOpenElement> m_stack;
    std::unordered_map<const cXML*, sMeasure> m_foreign;
    std::size_t m_copied_nodes = 0;
    std::size_t m_overrun = 0;
    Bool m_stopped = false;
    cDeferredError m_error;
};

}  // namespace

std::size_t copyBudget()
{
    return kCopyBudget;
}

String copyBudgetError(std::size_t _budget)
{
    return "XML copies make more than " + std::to_string(_budget) + " nodes.";
}

sIncludePath splitIncludePath(const WString& _value)
{
    sIncludePath include;
    WString path = _value;
    const std::size_t bar = _value.find(u'|');
    if (bar != WString::npos)
    {
        include.file = _value.substr(0, bar);
        path = _value.substr(bar + 1);
    }
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find_first_of(u"/\\", start);
        if (end == WString::npos)
            end = path.size();
        if (end > start)
            include.steps.push_back(WString(path.substr(start, end - start)).toString());
        start = end + 1;
    }
    return include;
}

Bool copiesStayWithinBudget(const char* _text, int _length)
{
    if (_length <= 0)
        return true;
    // Every element starts with its own "<" (in UTF-8 and the 8-bit
    // encodings no other character holds that byte), and every copy
    // attribute is the word "copy" between white space and "=". A zero
    // byte means UTF-16 or worse, where the bytes say nothing; a document
    // type may declare entities that add elements; "|" or a character
    // reference may make an include of another file.
    const auto isSpace = [](char _c)
    { return _c == ' ' || _c == '\t' || _c == '\r' || _c == '\n'; };
    const char* const end = _text + _length;
    // The next place of a byte at or after _from, or null.
    const auto next = [end](const char* _from, char _byte)
    { return static_cast<const char*>(std::memchr(_from, _byte, std::size_t(end - _from))); };
    if (next(_text, '\0') || next(_text, '|'))
        return false;
    for (const char* p = next(_text, '&'); p; p = next(p + 1, '&'))
    {
        if (p + 1 < end && p[1] == '#')
            return false;
    }
    // A document type is found by its "!", far rarer in a layout than "<".
    for (const char* p = next(_text, '!'); p; p = next(p + 1, '!'))
    {
        if (p > _text && end - p >= 8 && std::memcmp(p - 1, "<!DOCTYPE", 9) == 0)
            return false;
    }
    // Found by its "y", the rarest of its letters in a layout.
    std::size_t copies = 0;
    for (const char* p = next(_text, 'y'); p; p = next(p + 1, 'y'))
    {
        if (p - _text < 4 || std::memcmp(p - 3, "copy", 4) != 0 || !isSpace(p[-4]))
            continue;
        const char* after = p + 1;
        while (after < end && isSpace(*after))
            ++after;
        copies += after < end && *after == '=';
    }

    // A copy adds at most the nodes of the tree it copies from, so each one
    // at most doubles what the elements and the copies before it have made.
    const auto withinBudget = [copies](std::size_t _elements)
    {
        std::size_t bound = _elements;
        for (std::size_t i = 0; i < copies; ++i)
        {
            bound *= 2;
            if (bound > kCopyBudget)
                return false;
        }
        return true;
    };
    // Every element takes at least three bytes ("<a>"), which most texts
    // show to be few enough without counting them.
    if (withinBudget(std::size_t(_length) / 3 + 1))
        return true;
    // The elements are counted in runs short enough for a count in one
    // byte, which the compiler turns into compares of many bytes at once.
    std::size_t elements = 0;
    for (const char* p = _text; p != end;)
    {
        const char* const stop = end - p > 255 ? p + 255 : end;
        unsigned char run = 0;
        for (; p != stop; ++p)
            run += *p == '<';
        elements += run;
    }
    return withinBudget(elements);
}

sCopyForecast forecastCopies(const char* _text, int _length)
{
    GUARD_BEGIN
    cCopyForecast forecast;
    return forecast.run(_text, _length);
    GUARD_END("sCopyForecast forecastCopies(const char* _text, int _length)")
}

}  // namespace Engine
