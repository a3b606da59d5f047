#pragma once
// The dialog that lists the recipes a purchase between days opened
// ("UI/RecipesUnitUpgraded.xml"): one recipe row each, in one column, over a
// frame that grows with them. Up to four rows the lower part of the frame and
// the OK button move down a row step per row after the first; beyond four the
// upper part, the title and the column move up instead. The rows leave the
// recipes new, so the book still flags them. OK, Escape and Enter fade the
// dialog out; at the end it empties itself and tells its owner, which
// discards it.

#include <span>
#include <vector>

#include "ui/alpha_back.h"
#include "units/unit_type.h"

namespace Engine
{
class cPicture;
class cTextButton;
class cTextLine;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cBalancePanel;
class cRecipeItem;
class cUnitUpgrade;

class cRecipesDlgForUnit : public Engine::cAlphaBack
{
public:
    explicit cRecipesDlgForUnit(cBalancePanel* _owner);
    ~cRecipesDlgForUnit() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    // One row for the recipe, numbered by the dialog itself: the last argument
    // is not read.
    void createItems(cUnitTypePtr _ut, const cUnitUpgrade* _upgrade, Engine::Int _level,
                     Engine::Int _unused);
    // Sizes the frame, places, fills and shows the rows, and fades in.
    void updatePageLayout();
    void onOkButton();
    void cleanPage();

    static void s_onOkButton(Engine::cView* _btn);
    // OkButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cRecipesDlgForUnit>> buttonRows();

    const std::vector<cRecipeItem*>& getItems() const { return m_items; }
    Engine::cTextButton* getOkButton() const { return m_ok_button; }
    Engine::cTextLine* getPageTitle() const { return m_page_title; }
    Engine::cPicture* getPictureTop() const { return m_picture_top; }
    Engine::cPicture* getPictureBack() const { return m_picture_back; }
    cRecipeItem* getRecipeItemProto() const { return m_recipe_item_proto; }
    const Engine::Vector2& getFirstItemPos() const { return m_first_item_pos; }
    const Engine::Vector2& getNextItemOffset() const { return m_next_item_offset; }

private:
    cBalancePanel* m_owner;
    Engine::cTextButton* m_ok_button = nullptr;
    Engine::cTextLine* m_page_title = nullptr;
    cRecipeItem* m_recipe_item_proto = nullptr;
    std::vector<cRecipeItem*> m_items;
    Engine::cPicture* m_picture_top = nullptr;
    Engine::cPicture* m_picture_back = nullptr;
    Engine::Vector2 m_first_item_pos;
    Engine::Vector2 m_next_item_offset;
    Engine::Vector2 m_ok_pos;
    Engine::Vector2 m_back_pos;
    Engine::Vector2 m_back_size;
    Engine::Vector2 m_top_pos;
};
