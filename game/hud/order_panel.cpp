/*
 * Shows one order as a column of rows cloned from a hidden prototype that the layout fills in.
 * setOrder drops the old rows, takes the order and builds a row per product or ingredient; each
 * row points straight into the order's own items, so the order has to stay held while its rows
 * live. The done flags are read through those pointers only in updatePanel, which alphaShow runs,
 * so the ticks do not follow the order by themselves. resetOrder clears rows and order together.
 */
#include "hud/order_panel.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "level/game.h"
#include "units/product_unit.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/load_child.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"

using namespace Engine;

cOrderPanel::cRow::cRow(cView* _parent) : cPicture(_parent)
{
    GUARD_BEGIN
    m_item_picture = new cPicture(this);
    m_tick_picture = new cPicture(this);
    m_lock_picture = new cPicture(this);
    GUARD_END("cOrderPanel::cRow::cRow( cView* parent )")
}

// The copied child pictures are re-parented so that they belong to this row. The product flag and
// the item and ingredient pointers are not copied; they start at their defaults for setOrder to
// fill.
cOrderPanel::cRow::cRow(const cRow& _proto) : cPicture(_proto)
{
    GUARD_BEGIN
    m_item_picture = new cPicture(*_proto.m_item_picture);
    m_item_picture->setParent(this);
    m_tick_picture = new cPicture(*_proto.m_tick_picture);
    m_tick_picture->setParent(this);
    m_lock_picture = new cPicture(*_proto.m_lock_picture);
    m_lock_picture->setParent(this);
    GUARD_END("cOrderPanel::cRow::cRow( const cRow& proto )")
}

cOrderPanel::cRow::~cRow() noexcept(false) = default;

void cOrderPanel::cRow::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    loadChild(_xml_doc, "ItemPicture", m_item_picture);
    loadChild(_xml_doc, "TickPicture", m_tick_picture);
    loadChild(_xml_doc, "LockPicture", m_lock_picture);
    GUARD_END("void cOrderPanel::cRow::loadXML( iXML* xml_doc )")
}

// The children must exist before loadXML, which loads into them. As the call is made from the
// constructor, it runs this class's loadXML and not an override in a derived class.
cOrderPanel::cOrderPanel(cView* _parent) : cAlphaBack(_parent)
{
    GUARD_BEGIN
    m_row_proto = new cRow(this);
    m_pers_icon = new cPicture(this);
    m_bottom_picture = new cPicture(this);
    m_fail_pyro = new cPyroEffect(this, String());
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/OrderPanel.xml")));
    loadXML(layout.get());
    GUARD_END("cOrderPanel::cOrderPanel( cView* parent )")
}

cOrderPanel::~cOrderPanel() noexcept(false)
{
    GUARD_BEGIN
    resetOrder();
    GUARD_END("cOrderPanel::~cOrderPanel()")
}

void cOrderPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    fromString(m_drink_pos, (*_xml_doc)[u"drink_pos"]);
    fromString(m_ingr_offset, (*_xml_doc)[u"ingr_offset"]);
    fromString(m_product_offset, (*_xml_doc)[u"product_offset"]);
    loadChild(_xml_doc, "RowProto", m_row_proto);
    // The prototype is only a source of copies, which start out hidden like it; addRow shows each
    // one.
    m_row_proto->hide();
    loadChild(_xml_doc, "PersIcon", m_pers_icon);
    loadChild(_xml_doc, "BottomPicture", m_bottom_picture);
    loadChild(_xml_doc, "FailPyro", m_fail_pyro);
    m_fail_pyro->hide();
    GUARD_END("void cOrderPanel::loadXML( iXML *xml_doc )")
}

void cOrderPanel::alphaShow()
{
    GUARD_BEGIN
    cAlphaBack::alphaShow();
    updatePanel();
    GUARD_END("void cOrderPanel::alphaShow()")
}

