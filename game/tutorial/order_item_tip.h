#pragma once
// The order-item tooltip: what a product the player points at is. Only its
// name on a small background, the product's icon on the order background,
// or the icon followed by the pictures of its recipe's ingredients on a
// background for one, two or three of them. Ingredients put into a product
// that form another level's recipe name that recipe. Laid out by the whole
// of "UI/TipProductIngreds.xml" (a bubble layout with the three looks' keys);
// hiding it removes the ingredient pictures it made.
//
// It waits about half its layout's show delay and fades in twice as fast as
// a plain bubble: its own frame runs the bubble's fade step before the
// bubble's frame runs it again.

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "tutorial/tool_tip.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class cTextLine;
class iXML;
}  // namespace Engine

class cOrderItemTip : public cToolTip
{
public:
    explicit cOrderItemTip(Engine::cView* _parent);
    ~cOrderItemTip() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    // The ingredient pictures go with the tooltip's hiding.
    void hid() override;
    void setAlpha(const Engine::Float& _v) override;
    // The depth its owner gives it; the order look lies just above it.
    void setDeep(const Engine::Float& _v) override;

    // Fills the tooltip for the product at _pos: the order look with
    // _order_tip, else the name alone when the product has no recipe and no
    // ingredients, else the full recipe. Nothing without a level.
    void ShowIngredsForDrink(cProductUnitPtr _product, const Engine::Vector2& _pos,
                             Engine::Bool _order_tip);

    Engine::cTextLine* getCaption() const { return m_caption; }
    Engine::cPicture* getIcon() const { return m_icon; }
    const std::vector<Engine::cPicture*>& getIngredientPictures() const { return m_ingredients; }

private:
    Engine::cTextLine* m_caption = nullptr;
    Engine::cPicture* m_icon = nullptr;
    std::vector<Engine::cPicture*> m_ingredients;
    Engine::Float m_given_deep = 0.0f;
    Engine::String m_txt_only_back;
    Engine::Vector2 m_txt_only_back_size = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_txt_only_text_pos = Engine::Vector2(0.0f, 0.0f);
    Engine::String m_order_tip_back;
    Engine::Vector2 m_order_tip_back_size = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_order_tip_icon_pos = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_order_tip_txt_pos = Engine::Vector2(0.0f, 0.0f);
    Engine::String m_full_recipe_back;
    Engine::Vector2 m_back_size = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_full_recipe_text_pos = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_product_1_pos = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_next_prod_off = Engine::Vector2(0.0f, 0.0f);
    Engine::Vector2 m_ingr_off = Engine::Vector2(0.0f, 0.0f);
};
