/*
 * Fills a tooltip bubble for one product in one of three looks: name only, order, or full recipe.
 * loadXML() reads the backgrounds and offsets of the looks, and ShowIngredsForDrink() picks one
 * and places the caption, the icon and, for a recipe, a new picture per ingredient. Those pictures
 * are kept in m_ingredients until hid() discards them. Filling does not show the bubble; the fade
 * inherited from cToolTip does that once the owner calls setShowing().
 */
#include "tutorial/order_item_tip.h"

#include <algorithm>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tooltip_manager.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/view_registry.h"
#include "units/product_unit.h"
#include "units/unit_categories.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// A picture path up to its first white space.
String firstWord(const WString& _text)
{
    // "a/b.png note" gives "a/b.png". Text that starts with white space gives an empty path.
    const String text = _text.toString();
    const std::size_t end = text.find_first_of(" \t\r\n");
    return end == String::npos ? text : String(text.substr(0, end));
}

void setIconPicture(cPicture& _picture, cGame& _game, const WString& _type, Int _level,
                    Int _icon_kind)
{
    iResourcePtr texture = _game.getUnitIcon(_type, _level, _icon_kind);
    // The texture is released only after the picture has been given it. A null texture still goes
    // to setPicture(), and only the release is skipped.
    _picture.setPicture(texture);
    if (texture)
        texture->release();
}

}  // namespace

cOrderItemTip::cOrderItemTip(cView* _parent) : cToolTip(_parent)
{
    GUARD_BEGIN
    m_icon = new cPicture(this);
    m_caption = new cTextLine(this);
    GUARD_END("cOrderItemTip::cOrderItemTip(cView *_parent)")
}

cOrderItemTip::~cOrderItemTip() noexcept(false)
{
    // Hidden here and not just in the base destructor, because by then a virtual call to hid()
    // would no longer reach this class and its ingredient pictures.
    GUARD_BEGIN
    hide();
    disable();
    GUARD_END("cOrderItemTip::~cOrderItemTip()")
}

void cOrderItemTip::loadXML(iXML* _xml_doc)
{
    // The base call throws on a null document, so the uses of _xml_doc below need no test of their
    // own.
    GUARD_BEGIN
    cToolTip::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("ProductIcon", node) && node)
    {
        m_icon->loadXML(node);
        m_icon->hide();
    }
    if (_xml_doc->get("CaptionText", node) && node)
    {
        m_caption->loadXML(node);
        m_icon->hide();
        m_caption->hide();
    }
    const iXML& xml = *_xml_doc;
    m_txt_only_back = firstWord(xml[u"txt_only_back"]);
    fromString(m_txt_only_back_size, xml[u"txt_only_back_size"]);
    fromString(m_txt_only_text_pos, xml[u"txt_only_text_pos"]);
    // This is only the stem of a path: ShowIngredsForDrink() appends a number and ".png", so white
    // space left at its end would land inside the file name.
    m_full_recipe_back = firstWord(xml[u"full_recipe_back"]);
    fromString(m_full_recipe_text_pos, xml[u"full_recipe_text_pos"]);
    m_order_tip_back = firstWord(xml[u"order_tip_back"]);
    fromString(m_order_tip_back_size, xml[u"order_tip_back_size"]);
    fromString(m_order_tip_icon_pos, xml[u"order_tip_icon_pos"]);
    fromString(m_order_tip_txt_pos, xml[u"order_tip_txt_pos"]);
    fromString(m_back_size, xml[u"back_size"]);
    fromString(m_product_1_pos, xml[u"product_1_pos"]);
    fromString(m_next_prod_off, xml[u"next_prod_off"]);
    fromString(m_ingr_off, xml[u"ingr_off"]);
    hide();
    setBubbleSize(0);
    GUARD_END("void cOrderItemTip::loadXML(iXML* xml_doc)")
}

void cOrderItemTip::process()
{
    // Two fade steps run per frame, this one and the one in cToolTip::process(). A delay of 0.4 s
    // with frames of 0.125 s therefore runs out in the second frame, not the fourth.
    GUARD_BEGIN
    fadeStep();
    cToolTip::process();
    GUARD_END("void cOrderItemTip::process()")
}

void cOrderItemTip::hid()
{
    GUARD_BEGIN
    cToolTip::hid();
    for (cPicture* picture : m_ingredients)
    {
        // Detached from the tip first, so the bubble no longer counts a discarded picture among
        // its children.
        picture->setParent(nullptr);
        picture->hide();
        picture->disable();
        discard(picture, KORVANE_WHERE);
    }
    m_ingredients.clear();
    GUARD_END("void cOrderItemTip::hid()")
}

void cOrderItemTip::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    cToolTip::setAlpha(_v);
    GUARD_END("void cOrderItemTip::setAlpha(const Float &v)")
}

void cOrderItemTip::setDeep(const Float& _v)
{
    // Only calls through this override change the record. The order look raises the bubble with
    // cToolTip::setDeep() instead, so a given depth of 1.0 yields 1.1 at each filling, not 1.1 and
    // then 1.2.
    m_given_deep = _v;
    cToolTip::setDeep(_v);
}

