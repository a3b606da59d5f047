/*
 * Links the answer to a purchase question with the balance panel, which it reaches through the
 * ribbon. setVariant stores the offer and starts its preview; both answers end that preview using
 * the stored pointer, and Yes then buys the offer. The pointer must therefore stay set until the
 * last call that needs it.
 */
#include "hud/confirm_variant_dlg.h"

#include "base/error.h"
#include "effects/game_sounds.h"
#include "hud/balance_panel.h"
#include "hud/upgrade_buttons_panel.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace Engine;

cConfirmVariantDlg::cConfirmVariantDlg(cUpgradeButtonsPanel* _panel)
    : cYesNoDialog(nullptr, "UI/UpgradesRibbon/ConfirmVariantDlg.xml"), m_ribbon(_panel)
{
    GUARD_BEGIN
    // The layout's question shows once the dialog has faded in, as every
    // yes/no dialog's message does.
    if (cMultilineText* text = getTextView())
        setMessage(text->getText());
    GUARD_END("cConfirmVariantDlg::cConfirmVariantDlg( cUpgradeButtonsPanel* panel )")
}

cConfirmVariantDlg::~cConfirmVariantDlg() noexcept(false) {}

void cConfirmVariantDlg::setVariant(cUpgradeForRibbon* _upgrade_item, Int _var_index)
{
    GUARD_BEGIN
    m_upgrade_item = _upgrade_item;
    m_var_index = _var_index;
    m_ribbon->getBalancePanel()->showUnitVariant(m_upgrade_item, true);
    GUARD_END("void cConfirmVariantDlg::setVariant( cUpgradeForRibbon* upgrade_item, Int var_index )")
}

void cConfirmVariantDlg::hideVariant()
{
    GUARD_BEGIN
    m_ribbon->getBalancePanel()->showUnitVariant(m_upgrade_item, false);
    GUARD_END("void cConfirmVariantDlg::hideVariant()")
}

void cConfirmVariantDlg::onYesClicked()
{
    GUARD_BEGIN
    if (getYesButton()->isInactive())
        return;
    hideVariant();
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(String("upgrade_buy"), false, 0.0f);
    m_ribbon->getBalancePanel()->buyUpgrade(m_upgrade_item);
    // Closed after buyUpgrade, which has by then filled the list of winking units that the balance
    // panel looks at when the question closes.
    m_ribbon->closeConfirmationDlg(nullptr);
    m_upgrade_item = nullptr;
    GUARD_END("void cConfirmVariantDlg::onYesClicked()")
}

void cConfirmVariantDlg::onNoClicked()
{
    GUARD_BEGIN
    if (getNoButton()->isInactive())
        return;
    hideVariant();
    // Cleared after hideVariant, which passes the pointer on to name the preview to remove.
    m_upgrade_item = nullptr;
    m_ribbon->closeConfirmationDlg(nullptr);
    GUARD_END("void cConfirmVariantDlg::onNoClicked()")
}
