// A product's ingredients, its equality with another product of its type
// (a drink made by hand at level 0 against an upgraded recipe of the game's
// own Units.xml), and its part of a saved game: the byte layout against
// values packed by hand, the read-back, and the errors of damaged records.

#include <cstring>
#include <string>

#include "orders_world.h"
#include "support/memory_file.h"
#include "support/record_errors.h"

using namespace UnitBaseTest;
using TestSupport::cMemoryFile;

namespace
{

// The lowest byte comes first: 1000, which is 0x3E8, gives E8 03 00 00, and -1 gives four FF. The
// shift works on UInt, so a negative value brings no sign bits in.
std::string int32(Int _value)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = char(UInt(_value) >> (8 * i));
    return bytes;
}

// The bits are copied, not the value: 10.0f is written as 00 00 20 41, where a cast would give the
// integer 10.
std::string float32(Float _value)
{
    UInt bits = 0;
    static_assert(sizeof(bits) == sizeof(_value));
    std::memcpy(&bits, &_value, sizeof(bits));
    return int32(Int(bits));
}

// Each character becomes a 16-bit unit, low byte first, and a zero unit ends the name, so "Milk"
// takes 8 + 2 = 10 bytes. The braces matter: with parentheses the character would be taken as a
// repeat count.
std::string name16(const std::string& _ascii)
{
    std::string bytes;
    for (char c : _ascii)
        bytes += std::string{c, '\0'};
    return bytes + std::string(2, '\0');
}

class ProductRecords : public OrdersWorld
{
protected:
    cProductUnitPtr drinkWith(const char16_t* _type, Int _level,
                              std::initializer_list<const char16_t*> _names)
    {
        cProductUnitPtr drink = product(_type, _level);
        for (const char16_t* name : _names)
            EXPECT_TRUE(drink->addIngredient(name));
        return drink;
    }
    // The record of the static unit under the product's own fields.
    static std::string staticRecord(cProductUnit& _product)
    {
        cMemoryFile file;
        // The qualified name keeps the call from going to the product's own save(), so only the
        // part ahead of the product's fields comes out; its length tells where those fields begin.
        _product.cStaticUnit::save(file);
        return file.bytes();
    }
    static std::string written(cProductUnit& _product)
    {
        cMemoryFile file;
        _product.save(file);
        return file.bytes();
    }
};

TEST_F(ProductRecords, IngredientsComeInOnceEachAndThreeAtMost)
{
    cProductUnitPtr drink = product(u"CoffeeLatte");
    EXPECT_FALSE(drink->hasIngredients());
    EXPECT_TRUE(drink->addIngredient(u"Milk"));
    EXPECT_TRUE(drink->hasIngredients());
    // A refused repeat takes up no place: two more names still fit after it.
    EXPECT_FALSE(drink->addIngredient(u"Milk")) << "a repeat";
    EXPECT_TRUE(drink->addIngredient(u"Cream"));
    EXPECT_TRUE(drink->addIngredient(u"VanillaSyrup"));
    EXPECT_FALSE(drink->addIngredient(u"Cinnamon")) << "a fourth";
    const std::vector<WString> expected = {u"Milk", u"Cream", u"VanillaSyrup"};
    EXPECT_EQ(drink->getIngredients(), expected) << "in the order of adding";
}

