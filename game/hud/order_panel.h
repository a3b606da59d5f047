#pragma once
// One client order as a column of rows ("UI/OrderPanel.xml"): the first
// item (its drink) at drink_pos, a row per ingredient of that item, then a row
// per further item; a tick on each row whose product or ingredient is done (as
// of the last fade-in), a bottom picture under the last row, and a fail
// effect that can be played over every row. No screen makes one yet.

#include <vector>

#include "orders/order.h"
#include "ui/alpha_back.h"
#include "ui/picture.h"

namespace Engine
{
class cPyroEffect;
}  // namespace Engine

class cOrderPanel : public Engine::cAlphaBack
{
public:
    class cRow : public Engine::cPicture
    {
    public:
        explicit cRow(Engine::cView* _parent);
        // Hidden as the prototype is; no item or ingredient.
        cRow(const cRow& _proto);
        ~cRow() noexcept(false) override;

        void loadXML(Engine::iXML* _xml_doc) override;

        Engine::cPicture* getItemPicture() const { return m_item_picture; }
        Engine::cPicture* getTickPicture() const { return m_tick_picture; }
        Engine::cPicture* getLockPicture() const { return m_lock_picture; }
        Engine::Bool isProductRow() const { return m_product_row; }

    private:
        friend class cOrderPanel;

        Engine::cPicture* m_item_picture = nullptr;
        Engine::cPicture* m_tick_picture = nullptr;
        Engine::cPicture* m_lock_picture = nullptr;
        Engine::Bool m_product_row = false;
        cOrder::sOrderItem* m_order_item = nullptr;
        cOrder::INGREDIENT* m_ingredient = nullptr;
    };

    explicit cOrderPanel(Engine::cView* _parent);
    ~cOrderPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Fades in, then refreshes the ticks.
    void alphaShow() override;

    // Replaces the rows; none for no order or an order without items.
    void setOrder(cOrderPtr _order);
    void resetOrder();
    void updatePanel();
    // A copy of the fail effect over each row; each ends with its life.
    void startFailOrderEffect();

    const std::vector<cRow*>& getRows() const { return m_rows; }
    cRow* getRowProto() const { return m_row_proto; }
    Engine::cPicture* getPersIcon() const { return m_pers_icon; }
    Engine::cPicture* getBottomPicture() const { return m_bottom_picture; }
    Engine::cPyroEffect* getFailPyro() const { return m_fail_pyro; }
    const cOrderPtr& getOrder() const { return m_order; }

private:
    cRow* addRow(const Engine::WString& _type, Engine::Int _level, const Engine::Vector2& _at);

    cOrderPtr m_order;
    cRow* m_row_proto = nullptr;
    Engine::cPicture* m_pers_icon = nullptr;
    Engine::cPicture* m_bottom_picture = nullptr;
    std::vector<cRow*> m_rows;
    Engine::Vector2 m_drink_pos;
    Engine::Vector2 m_ingr_offset;
    Engine::Vector2 m_product_offset;
    Engine::cPyroEffect* m_fail_pyro = nullptr;
};
