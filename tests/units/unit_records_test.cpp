// The unit section of a saved game over the game's own unit data: the header
// against bytes packed by Python's struct (tests/fixtures/units/
// make_save_fixtures.py wrote header_freezer.bin), the record's links, a
// round trip of a small café (a table whose two places (saved_places.xml,
// typed by hand) hold a guest, a barista and a cup, a chair inside the table,
// a guest bound to the table, a device), a section an earlier build saved
// written again unchanged, the errors of damaged saves, and saves from our
// writer cut at every byte and bit-flipped by a seeded loop.

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/random.h"
#include "devices/drink_device_unit.h"
#include "files/xml.h"
#include "saved_units_world.h"
#include "support/damaged_copies.h"
#include "support/memory_file.h"
#include "support/record_errors.h"
#include "unit_section.h"
#include "units/static_unit.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

void putInt(std::string& _bytes, std::size_t _at, Int _value)
{
    for (int i = 0; i < 4; ++i)
        _bytes[_at + std::size_t(i)] = char(UInt(_value) >> (8 * i));
}

Int getInt(const std::string& _bytes, std::size_t _at)
{
    UInt value = 0;
    for (int i = 0; i < 4; ++i)
        value |= UInt(Byte(_bytes[_at + std::size_t(i)])) << (8 * i);
    return Int(value);
}

// Offsets inside the unit part of a record.
constexpr std::size_t kHolderAt = 14;
constexpr std::size_t kStateAt = 23;
constexpr std::size_t kLinksAt = 45;
// Tag to clickability, then the memorized type and condition and the tag.
constexpr std::size_t kRecordWithoutLinks = 45 + 12;
// A table without cup points or loose units ends with two empty counts.
constexpr std::size_t kEmptyTablePart = 8;

class UnitRecords : public SavedUnitsWorld
{
protected:
    // The units a level file makes: a table with two places, a chair and a
    // device, each placed and shown.
    void makeLevel()
    {
        table = keep(make(u"Table1", u"Mebel_table_for_2"));
        iXML* element = nullptr;
        ASSERT_TRUE(document("Fixtures/saved_places.xml")->get("Table", element));
        table->loadXML(element);
        place(table, Vector2(300.0f, 260.0f));
        chair = keep(make(u"Chair1", u"chair"));
        place(chair, Vector2(260.0f, 250.0f));
        machine = keep(make(u"Machine1", u"EspressoMachine", 1, 1));
        place(machine, Vector2(500.0f, 120.0f));
    }
    // What comes while the level is played: a guest, a barista and a cup,
    // linked to the table.
    void playLevel()
    {
        guest = keep(make(u"Guest1", u"student"));
        place(guest, Vector2(280.0f, 300.0f));
        barista = keep(make(u"BaristaWoman", u"BaristaWoman"));
        place(barista, Vector2(330.0f, 300.0f));
        cup = keep(make(u"Cup1", u"CoffeeEspresso"));
        place(cup, Vector2(300.0f, 240.0f));
        cAccessPoint& first = table->getAccessPoints()[0];
        first.client = guest;
        first.client_state = cAccessPoint::AP_REACHED;
        first.staff = barista;
        first.staff_state = cAccessPoint::AP_ASSIGNED;
        table->getAccessPoints()[1].cups[0].cup = cup;
        table->addInsideUnits(chair);
        dynamic_cast<cCharacterUnit*>(guest.get())->setBoundUnit(table);
        dynamic_cast<cCharacterUnit*>(guest.get())->setIndexAp(0);
        dynamic_cast<cStaticUnit*>(machine.get())->setHoverLockFlag(true);
        machine->setHotSpotCondition(HSC_Drink)->memorizeActivity();
        // A ready cup: the machine offers no job after loading.
        boost::dynamic_pointer_cast<cDrinkDeviceUnit>(machine)->addCupUnit();
        guest->setDstAngle(1.25f);
        machine->setClickability(false);
        chair->setGone(true);
    }
    static void place(const cGameUnitPtr& _unit, const Vector2& _at)
    {
        _unit->setPosition(_at);
        _unit->setState(US_IDLE);
        _unit->show();
        _unit->enable();
    }
    std::string saved()
    {
        cMemoryFile file;
        UnitSection::save(file);
        return file.bytes();
    }
    // The header sizes and the record offsets of a saved section, in order.
    static std::vector<std::size_t> recordOffsets(const std::string& _bytes, std::size_t _count)
    {
        std::size_t at = 12;
        for (std::size_t i = 0; i < _count; ++i)
        {
            const std::size_t name = std::size_t(getInt(_bytes, at + 5));
            const std::size_t type = std::size_t(getInt(_bytes, at + 9 + name));
            at += 4 + 1 + 4 + name + 4 + type + 4 + 4 + 8 + 4 + 4;
        }
        at += 4;
        std::vector<std::size_t> offsets;
        offsets.push_back(at);
        return offsets;
    }
    // The bytes a unit's record takes, written alone.
    static std::string recordOf(const cGameUnitPtr& _unit)
    {
        cMemoryFile file;
        _unit->save(file);
        return file.bytes();
    }
    // Loads a section into units kept until the test ends.
    void loadSection(const std::string& _bytes)
    {
        cMemoryFile file(_bytes);
        std::vector<cGameUnitPtr> loaded;
        try
        {
            UnitSection::load(file, loaded);
        }
        catch (...)
        {
            units.insert(units.end(), loaded.begin(), loaded.end());
            throw;
        }
        units.insert(units.end(), loaded.begin(), loaded.end());
    }
    cGameUnitPtr byName(const char16_t* _name)
    {
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (unit->getName() == _name && !unit->isDestroyed())
                return unit->getSelfPtr();
        return cGameUnitPtr();
    }
    // The level ends and starts again: only the level file's units exist.
    void restartLevel()
    {
        table.reset();
        chair.reset();
        machine.reset();
        guest.reset();
        barista.reset();
        cup.reset();
        endUnits(units);
        makeLevel();
    }

