/*
 * Turns the text of an effect file into plain definition structs, checking it on the way down from
 * root to emitters, layers and bursts. At each level a parse step copies the element's attributes,
 * takes the ones it knows, rejects what is left, and then compares the child count with the
 * children it recognised. The first problem found throws, so a caller gets either a complete
 * effect or an exception. Checks made here are relied on when particles are simulated and drawn.
 */
#include "particles/effect_format.h"

#include <charconv>
#include <cmath>
#include <set>

#include "files/xml.h"
#include "particles/particle_exception.h"

namespace Engine::Particles
{

namespace
{

// Upper bound for both a layer's max and a burst's count, applied in readCount.
constexpr int kMaxCount = 10000;

[[noreturn]] void fail(const std::string& _where, const std::string& _what)
{
    throw cParticleException("Invalid particle effect: " + _where + ": " + _what);
}

// The element's attributes, each read once; what is left over is unknown.
class cAttributes
{
public:
    // Works on a copy of the attributes, because take removes entries while the node itself is
    // const.
    cAttributes(const Engine::cXML& _node, std::string _where) : m_where(std::move(_where))
    {
        for (const auto& [name, value] : _node.getAttributes())
            m_values.emplace_back(name.toString(), value.toString());
    }

    const std::string& where() const { return m_where; }

    // False when the attribute is absent.
    bool take(const char* _name, std::string& _value)
    {
        for (auto it = m_values.begin(); it != m_values.end(); ++it)
        {
            if (it->first == _name)
            {
                // The value is copied out before the erase, which invalidates the iterator;
                // returning at once keeps the loop from using it again.
                _value = it->second;
                m_values.erase(it);
                return true;
            }
        }
        return false;
    }

    // Only absence fails here. An attribute that is present but empty is returned as an empty
    // string, which is why parseEffect tests the name again.
    std::string require(const char* _name)
    {
        std::string value;
        if (!take(_name, value))
        {
            // Appended piece by piece: GCC 12 sees a literal's string + a
            // pointer as a copy out of bounds under optimisation.
            std::string text = "missing attribute \"";
            text += _name;
            text += '"';
            fail(m_where, text);
        }
        return value;
    }

