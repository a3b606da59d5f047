#pragma once
// The dialog that lists the recipes a purchase opened, as far as the balance
// panel needs it: a top-level fading backdrop with a close button
// ("UI/RecipesUnitUpgraded.xml"), made hidden. It keeps the items it is
// given; laying them out fades it in (their rows and pictures come later);
// the close button fades it out, and the end of the fade-out tells its owner
// (onNewRecipesAvailablePanelClosed).

#include <vector>

#include "units/unit_type.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cButtonPrototype;
class cTextButton;
}  // namespace Engine

class cBalancePanel;
class cUnitUpgrade;

class cRecipesDlgForUnit : public Engine::cAlphaBack
{
public:
    struct sItem
    {
        cUnitTypePtr type;
        const cUnitUpgrade* upgrade = nullptr;
        Engine::Int level = 0;
        Engine::Int index = 0;
    };

    explicit cRecipesDlgForUnit(cBalancePanel* _owner);
    ~cRecipesDlgForUnit() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void onAlphaHide() override;

    void createItems(cUnitTypePtr _ut, const cUnitUpgrade* _upgrade, Engine::Int _level,
                     Engine::Int _index);
    // Lays the items out and fades the dialog in.
    void updatePageLayout();
    const std::vector<sItem>& getItems() const { return m_items; }
    Engine::cTextButton* getCloseButton() const { return m_close_button; }

private:
    static void s_onCloseButton(Engine::cButtonPrototype* _button);

    cBalancePanel* m_owner;
    std::vector<sItem> m_items;
    Engine::cTextButton* m_close_button = nullptr;
};
