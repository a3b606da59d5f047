/*
 * Makes the upgrade object for a client type and keeps its weighted order templates. Loading fills
 * m_order_templates and m_total_weight together, and a draw then takes a number below that total
 * and walks the weights to turn it into an index. The two members must stay in step, since the
 * total bounds the draw and the list decides what it hits.
 */
#include "clients/client_unit_type.h"

#include "base/error.h"
#include "base/random.h"
#include "files/xml.h"
#include "level/game.h"

using namespace Engine;

std::unique_ptr<cUnitUpgrade> cClientUnitType::createUpgrade() const
{
    return std::make_unique<cClientUnitUpgrade>();
}

void cClientUnitType::loadOrders(iXML* _xml_doc)
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game)
        throw "There is no level to take the shop level of the orders from.";
    loadOrders(_xml_doc, game->getShopLevel());
    GUARD_END("void cClientUnitType::loadOrders( iXML* xml_doc )")
}

void cClientUnitType::loadOrders(iXML* _xml_doc, Int _shop_level)
{
    GUARD_BEGIN
    iXML* orders = nullptr;
    iXML* shop = nullptr;
    if (!_xml_doc->get("Orders", orders) || !orders->get("Shop" + String(_shop_level), shop))
    {
        m_order_templates.clear();
        m_total_weight = 0;
        return;
    }
    // Resized, not rebuilt: a template entry without "w" keeps the weight the
    // template at its index had. Filled aside so that an error changes nothing.
    ORDER_TEMPLATES templates = m_order_templates;
    templates.resize(shop->getNodeCount());
    iXML* entry = nullptr;
    Int total = 0;
    for (UInt i = 0; shop->get(i, entry); ++i)
    {
        templates[i].loadXML(entry);
        total += templates[i].weight;
    }
    m_order_templates.swap(templates);
    m_total_weight = total;
    GUARD_END("void cClientUnitType::loadOrders( iXML* xml_doc, Int shop_level )")
}

Int cClientUnitType::getRandomOrderIndex() const
{
    GUARD_BEGIN
    return findOrderIndex(randomInt(0, m_total_weight, 0));
    GUARD_END("Int cClientUnitType::getRandomOrderIndex()")
}

Int cClientUnitType::findOrderIndex(Int _r) const
{
    Int sum = 0;
    for (std::size_t i = 0; i < m_order_templates.size(); ++i)
    {
        // With weights 2, 3 and 5, draws 0 to 1 give index 0, 2 to 4 give 1 and 5 to 9 give 2. The
        // strict comparison keeps a template of weight 0 from being picked here.
        sum += m_order_templates[i].weight;
        if (sum > _r)
            return Int(i);
    }
    return 0;
}
