/*
 * Builds the contents of an order bubble from copied prototypes and takes them down when the time
 * is up. loadXML has to run before a bubble is shown, as it supplies the prototypes' layout, the
 * slot positions and the time-out. showOrder and showPartiallyAcceptedOrderItem then fill the
 * picture and text lists through addPicture, addText and addName and start m_timer, which process
 * counts down each frame until it clears the bubble and informs the owner. The flag
 * m_wrong_order_shown makes hide and deleteIcons return at once, so code that must get through
 * clears it first. Prototypes and the fixed texts are static and shared between bubbles.
 */
#include "clients/order_bubble.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "units/product_unit.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"

using namespace Engine;

using cShowOrder = cBubbleAggregator::cShowOrder;

namespace
{

// 0: the next bubble makes the prototypes; 1: the next layout read lays
// them out; 2: done.
Int s_prototype_stage = 0;
cPicture* s_icon_proto = nullptr;
cTextLine* s_text_proto = nullptr;
// Belongs to the bubble with names that was made last; that bubble's destructor clears the
// pointer.
cTextLine* s_i_want_this = nullptr;
WString s_string1;
WString s_string2;
WString s_unknown_recipe;
Vector2 s_pos_for_string1_string2(0.0f, 0.0f);

const Vector2 kDrinkSize(40.0f, 40.0f);
const Vector2 kOtherSize(30.0f, 30.0f);
// Side of the ingredient icons listed for a handed product whose recipe is not recognised.
const Float kIngredientSide = 38.0f;
// The room a name keeps from its icon and from the bubble's right edge (its
// outline included).
const Float kNameGap = 4.0f;
const Float kNameMargin = 8.0f;

Bool isDrink(const cProductUnitPtr& _product)
{
    // A missing product counts as no drink and so gets the smaller icon size.
    return _product && _product->isCategoryOf(kCategoryDrink);
}

WString typeName(const cProductUnitPtr& _product)
{
    const cUnitTypeCPtr type = _product ? _product->getUnitType() : cUnitTypeCPtr();
    return type ? type->getName() : WString();
}

// "products_recipe/" for a drink, "products_small/" for any other product.
iResourcePtr productIcon(const cProductUnitPtr& _product, Int _level)
{
    cGame* game = getGame();
    if (!game || !_product)
        return nullptr;
    return game->getUnitIcon(typeName(_product), _level, isDrink(_product) ? 2 : 1);
}

WString productName(const cProductUnitPtr& _product, Int _level)
{
    cGame* game = getGame();
    if (!game || !_product)
        return WString();
    return game->getUnitLocName(typeName(_product), _level);
}

// "Units/Icons/" and the ingredient type's "Icon"; a type without one shows
// the level's unit icon of the ingredient.
iResourcePtr ingredientIcon(const WString& _ingredient)
{
    cUnitsConfig* config = getUnitsConfig();
    iResourceManager* resources = getResourceManager();
    if (!config || !resources)
        return nullptr;
    // The lookup goes by the ingredient's name; the type's own icon comes first and the level's
    // unit icon is the fallback.
    const cUnitTypePtr type = config->getUnitType(config->getUnitTypeId(_ingredient));
    if (type && !type->getIcon().empty())
        return resources->getTexture("Units/Icons/" + type->getIcon());
    cGame* game = getGame();
    return game ? game->getUnitIcon(_ingredient, 0, 0) : nullptr;
}

}  // namespace

cShowOrder::cShowOrder(cView* _parent_view, cBubbleAggregator* _owner, Bool _with_names)
    : cPicture(_parent_view), m_with_names(_with_names), m_owner(_owner)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
    {
        // No level to hold the shared pair: this bubble keeps its own.
        m_own_prototypes = true;
        // Being children of this bubble, these two go with it, while the shared pair hangs under
        // the game and outlives single bubbles.
        m_icon_proto = new cPicture(this);
        m_text_proto = new cTextLine(this);
    }
    else
    {
        if (s_prototype_stage == 0)
        {
            s_icon_proto = new cPicture(game);
            s_icon_proto->cView::hide();
            s_text_proto = new cTextLine(game);
            s_prototype_stage = 1;
        }
        m_icon_proto = s_icon_proto;
        m_text_proto = s_text_proto;
    }
    // A newer bubble with names takes over the shared pointer; the older bubble still has its line
    // as a child.
    if (_with_names)
        s_i_want_this = new cTextLine(this);
    m_but_not_this = new cTextLine(this);
    GUARD_END("cBubbleAggregator::cShowOrder::cShowOrder( cView* parent_view )")
}