    void TearDown() override
    {
        table.reset();
        chair.reset();
        machine.reset();
        guest.reset();
        barista.reset();
        cup.reset();
        SavedUnitsWorld::TearDown();
    }

    cGameUnitPtr table, chair, machine, guest, barista, cup;
};

TEST_F(UnitRecords, TheHeaderIsTheBytesPythonPacked)
{
    cGameUnitPtr freezer = keep(make(u"Freezer", u"ice_cream_freezer", 0, 3));
    freezer->setPosition(Vector2(120.0f, 80.0f));
    cMemoryFile file;
    freezer->s_save(file);
    const std::string expected = unitFixture("header_freezer.bin");
    EXPECT_EQ(file.bytes().size(), 89u);
    EXPECT_EQ(file.bytes().substr(0, 4), "biuq");
    EXPECT_EQ(file.bytes(), expected);

    // Read back while the unit lives: the same unit, with the saved id.
    cGameUnit::takeRegistrySnapshot();
    cMemoryFile python(expected);
    freezer->setUniqueId(7);
    const cGameUnitPtr found = cGameUnit::s_load(python);
    cGameUnit::clearRegistrySnapshot();
    EXPECT_EQ(found, freezer);
    EXPECT_EQ(found->getUniqueId(), 0);

    // Without a live unit of the name, a new one of the saved type and levels.
    endUnits(units);
    freezer.reset();
    cGameUnit::takeRegistrySnapshot();
    python.rewind();
    const cGameUnitPtr made = keep(cGameUnit::s_load(python));
    cGameUnit::clearRegistrySnapshot();
    EXPECT_EQ(made->getName(), u"Freezer");
    EXPECT_TRUE(made->isTypeOf(WString(u"ice_cream_freezer")));
    EXPECT_EQ(made->getUpgradeLevel(), 0);
    EXPECT_EQ(made->getMaxUpgradeLevel(), 3);
}

