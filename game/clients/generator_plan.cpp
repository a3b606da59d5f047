#include "clients/generator.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "files/xml.h"

using namespace Engine;

namespace
{

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

Int intOf(const iXML& _record, const WString& _name)
{
    Int value = 0;
    const WString text = _record[_name];
    if (!text.empty())
        fromString(value, text);
    return value;
}

Vector2 rangeOf(const iXML& _record, const char16_t* _name)
{
    Vector2 range(0.0f, 0.0f);
    const WString text = _record[_name];
    if (!text.empty())
        fromString(range, text);
    return range;
}

}  // namespace

void cGenerator::planDay(Int _shop_level, iXML* _xml_doc, Bool _timed)
{
    GUARD_BEGIN
    iXML* numbers = nullptr;
    iXML* record = nullptr;
    if (!_xml_doc || _shop_level < 0 || !_xml_doc->get(String("ClientsNumber"), numbers) ||
        !numbers->get(UInt(_shop_level), record, nullptr))
        throw String(
            "cGenerator::planDay(). The generator file has no ClientsNumber entry for "
            "café level ") +
            toUTF8(decimal(_shop_level));

    loadClientTypes(_shop_level, m_day_number, _xml_doc);

    // An order's dessert is drawn from these sums (getRandomOrderChoice);
    // without them a template of desserts alone has nothing to draw.
    std::array<Int, 4> bounds{};
    Int sum = 0;
    const char16_t* const weights[] = {u"nothing_w", u"cake_w", u"icecream_w", u"both_w"};
    for (std::size_t i = 0; i < bounds.size(); ++i)
    {
        sum += intOf(*record, weights[i]);
        bounds[i] = sum;
    }
    setOrderChoiceBounds(bounds);

    Int clients = intOf(*record, u"start_value") + m_week_number * intOf(*record, u"week_speed") +
                  intOf(*record, u"day" + decimal(m_day_number));
    clients = std::min(clients, intOf(*record, u"max_value"));
    const Vector2 first = rangeOf(*record, u"first_client_caming_delay");
    const Vector2 next = rangeOf(*record, u"client_caming_delay");
    std::vector<Float> delays;
    Float last_arrival = 0.0f;
    for (Int i = 0; i < clients; ++i)
    {
        const Vector2& range = i == 0 ? first : next;
        delays.push_back(randomFloat(range.x, range.y));
        last_arrival += delays.back();
    }
    setClientDelays(delays);
    // Without an end of its time a Timed day would wait for ever for a
    // client that waits for a free table; a Relaxed day is not ended by it.
    Float after_the_last = 0.0f;
    const WString after_text = (*record)[u"time_after_last_client"];
    if (_timed && !after_text.empty())
        fromString(after_the_last, after_text);
    m_max_level_time = last_arrival + after_the_last;
    m_time_ends_day = _timed;
    GUARD_END("void cGenerator::planDay( Int shop_level, iXML* xml_doc, Bool timed )")
}
