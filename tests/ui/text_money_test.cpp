// Money texts loaded from tests/fixtures/ui/money.xml (written by hand) on
// the game's font, coin (UI/coin.png, two frames) and text table
// (data/sys/strings.xml, where IDS_THOUSAND, IDS_MILLION and IDS_BILLION are
// "K", "M" and "B"): the coin placed beside the text and following the
// text's enabling, the abbreviated amounts, and the measures of text and coin.

#include <fstream>
#include <iterator>

#include "control_test_support.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "ui/text_money.h"

using namespace ui_test;

namespace
{

// Binary mode keeps the PNG bytes unaltered on platforms that translate line endings. A file that
// can't be opened gives an empty string here and no failure of its own.
std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each character is cut to one char, so this is right only for ASCII text. That covers what the
// tests compare: digits, a minus sign and the suffixes K, M and B.
std::string narrow(const WString& _text)
{
    return std::string(_text.begin(), _text.end());
}

class Money : public ControlWorld
{
protected:
    void beforeStart() override
    {
        for (const char* name :
             {"Fonts/main.fnt", "Fonts/main.png", "UI/coin.png", "sys/strings.xml"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.writeData("money.xml", readFile(TestSupport::fixtures() +
                                              "/" KORVANE_UI_FIXTURE_FOLDER "/money.xml"));
    }
    // The text table is made only after the base set-up, because it belongs to a running world.
    void SetUp() override
    {
        ControlWorld::SetUp();
        m_strings = std::make_unique<cStringManager>();
    }
    // The layout goes back before the base class takes the world down, since it came from the
    // world's resources; the text table goes last.
    void TearDown() override
    {
        if (m_layout)
            m_layout->release();
        ControlWorld::TearDown();
        m_strings.reset();
    }
    // The document is loaded at the first call and shared by later calls in the same test;
    // googletest makes a new fixture object for each test, so no layout carries over. A missing
    // element is reported by EXPECT, as ASSERT can't be used in a function that returns a value.
    iXML* element(const char* _name)
    {
        if (!m_layout)
            m_layout = world.resources->getXML("money.xml");
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout->get(_name, node)) << _name;
        return node;
    }

    iXML* m_layout = nullptr;
    std::unique_ptr<cStringManager> m_strings;
};

// A text line of a width and height the test gives.
class cMeasuredMoney : public cTextMoney
{
public:
    using cTextMoney::cTextMoney;
    // The full width, centre and full height take the text's own size through these overrides, so
    // the test can set exact numbers without loading a font.
    Float getWidth() override { return width; }
    Float getHeight() override { return height; }
    Float width = 0.0f;
    Float height = 0.0f;
};

TEST_F(Money, TheCoinIsPlacedBesideTheTextAndMovesWithIt)
{
    cMegaTextMoney money(nullptr);
    money.loadXML(element("Money"));
    EXPECT_EQ(money.getPosition(), Vector2(100.0f, 50.0f));
    // The fixture puts the coin 10 to the right of the text; the same offset must survive the move
    // below, from 200 to 210.
    EXPECT_EQ(money.getCoin()->getPosition(), Vector2(110.0f, 50.0f));
    EXPECT_EQ(money.getCoin()->getParent(), &money);
    money.setPosition(Vector2(200.0f, 70.0f));
    EXPECT_EQ(money.getCoin()->getPosition(), Vector2(210.0f, 70.0f));

    // The copy is a plain cTextMoney made from the derived object. It must build a coin of its
    // own, parented to itself, and take over the place the source's coin has now, after the move.
    cTextMoney copy(money);
    EXPECT_NE(copy.getCoin(), money.getCoin());
    EXPECT_EQ(copy.getCoin()->getParent(), &copy);
    EXPECT_EQ(copy.getCoin()->getPosition(), Vector2(210.0f, 70.0f));
}

TEST_F(Money, LargeAmountsAreShownWithTheirSuffix)
{
    struct sRow
    {
        const char* element;
        Int value;
        const char* text;
    };
    // Thousands are shortened from 100000 on, not from 1000, and the division drops the remainder:
    // 999999 / 1000 gives 999K and 2147483647 / 1000000000 gives 2B. Negative amounts stay in
    // full. In NoThousand the amount is still divided, so 100000 reads "100" with no suffix.
    const sRow rows[] = {
        {"Money", 99999, "99999"},
        {"Money", 100000, "100K"},
        {"Money", 999999, "999K"},
        {"Money", 1000000, "1M"},
        {"Money", 999999999, "999M"},
        {"Money", 1000000000, "1B"},
        {"Money", 2147483647, "2B"},
        {"Money", -1000000, "-1000000"},
        {"Money", 0, "0"},
        {"Full", 2147483647, "2147483647"},
        {"NoThousand", 100000, "100"},
        {"NoThousand", 5000000, "5M"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::string(row.element) + " " + std::to_string(row.value));
        cMegaTextMoney money(nullptr);
        money.loadXML(element(row.element));
        money.setValue(row.value);
        EXPECT_EQ(narrow(money.getText()), row.text);
    }
}

TEST_F(Money, ALayoutWithoutACoinFails)
{
    cMegaTextMoney money(nullptr);
    const std::string error = GraphicsTest::errorOf([&] { money.loadXML(element("NoCoin")); });
    const std::vector<std::string> lines = GraphicsTest::linesOf(error);
    // Stops the test here if the report is too short, since the next lines index into it.
    ASSERT_GE(lines.size(), 3u) << error;
    EXPECT_EQ(lines[0], "Can't find Coin");
    EXPECT_EQ(lines[1], "void cTextMoney::loadXML(iXML* xml_doc)");
    EXPECT_EQ(lines[2], "void cMegaTextMoney::loadXML(iXML* xml_doc)");
    // The base loadXML fails first, so the derived one never gets to its suffixes.
    EXPECT_TRUE(money.getThousand().empty()) << "its own attributes are not read";
}

TEST_F(Money, TheCoinShowsItsGreyFrameWhileTheMoneyTextIsDisabledOrHidden)
{
    auto* money = new cMegaTextMoney(nullptr);
    money->loadXML(element("Money"));
    // Starting from the grey frame makes the 0 expected below proof that showing and enabling
    // switched it.
    money->getCoin()->setAnimFrame(1);
    money->show();
    money->enable();
    EXPECT_EQ(money->getCoin()->getAnimFrame(), 0u);
    money->disable();
    EXPECT_EQ(money->getCoin()->getAnimFrame(), 1u);
    money->enable();
    EXPECT_EQ(money->getCoin()->getAnimFrame(), 0u);
    // The text is still enabled here, so hiding alone must be enough for the grey frame.
    money->hide();
    EXPECT_EQ(money->getCoin()->getAnimFrame(), 1u);
    money->show();
    EXPECT_EQ(money->getCoin()->getAnimFrame(), 0u);
    delete money;
}

TEST_F(Money, WidthCentreAndHeightTakeTheCoinIn)
{
    cMeasuredMoney money(nullptr);
    money.width = 40.0f;
    money.setPosition(Vector2(100.0f, 0.0f));
    money.getCoin()->setSize(Vector2(20.0f, 24.0f));
    struct sRow
    {
        Float coin_x;
        UInt align;
        Float width;
        Float center;
    };
    const sRow rows[] = {
        // The coin's left edge, 60, is left of the text whatever its
        // alignment; the width does not look at the alignment.
        {70.0f, 1, 80.0f, 100.0f},
        {70.0f, 0, 80.0f, 100.0f},
        {70.0f, 2, 80.0f, 100.0f},
        // A coin with its left edge at 85: the text's own left counts.
        {95.0f, 1, 55.0f, 112.5f},
        {95.0f, 0, 55.0f, 107.5f},
        {95.0f, 2, 55.0f, 87.5f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE("coin at " + std::to_string(row.coin_x) + ", align " +
                     std::to_string(row.align));
        money.getCoin()->setPosition(Vector2(row.coin_x, 0.0f));
        money.setAlign(row.align);
        // The width runs from the leftmost edge to x + width, with the text's x taken as its left:
        // 100 + 40 - 60 = 80, and 140 - 85 = 55.
        EXPECT_EQ(money.getFullWidth(), row.width);
        // The centre does heed the alignment. The text's left edge is 100 for align 1, 80 for 0
        // and 60 for 2; the smaller of it and the coin's left edge, plus half the full width, is
        // the centre. With the coin's edge at 85: 85 + 27.5 = 112.5, 80 + 27.5 = 107.5 and 60 +
        // 27.5 = 87.5.
        EXPECT_EQ(money.getCenter(), row.center);
    }
    money.height = 30.0f;
    // The taller of the two counts: the text's 30 over the coin's 24, then the coin's 36 over the
    // text's 30.
    EXPECT_EQ(money.getFullHeight(), 30.0f);
    money.getCoin()->setSize(Vector2(20.0f, 36.0f));
    EXPECT_EQ(money.getFullHeight(), 36.0f);
}

TEST_F(Money, SetCoinChangesTheCoinOnlyForAnotherLook)
{
    cMegaTextMoney money(nullptr);
    money.loadXML(element("Money"));
    cState same = *money.getCoin();
    // Building the sprite clears the changed flag, so the checks below see only what setCoin does.
    money.getCoin()->getSprite();
    money.setCoin(same);
    EXPECT_FALSE(money.getCoin()->isChanged());
    cState other = same;
    other.getFramesCount() = 1;
    money.setCoin(other);
    EXPECT_TRUE(money.getCoin()->isChanged());
    EXPECT_EQ(money.getCoin()->getFramesCount(), 1u);
}

}  // namespace
