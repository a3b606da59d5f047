/*
 * Turns one café level's record in the generator file into the plan of a day. init resets the
 * day's state and opens the file; planDay then reads the records, picks the one at the level's
 * index, works out the number of clients and draws the gaps between their arrivals. The steps hand
 * their results on through member fields, so their order matters: the week and day numbers are set
 * before planDay, and the client count, delay ranges and closing time before the gaps are drawn.
 * The wifi getters look up the same record afterwards.
 */
#include <algorithm>
#include <string>

#include "base/error.h"
#include "base/from_string.h"
#include "base/random.h"
#include "clients/generator.h"
#include "clients/generator_limits.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

namespace
{

WString decimal(Int _value)
{
    // Decimal digits and the minus sign are plain ASCII, so each char widens to the same character
    // of the wide string.
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

// An absent or empty attribute leaves _value as it was, so the defaults of sClientsNumber stand
// for whatever an entry omits.
template <class T>
void readAttribute(const iXML& _record, const WString& _name, T& _value)
{
    const WString text = _record[_name];
    if (!text.empty())
        fromString(_value, text);
}

}  // namespace

String getGeneratorFileName()
{
    return getGameConfig().isTimedMode() ? "Generator_Timed.xml" : "Generator_Relaxed.xml";
}

// The week and day are stored first because planDay takes them from the fields, not as arguments.
// The clock is reset here alone: planDay by itself leaves m_level_time running on.
void cGenerator::init(Int _week_number, Int _day_number)
{
    GUARD_BEGIN
    m_week_number = _week_number;
    m_day_number = _day_number;
    m_level_time = 0.0f;
    m_day_part = 0;
    m_weights_sum = 0;
    m_unit_types.clear();
    m_weights.clear();
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cGame* game = getGame();
    cHeldResource<iXML> file(resources->getXML(getGeneratorFileName()));
    // The mode passed here is the one getGeneratorFileName chose the file by, so the file and the
    // rule for ending the day agree.
    planDay(game ? game->getShopLevel() : 0, file.get(), getGameConfig().isTimedMode());
    GUARD_END("void cGenerator::init( Int week_number, Int day_number )")
}

// Without a "ClientsNumber" section the records stay untouched; planDay has emptied them
// beforehand, so it then finds no record and throws.
void cGenerator::loadClientNumbers(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* numbers = nullptr;
    if (!_xml_doc || !_xml_doc->get(String("ClientsNumber"), numbers) || !numbers)
        return;
    const String file = GeneratorLimits::fileName(_xml_doc);
    // One record per child, made up front: a child that cannot be read keeps a default record, and
    // the later ones still sit at the index of their café level.
    m_clients_numbers.assign(numbers->getNodeCount(), sClientsNumber());
    for (UInt i = 0; i < numbers->getNodeCount(); ++i)
    {
        iXML* entry = nullptr;
        String entry_name;
        if (!numbers->get(i, entry, &entry_name) || !entry)
            continue;
        sClientsNumber& record = m_clients_numbers[i];
        readAttribute(*entry, u"start_value", record.start_value);
        readAttribute(*entry, u"max_value", record.max_value);
        readAttribute(*entry, u"week_speed", record.week_speed);
        for (Int day = 0; day < Int(record.day.size()); ++day)
            readAttribute(*entry, u"day" + decimal(day), record.day[std::size_t(day)]);
        readAttribute(*entry, u"first_client_caming_delay", record.first_client_caming_delay);
        readAttribute(*entry, u"client_caming_delay", record.client_caming_delay);
        readAttribute(*entry, u"time_after_last_client", record.time_after_last_client);
        readAttribute(*entry, u"first_wifi_delay", record.first_wifi_delay);
        readAttribute(*entry, u"next_wifi_delay", record.next_wifi_delay);
        readAttribute(*entry, u"wifi_ring_time", record.wifi_ring_time);
        readAttribute(*entry, u"max_groups_on_lvl", record.max_groups_on_lvl);
        // An order's dessert is drawn from these sums; each weight is
        // bounded, so their sum stays far within an Int.
        const String element =
            "/ClientsNumber/" + entry_name + " of café level " + std::to_string(i);
        Int sum = 0;
        const char16_t* const weights[] = {u"nothing_w", u"cake_w", u"icecream_w", u"both_w"};
        for (std::size_t w = 0; w < record.order_choice.size(); ++w)
        {
            // Weights 5, 2, 2, 1 are stored as 5, 7, 9, 10; a draw of 7 then falls to the third
            // choice, the first whose sum is above it.
            sum += GeneratorLimits::weight(*entry, weights[w], file, element);
            record.order_choice[w] = sum;
        }
    }
    GUARD_END("void cGenerator::loadClientNumbers( iXML* xml_doc )")
}

// The pointer leads into m_clients_numbers and holds only until that vector is cleared or
// refilled.
const cGenerator::sClientsNumber* cGenerator::todaysRecord() const
{
    if (m_shop_level < 0 || std::size_t(m_shop_level) >= m_clients_numbers.size())
        return nullptr;
    return &m_clients_numbers[std::size_t(m_shop_level)];
}

void cGenerator::planDay(Int _shop_level, iXML* _xml_doc, Bool _timed)
{
    GUARD_BEGIN
    // A plan that fails leaves no day of an earlier one behind.
    m_client_delays.clear();
    m_clients_number = 0;
    m_clients_numbers.clear();
    m_shop_level = _shop_level;
    loadClientNumbers(_xml_doc);
    const sClientsNumber* record = todaysRecord();
    if (!record)
        throw String(
            "cGenerator::planDay(). The generator file has no ClientsNumber entry for "
            "café level ") +
            toUTF8(decimal(_shop_level));
    // Looked up again only for the entry's name in the error text. A record was found, so the
    // document and its section are known to exist.
    iXML* numbers = nullptr;
    iXML* entry = nullptr;
    String record_name;
    _xml_doc->get(String("ClientsNumber"), numbers);
    numbers->get(UInt(_shop_level), entry, &record_name);
    const String file = GeneratorLimits::fileName(_xml_doc);
    const String element =
        "/ClientsNumber/" + record_name + " of café level " + std::to_string(_shop_level);

    // The count first: a file that plans too many clients is refused before
    // anything of the day is made from it. Counted wide, so that a growth
    // past the range of an Int is seen as such.
    const std::size_t day = std::size_t(m_day_number);
    // Start 10, week 2 at speed 3 and a day offset of 4 give 20; a max_value of 18 cuts that to
    // 18. A day outside 0 to 6 adds no offset, since a negative one turns into a huge index. The
    // maximum is applied before the limit, so a file is refused only when its max_value also
    // exceeds kMaxClientsADay.
    LongLong clients = LongLong(record->start_value) +
                       LongLong(m_week_number) * record->week_speed +
                       (day < record->day.size() ? record->day[day] : 0);
    clients = std::min(clients, LongLong(record->max_value));
    if (clients > GeneratorLimits::kMaxClientsADay)
        throw file + ": " + element + " plans " + std::to_string(clients) +
            " clients a day, more than the " + std::to_string(GeneratorLimits::kMaxClientsADay) +
            " a day may have";

    loadClientTypes(_shop_level, m_day_number, _xml_doc);
    setOrderChoiceBounds(record->order_choice);
    m_first_client_caming_delay = record->first_client_caming_delay;
    m_client_caming_delay = record->client_caming_delay;
    // Without an end of its time a Timed day would wait for ever for a
    // client that waits for a free table; a Relaxed day is not ended by it.
    m_time_after_last_client = _timed ? record->time_after_last_client : 0.0f;
    m_time_ends_day = _timed;
    // A count below 1 plans a day without clients: it lasts the time after
    // the last client alone.
    m_clients_number = Int(std::max(clients, LongLong(0)));
    // Reads the client count, both ranges and the closing time, so all of them must be set by now.
    defineClientsTimestamps();
    // From 0 on clients can be released; the initial -1 holds them back.
    m_generated_clients = 0;
    m_next_client_time = m_client_delays.empty() ? 0.0f : m_client_delays.front();
    m_day_part = 0;
    m_time_expired = false;
    recalcUnitWeights(m_day_part);
    GUARD_END("void cGenerator::planDay( Int shop_level, iXML* xml_doc, Bool timed )")
}

// The delays are gaps, not clock times: gaps of 5, 10 and 8 put the last arrival at 23, and 30
// more after it make a day of 53.
void cGenerator::defineClientsTimestamps()
{
    GUARD_BEGIN
    m_max_level_time = 0.0f;
    m_client_delays.assign(std::size_t(std::max(m_clients_number, 0)), 0.0f);
    Float sum = 0.0f;
    for (std::size_t i = 0; i < m_client_delays.size(); ++i)
    {
        const Vector2& range = i == 0 ? m_first_client_caming_delay : m_client_caming_delay;
        m_client_delays[i] = randomFloat(range.x, range.y);
        sum += m_client_delays[i];
    }
    m_last_client_time = sum;
    m_max_level_time = sum + m_time_after_last_client;
    GUARD_END("void cGenerator::defineClientsTimestamps()")
}

const Vector2& cGenerator::getFirstWifiDelay() const
{
    static const sClientsNumber kNone;
    const sClientsNumber* record = todaysRecord();
    // Both branches are const objects that outlive the call, so the reference returned never names
    // a temporary. One taken from a record still ends with the next plan.
    return (record ? *record : kNone).first_wifi_delay;
}

const Vector2& cGenerator::getNextWifiDelay() const
{
    static const sClientsNumber kNone;
    const sClientsNumber* record = todaysRecord();
    return (record ? *record : kNone).next_wifi_delay;
}

// Before any plan there are no records and the range is zero, the same as for an entry without the
// attribute; a caller cannot tell the two apart.
const Vector2& cGenerator::getWifiRingTime() const
{
    static const sClientsNumber kNone;
    const sClientsNumber* record = todaysRecord();
    return (record ? *record : kNone).wifi_ring_time;
}
