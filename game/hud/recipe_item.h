#pragma once
// One recipe (an upgrade level of a drink type) as a row of the recipe book or
// of the dialog that lists the recipes a purchase opened. Each owner loads one
// hidden prototype row and shows copies of it. A row shows the recipe's name,
// a frame whose picture variant follows the number of ingredients, the drink
// as a live preview unit (or an anonymous icon while its level-0 recipe is not
// open), one preview per ingredient (unavailable while a device that makes it
// is missing), a sticker while the recipe is new, and a status line.
//
// A book row marks a new recipe seen as it fills itself, and still shows the
// sticker that once; a row of the dialog leaves the status alone.
//
// The rows count themselves while shown: while any is, the tooltips name a
// hovered product in words only.

#include <vector>

#include "base/engine_string.h"
#include "level/game_types.h"
#include "ui/picture.h"
#include "units/unit_type.h"

namespace Engine
{
class cTextLine;
}  // namespace Engine

class cIconText;
class cRecipesPanel;
class cRecipesDlgForUnit;
class cUnitUpgrade;

class cRecipeItem : public Engine::cPicture
{
public:
    explicit cRecipeItem(cRecipesPanel* _panel);
    explicit cRecipeItem(cRecipesDlgForUnit* _dlg);
    // The layout and the owner, not the recipe or its previews.
    cRecipeItem(const cRecipeItem& _proto);
    ~cRecipeItem() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;

    void setRecipe(cUnitTypePtr _type, const cUnitUpgrade* _upgrade, Engine::Int _level,
                   Engine::Int _index);
    // Fills the row from its recipe; previews made before are replaced.
    void update();
    // Recipes are not bought: nothing to refresh.
    void updatePurchaseStatus() {}
    // The purchase of a book row's recipe. Nothing binds it.
    void onBuyBtn();

    // Counted: the count never drops below 0.
    void show();
    void hide();
    static Engine::Bool isAnyItemShown() { return s_shown_count > 0; }
    static Engine::Int getShownCount() { return s_shown_count; }
    static void setShownCount(Engine::Int _count) { s_shown_count = _count; }
    // The class-wide attributes are read again by the next row loaded.
    static void resetClassAttributes();

    // Detaches, hides and releases the previews and hands the row to deferred
    // deletion; the row must not be used afterwards.
    void destroyMe();

    Engine::cTextLine* getName() const { return m_name; }
    cIconText* getStatus() const { return m_status; }
    Engine::cPicture* getNewStickerPic() const { return m_new_sticker_pic; }
    Engine::cPicture* getAnonymousDrinkIcon() const { return m_anonymous_drink_icon; }
    Engine::cPicture* getEdging() const { return m_edging; }
    const std::vector<cGameUnitPtr>& getPreviews() const { return m_previews; }
    cRecipesPanel* getPanel() const { return m_panel; }
    Engine::Int getLevel() const { return m_level; }
    Engine::Int getIndex() const { return m_index; }
    const cUnitTypePtr& getUnitType() const { return m_unit_type; }

private:
    void createChildren();
    void releasePreviews();
    cGameUnitPtr makePreview(UnitTypeId _type, const Engine::Vector2& _position);

    cRecipesPanel* m_panel = nullptr;
    cRecipesDlgForUnit* m_dlg = nullptr;
    Engine::cTextLine* m_name = nullptr;
    cIconText* m_status = nullptr;
    Engine::cPicture* m_new_sticker_pic = nullptr;
    Engine::Vector2 m_sticker_offset;
    Engine::cPicture* m_anonymous_drink_icon = nullptr;
    Engine::cPicture* m_edging = nullptr;
    cUnitTypePtr m_unit_type;
    const cUnitUpgrade* m_upgrade = nullptr;
    Engine::Int m_level = -1;
    Engine::Int m_index = -1;
    Engine::Vector2 m_drink_icon_pos;
    Engine::Vector2 m_first_icon_pos;
    Engine::Vector2 m_next_icon_offset;
    std::vector<cGameUnitPtr> m_previews;

    static inline Engine::WString s_available_text;
    static inline Engine::WString s_unavailable_text;
    static inline Engine::String s_available_icon;
    static inline Engine::String s_unavailable_icon;
    static inline Engine::Float s_ingredients_deep_offset = 0.0f;
    static inline Engine::Bool s_attributes_read = false;
    static inline Engine::Int s_shown_count = 0;
};