cShowOrder::~cShowOrder() noexcept(false)
{
    // The line goes with this bubble's children.
    if (s_i_want_this && s_i_want_this->getParent() == this)
        s_i_want_this = nullptr;
}

const WString& cShowOrder::getString1() { return s_string1; }
const WString& cShowOrder::getString2() { return s_string2; }
const WString& cShowOrder::getUnknownRecipe() { return s_unknown_recipe; }

void cShowOrder::resetPrototypeStage()
{
    // Only the pointers are forgotten, nothing is deleted here, since the views belong to the
    // level. Without this the next bubble would copy prototypes of a level that is gone.
    s_prototype_stage = 0;
    s_icon_proto = nullptr;
    s_text_proto = nullptr;
}

void cShowOrder::resetShared()
{
    resetPrototypeStage();
    s_string1.clear();
    s_string2.clear();
    s_unknown_recipe.clear();
    s_pos_for_string1_string2 = Vector2(0.0f, 0.0f);
}

void cShowOrder::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;
    iXML* node = nullptr;
    // The shared pair is laid out by one layout read only; at stage 2 later bubbles leave it
    // alone, so their own ProductIcon and ProductText nodes have no effect.
    const Bool lay_out_prototypes = m_own_prototypes || s_prototype_stage == 1;
    if (lay_out_prototypes)
    {
        if (_xml_doc->get("ProductIcon", node))
            m_icon_proto->loadXML(node);
        m_icon_proto->cView::hide();
        if (_xml_doc->get("ProductText", node))
            m_text_proto->loadXML(node);
        m_text_proto->cView::hide();
        if (!m_own_prototypes)
            s_prototype_stage = 2;
    }
    if (s_i_want_this && _xml_doc->get("Text_IWantThis", node))
        s_i_want_this->loadXML(node);
    if (_xml_doc->get("Text_ButNotThis", node))
        m_but_not_this->loadXML(node);
    fromString(m_product_pos[0], xml[u"product_1_pos"]);
    fromString(m_product_pos[1], xml[u"product_2_pos"]);
    fromString(m_product_pos[2], xml[u"product_3_pos"]);
    fromString(m_next_product_off, xml[u"next_product_off"]);
    fromString(m_bubble_timeout, xml[u"bubble_timeout"]);
    // The first layout that supplies either text settles all four shared values; later layouts are
    // not consulted for them.
    if (s_string1.empty() && s_string2.empty())
    {
        if (!xml[u"String1"].empty())
            s_string1 = xml[u"String1"];
        if (!xml[u"String2"].empty())
            s_string2 = xml[u"String2"];
        s_unknown_recipe = xml[u"UnknownRecipe"];
        fromString(s_pos_for_string1_string2, xml[u"pos_for_String1_String2"]);
    }
    // A timer of 0 means "not running" to process, so a bubble without a time-out would never
    // expire by itself. A missing or zero value therefore becomes 1.5.
    if (m_bubble_timeout == 0.0f)
        m_bubble_timeout = 1.5f;
    if (m_with_names)
        fromString(m_product_text_off_x, xml[u"product_text_off_X"]);
    fromString(m_pos_off_sitting_bar, xml[u"pos_off_sitting_bar"]);
    fromString(m_pos_off_sitting_table, xml[u"pos_off_sitting_table"]);
    fromString(m_pos_off_sitting_table_back2us, xml[u"pos_off_sitting_table_back2us"]);
    GUARD_END("void cShowOrder::loadXML( iXML* xml_doc )")
}

cPicture* cShowOrder::addPicture(iResourcePtr _texture, const Vector2& _position, Float _deep,
                                 Float _side)
{
    // The copy takes over the prototype's layout and its hidden state, so it has to be given its
    // new parent and be shown explicitly.
    cPicture* picture = new cPicture(*m_icon_proto);
    picture->setParent(this);
    picture->setDeep(_deep);
    picture->setPosition(_position);
    picture->setSize(Vector2(_side, _side));
    picture->setPicture(_texture);
    if (_texture)
        _texture->release();
    picture->setChanged(false);
    picture->cView::show();
    // Listing the copy here is what lets deleteIcons find and discard it later; addText does the
    // same with its list.
    m_product_pictures.push_back(picture);
    return picture;
}

