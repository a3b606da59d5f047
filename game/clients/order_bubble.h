#pragma once
// The order bubble: a picture over a character that shows the open products
// of an order as icons, with their names when it was made with names, or,
// for a product that was handed wrongly or only partly right, what the
// client wanted beside what it got. It shows for its time-out, hides itself
// and calls its aggregator back once.
//
// Every product picture and name is a copy of one of two hidden prototypes
// that live under the level's view: the first bubble of a level makes them,
// the first layout read after that lays them out, and the level's end sets
// them up to be made again. A bubble with no level about makes its own pair.

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "clients/bubble_aggregator.h"
#include "orders/order.h"
#include "ui/picture.h"

namespace Engine
{
class cTextLine;
class iXML;
}  // namespace Engine

class cBubbleAggregator::cShowOrder : public Engine::cPicture
{
public:
    using fOnTimeout = void (cBubbleAggregator::*)();

    cShowOrder(Engine::cView* _parent_view, cBubbleAggregator* _owner, Engine::Bool _with_names);
    ~cShowOrder() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;
    // Nothing while a partly matching product is shown.
    virtual void hide();

    // The open items of the order, at most three (the slots there are).
    void showOrder(cOrderPtr _order);
    // The wanted product beside the handed one; a match above 0 locks the
    // bubble against hide and deleteIcons until its time runs out.
    void showPartiallyAcceptedOrderItem(cProductUnitPtr _product,
                                        cOrder::sOrderItem& _order_item_client_wanted,
                                        Engine::Float _matching);
    void hideWrongOrderBubble();
    void deleteIcons();
    void setOnTimeout(fOnTimeout _on_timeout) { m_on_timeout = _on_timeout; }
    Engine::Bool isTimerRunning() const { return m_timer > 0.0f; }

    Engine::Float getTimer() const { return m_timer; }
    Engine::Float getBubbleTimeout() const { return m_bubble_timeout; }
    Engine::Bool isWrongOrderShown() const { return m_wrong_order_shown; }
    Engine::Bool hasNames() const { return m_with_names; }
    const std::vector<Engine::cPicture*>& getProductPictures() const { return m_product_pictures; }
    const std::vector<Engine::cTextLine*>& getProductTexts() const { return m_product_texts; }
    Engine::cTextLine* getButNotThis() const { return m_but_not_this; }
    const Engine::Vector2& getProductPos(Engine::UInt _slot) const { return m_product_pos[_slot]; }
    const Engine::Vector2& getNextProductOff() const { return m_next_product_off; }
    const Engine::Vector2& getPosOffSittingBar() const { return m_pos_off_sitting_bar; }
    const Engine::Vector2& getPosOffSittingTable() const { return m_pos_off_sitting_table; }
    const Engine::Vector2& getPosOffSittingTableBack2us() const
    {
        return m_pos_off_sitting_table_back2us;
    }

    // The texts every order bubble shares.
    static const Engine::WString& getString1();
    static const Engine::WString& getString2();
    static const Engine::WString& getUnknownRecipe();
    // The level is going: the next bubble makes the prototypes anew.
    static void resetPrototypeStage();
    // The whole run starts again: texts and prototypes (tests).
    static void resetShared();

private:
    // A copy of the icon prototype under the bubble, placed, sized and shown
    // with the texture (whose reference is given back).
    Engine::cPicture* addPicture(Engine::iResourcePtr _texture, const Engine::Vector2& _position,
                                 Engine::Float _deep, Engine::Float _side);
    Engine::cTextLine* addText(const Engine::WString& _text, const Engine::Vector2& _position,
                               Engine::Float _deep);
    // A product's name beside its icon of that side at the slot: starting
    // right of the icon, kept inside the bubble (on two lines, and smaller,
    // when one line has no room for it).
    void addName(const Engine::WString& _name, const Engine::Vector2& _slot,
                 Engine::Float _icon_side, Engine::Float _deep);

    Engine::Vector2 m_pos_off_sitting_bar = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_pos_off_sitting_table = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_pos_off_sitting_table_back2us = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_next_product_off = Engine::Vector2(0.0f, 0.0f);
    Engine::cTextLine* m_but_not_this = nullptr;
    std::vector<Engine::cPicture*> m_product_pictures;
    std::vector<Engine::cTextLine*> m_product_texts;
    Engine::Float m_timer = 0.0f;
    Engine::Float m_bubble_timeout = 0.0f;
    Engine::Bool m_with_names = false;
    Engine::Vector2 m_product_pos[3] = {Engine::Vector2(0.0f, 0.0f), Engine::Vector2(0.0f, 0.0f),
                                        Engine::Vector2(0.0f, 0.0f)};
    Engine::Vector2 m_product_text_off_x = Engine::Vector2(0.0f, 0.0f);
    fOnTimeout m_on_timeout = nullptr;
    cBubbleAggregator* m_owner = nullptr;
    Engine::Bool m_wrong_order_shown = false;
    // The prototypes this bubble copies: the level's shared pair, or its own.
    Engine::cPicture* m_icon_proto = nullptr;
    Engine::cTextLine* m_text_proto = nullptr;
    Engine::Bool m_own_prototypes = false;
};