TEST_F(UnitRecords, ARecordCarriesThePlacesLinksAndACharacterItsBoundUnit)
{
    makeLevel();
    playLevel();
    const std::string record = recordOf(table);
    // The unit's part, 40 bytes of links, the hover-lock byte, then the
    // table's own: no cup-point ids (it has no cup points) and the empty
    // product and order-unit lists.
    ASSERT_EQ(record.size(), kRecordWithoutLinks + 40 + 1 + kEmptyTablePart);
    const std::vector<Int> links = {
        2, guest->getUniqueId(), 1, barista->getUniqueId(), -1, 0, -1, 0, -1, cup->getUniqueId(),
    };
    for (std::size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(getInt(record, kLinksAt + 4 * i), links[i]) << "link " << i;
    EXPECT_EQ(record[kRecordWithoutLinks + 40], 0) << "the table's hover lock";
    EXPECT_EQ(getInt(record, kRecordWithoutLinks + 41), 0) << "no loose products";
    EXPECT_EQ(getInt(record, kRecordWithoutLinks + 45), 0) << "no order units";
    const std::string machine_record = recordOf(machine);
    EXPECT_EQ(machine_record[machine_record.size() - 5], 1) << "the machine's hover lock";
    EXPECT_EQ(getInt(machine_record, machine_record.size() - 4), 1) << "its cups";

    // The character's part, then the client's own (92 bytes without an
    // order).
    const std::string guest_record = recordOf(guest);
    ASSERT_EQ(guest_record.size(), kRecordWithoutLinks + 8 + 92);
    EXPECT_EQ(getInt(guest_record, kRecordWithoutLinks), table->getUniqueId());
    EXPECT_EQ(getInt(guest_record, kRecordWithoutLinks + 4), 0);
    const std::string barista_record = recordOf(barista);
    EXPECT_EQ(getInt(barista_record, kRecordWithoutLinks), -1) << "no bound unit";
    EXPECT_EQ(getInt(barista_record, kRecordWithoutLinks + 4), -1) << "no access point";
    EXPECT_EQ(getInt(recordOf(chair), kHolderAt), table->getUniqueId());
}

TEST_F(UnitRecords, ASavedCafeComesBackWithItsLinksStatesAndPlaces)
{
    makeLevel();
    playLevel();
    guest->setState(US_IDLE);
    const Int guest_id = guest->getUniqueId();
    const Int barista_id = barista->getUniqueId();
    const Int cup_id = cup->getUniqueId();
    const Int counter = cGameUnit::getUniqueIdCounter();
    const Vector2 guest_at = guest->getPosition();
    const Float guest_deep = guest->getDeep();
    const Float machine_deep = machine->getDeep();
    const std::string bytes = saved();

    restartLevel();
    loadSection(bytes);
    guest = byName(u"Guest1");
    barista = byName(u"BaristaWoman");
    cup = byName(u"Cup1");
    ASSERT_TRUE(guest && barista && cup);
    EXPECT_EQ(guest->getUniqueId(), guest_id);
    EXPECT_EQ(barista->getUniqueId(), barista_id);
    EXPECT_EQ(cup->getUniqueId(), cup_id);
    EXPECT_EQ(cGameUnit::getUniqueIdCounter(), counter);

    // The level's own units were found by name, not made again.
    EXPECT_EQ(byName(u"Table1"), table);
    const cAccessPoint& first = table->getAccessPoints()[0];
    EXPECT_EQ(first.client, guest);
    EXPECT_EQ(first.client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(first.staff, barista);
    EXPECT_EQ(first.staff_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(table->getAccessPoints()[1].cups[0].cup, cup);
    EXPECT_EQ(chair->getHolder(), table);
    EXPECT_EQ(dynamic_cast<cCharacterUnit*>(guest.get())->getBoundUnit(), table);
    EXPECT_EQ(dynamic_cast<cCharacterUnit*>(guest.get())->getIndexAp(), 0);
    EXPECT_EQ(dynamic_cast<cCharacterUnit*>(barista.get())->getBoundUnit(), nullptr);

    EXPECT_EQ(guest->getState(), US_IDLE);
    EXPECT_EQ(guest->getDstPosition(), guest_at);
    EXPECT_EQ(guest->getPosition(), guest_at);
    EXPECT_FLOAT_EQ(guest->getDstAngle(), 1.25f);
    EXPECT_EQ(guest->getDeep(), guest_deep);
    EXPECT_EQ(machine->getDeep(), machine_deep);
    EXPECT_TRUE(dynamic_cast<cStaticUnit*>(machine.get())->getHoverLockFlag());
    EXPECT_FALSE(machine->getClickability());
    EXPECT_TRUE(chair->isGone());
    EXPECT_EQ(machine->getHotSpotCondition(), HSC_Drink) << "the memorized condition";
    EXPECT_TRUE(guest->isVisible());
    EXPECT_TRUE(guest->isEnabled());
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        EXPECT_FALSE(unit->getAlredyLoadedDestroyedFlag());
}

TEST_F(UnitRecords, AMemorizedJobComesBackWithItsPriority)
{
    makeLevel();
    std::string record = recordOf(machine);
    // The memorized type 9 with its priority 4.5 and speed 0.25 put in by hand;
    // the hover byte and the machine's cups amount follow the unit's part.
    const std::size_t type_at = record.size() - 4 - 1 - 12;
    ASSERT_EQ(getInt(record, type_at), 0);
    std::string job(12, '\0');
    putInt(job, 0, HST_DrinkDevice);
    const Float priority = 4.5f;
    const Float speed = 0.25f;
    std::memcpy(&job[4], &priority, 4);
    std::memcpy(&job[8], &speed, 4);
    record.replace(type_at, 4, job);
    cMemoryFile file(record);
    machine->load(file);
    machine->restorePriorytyOfLoadedHotSpot();
    EXPECT_FLOAT_EQ(machine->getPriority(), 4.5f);
    EXPECT_EQ(file.seek(0, SF_CURRENT), record.size()) << "the whole record was read";
}

TEST_F(UnitRecords, DamagedSavesEndInTheReadError)
{
    makeLevel();
    playLevel();
    const std::string bytes = saved();
    const std::vector<cGameUnit*> order = UnitSection::unitsInSaveOrder();
    // The record offsets: each unit's record follows the one before.
    std::size_t at = recordOffsets(bytes, order.size())[0];
    std::vector<std::size_t> record_at;
    for (cGameUnit* unit : order)
    {
        record_at.push_back(at);
        at += recordOf(unit->getSelfPtr()).size();
    }
    auto recordOfUnit = [&](const cGameUnitPtr& _unit)
    {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == _unit.get())
                return record_at[i];
        return std::size_t(0);
    };
    const std::size_t table_at = recordOfUnit(table);
    const std::size_t chair_at = recordOfUnit(chair);
    const std::size_t guest_at = recordOfUnit(guest);
    // The first header begins at 12; its name count at 17.
    struct sRow
    {
        const char* what;
        std::size_t at;
        Int value;
        std::size_t pos;
    };
    const Int nobody = 9999;
    const sRow rows[] = {
        {"negative name count", 17, -2, 21},
        {"odd name count", 17, 7, 21},
        {"name count above 2000", 17, 2002, 21},
        {"name count past the end", 17, 1998, 21},
        {"holder that is no unit", chair_at + kHolderAt, nobody, chair_at + kHolderAt + 4},
        {"client that is no unit", table_at + kLinksAt + 4, nobody, table_at + kLinksAt + 8},
        {"staff that is no unit", table_at + kLinksAt + 12, nobody, table_at + kLinksAt + 16},
        {"cup that is no unit", table_at + kLinksAt + 36, nobody, table_at + kLinksAt + 40},
        {"bound unit that is no unit", guest_at + kRecordWithoutLinks, nobody,
         guest_at + kRecordWithoutLinks + 4},
        {"state out of range", guest_at + kStateAt, 78, guest_at + kStateAt + 4},
        {"record's closing tag", guest_at + kRecordWithoutLinks - 4, 0,
         guest_at + kRecordWithoutLinks},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string damaged = bytes;
        putInt(damaged, row.at, row.value);
        if (std::string(row.what) == "name count past the end")
            damaged.resize(400);
        restartLevel();
        EXPECT_EQ(errorOf([&] { loadSection(damaged); }), posError(row.pos));
    }
}

TEST_F(UnitRecords, AHeaderWithAWrongTagOrAnUnknownTypeFailsAfterTheHeader)
{
    // No unit of the name lives: the header must make one.
    const std::string header = unitFixture("header_freezer.bin");
    struct sRow
    {
        const char* what;
        std::string bytes;
        std::size_t pos;
    };
    std::string closing = header;
    closing[88] = 'x';
    std::string opening = header;
    opening[0] = 'x';
    std::string unknown = header;
    // "ice_cream_freezer" becomes "ice_cream_freezeR", a type with no record.
    unknown[9 + 16 + 4 + 32] = 'R';
    const sRow rows[] = {
        {"closing tag", closing, 89},
        {"opening tag", opening, 4},
        {"type without a record", unknown, 89},
        {"cut after the name", header.substr(0, 25), 25},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cGameUnit::takeRegistrySnapshot();
        cMemoryFile file(row.bytes);
        EXPECT_EQ(errorOf([&] { keep(cGameUnit::s_load(file)); }), posError(row.pos));
        cGameUnit::clearRegistrySnapshot();
    }
}

TEST_F(UnitRecords, AUnitAtALevelPastItsPlaceTablesWritesAndReadsNoLinks)
{
    makeLevel();
    playLevel();
    // The level element gives places to level 0 only; this table is at 1.
    cGameUnitPtr upgraded = keep(make(u"Table2", u"Mebel_table_for_2", 1, 1));
    iXML* element = nullptr;
    ASSERT_TRUE(document("Fixtures/saved_places.xml")->get("Table", element));
    upgraded->loadXML(element);
    place(upgraded, Vector2(420.0f, 260.0f));
    const std::string record = recordOf(upgraded);
    EXPECT_EQ(record.size(), kRecordWithoutLinks + 1 + kEmptyTablePart);
    cMemoryFile own(record);
    EXPECT_EQ(errorOf([&] { upgraded->load(own); }), "no error");
    EXPECT_EQ(own.seek(0, SF_CURRENT), record.size());

    // A record with links does not fit it: its links are read as the
    // memorized job (type 2, priority, speed, condition 4) and the next link
    // is no closing tag.
    ASSERT_EQ(barista->getUniqueId(), 4);
    cMemoryFile other(recordOf(table));
    EXPECT_EQ(errorOf([&] { upgraded->load(other); }), posError(kLinksAt + 20));
}

// A section an earlier build wrote (saved_states.bin; the fixtures' notes
// tell how and what it holds) loads into the level it was saved from and is
// written again byte for byte: states and places keep their saved numbers.
TEST_F(UnitRecords, ASectionAnEarlierBuildSavedIsWrittenAgainUnchanged)
{
    makeLevel();
    const cGameUnitPtr second = keep(make(u"Table2", u"Mebel_table_for_2"));
    iXML* element = nullptr;
    ASSERT_TRUE(document("Fixtures/saved_places.xml")->get("Table", element));
    second->loadXML(element);
    place(second, Vector2(420.0f, 260.0f));
    const std::string bytes = unitFixture("saved_states.bin");
    loadSection(bytes);
    EXPECT_EQ(saved(), bytes);

    const std::pair<const char16_t*, eUnitState> states[] = {
        {u"Guest1", US_SIT_DOWN_AT_TABLE},
        {u"BaristaWoman", US_WORK},
        {u"Guest2", US_MOVE},
        {u"WaiterMan", US_WALK_PODNOS},
        {u"Guest4", US_DISSATISFIED_STAND_UP_AT_TABLE},
        {u"Clerk1", US_CARRY_GLASS},
        {u"Guest3", US_CARRY},
        {u"Cup1", US_ORDER_LABEL},
        {u"Cup2", US_CARRY},
        {u"Cake1", US_EAT},
        {u"Table2", US_UNAVAILABLE},
        {u"Machine1", US_IDLE},
    };
    for (const auto& [name, state] : states)
    {
        const cGameUnitPtr unit = byName(name);
        ASSERT_TRUE(unit) << getUnitStateName(state).toString();
        EXPECT_EQ(unit->getState(), state) << getUnitStateName(state).toString();
    }
    const POINTS_VECTOR& first = table->getAccessPoints();
    EXPECT_EQ(first[0].client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(first[0].staff_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(first[1].client_state, cAccessPoint::AP_ASSIGNED);
    EXPECT_EQ(first[1].staff_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(second->getAccessPoints()[0].client_state, cAccessPoint::AP_REACHED);
    EXPECT_EQ(second->getAccessPoints()[0].staff_state, cAccessPoint::AP_FREE);
    EXPECT_EQ(second->getAccessPoints()[1].cups[0].cup, byName(u"Cake1"));
}

// Damaged copies of one saved section, each loaded into the level made anew:
// it loads, or it fails with the read error and its position. The cuts and
// the seeded loop of 1,000 flips are each split into parts, a part a test, so
// that none runs long.
constexpr int kParts = 16;
constexpr int kFlips = 1000;

class DamagedSaves : public UnitRecords, public ::testing::WithParamInterface<int>
{
protected:
    void loadEach(const std::vector<TestSupport::sDamagedCopy>& _inputs)
    {
        for (const TestSupport::sDamagedCopy& input : _inputs)
        {
            const std::string& damaged = input.bytes;
            SCOPED_TRACE(input.what);
            EXPECT_EQ(errorOf([&] { restartLevel(); }), "no error");
            const std::string error = errorOf([&] { loadSection(damaged); });
            if (error != "no error")
            {
                EXPECT_EQ(error.rfind("Error reading save file. pos=", 0), 0u) << error;
            }
        }
    }

    // The section of the played level.
    std::string playedSection()
    {
        makeLevel();
        playLevel();
        return saved();
    }
};

TEST_P(DamagedSaves, ASaveCutLoadsOrFailsWithTheReadError)
{
    const std::string bytes = playedSection();
    const std::size_t part = (bytes.size() + kParts - 1) / kParts;
    const std::size_t from = part * std::size_t(GetParam());
    loadEach(TestSupport::cutCopies(bytes, from, from + part));
}

TEST_P(DamagedSaves, TheBitFlipsLoadOrFailWithTheReadError)
{
    const int part = (kFlips + kParts - 1) / kParts;
    loadEach(TestSupport::flippedCopies(playedSection(), 2026, part * GetParam(),
                                        std::min(kFlips, part * (GetParam() + 1))));
}

INSTANTIATE_TEST_SUITE_P(Parts, DamagedSaves, ::testing::Range(0, kParts));

}  // namespace