cTextLine* cShowOrder::addText(const WString& _text, const Vector2& _position, Float _deep)
{
    cTextLine* text = new cTextLine(*m_text_proto);
    text->setParent(this);
    text->setPosition(_position);
    text->setDeep(_deep);
    text->setText(_text);
    text->cView::show();
    m_product_texts.push_back(text);
    return text;
}

// Tries the name on one line, then on two, and shrinks it only if that is still too wide or too
// tall. Widths are measured by putting candidate texts into the real line, so the final text must
// be set again afterwards.
void cShowOrder::addName(const WString& _name, const Vector2& _slot, Float _icon_side, Float _deep)
{
    GUARD_BEGIN
    const Float left =
        std::max(_slot.x + m_product_text_off_x.x, _slot.x + _icon_side / 2.0f + kNameGap);
    // The bubble's position is taken as its centre. At x 100 and width 200 the right edge is 200,
    // so a name starting at 124 has 200 - 8 - 124 = 68. The floor of 1 keeps the later scale above
    // 0 when nothing is left.
    const Float room = std::max(getPosition().x + getSize().x / 2.0f - kNameMargin - left, 1.0f);
    const Float y = _slot.y + m_product_text_off_x.y;
    cTextLine* first = addText(_name, Vector2(left, y), _deep);
    first->setAlign(1);
    const Float height = first->getHeight();
    Float widest = first->getWidth();
    if (widest <= room)
        return;
    // Two lines, broken at the space that leaves the shorter longer line.
    std::vector<cTextLine*> lines = {first};
    std::size_t best = WString::npos;
    // Each space is tried and judged by the longer of its two halves. If the whole name is 90 wide
    // and the breaks give 60 and 25, then 35 and 50, the second wins with 50. A break that is no
    // narrower than the best so far is not taken.
    for (std::size_t at = _name.find(u' '); at != WString::npos; at = _name.find(u' ', at + 1))
    {
        first->setText(_name.substr(0, at));
        const Float head = first->getWidth();
        first->setText(_name.substr(at + 1));
        const Float longer = std::max(head, first->getWidth());
        if (longer < widest)
        {
            widest = longer;
            best = at;
        }
    }
    // Measuring left the tail of the last attempt in the line, so the whole name or the chosen
    // first half is put back.
    first->setText(best == WString::npos ? _name : WString(_name.substr(0, best)));
    if (best != WString::npos)
    {
        lines.push_back(addText(_name.substr(best + 1), Vector2(left, y), _deep));
        lines.back()->setAlign(1);
    }
    // What still has no room is drawn smaller, from the same left edge; the
    // lines of a name keep within the pitch of the slots, clear of the next
    // product's name.
    const Float pitch = std::fabs(m_product_pos[1].y - m_product_pos[0].y);
    // Full height of the unscaled lines. With a pitch of 30 and two lines of 16 the fit is (30 -
    // 4) / 32 = 0.8125; slots that lie 4 or less apart set no height limit.
    const Float tall = height * Float(lines.size());
    const Float fit = pitch > kNameGap && tall > 0.0f ? (pitch - kNameGap) / tall : 1.0f;
    // The tightest limit wins and 1 is the ceiling, so names are never enlarged. Room 68 for a
    // width of 80 gives 0.85, but the fit of 0.8125 above is smaller and is used.
    const Float scale = std::min({1.0f, room / widest, fit});
    const Float spacing = height * scale;
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        // Multiplied into the present value, so a multiplier copied from the prototype is kept.
        if (scale < 1.0f)
            lines[k]->setMultiplier(lines[k]->getMultiplier() * scale);
        // Centres the lines on the slot's y: a single line moves by 0, two lines by half the
        // spacing up and down, which is 6.5 each for a spacing of 13.
        const Float shift = (Float(k) - Float(lines.size() - 1) / 2.0f) * spacing;
        lines[k]->setPosition(Vector2(left, y + shift));
    }
    GUARD_END("void cBubbleAggregator::cShowOrder::addName( WString name, Vector2 slot )")
}

