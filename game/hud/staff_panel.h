#pragma once
// The staff panel between days, as far as the balance panel needs it: a
// top-level fading backdrop with a close button ("UI/StaffPanel.xml"). The
// close button fades it out; the end of the fade-out hides it and returns to
// the balance panel (onStaffPanelHid). Hiring and the staff's rows come
// later.

#include "ui/alpha_back.h"

namespace Engine
{
class cButtonPrototype;
class cTextButton;
}  // namespace Engine

class cBalancePanel;
class cGame;

class cStaffPanel : public Engine::cAlphaBack
{
public:
    cStaffPanel(cGame* _game, cBalancePanel* _owner);
    ~cStaffPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void onAlphaHide() override;

    cGame* getLevel() const { return m_game; }
    // The tab on show: 4 is the musician's, 5 the courier's.
    Engine::Int getCurrentTab() const { return m_current_tab; }
    void setCurrentTab(Engine::Int _tab) { m_current_tab = _tab; }
    Engine::cTextButton* getCloseButton() const { return m_close_button; }

private:
    static void s_onCloseButton(Engine::cButtonPrototype* _button);

    cGame* m_game;
    cBalancePanel* m_owner;
    Engine::cTextButton* m_close_button = nullptr;
    Engine::Int m_current_tab = 0;
};
