#pragma once
// The ribbon's question before a purchase ("UI/UpgradesRibbon/
// ConfirmVariantDlg.xml"). Given its item it previews the item's variant
// through the balance panel; Yes takes the preview down, buys the item and
// closes through the ribbon; No takes the preview down and closes. The
// ribbon made it and disposes of it.

#include "dialogs/yes_no_dialog.h"

class cUpgradeButtonsPanel;
class cUpgradeForRibbon;

class cConfirmVariantDlg : public cYesNoDialog
{
public:
    explicit cConfirmVariantDlg(cUpgradeButtonsPanel* _ribbon);

    void setItem(cUpgradeForRibbon* _item);
    cUpgradeForRibbon* getItem() const { return m_item; }

protected:
    void onYesClicked() override;
    void onNoClicked() override;

private:
    cUpgradeButtonsPanel* m_ribbon;
    cUpgradeForRibbon* m_item = nullptr;
};
