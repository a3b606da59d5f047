// Price texts regroup their digits in threes from the right, measured
// against a plain text line of the same text on the fixture font of
// text_test_support.h.

#include "ui/price_text.h"
#include "text_test_support.h"

using namespace ui_test;

namespace
{

// Measures a price text against a plain line with the same attributes, so the expected numbers are
// the regrouping alone, whatever the font's advances are.
class PriceTexts : public TextWorld
{
protected:
    void beforeTextStart() override
    {
        // Translated once more at layout, "12" grows to five digits.
        translations = {{"IDS_PRICE", "12"}, {"12", "12345"}};
    }

    // An offset of 3 makes a third of it one pixel, so the expected moves are the whole numbers 0,
    // 1 and 2.
    std::string attributes(const std::string& _text, const char* _localized = "0")
    {
        return fixtureFontAttributes() +
               " position=\"0 0\" Align=\"1\" DegreeOffset=\"3\" String=\"" + _text +
               "\" Localized=\"" + _localized + "\"";
    }

    // How far each glyph of the price text lies right of the plain line's.
    std::vector<Float> moves(const std::string& _text, const char* _localized = "0")
    {
        auto* price = new cPriceText(nullptr);
        price->loadXML(layoutOf("<Price " + attributes(_text, _localized) + "/>"));
        auto* plain = new cTextLine(nullptr);
        plain->loadXML(layoutOf("<Line " + attributes(_text, _localized) + "/>"));
        std::vector<Float> result;
        const auto& priced = price->getSprites();
        const auto& plained = plain->getSprites();
        EXPECT_EQ(priced.size(), plained.size());
        // The size check above does not stop the test, so the shorter list bounds the loop.
        for (std::size_t i = 0; i < std::min(priced.size(), plained.size()); ++i)
            result.push_back(centreOf(priced[i]).x - centreOf(plained[i]).x);
        EXPECT_FLOAT_EQ(price->getWidth(), plain->getWidth()) << "moves leave the width";
        delete price;
        delete plain;
        return result;
    }
};

TEST_F(PriceTexts, DigitsMoveByThirdsOfTheOffsetInGroupsFromTheRight)
{
    struct sRow
    {
        const char* text;
        std::vector<Float> moves;
    };
    // In a run of digits, counted from the right, the moves repeat 0, 1, 2: "12345" gives 1, 0, 2,
    // 1, 0. In "123456" the 4 moves by 2 while the 3 stays, which widens the gap between the
    // groups. Another character stays and starts the count anew, so the 1 of "1a23" does not move.
    // The texts of two and three glyphs are left alone.
    const sRow rows[] = {
        {"12345", {1, 0, 2, 1, 0}},     {"1234$", {0, 2, 1, 0, 0}}, {"$1234", {0, 0, 2, 1, 0}},
        {"123456", {2, 1, 0, 2, 1, 0}}, {"123", {0, 0, 0}},         {"12", {0, 0}},
        {"ab$1", {0, 0, 0, 0}},         {"1a23", {0, 0, 1, 0}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.text);
        const std::vector<Float> found = moves(row.text);
        ASSERT_EQ(found.size(), row.moves.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(found[i], row.moves[i], 1e-4f) << "glyph " << i;
    }
}

TEST_F(PriceTexts, SpritesBeyondTheTextHaveNoCharacterAndStay)
{
    // Stored "12", drawn "12345": only the last two sprites pair with a
    // character.
    const std::vector<Float> found = moves("IDS_PRICE", "1");
    // Pairing runs from the right: the fifth sprite takes the "2" and stays, the fourth takes the
    // "1" and moves by one.
    ASSERT_EQ(found.size(), 5u);
    const std::vector<Float> expected = {0, 0, 0, 1, 0};
    for (std::size_t i = 0; i < found.size(); ++i)
        EXPECT_NEAR(found[i], expected[i], 1e-4f) << "glyph " << i;
}

TEST_F(PriceTexts, LetterModeIsNotRegrouped)
{
    cPriceText* price = makeLine<cPriceText>();
    cTextLine* plain = makeLine();
    // The cast gives both list elements one type, which the braced list needs.
    for (cTextLine* line : {static_cast<cTextLine*>(price), plain})
    {
        line->setLocalized(false);
        line->setText(u"12345");
        // Called for the layout it brings about; the width itself is not used.
        line->getWidth();
    }
    ASSERT_EQ(price->getLetters().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(price->getLetters()[i]->getPosition().x,
                        plain->getLetters()[i]->getPosition().x);
    // The offset was not set here and is not zero, so the equal positions above do not come from
    // an offset of nothing.
    EXPECT_FLOAT_EQ(price->getDegreeOffset(), 4.0f);
    delete price;
    delete plain;
}

}  // namespace
