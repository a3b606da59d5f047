#pragma once
// The upgrade ribbon between days, as far as the balance panel needs it: a
// backdrop with a close button ("UI/UpgradesRibbon/UpgradeButtonsPanel.xml"),
// a child of the balance panel. It holds the level's offers for its class; pointing at
// an offer previews it through the panel, clicking it asks the buy question
// (cConfirmVariantDlg), or, while tip 21 runs, buys the syrup machine at
// once. An offer the global score does not cover takes no clicks. Hidden by
// any means it tells the panel (onRibbonHid). The buttons' own look, the
// variants effect and the furnishing awards come later: what they are asked
// to do is recorded.

#include <vector>

#include "level/game_types.h"
#include "ui/back.h"

namespace Engine
{
class cButtonPrototype;
class cTextButton;
}  // namespace Engine

class cBalancePanel;
class cConfirmVariantDlg;
class cGame;

class cUpgradeButtonsPanel : public Engine::cBack
{
public:
    explicit cUpgradeButtonsPanel(cBalancePanel* _parent);
    ~cUpgradeButtonsPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void showed() override;
    void hid() override;

    cBalancePanel* getPanel() const { return m_panel; }
    void setModel(cGame* _model) { m_model = _model; }
    // Fills the ribbon for the class.
    void init(eUpgradeClass _up_class);
    Engine::Int getUpgradeClass() const { return m_up_class; }
    // Re-reads the offers from the model when asked.
    void update(Engine::Bool _refresh_units);
    const UPGRADES_FOR_RIBBON& getItems() const { return m_items; }

    void setHalfTransparent(Engine::Bool _val);
    Engine::Bool isHalfTransparent() const { return m_half_transparent; }
    // Every value it was given, oldest first.
    const std::vector<Engine::Bool>& getHalfTransparentCalls() const
    {
        return m_half_transparent_calls;
    }
    // An open buy question closes as if No were pressed.
    void cancelConfirmationDlg();
    void finishShowVariantsEffect() { ++m_finish_variants_calls; }
    Engine::Int getFinishVariantsCalls() const { return m_finish_variants_calls; }
    void checkAwards() { ++m_check_awards_calls; }
    Engine::Int getCheckAwardsCalls() const { return m_check_awards_calls; }
    // The units the ribbon covers on screen.
    static Engine::Bool isUnitUnderRibbon(const Engine::WString& _unit_name);
    void enableConfirmationDlgUnderExitPanel(Engine::Bool _enable);

    // The player points at the offer, leaves it, clicks it (by index into
    // getItems(); an index past the end does nothing).
    void hoverItem(Engine::Int _index);
    void unhoverItem(Engine::Int _index);
    void tryBuyUpgrade(Engine::Int _index);

    cConfirmVariantDlg* getConfirmationDlg() const { return m_confirm_dlg; }
    // The question has been answered: it goes and the panel hears of it.
    void closeConfirmationDlg();
    Engine::cTextButton* getCloseButton() const { return m_close_button; }

private:
    static void s_onCloseButton(Engine::cButtonPrototype* _button);
    cUpgradeForRibbon* item(Engine::Int _index);

    cBalancePanel* m_panel;
    cGame* m_model = nullptr;
    Engine::Int m_up_class = UC_Interior;
    UPGRADES_FOR_RIBBON m_items;
    cConfirmVariantDlg* m_confirm_dlg = nullptr;
    Engine::cTextButton* m_close_button = nullptr;
    // Shown since the last hiding: only then does a hiding tell the panel.
    Engine::Bool m_open = false;
    Engine::Bool m_half_transparent = false;
    std::vector<Engine::Bool> m_half_transparent_calls;
    Engine::Int m_finish_variants_calls = 0;
    Engine::Int m_check_awards_calls = 0;
};
