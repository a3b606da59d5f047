// The records of orders and order units: the byte layout against values
// packed by hand, the read-back, the errors of damaged records, and records
// from our writer cut at every byte and bit-flipped by a seeded loop, which
// must load or end in the read error, never crash.

#include <functional>
#include <string>

#include "base/random.h"
#include "devices/table_unit.h"
#include "orders_world.h"
#include "support/memory_file.h"
#include "support/record_errors.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

// Packs the value low byte first, whatever the machine's own byte order. The shift works on the
// unsigned value, so a negative number is cut up like any other: 10 gives the bytes 0A 00 00 00,
// and -1 gives four bytes FF.
std::string int32(Int _value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char(UInt(_value) >> (8 * i));
    return bytes;
}

// Puts a zero byte after each character and a two-byte terminator at the end, which is right for
// plain ASCII only. "Milk" takes 4 * 2 + 2 = 10 bytes and "Ice" 8, the lengths written before the
// names in the expected record.
std::string name16(const std::string& _ascii)
{
    std::string bytes;
    for (char c : _ascii)
        bytes += std::string{c, '\0'};
    return bytes + std::string(2, '\0');
}

// The byte count of the first ingredient of a one-item order's record.
Int getB(const std::string& _bytes)
{
    // The length starts at byte 17, after the item count (4), product id (4), done byte (1), pot
    // state (4) and ingredient count (4).
    UInt value = 0;
    // The cast to Byte must come before the widening, since char may be signed: the low byte D0 of
    // a length of 2000 would otherwise fill the higher bits with ones.
    for (int i = 0; i < 4; ++i)
        value |= UInt(Byte(_bytes[17 + std::size_t(i)])) << (8 * i);
    return Int(value);
}

class OrderRecords : public OrdersWorld
{
protected:
    // One drink of "Milk" and "Ice", the second added; a client and an
    // order unit, kept alive by the test.
    cOrderPtr drinkOrder()
    {
        client = keep(make(u"client_3", u"student"));
        drink = product(u"OrderDrink");
        cOrderPtr order = newOrder(client);
        cOrder::sOrderItem& item = order->addOrderItem(drink);
        // Adding the drink has already filled in its ingredients, so index 1 is "Ice". One flag
        // set and one clear, with a pot state other than zero, let a swapped or skipped field show
        // in the bytes.
        item.ingredients[1].second = true;
        item.potState = 2;
        // The order unit's id is part of the record, so the unit has to exist before the order is
        // saved.
        order->createOrderUnit(u"OrderUnit_3_1");
        keep(order->getOrderUnit());
        return order;
    }
    void TearDown() override
    {
        // The fixture's own pointers go first, so that it holds no unit while the base class takes
        // the world down.
        client.reset();
        drink.reset();
        OrdersWorld::TearDown();
    }
    static std::string written(cOrder& _order)
    {
        cMemoryFile file;
        _order.save(file);
        return file.bytes();
    }

    cGameUnitPtr client;
    cProductUnitPtr drink;
};

TEST_F(OrderRecords, ADrinkOfTwoIngredientsIsSixtyTwoBytesAndReadsBackEqual)
{
    cOrderPtr order = drinkOrder();
    const std::string bytes = written(*order);
    // In order: item count, product id, done, pot state, ingredient count, then length, name and
    // flag of each ingredient, ingredientsDone, ingredient index, client id, order unit id and the
    // next item index. The item starts at byte 4, its ingredients at 17 and the client id at 50.
    const std::string expected = int32(1) + int32(drink->getUniqueId()) + '\0' + int32(2) +
                                 int32(2) + int32(10) + name16("Milk") + '\0' + int32(8) +
                                 name16("Ice") + '\1' + '\0' + int32(-1) +
                                 int32(client->getUniqueId()) +
                                 int32(order->getOrderUnit()->getUniqueId()) + std::string(4, '\0');
    EXPECT_EQ(bytes.size(), 62u);
    EXPECT_EQ(bytes, expected);

    cOrder loaded{cGameUnitPtr()};
    cMemoryFile file(bytes);
    loaded.load(file);
    ASSERT_EQ(loaded.getItems().size(), 1u);
    const cOrder::sOrderItem& item = loaded.getItems()[0];
    EXPECT_EQ(item.product, drink);
    EXPECT_FALSE(item.done);
    EXPECT_EQ(item.potState, 2);
    EXPECT_EQ(item.ingredients, order->getItems()[0].ingredients);
    EXPECT_FALSE(item.ingredientsDone);
    EXPECT_EQ(item.ingredientIndex, -1);
    EXPECT_EQ(loaded.getClient(), client);
    EXPECT_EQ(loaded.getOrderUnit(), order->getOrderUnit());
    EXPECT_EQ(loaded.getNextItemIndex(), 0);
    // Saving the loaded order again also covers values that have no check of their own above.
    EXPECT_EQ(written(loaded), bytes);
    // The loaded order shares the client and order unit with the first one, so it lets go of them
    // before it leaves scope.
    loaded.resetSharedPtrs();
}

TEST_F(OrderRecords, AnEmptyProductSavesMinusOneAndLoadsEmpty)
{
    cOrderPtr order = newOrder();
    order->addOrderItem(cProductUnitPtr());
    const std::string bytes = written(*order);
    // The product id follows the four-byte item count, hence offset 4.
    EXPECT_EQ(bytes.substr(4, 4), int32(-1));
    cOrder loaded{cGameUnitPtr()};
    cMemoryFile file(bytes);
    loaded.load(file);
    ASSERT_EQ(loaded.getItems().size(), 1u);
    EXPECT_FALSE(loaded.getItems()[0].product);
    EXPECT_FALSE(loaded.getClient());
}