// The game's recipes: the americano takes "Milk" at level 1, the capuccino
// "Milk;Cinnamon" at level 1, the espresso "Milk;Cream" at level 2.
TEST_F(ProductRecords, ADrinkByHandEqualsTheUpgradedDrinkOfTheSameRecipe)
{
    struct sRow
    {
        const char* what;
        const char16_t* type_a;
        Int level_a;
        std::initializer_list<const char16_t*> names_a;
        const char16_t* type_b;
        Int level_b;
        bool equal;
    };
    // Names added at level 0 are compared with the other drink's recipe in any order. At a shared
    // upgraded level added names make no difference, as Cream on a level 1 latte shows, and two
    // different upgraded levels are unequal.
    const sRow rows[] = {
        {"L0 Milk, L1 Milk", u"CoffeeAmericano", 0, {u"Milk"}, u"CoffeeAmericano", 1, true},
        {"L0 Milk, L1 Milk;Cinnamon",
         u"CoffeeCapuccino",
         0,
         {u"Milk"},
         u"CoffeeCapuccino",
         1,
         false},
        {"L0 nothing, L1 Milk", u"CoffeeAmericano", 0, {}, u"CoffeeAmericano", 1, false},
        {"L0 Cream;Milk, L2 Milk;Cream",
         u"CoffeeEspresso",
         0,
         {u"Cream", u"Milk"},
         u"CoffeeEspresso",
         2,
         true},
        {"L0 Milk;Cinnamon, L2 Milk;Cream",
         u"CoffeeEspresso",
         0,
         {u"Milk", u"Cinnamon"},
         u"CoffeeEspresso",
         2,
         false},
        {"L1, L2", u"CoffeeEspresso", 1, {}, u"CoffeeEspresso", 2, false},
        {"same level, other ingredients", u"CoffeeLatte", 1, {u"Cream"}, u"CoffeeLatte", 1, true},
        {"other types", u"CoffeeLatte", 0, {}, u"Tea", 0, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cProductUnitPtr a = drinkWith(row.type_a, row.level_a, row.names_a);
        cProductUnitPtr b = product(row.type_b, row.level_b);
        EXPECT_EQ(a->isEqual(b), row.equal);
        EXPECT_EQ(b->isEqual(a), row.equal) << "either way round";
    }
}

TEST_F(ProductRecords, AMilkDrinkWritesTwentyThreeBytesAndReadsBackEqual)
{
    cProductUnitPtr drink = drinkWith(u"CoffeeLatte", 0, {u"Milk"});
    drink->setByPlayer(true);
    const std::string head = staticRecord(*drink);
    const std::string bytes = written(*drink);
    ASSERT_EQ(bytes.substr(0, head.size()), head);
    const std::string own = bytes.substr(head.size());
    // 4 for the count, 4 for the name's length, 10 for the name, 4 for the time left and 1 for the
    // by-player flag.
    EXPECT_EQ(own.size(), 23u);
    EXPECT_EQ(own, int32(1) + int32(10) + name16("Milk") + float32(drink->getTimeLeft()) + '\1');

    cProductUnitPtr loaded = product(u"CoffeeLatte");
    cMemoryFile file(bytes);
    loaded->load(file);
    EXPECT_EQ(loaded->getIngredients(), drink->getIngredients());
    EXPECT_EQ(loaded->getTimeLeft(), drink->getTimeLeft());
    EXPECT_TRUE(loaded->isByPlayer());
    // Writing the loaded drink again also covers what the getters above leave out, such as the
    // static unit's fields.
    EXPECT_EQ(written(*loaded), bytes);
}

// Each row changes one value of the milk drink's own fields; the error names
// the offset just after the value (after the bytes of a name that lacks its
// terminator).
TEST_F(ProductRecords, DamagedCountsAndNamesEndInTheReadError)
{
    cProductUnitPtr drink = drinkWith(u"CoffeeLatte", 0, {u"Milk", u"Cream"});
    const std::string good = written(*drink);
    const std::size_t n_at = staticRecord(*drink).size();
    // The count takes 4 bytes, and the length of the first name follows it at once.
    const std::size_t b_at = n_at + 4;
    struct sRow
    {
        const char* what;
        std::size_t at;
        Int value;
        std::size_t error_at;
    };
    // Lengths are in bytes, terminator included, and have to be even, from 2 to 2000. After the
    // first length only 31 bytes are left in the file, so 100 runs past its end. A length of 8
    // passes these checks, but the fourth unit is "k" and not the zero, hence the error 8 bytes
    // on.
    const sRow rows[] = {
        {"a negative count", n_at, -1, n_at + 4},
        {"a count past the file", n_at, 1000, n_at + 4},
        {"a name of 2001 bytes", b_at, 2001, b_at + 4},
        {"a name of 2002 bytes", b_at, 2002, b_at + 4},
        {"an odd name length", b_at, 9, b_at + 4},
        {"a name shorter than its terminator", b_at, 0, b_at + 4},
        {"a name past the file", b_at, 100, b_at + 4},
        {"a name without its terminator", b_at, 8, b_at + 4 + 8},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        std::string bytes = good;
        // Four bytes replace four, so the record keeps its length and the other offsets stay
        // valid.
        bytes.replace(row.at, 4, int32(row.value));
        cProductUnitPtr loaded = product(u"CoffeeLatte");
        // With Ice in place beforehand, a load that empties the list before it has checked the
        // record would show.
        ASSERT_TRUE(loaded->addIngredient(u"Ice"));
        cMemoryFile file(bytes);
        EXPECT_EQ(errorOf([&] { loaded->load(file); }), posError(row.error_at));
        EXPECT_EQ(loaded->getIngredients(), std::vector<WString>{u"Ice"})
            << "a refused record changes no ingredient";
    }
}

// Our writer writes any name; 999 units are the most a record may hold.
TEST_F(ProductRecords, AnIngredientNameOfMoreThan999UnitsIsRefused)
{
    // 999 units and the terminator make 1000 units or 2000 bytes; one more makes 2002, and the
    // load stops right after reading the length, before the name itself.
    for (std::size_t length : {999u, 1000u})
    {
        SCOPED_TRACE(length);
        cProductUnitPtr drink = drinkWith(u"CoffeeLatte", 0, {});
        ASSERT_TRUE(drink->addIngredient(WString(length, u'x')));
        const std::string bytes = written(*drink);
        const std::size_t b_at = staticRecord(*drink).size() + 4;
        cProductUnitPtr loaded = product(u"CoffeeLatte");
        cMemoryFile file(bytes);
        const std::string error = errorOf([&] { loaded->load(file); });
        if (length == 999u)
        {
            EXPECT_EQ(error, "no error");
            EXPECT_EQ(loaded->getIngredients(), drink->getIngredients());
        }
        else
            EXPECT_EQ(error, posError(b_at + 4));
    }
}

}  // namespace