// Replaces whatever the bubble shows, a locked wrong-order display included, and restarts the
// time-out. A null order, or one with no open items, still shows the bubble, only without
// products.
void cShowOrder::showOrder(cOrderPtr _order)
{
    GUARD_BEGIN
    m_but_not_this->cView::hide();
    // Must come before deleteIcons, which would otherwise return early and leave the old icons
    // beside the new ones.
    m_wrong_order_shown = false;
    deleteIcons();
    const Float deep = getDeep() + 0.1f;
    UInt n = 0;
    if (_order)
        for (const cOrder::sOrderItem& item : _order->getItems())
        {
            // Only three slots exist: further open items wait their turn.
            if (item.isCompleted() || n >= 3)
                continue;
            const Vector2 slot = getPosition() + m_product_pos[n];
            const Bool drink = isDrink(item.product);
            // Only a first product that is no drink is nudged by (2, 1); the other slots are used
            // as laid out.
            const Vector2 at = n == 0 && !drink ? slot + Vector2(2.0f, 1.0f) : slot;
            const Int level = item.product ? item.product->getUpgradeLevel() : 0;
            const Float side = drink ? 40.0f : 30.0f;
            addPicture(productIcon(item.product, level), at, deep, side);
            if (m_with_names)
                addName(productName(item.product, level), at, side, getDeep() + 0.5f);
            // Counts shown items only, so completed ones leave no empty slot: with the first of
            // three done, the second takes slot 0.
            ++n;
        }
    // Set after deleteIcons, which zeroes the timer.
    m_timer = m_bubble_timeout;
    cView::show();
    enable();
    GUARD_END("void cBubbleAggregator::cShowOrder::showOrder( cOrderPtr order )")
}

// Puts the wanted product in the first slot and the handed one in the second, with a text between
// them chosen by the match. The handed product is captioned by the recipe its ingredients match,
// by the unknown-recipe text, or shown as a row of ingredient icons.
void cShowOrder::showPartiallyAcceptedOrderItem(cProductUnitPtr _product,
                                                cOrder::sOrderItem& _order_item_client_wanted,
                                                Float _matching)
{
    GUARD_BEGIN
    for (cPicture* picture : m_product_pictures)
        picture->cView::hide();
    for (cTextLine* text : m_product_texts)
        text->cView::hide();
    const Float deep = getDeep() + 0.5f;
    const cProductUnitPtr wanted = _order_item_client_wanted.product;
    const Int wanted_level = wanted ? wanted->getUpgradeLevel() : 0;
    const Vector2 slot1 = getPosition() + m_product_pos[0];
    const Bool wanted_drink = isDrink(wanted);
    const Vector2 wanted_at = wanted_drink ? slot1 : slot1 + Vector2(2.0f, 2.0f);
    const Float wanted_side = wanted_drink ? 40.0f : 30.0f;
    addPicture(productIcon(wanted, wanted_level), wanted_at, deep, wanted_side);
    // Names appear here even in a bubble made without them. Its text offset stays 0, so the name
    // begins half an icon plus 4 to the right of the slot.
    addName(productName(wanted, wanted_level), wanted_at, wanted_side, deep);

    Vector2 at = getPosition() + m_product_pos[1];
    m_but_not_this->setDeep(getDeep() + 1.0f);
    m_but_not_this->cView::show();
    m_but_not_this->setText(u" ");
    // A match above 0 picks the second shared text, a match of 0 or less the first.
    m_but_not_this->setText(_matching > 0.0f ? s_string2 : s_string1);
    m_but_not_this->setPosition(at + s_pos_for_string1_string2);

    WString caption = productName(_product, _product ? _product->getUpgradeLevel() : 0);
    Int icon_level = _product ? _product->getUpgradeLevel() : 0;
    const std::vector<WString> no_ingredients;
    const std::vector<WString>& ingredients = _product ? _product->getIngredients() : no_ingredients;
    // A provisional caption for a product with ingredients; the search below replaces it when the
    // recipe is found. A product without ingredients keeps its own name.
    if (!s_unknown_recipe.empty() && !ingredients.empty())
        caption = s_unknown_recipe;
    Bool recognized = false;
    Bool any_named = false;
    // A list made up solely of empty names is not looked up, as it could otherwise equal an
    // upgrade's equally blank list.
    for (const WString& name : ingredients)
        any_named = any_named || !name.empty();
    const cUnitTypeCPtr type = _product ? _product->getUnitType() : cUnitTypeCPtr();
    if (any_named && type)
        for (Int level = 0; level < type->getUpgradesCount() && !recognized; ++level)
        {
            const cUnitUpgrade* upgrade = type->getUpgrade(level);
            // The lists must agree in length and order. The first matching level ends the search
            // and supplies both the caption and the icon level, which may differ from the
            // product's own level.
            if (upgrade && upgrade->getIngredients() == ingredients)
            {
                caption = upgrade->getDisplayName();
                icon_level = level;
                recognized = true;
            }
        }
    const Float side = isDrink(_product) ? 40.0f : 30.0f;
    addPicture(productIcon(_product, icon_level), at, deep, side);
    if (recognized || !s_unknown_recipe.empty())
        addName(caption, at, side, deep);
    else
        for (const WString& ingredient : ingredients)
        {
            // Stepping before drawing keeps the handed product's icon free: the first ingredient
            // sits one offset past the second slot, the next one two offsets past it.
            at = at + m_next_product_off;
            addPicture(ingredientIcon(ingredient), at, deep, kIngredientSide);
        }
    m_timer = m_bubble_timeout;
    m_wrong_order_shown = _matching > 0.0f;
    // A partly matching product is shown 0.4 shorter, so the default time-out of 1.5 becomes 1.1.
    if (_matching > 0.0f)
        m_timer -= 0.4f;
    cView::show();
    enable();
    GUARD_END(
        "void "
        "cBubbleAggregator::cShowOrder::showPartiallyAcceptedOrderItem(cProductUnitPtr product, "
        "cOrder::sOrderItem& orderItemClientWanted, Float matching)")
}

