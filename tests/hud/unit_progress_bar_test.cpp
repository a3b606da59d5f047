// The progress bar in its two senses, loaded from layouts written here: the
// stored value against the shown one through values out of range and
// changes of the maximum, and the substrate that follows the bar.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "files/xml.h"
#include "level_world.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

// Builds bars from small hand-made elements and checks the numbers and pictures they report. Each
// test gets its bars from bar(), which reads one element out of the test world's data and puts the
// bar under m_root, a view made at the first call and shared by the bars of that test. The value
// tests set a value, then a maximum, and read both values back; the substrate test moves, turns,
// mirrors and copies a bar. TearDown deletes m_root before the world it was loaded from is torn
// down.
const char* const kBars = R"(<?xml version="1.0" encoding="utf-8"?>
<Bars>
  <Plain/>
  <At80 ProgressCurrentValue="80"/>
  <Shown70 ProgressCurrentValue="70"/>
  <WithSubstrate position="100 200"><Substrate position="0 -4"/></WithSubstrate>
</Bars>
)";

class UnitProgressBar : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        // bar() asks the resource manager for this same name, so the two have to change together.
        world.writeData("bars.xml", kBars);
    }

    // A bar under a view of the test, loaded from the element _name.
    cUnitProgress* bar(const char* _name, Bool _inverse)
    {
        cHeldResource<iXML> doc(world.resources->getXML("bars.xml"));
        iXML* node = nullptr;
        // EXPECT rather than ASSERT, because an ASSERT can only stand in a function that returns
        // void.
        EXPECT_TRUE(doc->get(_name, node)) << _name;
        if (!m_root)
            m_root = new cView(nullptr);
        auto* made = new cUnitProgress(m_root, _inverse);
        made->loadXML(node);
        return made;
    }

    void TearDown() override
    {
        delete m_root;
        LevelTest::LevelWorld::TearDown();
    }

    cView* m_root = nullptr;
};

TEST_F(UnitProgressBar, StoredAndShownValuesStayWithinTheMaximum)
{
    struct sRow
    {
        const char* what;
        const char* layout;
        Bool inverse;
        // Applied in order; a negative maximum step means none.
        Float value;
        Float max1, max2;
        Float stored1, shown1, stored2, shown2;
    };
    const Float none = -1.0f;
    // An inverse bar stores the maximum minus what it shows: 25 shown of 100 is stored as 75. A
    // new maximum clamps the stored value, and the shown one follows from it. Shown 70 is stored
    // as 30; a maximum of 50 keeps 30 and shows 50 - 30 = 20, while a maximum of 20 cuts the store
    // to 20 and shows 0.
    const sRow rows[] = {
        {"plain, no values", "Plain", false, none, none, none, 0, 0, 0, 0},
        {"inverse, no value", "Plain", true, none, none, none, 100, 0, 100, 0},
        {"inverse, 25", "Plain", true, 25, none, none, 75, 25, 75, 25},
        {"plain, 150", "Plain", false, 150, none, none, 100, 100, 100, 100},
        {"plain, -10", "Plain", false, -10, none, none, 0, 0, 0, 0},
        {"inverse, -10", "Plain", true, -10, none, none, 100, 0, 100, 0},
        {"plain 80, max 50", "At80", false, none, 50, none, 50, 50, 50, 50},
        {"plain 80, max 120", "At80", false, none, 120, none, 80, 80, 80, 80},
        {"inverse shown 70, max 50", "Shown70", true, none, 50, none, 30, 20, 30, 20},
        {"inverse shown 70, max 20", "Shown70", true, none, 20, none, 20, 0, 20, 0},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cUnitProgress* b = bar(row.layout, row.inverse);
        // The layouts name no maximum, so the expected numbers in the rows rest on this default.
        EXPECT_EQ(b->getMaxValue(), 100.0f);
        // Only exactly -1 means no value, so the rows with -10 do reach setValue.
        if (row.value != none)
            b->setValue(row.value);
        if (row.max1 != none)
            b->setMaxValue(row.max1);
        EXPECT_FLOAT_EQ(b->getCurrentValue(), row.stored1);
        EXPECT_FLOAT_EQ(b->getValue(), row.shown1);
        if (row.max2 != none)
            b->setMaxValue(row.max2);
        EXPECT_FLOAT_EQ(b->getCurrentValue(), row.stored2);
        EXPECT_FLOAT_EQ(b->getValue(), row.shown2);
    }
}

TEST_F(UnitProgressBar, NotANumberCountsAsTheMaximum)
{
    for (Bool inverse : {false, true})
    {
        cUnitProgress* b = bar("Plain", inverse);
        b->setValue(std::numeric_limits<Float>::quiet_NaN());
        // NaN equals nothing, itself included, so this check would also fail if the NaN came
        // through unclamped.
        EXPECT_EQ(b->getValue(), 100.0f) << inverse;
    }
}

TEST_F(UnitProgressBar, TheSubstrateFollowsTheBarAndACopyHasItsOwn)
{
    cUnitProgress* b = bar("WithSubstrate", false);
    cPicture* substrate = b->getSubstrate();
    ASSERT_TRUE(substrate);
    EXPECT_EQ(substrate->getParent(), b);
    // The substrate's place is the bar's plus its own offset: 200 - 4 = 196, and 250 - 4 = 246
    // after the move.
    EXPECT_EQ(substrate->getPosition(), Vector2(100.0f, 196.0f));
    b->setPosition(Vector2(150.0f, 250.0f));
    EXPECT_EQ(substrate->getPosition(), Vector2(150.0f, 246.0f));

    b->setBarAngle(30.0f);
    b->setInverceX(true);
    EXPECT_EQ(b->getAngle(), 30.0f);
    EXPECT_EQ(substrate->getAngle(), 30.0f);
    EXPECT_TRUE(substrate->getInverceX());

    auto* copy = new cUnitProgress(*b);
    copy->setParent(m_root);
    ASSERT_TRUE(copy->getSubstrate());
    EXPECT_NE(copy->getSubstrate(), substrate);
    EXPECT_EQ(copy->getSubstrate()->getParent(), copy);
    // The copy keeps the offset of -4 but applies it to its own position, and moving it must not
    // drag the source's substrate along.
    copy->setPosition(Vector2(0.0f, 0.0f));
    EXPECT_EQ(copy->getSubstrate()->getPosition(), Vector2(0.0f, -4.0f));
    EXPECT_EQ(substrate->getPosition(), Vector2(150.0f, 246.0f)) << "the source's stays";

    cUnitProgress* bare = bar("Plain", false);
    // Without a substrate the angle, the mirroring and the copy have nothing to hand on to, and
    // each has to cope with the null pointer.
    bare->setBarAngle(10.0f);
    bare->setInverceX(true);
    EXPECT_EQ(bare->getSubstrate(), nullptr);
    auto* bare_copy = new cUnitProgress(*bare);
    bare_copy->setParent(m_root);
    EXPECT_EQ(bare_copy->getSubstrate(), nullptr);
}

}  // namespace
