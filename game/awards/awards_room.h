#pragma once
// The awards room: a button per award type, obtained awards in colour and the
// others greyed, the tooltip of the hovered award, an effect on a hovered
// obtained award, a caption and Return. Opened only through the award
// manager, which the room calls back when it is left; it pauses nothing.
// Escape acts as Return while the room is shown and enabled.

#include <span>

#include "awards/award_manager.h"
#include "base/singleton.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cTextButton;
class cTextLine;
class cPyroEffect;
template <class tScreen>
struct sButtonRow;
}
class cAwardButton;
class cAwardTip;

class cAwards : public Engine::cAlphaBack, public Engine::cSingleton<cAwards>
{
public:
    using fOnReturn = void (*)();

    // Never has a parent view, whatever it is given. Throws "Object already
    // exist." while another room exists.
    explicit cAwards(Engine::cView* _parent);
    ~cAwards() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    // Fades in and shows the profile's awards as they are now.
    void alphaShow() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    void updateAwardButtons();
    static void onReturn(Engine::cView* _view);
    // ReturnButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cAwards>> buttonRows();
    // One effect at most: the one at the button when shown.
    void showPyroForBtn(cAwardButton* _btn, Engine::Bool _show);
    void hideBtnPyro();

    cAwards* setOnReturn(fOnReturn _on_return)
    {
        m_on_return = _on_return;
        return this;
    }
    cAwardTip* getAwardTip() const { return m_award_tip; }
    cAwardButton* getAwardButton(Engine::Int _index) const { return m_award_buttons[_index]; }
    Engine::cTextButton* getReturnButton() const { return m_return_btn; }
    Engine::cPyroEffect* getAwardPyro() const { return m_award_pyro; }
    Engine::cPyroEffect* getBtnPyro() const { return m_btn_pyro; }

private:
    Engine::cTextButton* m_return_btn = nullptr;
    fOnReturn m_on_return = nullptr;
    Engine::cTextLine* m_caption_text = nullptr;
    cAwardButton* m_award_buttons[kAwardsCount] = {};
    cAwardTip* m_award_tip = nullptr;
    Engine::cPyroEffect* m_award_pyro = nullptr;
    Engine::cPyroEffect* m_btn_pyro = nullptr;
};

// The room, or none before its first opening.
inline cAwards* getAwards()
{
    return cAwards::instance();
}