    // Call this after the last take: an attribute not yet taken at this point is reported as
    // unknown. Only the first one left over is named.
    void checkAllTaken() const
    {
        if (!m_values.empty())
            fail(m_where, "unknown attribute \"" + m_values.front().first + "\"");
    }

private:
    std::string m_where;
    std::vector<std::pair<std::string, std::string>> m_values;
};

// The white-space separated words of a value.
std::vector<std::string> words(const std::string& _value)
{
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < _value.size())
    {
        // The cast matters for UTF-8 bytes above 127: where char is signed they would be negative,
        // which isspace does not accept.
        while (i < _value.size() && std::isspace(static_cast<unsigned char>(_value[i])))
            ++i;
        std::size_t end = i;
        while (end < _value.size() && !std::isspace(static_cast<unsigned char>(_value[end])))
            ++end;
        // Trailing white space leaves end equal to i, so no empty word is added: " 0.5  1 " gives
        // "0.5" and "1", and a blank value gives no words.
        if (end > i)
            result.push_back(_value.substr(i, end - i));
        i = end;
    }
    return result;
}

// Returns exactly _count finite numbers or throws, so callers index the result without checking
// its size.
std::vector<float> numbers(const cAttributes& _at, const char* _name, const std::string& _value,
                           std::size_t _count)
{
    const std::vector<std::string> parts = words(_value);
    const std::string what = std::string("attribute \"") + _name + "\" ";
    if (parts.size() != _count)
        fail(_at.where(), what + "needs " + std::to_string(_count) +
                              (_count == 1 ? " number" : " numbers") + ", not \"" + _value + "\"");
    std::vector<float> result;
    for (const std::string& part : parts)
    {
        float number = 0.0f;
        const char* end = part.data() + part.size();
        const auto [stop, error] = std::from_chars(part.data(), end, number);
        // from_chars stops at the first character it cannot use, so "1.5x" yields 1.5 with stop
        // before the x and is refused by the end test. It also accepts "inf" and "nan"; those must
        // go, since a NaN would slip through the comparisons in atLeast and readRange.
        if (error != std::errc() || stop != end || !std::isfinite(number))
            fail(_at.where(), what + "has \"" + part + "\", which is not a number");
        result.push_back(number);
    }
    return result;
}

// The bound itself passes. The message shows the bound cut to a whole number, which suits the
// bound of 0 used by the callers here.
void atLeast(const cAttributes& _at, const char* _name, float _value, float _least)
{
    if (_value < _least)
        fail(_at.where(), std::string("attribute \"") + _name + "\" is below " +
                              std::to_string(int(_least)));
}

// Returns false, with _pair untouched, when an optional attribute is absent, so defaults set by
// the caller survive. A required one that is absent throws instead.
bool readPair(cAttributes& _at, const char* _name, float* _pair, bool _required = false)
{
    std::string value;
    if (_required)
        value = _at.require(_name);
    else if (!_at.take(_name, value))
        return false;
    const std::vector<float> pair = numbers(_at, _name, value, 2);
    _pair[0] = pair[0];
    _pair[1] = pair[1];
    return true;
}

bool readRange(cAttributes& _at, const char* _name, sRange& _range, bool _required = false)
{
    float pair[2];
    if (!readPair(_at, _name, pair, _required))
        return false;
    // Equal ends are allowed and give a fixed value: "2 2" draws 2 each time. The order is tested
    // before _range is written, and parseLayer depends on it when it checks only the minimum.
    if (pair[0] > pair[1])
        fail(_at.where(), std::string("attribute \"") + _name + "\" has its minimum above its maximum");
    _range.min = pair[0];
    _range.max = pair[1];
    return true;
}

// Goes through float, so "1e2" is accepted as 100 while "2.5" fails the floor test. Whole numbers
// up to kMaxCount are exact in a float, so the final cast loses nothing.
int readCount(cAttributes& _at, const char* _name, const std::string& _value, int _least)
{
    const float number = numbers(_at, _name, _value, 1)[0];
    if (number != std::floor(number) || number < float(_least) || number > float(kMaxCount))
        fail(_at.where(), std::string("attribute \"") + _name + "\" must be a whole number from " +
                              std::to_string(_least) + " to " + std::to_string(kMaxCount));
    return int(number);
}

std::uint32_t readColor(const cAttributes& _at, const std::string& _word)
{
    std::uint32_t color = 0;
    const char* end = _word.data() + _word.size();
    const auto [stop, error] = std::from_chars(_word.data(), end, color, 16);
    // The length test refuses short forms such as "FFF", and the stop test refuses non-hex
    // characters; base 16 in from_chars takes no "0x" prefix. "FFD060" becomes 0xFFD060, red in
    // the highest of the three bytes.
    if (_word.size() != 6 || error != std::errc() || stop != end)
        fail(_at.where(), "attribute \"color\" has \"" + _word + "\", which is not RRGGBB");
    return color;
}

// Only children of the names given may be there.
void checkChildren(const Engine::cXML& _node, const std::string& _where, const char* _allowed,
                   std::size_t _count)
{
    // _count is how many children the caller found under the allowed name, so a different total
    // reveals a foreign element: two layers plus one stray child give 3 against 2.
    if (_node.getChildCount() != _count)
        fail(_where, std::string("only \"") + _allowed + "\" elements may be inside");
}

sBurst parseBurst(const Engine::cXML& _node, const std::string& _where)
{
    cAttributes at(_node, _where);
    sBurst burst;
    burst.time = numbers(at, "time", at.require("time"), 1)[0];
    atLeast(at, "time", burst.time, 0.0f);
    burst.count = readCount(at, "count", at.require("count"), 0);
    at.checkAllTaken();
    // A burst takes no children, so the expected count is 0 and "no" completes the message.
    checkChildren(_node, _where, "no", 0);
    return burst;
}

sLayerDef parseLayer(const Engine::cXML& _node, const std::string& _where)
{
    cAttributes at(_node, _where);
    sLayerDef layer;
    readRange(at, "life", layer.life, true);
    // Zero is excluded because writeQuads divides a particle's age by its life, which is drawn
    // from this range.
    if (layer.life.min <= 0.0f)
        fail(_where, "attribute \"life\" must be above 0");
    readPair(at, "size", layer.size, true);
    // Testing the smaller of the two sizes covers both: "10 -2" is judged by its -2.
    atLeast(at, "size", std::min(layer.size[0], layer.size[1]), 0.0f);

    std::string value;
    if (at.take("rate", value))
    {
        layer.rate = numbers(at, "rate", value, 1)[0];
        atLeast(at, "rate", layer.rate, 0.0f);
    }
    // The minimum alone is enough, as readRange has already made sure the maximum is not below it.
    if (readRange(at, "speed", layer.speed))
        atLeast(at, "speed", layer.speed.min, 0.0f);
    readRange(at, "angle", layer.angle);
    float gravity[2] = {0.0f, 0.0f};
    if (readPair(at, "gravity", gravity))
    {
        layer.gravity_x = gravity[0];
        layer.gravity_y = gravity[1];
    }
    if (at.take("color", value))
    {
        const std::vector<std::string> parts = words(value);
        if (parts.size() != 2)
            fail(_where, "attribute \"color\" needs two colours RRGGBB, not \"" + value + "\"");
        layer.color[0] = readColor(at, parts[0]);
        layer.color[1] = readColor(at, parts[1]);
    }
    if (readPair(at, "alpha", layer.alpha))
    {
        for (float alpha : layer.alpha)
        {
            if (alpha < 0.0f || alpha > 1.0f)
                fail(_where, "attribute \"alpha\" must lie from 0 to 1");
        }
    }
    readRange(at, "spin", layer.spin);
    at.take("texture", layer.texture);
    if (at.take("blend", value))
    {
        if (value == "alpha")
            layer.blend = LB_ALPHA;
        else if (value == "additive")
            layer.blend = LB_ADDITIVE;
        else
            fail(_where, "attribute \"blend\" must be \"alpha\" or \"additive\", not \"" + value +
                             "\"");
    }
    if (at.take("max", value))
        layer.max = readCount(at, "max", value, 1);
    // Must stay below the last take of the layer. Bursts are child elements, not attributes, and
    // are checked separately afterwards.
    at.checkAllTaken();

    Engine::TAG_LIST bursts;
    _node.get("burst", bursts);
    checkChildren(_node, _where, "burst", bursts.size());
    // Bursts are numbered from 1 in messages, and the layer's place is put in front, as in:
    // emitter "sparkle", layer 1, burst 2.
    for (std::size_t i = 0; i < bursts.size(); ++i)
        layer.bursts.push_back(parseBurst(*static_cast<Engine::cXML*>(bursts[i]),
                                          _where + ", burst " + std::to_string(i + 1)));
    return layer;
}

}  // namespace

