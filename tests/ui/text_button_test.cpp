// Text buttons under scripted input, on the game's button sheet and font as
// the build renders and bakes them: the caption's depth, its colour per
// state, and the hover wave of its glyphs.

#include <cmath>

#include "ui/text_button.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

const Vector2 kInside(200.0f, 100.0f);
const Vector2 kOutside(400.0f, 100.0f);

class TextButtons : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/button.png", "UI/list_item.png", "Fonts/main.fnt", "Fonts/main.png"};
    }
    std::string layout() const override
    {
        const std::string text =
            "<Text Visible=\"1\" Enable=\"1\" String=\"ABCDE\" Localized=\"0\" "
            "Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\" Color=\"FFFFFFFF\" "
            "Offset=\"4\" Speed=\"200\"";
        const std::string caption = text + " color_hover=\"FFFF0000\"/>";
        const std::string place =
            " Visible=\"1\" Enable=\"1\" position=\"200 100\" size=\"160 48\" deep=\"5\" ";
        return "<Button" + place +
               "Picture=\"UI/button.png\" anim_rows=\"4\" frames_count=\"4\" frame_hover=\"1\" "
               "frame_pressed=\"2\" frame_disabled=\"3\">" +
               caption +
               "</Button>"
               "<Item" +
               place + "Picture=\"UI/list_item.png\">" + caption +
               "</Item>"
               "<Plain" +
               place + "Picture=\"UI/button.png\" anim_rows=\"4\" frames_count=\"4\">" + text +
               "/></Plain>";
    }

    // The centres of the caption's glyph quads, relative to the caption's y.
    static std::vector<Float> glyphOffsets(cTextLine* _label)
    {
        std::vector<Float> offsets;
        for (const iGraphics::sSprite& quad : _label->getSprites())
            offsets.push_back(0.5f * (quad.corners[1].position.y + quad.corners[2].position.y) -
                              _label->getPosition().y);
        return offsets;
    }
    void expectOffsets(cTextLine* _label, const std::vector<Float>& _expected)
    {
        const std::vector<Float> got = glyphOffsets(_label);
        ASSERT_EQ(got.size(), _expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(got[i], _expected[i], 1e-4f);
        }
    }
};

TEST_F(TextButtons, TheCaptionStandsInFrontWithTheColourOfTheState)
{
    auto* button = new cTextButton(nullptr);
    button->loadXML(element("Button"));
    cTextLine* label = button->getLabel();
    EXPECT_EQ(button->getText(), u"ABCDE");
    EXPECT_FLOAT_EQ(label->getDeep(), 6.0f);
    EXPECT_EQ(label->getPosition(), button->getPosition());

    const DXColor white(1.0f, 1.0f, 1.0f, 1.0f);
    const DXColor red(1.0f, 0.0f, 0.0f, 1.0f);
    const auto colour = [&] { return label->getColorDWORD(); };
    EXPECT_EQ(colour(), white.toARGB()) << "normal";
    moveTo(kInside);
    EXPECT_EQ(colour(), red.toARGB()) << "hover";
    press();
    EXPECT_EQ(colour(), white.toARGB()) << "pressed";
    release();
    button->disable();
    EXPECT_EQ(colour(), white.toARGB()) << "disabled";

    // The list box's items keep their caption's colour in every state.
    auto* item = new cTextButtonT<cButton>(nullptr);
    item->loadXML(element("Item"));
    moveTo(kOutside);
    moveTo(kInside);
    EXPECT_EQ(item->getState(), BS_HOVER);
    EXPECT_EQ(item->getLabel()->getColorDWORD(), white.toARGB());
    EXPECT_TRUE(item->getLabel()->isWaving()) << "but they wave";
    delete item;
    delete button;
}

// A caption of one colour, so that no state change lays its glyphs out again.
TEST_F(TextButtons, HoverRaisesTheWaveOfTheGlyphs)
{
    auto* button = new cTextButton(nullptr);
    button->loadXML(element("Plain"));
    auto* label = button->getLabel();
    step();
    ASSERT_EQ(label->getSprites().size(), 5u);
    const std::vector<Float> rest = glyphOffsets(label);

    // Speed 200 at 0.01 s a frame: 2 units in the step of the hover.
    moveTo(kInside);
    ASSERT_TRUE(label->isWaving());
    const std::vector<Float> first = glyphOffsets(label);
    for (std::size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        const Float target = i % 2 == 0 ? 4.0f : -4.0f;
        EXPECT_NEAR(std::fabs(first[i] - rest[i]), std::min(2.0f, std::fabs(target - rest[i])),
                    1e-4f);
    }
    for (int i = 0; i < 10; ++i)
        step();
    expectOffsets(label, {4.0f, -4.0f, 4.0f, -4.0f, 4.0f});
    EXPECT_FALSE(label->isAnimating()) << "every glyph on its target";

    // Unhover brings them back onto the line, 2 units a frame, and the
    // animation stops.
    moveTo(kOutside);
    EXPECT_FALSE(label->isWaving());
    EXPECT_TRUE(label->isAnimating());
    expectOffsets(label, {2.0f, -2.0f, 2.0f, -2.0f, 2.0f});
    for (int i = 0; i < 10; ++i)
        step();
    expectOffsets(label, {0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(label->isAnimating());

    // A copy has the caption and stands still.
    auto* copy = new cTextButton(*button);
    EXPECT_EQ(copy->getText(), u"ABCDE");
    EXPECT_EQ(copy->getLabel()->getParent(), copy);
    EXPECT_FALSE(copy->getLabel()->isAnimating());
    delete copy;
    delete button;
}

}  // namespace