// The tip is left hidden for its owner's setShowing: shown here, it would
// skip its show delay and appear at the alpha it last had.
void cOrderItemTip::ShowIngredsForDrink(cProductUnitPtr _product, const Vector2& _pos,
                                        Bool _order_tip)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!_product || !game)
        return;
    const cUnitTypeCPtr type = _product->getUnitType();
    if (!type)
        return;
    const WString& type_name = type->getName();
    const Int level = _product->getUpgradeLevel();
    const cUnitUpgrade* upgrade = type->getUpgrade(level);
    // Stands in for the recipe when the level has no upgrade entry, so the code below can treat
    // that as an empty recipe.
    const std::vector<WString> none;
    const std::vector<WString>& recipe = upgrade ? upgrade->getIngredients() : none;
    const std::vector<WString>& added = _product->getIngredients();
    const std::size_t r = recipe.size();
    const std::size_t a = added.size();
    // Above the depth the owner gave, however often the order look is
    // filled: each filling raising it again would climb for good.
    const Float deep = m_given_deep + 0.1f;
    m_caption->setText(game->getUnitLocName(type_name, level));
    m_caption->setDeep(deep);
    // The larger count sets the background and the icon's shift: a recipe of three with one
    // ingredient added counts as 3.
    const std::size_t n = std::max(r, a);

    if (!_order_tip && r == 0 && a == 0)
    {
        m_icon->cView::hide();
        setPicture(m_txt_only_back);
        setSize(m_txt_only_back_size);
        setPosition(_pos);
        // Replaces the depth set above with one measured from the bubble's present depth.
        m_caption->setDeep(getDeep() + 0.5f);
        m_caption->setPosition(_pos + m_txt_only_text_pos);
        m_caption->setAlign(0);
        m_caption->cView::show();
        return;
    }
    if (_order_tip)
    {
        setPicture(m_order_tip_back);
        setSize(m_order_tip_back_size);
        setPosition(_pos);
        cToolTip::setDeep(deep);
        m_caption->setPosition(_pos + m_order_tip_txt_pos);
        m_caption->setAlign(1);
        m_caption->cView::show();
        // Drinks take another icon kind and a larger picture, 40 units square against 30.
        const Bool drink = _product->isCategoryOf(kCategoryDrink);
        setIconPicture(*m_icon, *game, type_name, level, drink ? 2 : 1);
        m_icon->setSize(drink ? Vector2(40.0f, 40.0f) : Vector2(30.0f, 30.0f));
        m_icon->setPosition(_pos + m_order_tip_icon_pos);
        m_icon->cView::show();
        return;
    }
    // n is at least 1 here, since the empty case and the order look have returned, so n - 1 below
    // cannot wrap around. More than three ingredients use background 1, while the shift still
    // follows the real count.
    setPicture(m_full_recipe_back + std::to_string(n > 3 ? 1 : n) + ".png");
    // Clears a vertical flip that an earlier updatePos() may have left on the backdrop.
    setInverceY(false);
    setSize(m_back_size);
    setPosition(_pos);
    m_caption->setPosition(_pos + m_full_recipe_text_pos);
    m_icon->cView::show();
    m_icon->setPosition(_pos + m_product_1_pos + Vector2(m_ingr_off.x * Float(n - 1), 0.0f));
    m_caption->cView::show();
    m_caption->setAlign(0);
    setIconPicture(*m_icon, *game, type_name, level, 1);
    m_icon->setDeep(deep + 0.2f);
    m_icon->setSize(Vector2(30.0f, 30.0f));

    Vector2 at = m_icon->getPosition() + m_next_prod_off;
    // The recipe is drawn when there is one, otherwise what was added. With the icon at (100, 40)
    // and a step of (32, 0) the pictures stand at x 132, 164 and so on.
    for (const WString& name : r == 0 ? added : recipe)
    {
        auto* picture = new cPicture(this);
        picture->setPosition(at);
        picture->setDeep(deep + 0.2f);
        setIconPicture(*picture, *game, name, -1, 1);
        picture->setSize(Vector2(30.0f, 30.0f));
        picture->setChanged(false);
        picture->cView::show();
        m_ingredients.push_back(picture);
        at = at + m_next_prod_off;
    }
    if ((r != 0 ? r : a) != 0)
        for (Int i = 0; i < type->getUpgradesCount(); ++i)
        {
            const cUnitUpgrade* candidate = type->getUpgrade(i);
            // Vectors are equal only with the same names in the same order. The first level that
            // matches gives the caption, and without a match the name set at the top stays.
            if (candidate && candidate->getIngredients() == added)
            {
                m_caption->setText(candidate->getDisplayName());
                break;
            }
        }
    GUARD_END(
        "\"void cBubbleAggregator::cShowOrder::ShowIngredsForDrink(cOrder::sOrderItem& "
        "order_item)\"")
}