sEffectDef parseEffect(const char* _data, std::size_t _size)
{
    // Comes first because the test for binary XML below reads _data[0].
    if (_size == 0)
        throw cParticleException("Invalid particle effect: the file is empty");
    // The limit also keeps the size well within int, to which it is cast for the parser.
    if (_size > kMaxEffectFileSize)
        throw cParticleException("Invalid particle effect: the file is larger than " +
                             std::to_string(kMaxEffectFileSize) + " bytes");
    // The engine's binary XML is not an effect file.
    if (_data[0] == '>')
        throw cParticleException("Invalid particle effect: not an XML text");
    Engine::cXML document;
    Engine::String error;
    bool parsed = false;
    // The parser can fail in two ways, by returning false or by throwing a String. After a throw
    // parsed is still false, so both paths end in the same cParticleException below.
    try
    {
        parsed = document.readFromMemory(_data, int(_size), error);
    }
    catch (const Engine::String& _trail)
    {
        // An include the parser could not make.
        error = _trail;
    }
    if (!parsed)
        throw cParticleException("Invalid particle effect: " + std::string(error.c_str()));

    sEffectDef effect;
    Engine::TAG_LIST emitters;
    document.get("emitter", emitters);
    if (emitters.empty())
        throw cParticleException("Invalid particle effect: no \"emitter\" element");
    checkChildren(document, "the root element", "emitter", emitters.size());
    std::set<std::string> names;
    for (std::size_t i = 0; i < emitters.size(); ++i)
    {
        const Engine::cXML& node = *static_cast<Engine::cXML*>(emitters[i]);
        // Until the name has been read and accepted, messages identify the emitter by its
        // position; from then on they use the name.
        cAttributes at(node, "emitter " + std::to_string(i + 1));
        sEmitterDef emitter;
        emitter.name = at.require("name");
        if (emitter.name.empty())
            fail(at.where(), "attribute \"name\" is empty");
        // insert reports false in second when the name is already in the set. The comparison is
        // exact, so "Spark" and "spark" count as different names.
        if (!names.insert(emitter.name).second)
            fail(at.where(), "the name \"" + emitter.name + "\" is taken by an earlier emitter");
        at.checkAllTaken();
        const std::string where = "emitter \"" + emitter.name + "\"";
        Engine::TAG_LIST layers;
        node.get("layer", layers);
        if (layers.empty())
            fail(where, "no \"layer\" element");
        checkChildren(node, where, "layer", layers.size());
        for (std::size_t j = 0; j < layers.size(); ++j)
            emitter.layers.push_back(parseLayer(*static_cast<Engine::cXML*>(layers[j]),
                                                where + ", layer " + std::to_string(j + 1)));
        // The emitter is moved from here, so nothing may use it after this; names keeps its own
        // copy for later duplicate checks.
        effect.emitters.push_back(std::move(emitter));
    }
    return effect;
}

}  // namespace Engine::Particles
