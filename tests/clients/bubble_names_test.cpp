// The names in the order bubbles against the game's own layout, font and
// product names: every name of every drink and dessert level, in every slot
// of every order bubble (beside the longest other names) and as the wanted
// and the handed product of the wrong-order bubble, is drawn clear of every
// icon and of the other texts, and inside the bubble, as are the icons. The
// rectangles are those the views are drawn in: an icon's square around its
// position, a text line from its position on for its width, its glyphs
// centred on the position's height.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bubbles_world.h"
#include "clients/order_bubble.h"
#include "core/text_table.h"
#include "level/game.h"
#include "ui/text_line.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

using ClientTest::Bubbles;
using cShowOrder = cBubbleAggregator::cShowOrder;

struct sBox
{
    Float left;
    Float top;
    Float right;
    Float bottom;
};

// The outline of the bubble pictures is 2 pixels in from their edge.
constexpr Float kOutline = 2.0f;

sBox boxOf(const cPicture& _picture)
{
    const Vector2 at = _picture.getPosition();
    const Vector2 half = _picture.getSize() / 2.0f;
    return {at.x - half.x, at.y - half.y, at.x + half.x, at.y + half.y};
}

// The height the line's glyphs are drawn at now: a line keeps the tallest
// glyph it ever laid out, so a fresh line of the same font, size and text
// measures it.
Float drawnHeight(cTextLine& _text)
{
    auto* fresh = new cTextLine(nullptr);
    fresh->setFont(_text.getFont());
    fresh->setTexture(_text.getTexture());
    fresh->setMultiplier(_text.getMultiplier());
    fresh->setLocalized(false);
    fresh->setText(_text.getText());
    const Float height = fresh->getHeight();
    delete fresh;
    return height;
}

sBox boxOf(cTextLine& _text)
{
    const Vector2 at = _text.getPosition();
    const Float width = _text.getWidth();
    const Float left = _text.getAlign() == 1   ? at.x
                       : _text.getAlign() == 2 ? at.x - width
                                               : at.x - width / 2.0f;
    const Float half = drawnHeight(_text) / 2.0f;
    return {left, at.y - half, left + width, at.y + half};
}

Bool overlap(const sBox& _a, const sBox& _b)
{
    return _a.left < _b.right && _b.left < _a.right && _a.top < _b.bottom && _b.top < _a.bottom;
}

std::string text(const sBox& _box)
{
    return "(" + std::to_string(_box.left) + ", " + std::to_string(_box.top) + ")-(" +
           std::to_string(_box.right) + ", " + std::to_string(_box.bottom) + ")";
}

struct sNamed
{
    WString type;
    Int level;
    WString name;
};

class BubbleNames : public Bubbles
{
protected:
    // Every level of every drink and dessert type, the longest names first.
    static std::vector<sNamed> productNames()
    {
        std::vector<sNamed> named;
        cUnitsConfig* config = getUnitsConfig();
        for (const WString& category : {kCategoryDrink, kCategoryProduct})
        {
            UNIT_TYPES_LIST types;
            config->getUnitTypesByCategory(category, types);
            for (const auto& [id, type] : types)
                for (Int level = 0; level < type->getUpgradesCount(); ++level)
                    named.push_back({type->getName(), level,
                                     getGame()->getUnitLocName(type->getName(), level)});
        }
        std::stable_sort(named.begin(), named.end(),
                         [](const sNamed& _a, const sNamed& _b)
                         { return _a.name.size() > _b.name.size(); });
        return named;
    }

    // Every text of the bubble clear of every icon and of every other text,
    // and texts and icons inside the bubble's outline.
    static void expectClearAndInside(cShowOrder& _bubble)
    {
        const Vector2 at = _bubble.getPosition();
        const Vector2 half = _bubble.getSize() / 2.0f;
        const sBox inside = {at.x - half.x + kOutline, at.y - half.y + kOutline,
                             at.x + half.x - kOutline, at.y + half.y - kOutline};
        std::vector<sBox> icons;
        for (const cPicture* picture : _bubble.getProductPictures())
            if (picture->isVisible())
                icons.push_back(boxOf(*picture));
        std::vector<std::pair<std::string, sBox>> texts;
        for (cTextLine* line : _bubble.getProductTexts())
            if (line->isVisible())
                texts.emplace_back(toUTF8(line->getText()), boxOf(*line));
        if (_bubble.getButNotThis()->isVisible())
            texts.emplace_back(toUTF8(_bubble.getButNotThis()->getText()),
                               boxOf(*_bubble.getButNotThis()));
        auto within = [&inside](const sBox& _box)
        {
            return _box.left >= inside.left && _box.top >= inside.top &&
                   _box.right <= inside.right && _box.bottom <= inside.bottom;
        };
        for (std::size_t i = 0; i < icons.size(); ++i)
            EXPECT_TRUE(within(icons[i]))
                << "icon " << i << " at " << text(icons[i]) << " outside " << text(inside);
        for (std::size_t t = 0; t < texts.size(); ++t)
        {
            const auto& [name, box] = texts[t];
            EXPECT_TRUE(within(box))
                << '"' << name << "\" at " << text(box) << " outside " << text(inside);
            for (std::size_t i = 0; i < icons.size(); ++i)
                EXPECT_FALSE(overlap(box, icons[i]))
                    << '"' << name << "\" at " << text(box) << " over icon " << i << " at "
                    << text(icons[i]);
            for (std::size_t o = t + 1; o < texts.size(); ++o)
                EXPECT_FALSE(overlap(box, texts[o].second))
                    << '"' << name << "\" over \"" << texts[o].first << '"';
        }
    }
};

