#pragma once
// The ribbon's question before a purchase ("UI/UpgradesRibbon/
// ConfirmVariantDlg.xml"): the same fixed text for every upgrade, while the
// café map previews the item asked about. Yes takes the preview down, plays
// "upgrade_buy", buys the item and has the ribbon close the question; No
// takes the preview down and has the ribbon close it. An answer that comes
// while the question fades out after one is ignored. The ribbon makes it
// once, as a top-level view, and uses it for every purchase.

#include "dialogs/yes_no_dialog.h"

class cUpgradeButtonsPanel;
class cUpgradeForRibbon;

class cConfirmVariantDlg : public cYesNoDialog
{
public:
    explicit cConfirmVariantDlg(cUpgradeButtonsPanel* _panel);
    ~cConfirmVariantDlg() noexcept(false) override;

    // Remembers the item and previews it; the index is not used.
    void setVariant(cUpgradeForRibbon* _upgrade_item, Engine::Int _var_index);
    void hideVariant();
    cUpgradeForRibbon* getUpgradeItem() const { return m_upgrade_item; }
    Engine::Int getVariantIndex() const { return m_var_index; }

protected:
    void onYesClicked() override;
    void onNoClicked() override;

private:
    cUpgradeButtonsPanel* m_ribbon;
    cUpgradeForRibbon* m_upgrade_item = nullptr;
    // Kept only for the checks of what the ribbon handed over.
    Engine::Int m_var_index = 0;
};