void cShowOrder::hide()
{
    GUARD_BEGIN
    if (m_wrong_order_shown)
        return;
    cView::hide();
    // Zeroing the timer also means process will not report a time-out for this showing. A callback
    // set with setOnTimeout stays in place for the next one.
    m_timer = 0.0f;
    GUARD_END("void cBubbleAggregator::cShowOrder::hide()")
}

void cShowOrder::hideWrongOrderBubble()
{
    // Lifts the lock and hides at once, without telling the owner. The pictures and names stay
    // listed until the next deleteIcons.
    GUARD_BEGIN
    m_wrong_order_shown = false;
    m_timer = 0.0f;
    cView::hide();
    GUARD_END("\"void cBubbleAggregator::cShowOrder::hideWrongOrderBubble()\"")
}

void cShowOrder::deleteIcons()
{
    GUARD_BEGIN
    if (m_wrong_order_shown)
        return;
    // Callers that show something new have to start the timer after this call.
    m_timer = 0.0f;
    for (cPicture* picture : m_product_pictures)
    {
        // Taken out of the bubble's children before being handed to the deferred deletion, so the
        // bubble no longer counts them as its own. Hiding and disabling keep them from being drawn
        // or used until then.
        picture->setParent(nullptr);
        picture->cView::hide();
        picture->cView::disable();
        discard(picture, KORVANE_WHERE);
    }
    for (cTextLine* text : m_product_texts)
    {
        text->setParent(nullptr);
        text->cView::hide();
        text->cView::disable();
        discard(text, KORVANE_WHERE);
    }
    m_product_pictures.clear();
    m_product_texts.clear();
    GUARD_END("void cBubbleAggregator::cShowOrder::deleteIcons()")
}

void cShowOrder::process()
{
    // While the timer is not running, each call just keeps the "but not this" line hidden. The
    // rest runs once, in the frame in which the timer reaches 0 or below.
    GUARD_BEGIN
    if (m_timer <= 0.0f)
    {
        m_but_not_this->cView::hide();
        return;
    }
    m_timer -= getFrameDt();
    if (m_timer > 0.0f)
        return;
    // The lock has to go first, as both deleteIcons and hide do nothing while it is set.
    m_wrong_order_shown = false;
    deleteIcons();
    m_but_not_this->setText(u" ");
    hide();
    // Told at each expiry, whereas the callback below is used up by its call. The owner is
    // informed after the bubble has been cleared and hidden, so it may show a new order from here.
    if (m_owner)
        m_owner->onOrderBubbleTimedOut();
    if (m_on_timeout && m_owner)
    {
        // Copied and cleared before the call, so a callback that registers a new one through
        // setOnTimeout does not have it wiped afterwards.
        const fOnTimeout call = m_on_timeout;
        m_on_timeout = nullptr;
        (m_owner->*call)();
    }
    GUARD_END("void cBubbleAggregator::cShowOrder::process()")
}