// Each row changes one value of the drink order's record; the error names
// the offset just after it.
TEST_F(OrderRecords, DamagedValuesEndInTheReadError)
{
    cOrderPtr order = drinkOrder();
    const std::string good = written(*order);
    constexpr std::size_t kFirstName = 17;  // B of "Milk"
    struct Row
    {
        const char* what;
        std::size_t at;
        Int value;
        // False where the loader accepts the value: an id that finds no client or order unit is no
        // error, while a product id must find a unit, and one of the right kind.
        bool fails;
    } rows[] = {
        {"a name of 2001 bytes", kFirstName, 2001, true},
        {"a name of 2002 bytes, past the file", kFirstName, 2002, true},
        {"an odd name length", kFirstName, 9, true},
        {"a name shorter than its terminator", kFirstName, 0, true},
        {"a name without its terminator", kFirstName, 8, true},
        {"a negative item count", 0, -1, true},
        {"an item count past the file", 0, 1000, true},
        {"a negative ingredient count", 13, -5, true},
        {"an ingredient count past the file", 13, 0x7FFFFFFF, true},
        {"a product id of no unit", 4, 5000, true},
        {"a product id of a unit of another kind", 4, client->getUniqueId(), true},
        {"a client id of no unit", 50, 5000, false},
        {"an order-unit id of no unit", 54, 5000, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string bytes = good;
        // Four bytes replace four, so the record keeps its 62 bytes and the later fields their
        // offsets.
        bytes.replace(row.at, 4, int32(row.value));
        cOrder loaded{cGameUnitPtr()};
        cMemoryFile file(bytes);
        const std::string error = errorOf([&] { loaded.load(file); });
        // Most rows fail as soon as the value is read, at its offset plus 4. A length of 8 is
        // plausible in itself, so the four letters are read too before the terminator is missed:
        // 17 + 4 + 8 = 29.
        if (row.fails)
            EXPECT_EQ(error, "Error reading save file. pos=" +
                                 std::to_string(row.at + 4 + (row.value == 8 ? 8 : 0)));
        else
            EXPECT_EQ(error, "no error");
        loaded.resetSharedPtrs();
    }
}

// Our writer writes any name; a name of 1000 units is more than a record may
// hold, one of 999 units fits.
TEST_F(OrderRecords, AnIngredientNameOfMoreThan999UnitsIsRefused)
{
    for (std::size_t length : {999u, 1000u})
    {
        SCOPED_TRACE(length);
        cOrderPtr order = newOrder();
        order->addOrderItem(cProductUnitPtr())
            .ingredients.emplace_back(WString(length, u'x'), true);
        const std::string bytes = written(*order);
        // Two bytes a unit and two for the terminator: 999 units give 2000, 1000 units give 2002.
        // This also confirms that the long name is the first ingredient, the one at byte 17.
        ASSERT_EQ(getB(bytes), Int(2 * length + 2));
        cOrder loaded{cGameUnitPtr()};
        cMemoryFile file(bytes);
        const std::string error = errorOf([&] { loaded.load(file); });
        // The longer name is refused at 21, just after its length, although all of its bytes are
        // in the file; so it is the limit that stops it and not the end of the data.
        if (length == 999u)
        {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(loaded.getItems()[0].ingredients, order->getItems()[0].ingredients);
        }
        else
            EXPECT_EQ(error, "Error reading save file. pos=21");
    }
}

TEST_F(OrderRecords, CutAndFlippedRecordsLoadOrGiveTheReadError)
{
    cOrderPtr order = drinkOrder();
    const std::string good = written(*order);
    auto check = [](const std::string& _bytes)
    {
        cOrder loaded{cGameUnitPtr()};
        cMemoryFile file(_bytes);
        const std::string error = errorOf([&] { loaded.load(file); });
        if (error != "no error")
        {
            // A search backwards from position 0 can match only at the start, so this asks whether
            // the message begins with the read error's text. The offset after it differs from case
            // to case and is left open.
            EXPECT_EQ(error.rfind("Error reading save file. pos=", 0), 0u) << error;
        }
        loaded.resetSharedPtrs();
    };
    // Each proper prefix is tried, from the empty file to the record without its last byte.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        check(good.substr(0, cut));
    // This call only sets the seed, its result is dropped; the rounds below then flip the same
    // bits on each run.
    randomInt(0, 1, 4401);
    for (int round = 0; round < 1000; ++round)
    {
        std::string bytes = good;
        const Int bit = randomInt(0, Int(bytes.size() * 8));
        // The bit number splits into byte and bit: of the 496 bits, number 130 is bit 2 of byte
        // 16, the top byte of the ingredient count, and turns 2 into 67108866.
        bytes[std::size_t(bit / 8)] = char(bytes[std::size_t(bit / 8)] ^ (1 << (bit % 8)));
        check(bytes);
    }
}

// The unit's own fields after its static record: table, trash flag, drink
// type (none: -1) and the has-order byte.
TEST_F(OrderRecords, AnOrderUnitWithoutAnOrderWritesTenBytesAfterItsStaticRecord)
{
    const boost::shared_ptr<cOrderUnit> unit =
        boost::dynamic_pointer_cast<cOrderUnit>(keep(make(u"OrderUnit_1_1", u"OrderUnit")));
    cMemoryFile whole;
    unit->save(whole);
    cMemoryFile base;
    // The qualified call runs the base class's save alone, whose size marks where the order unit's
    // own fields begin.
    unit->cStaticUnit::save(base);
    ASSERT_EQ(whole.bytes().size(), base.bytes().size() + 10);
    EXPECT_EQ(whole.bytes().substr(base.bytes().size()),
              int32(-1) + '\0' + int32(-1) + std::string(1, '\0'));
}

}  // namespace
