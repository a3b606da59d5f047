#pragma once
// The recipe book: every recipe of the café's drinks, on the pages of
// "UI/Recipes.xml"; a page lists the drinks whose unit types name its "type"
// as their recipe page (a drink's own name, or "Other"). The
// page buttons are tabs: the current one stands higher, a page whose drink
// device the café lacks is inactive (its tooltip names the device), and a
// page with new recipes carries a sticker. Opening goes to the first page with
// new recipes, else the layout's first page. Rows are copies of a hidden
// prototype laid in columns, the first column one row short. The rows mark
// the new recipes they show as seen.
//
// The level makes the book on first use and reuses it. OK, Escape and Enter
// fade it out (not under tip 27); at the end of the fade the page is emptied,
// the HUD's book button refreshed and the level told.

#include <span>
#include <vector>

#include "base/engine_string.h"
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

class cGame;
class cRecipeItem;

class cRecipesPanel : public Engine::cAlphaBack
{
public:
    enum eRecipeStatus : Engine::Int
    {
        RS_CLOSED = 0,
        RS_NEW = 1,
        RS_SEEN = 2,
    };
    // The page of type "Other": an id no unit type has.
    static constexpr UnitTypeId kOtherPage = 0xFFFF;

    explicit cRecipesPanel(cGame* _game);
    ~cRecipesPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    // Builds the page with new recipes (else the first) and fades in.
    void alphaShow() override;
    void onAlphaShow() override;
    void onAlphaHide() override;
    void onOkButton();

    // Nothing when the page is the current one.
    void showPage(UnitTypeId _ut_id);
    // The first page in layout order with a new recipe, or -1.
    UnitTypeId fundPageWithNewRecipes() const;
    void createItems(cUnitTypePtr _ut);
    void updatePageLayout();
    void cleanPage();
    void updatePurchaseStatuses();

    // The book's buttons but its page tabs (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cRecipesPanel>> buttonRows();

    static void s_onOkButton(Engine::cView* _btn);
    static void s_onPageBtn(Engine::cView* _btn);
    static void s_onPageBtnHover(Engine::cView* _btn);
    static void s_onPageBtnUnhover(Engine::cView* _btn);
    // The close handler the level's earlier form bound: the book fades out.
    static void s_onCloseBtn(Engine::cView* _view) { s_onOkButton(_view); }

    Engine::cTextButton* getOkButton() const { return m_ok_button; }
    Engine::cTextLine* getPageTitle() const { return m_page_title; }
    cRecipeItem* getRecipeItemProto() const { return m_recipe_item_proto; }
    const std::vector<Engine::cTextButton*>& getPageButtons() const { return m_page_buttons; }
    const std::vector<Engine::cPicture*>& getNewStickers() const { return m_new_stickers; }
    const std::vector<cRecipeItem*>& getRows() const { return m_rows; }
    UnitTypeId getCurrentPage() const { return m_current_page; }
    UnitTypeId getFirstPage() const { return m_first_page; }
    cGame* getOwnerGame() const { return m_game; }

private:
    // Whether a bought unit of the café makes a drink of the page.
    static Engine::Bool isPageDeviceOwned(UnitTypeId _page);
    static Engine::Bool hasNewRecipes(UnitTypeId _page);
    static Engine::Bool hasNewRecipes(const Engine::WString& _type_name);
    static Engine::Bool isDeviceOwned(const Engine::WString& _type_name);
    // The name of the device type that makes the drink at level 0, or "".
    static Engine::WString deviceName(const Engine::WString& _type_name);

    cGame* m_game;
    Engine::cTextButton* m_ok_button = nullptr;
    Engine::cTextLine* m_page_title = nullptr;
    std::vector<Engine::WString> m_page_titles;
    std::vector<Engine::cTextButton*> m_page_buttons;
    std::vector<Engine::cPicture*> m_new_stickers;
    UnitTypeId m_current_page = kOtherPage;
    UnitTypeId m_first_page = kOtherPage;
    Engine::Float m_low_page_deep = 0.0f;
    Engine::Float m_high_page_deep = 0.0f;
    cRecipeItem* m_recipe_item_proto = nullptr;
    std::vector<cRecipeItem*> m_rows;
    Engine::Vector2 m_first_item_pos;
    Engine::Vector2 m_next_item_offset;
    Engine::Vector2 m_next_column_offset;
    Engine::Int m_items_in_column = 10;
};