cOrderPanel::cRow* cOrderPanel::addRow(const WString& _type, Int _level, const Vector2& _at)
{
    auto* row = new cRow(*m_row_proto);
    row->setParent(this);
    m_rows.push_back(row);
    if (cGame* game = getGame())
    {
        iResourcePtr icon = game->getUnitIcon(_type, _level, 0);
        row->m_item_picture->setPicture(icon);
        // The reference from getUnitIcon is given back once the picture has been set. Without a
        // game this block is skipped and the row keeps the prototype's picture.
        if (icon)
            icon->release();
        row->m_item_picture->setChanged(false);
    }
    row->setPosition(_at);
    row->show();
    return row;
}

void cOrderPanel::setOrder(cOrderPtr _order)
{
    GUARD_BEGIN
    if (m_order)
        resetOrder();
    m_order = std::move(_order);
    // An order without items has nothing to list.
    if (!m_order || m_order->getItems().empty())
        return;
    cOrder::ITEMS& items = m_order->getItems();
    auto productRow = [this](cOrder::sOrderItem& _item, const Vector2& _at) {
        WString type;
        Int level = 0;
        // An item without a product still gets a row, with an empty type name and level 0, so the
        // column keeps one place per item.
        if (_item.product)
        {
            const cGameUnit& product = *_item.product;
            if (const cUnitTypeCPtr unit_type = product.getUnitType())
                type = unit_type->getName();
            level = _item.product->getUpgradeLevel();
        }
        cRow* row = addRow(type, level, _at);
        row->m_product_row = true;
        // This points into m_order's list, so adding or removing items there can leave it dangling
        // until setOrder runs again.
        row->m_order_item = &_item;
    };
    // Both loops below step once too far and then take that step back, so position ends on the
    // last row placed. With drink_pos y 0, product_offset y 50, ingr_offset y 30, two ingredients
    // and one further item, the rows lie at y 0, 50, 80 and 130.
    Vector2 position = m_drink_pos;
    productRow(items[0], position);
    if (!items[0].ingredients.empty())
    {
        position += m_product_offset;
        for (cOrder::INGREDIENT& ingredient : items[0].ingredients)
        {
            cRow* row = addRow(ingredient.first, 0, position);
            row->m_ingredient = &ingredient;
            position += m_ingr_offset;
        }
        position -= m_ingr_offset;
    }
    if (items.size() >= 2)
    {
        position += m_product_offset;
        for (std::size_t i = 1; i < items.size(); ++i)
        {
            productRow(items[i], position);
            position += m_product_offset;
        }
        position -= m_product_offset;
    }
    // Half of each height makes the two edges meet, taking positions as centres: heights 40 and 20
    // move the picture 30 below the last row, from 130 to 160.
    position.y += 0.5f * m_row_proto->getSize().y + 0.5f * m_bottom_picture->getSize().y;
    m_bottom_picture->setPosition(position);
    GUARD_END("void cOrderPanel::setOrder( cOrderPtr order )")
}

// The rows go before the order because they hold pointers into it. With no rows and no order this
// changes nothing.
void cOrderPanel::resetOrder()
{
    GUARD_BEGIN
    for (cRow* row : m_rows)
    {
        row->hide();
        row->disable();
        discard(row, KORVANE_WHERE);
    }
    m_rows.clear();
    m_order.reset();
    GUARD_END("void cOrderPanel::resetOrder()")
}

void cOrderPanel::updatePanel()
{
    GUARD_BEGIN
    for (cRow* row : m_rows)
    {
        // A product row reads its item's flag, an ingredient row the second half of its pair; a
        // row whose pointer is null stays unticked.
        const Bool done = row->m_product_row ? (row->m_order_item && row->m_order_item->done)
                                             : (row->m_ingredient && row->m_ingredient->second);
        row->m_tick_picture->setVisible(done);
    }
    GUARD_END("void cOrderPanel::updatePanel()")
}

void cOrderPanel::startFailOrderEffect()
{
    // The template's own position serves as an offset from a row: a template at x 5 plays at x 105
    // over a row at x 100.
    GUARD_BEGIN
    const Vector2 offset = m_fail_pyro->getPosition();
    for (cRow* row : m_rows)
    {
        auto* effect = new cPyroEffect(*m_fail_pyro);
        effect->setPosition(row->getPosition() + offset);
        effect->start(true, 0.0f, nullptr);
        effect->show();
    }
    GUARD_END("void cOrderPanel::startFailOrderEffect()")
}
