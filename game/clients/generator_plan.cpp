#include "clients/generator.h"

#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "clients/generator_limits.h"
#include "files/xml.h"

using namespace Engine;

namespace
{

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

// Read wide: the count of clients is summed from several of them.
LongLong intOf(const iXML& _record, const WString& _name)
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
    String record_name;
    if (!_xml_doc || _shop_level < 0 || !_xml_doc->get(String("ClientsNumber"), numbers) ||
        !numbers->get(UInt(_shop_level), record, &record_name))
        throw String(
            "cGenerator::planDay(). The generator file has no ClientsNumber entry for "
            "café level ") +
            toUTF8(decimal(_shop_level));

    const String file = GeneratorLimits::fileName(_xml_doc);
    const String element = "/ClientsNumber/" + record_name + " of café level " +
                           std::to_string(_shop_level);

    // The count first: a file that plans too many clients is refused before
    // anything of the day is made from it.
    LongLong clients = intOf(*record, u"start_value") +
                       LongLong(m_week_number) * intOf(*record, u"week_speed") +
                       intOf(*record, u"day" + decimal(m_day_number));
    clients = std::min(clients, intOf(*record, u"max_value"));
    if (clients > GeneratorLimits::kMaxClientsADay)
        throw file + ": " + element + " plans " + std::to_string(clients) +
            " clients a day, more than the " + std::to_string(GeneratorLimits::kMaxClientsADay) +
            " a day may have";

    loadClientTypes(_shop_level, m_day_number, _xml_doc);

    // An order's dessert is drawn from these sums (getRandomOrderChoice);
    // without them a template of desserts alone has nothing to draw. Each
    // weight is bounded, so their sum stays far within an Int.
    std::array<Int, 4> bounds{};
    Int sum = 0;
    const char16_t* const weights[] = {u"nothing_w", u"cake_w", u"icecream_w", u"both_w"};
    for (std::size_t i = 0; i < bounds.size(); ++i)
    {
        sum += GeneratorLimits::weight(*record, weights[i], file, element);
        bounds[i] = sum;
    }
    setOrderChoiceBounds(bounds);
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
