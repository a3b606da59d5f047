#pragma once
// The panel that announces one newly earned award: its picture over a burst,
// its name and description, OK (also Escape and Enter) and a button to the
// awards room, which comes back to the panel when left. The award manager
// makes one per announcement and is told when OK has faded the panel out.
//
// While it is shown and enabled it holds the pointer and the keys
// (ui/modal.h): it comes over the café in the day or at its end, or over the
// balance panel, without knowing what they bind, and Escape or a click meant
// for it must reach nothing under it.

#include <span>

#include "ui/alpha_back.h"

namespace Engine
{
class cMultilineText;
class cTextLine;
class cTextButton;
class cPicture;
class cPyroEffect;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine
class cAward;
class cAwardManager;

class cAwardInfoPanel : public Engine::cAlphaBack
{
public:
    // Loads "Awards/AwardInfoPanel.xml" and "Effects/get-award.xml"; hidden.
    explicit cAwardInfoPanel(cAwardManager* _parent);
    ~cAwardInfoPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void showed() override;
    void hid() override;
    void onAlphaHide() override;
    // Shows the award (the one shown before is discarded) with its burst and
    // fades the panel in.
    virtual void showAward(cAward* _award);

    static void s_onOkBtn(Engine::cView* _btn);
    static void s_onShowAwardsRoomBtn(Engine::cView* _btn);
    // OkBtn and RoomBtn (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cAwardInfoPanel>> buttonRows();
    static void s_onReturnFromAwardsRoom(Engine::cView* _panel);

    cAward* getShownAward() const { return m_shown_award; }
    Engine::cMultilineText* getInfoText() const { return m_info_text; }
    Engine::cTextLine* getAwardName() const { return m_award_name; }
    Engine::cTextButton* getOkButton() const { return m_ok_btn; }
    Engine::cTextButton* getRoomButton() const { return m_room_btn; }
    Engine::cPicture* getAwardIcon() const { return m_award_icon; }
    Engine::cPyroEffect* getAwardEffect() const { return m_award_effect; }

private:
    // OK and the room button alike: the burst stops and the panel fades out.
    static cAwardInfoPanel* startClosing(Engine::cView* _btn);
    void bindKeys(Engine::Bool _bind);

    cAwardManager* m_parent = nullptr;
    cAward* m_shown_award = nullptr;
    Engine::cMultilineText* m_info_text = nullptr;
    Engine::cTextLine* m_award_name = nullptr;
    Engine::cTextButton* m_ok_btn = nullptr;
    Engine::cTextButton* m_room_btn = nullptr;
    Engine::cPicture* m_award_icon = nullptr;
    Engine::cPyroEffect* m_award_effect = nullptr;
    Engine::Bool m_ok_pressed = false;
};