TEST_F(BubbleNames, EveryNameInEverySlotOfEveryOrderBubbleIsClearOfTheIconsAndInside)
{
    const std::vector<sNamed> names = productNames();
    ASSERT_GE(names.size(), 3u);
    const cClientUnitPtr client = guest();
    const std::vector<cShowOrder*>& bubbles = client->getBubbleAggregator()->getOrderBubbles();
    const Int wrong = client->getBubbleAggregator()->getWrongOrderIndex();
    Int named = 0;
    for (Int index = 0; index < wrong; ++index)
    {
        cShowOrder& bubble = *bubbles[std::size_t(index)];
        // The client's thought bubbles show no names.
        if (!bubble.hasNames())
            continue;
        ++named;
        // The layout's bubbles for one, two and three products, normal then
        // left-aligned.
        const std::size_t count = std::size_t(index % 3) + 1;
        for (const sNamed& named : names)
            for (std::size_t slot = 0; slot < count; ++slot)
            {
                SCOPED_TRACE(::testing::Message() << "bubble " << index << ", \""
                                                  << toUTF8(named.name) << "\" in slot " << slot);
                cOrderPtr order = scratch();
                for (std::size_t k = 0, other = 0; k < count; ++k)
                {
                    const sNamed& item = k == slot ? named : names[other++];
                    order->addOrderItem(productOf(item.type.c_str(), item.level));
                }
                bubble.showOrder(order);
                ASSERT_EQ(bubble.getProductPictures().size(), count);
                expectClearAndInside(bubble);
                bubble.deleteIcons();
                m_products.clear();
            }
    }
    EXPECT_EQ(named, 6) << "one, two and three products, normal and left-aligned";
}

TEST_F(BubbleNames, EveryNameWantedOrHandedInTheWrongOrderBubbleIsClearOfTheIconsAndInside)
{
    const std::vector<sNamed> names = productNames();
    const cClientUnitPtr client = guest();
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    for (Int side = 0; side < 2; ++side)
    {
        cShowOrder& bubble =
            *owner.getOrderBubbles()[std::size_t(owner.getWrongOrderIndex() + side)];
        for (const sNamed& named : names)
            for (const Float matching : {0.0f, 0.5f})
                for (const Bool wanted_named : {true, false})
                {
                    SCOPED_TRACE(::testing::Message()
                                 << "side " << side << ", \"" << toUTF8(named.name) << "\" "
                                 << (wanted_named ? "wanted" : "handed") << ", matching "
                                 << matching);
                    const sNamed& other = names.front();
                    const sNamed& wanted_item = wanted_named ? named : other;
                    const sNamed& handed_item = wanted_named ? other : named;
                    cOrder::sOrderItem wanted;
                    wanted.product = productOf(wanted_item.type.c_str(), wanted_item.level);
                    bubble.showPartiallyAcceptedOrderItem(
                        productOf(handed_item.type.c_str(), handed_item.level), wanted, matching);
                    ASSERT_EQ(bubble.getProductPictures().size(), 2u);
                    expectClearAndInside(bubble);
                    bubble.hideWrongOrderBubble();
                    bubble.deleteIcons();
                    m_products.clear();
                }
        // A handed drink of no recipe is named by the layout's caption.
        SCOPED_TRACE(::testing::Message() << "side " << side << ", an unknown recipe");
        cOrder::sOrderItem wanted;
        wanted.product = productOf(names.front().type.c_str(), names.front().level);
        bubble.showPartiallyAcceptedOrderItem(
            productOf(u"CoffeeLatte", 0, {u"VanillaSyrup", u"Milk", u"Cream"}), wanted, 0.5f);
        ASSERT_EQ(bubble.getProductTexts().back()->getText(),
                  getStringManager()->getString(u"IDS_BUBBLE_UNKNOWN_RECIPE"));
        expectClearAndInside(bubble);
        bubble.hideWrongOrderBubble();
        bubble.deleteIcons();
    }
}

}  // namespace
