/*
 * Carries the player's answer about one ribbon item to the balance panel, with the item's preview
 * switched on by setItem and off by either answer.
 */
#include "dialogs/confirm_variant_dlg.h"

#include "base/error.h"
#include "hud/balance_panel.h"
#include "hud/upgrade_buttons_panel.h"

using namespace Engine;

cConfirmVariantDlg::cConfirmVariantDlg(cUpgradeButtonsPanel* _ribbon)
    : cYesNoDialog(nullptr, "UI/UpgradesRibbon/ConfirmVariantDlg.xml"), m_ribbon(_ribbon)
{
}

// Must be called before the dialog is answered, since both answers pass m_item on.
void cConfirmVariantDlg::setItem(cUpgradeForRibbon* _item)
{
    GUARD_BEGIN
    m_item = _item;
    m_ribbon->getPanel()->showUnitVariant(m_item, true);
    GUARD_END("void cConfirmVariantDlg::setItem( cUpgradeForRibbon* item )")
}

void cConfirmVariantDlg::onYesClicked()
{
    GUARD_BEGIN
    cBalancePanel* panel = m_ribbon->getPanel();
    panel->showUnitVariant(m_item, false);
    panel->buyUpgrade(m_item);
    // Kept last, as the ribbon disposes of this dialog.
    m_ribbon->closeConfirmationDlg();
    GUARD_END("void cConfirmVariantDlg::onYesClicked()")
}

void cConfirmVariantDlg::onNoClicked()
{
    GUARD_BEGIN
    m_ribbon->getPanel()->showUnitVariant(m_item, false);
    m_ribbon->closeConfirmationDlg();
    GUARD_END("void cConfirmVariantDlg::onNoClicked()")
}
