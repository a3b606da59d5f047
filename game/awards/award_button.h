#pragma once
// An award's button in the awards room: its normal picture when the player
// has the award, its disabled picture otherwise, also while hovered. Hovering
// shows the room's tooltip and a highlight and, for an obtained award, the
// room's effect at the button. Clicking does nothing.

#include "awards/award_manager.h"
#include "ui/button.h"

class cAwardButton : public Engine::cButtonPrototype
{
public:
    cAwardButton(Engine::cView* _parent, const cAwardManager::eAwardType _award);
    ~cAwardButton() noexcept(false) override;

    // The award's entry: "TipText", then "Button" with its pictures,
    // "progress_type" and "Additive".
    void loadXML(Engine::iXML* _xml_doc) override;
    void setObtained(Engine::Bool _obtained);

    void enabled() override;
    void disabled() override;
    void setStatePicture(Engine::eButtonState _state) override;
    void clicked() override {}
    void unclicked() override {}
    void hovered() override;
    void unhovered() override;

    cAwardManager::eAwardType getAwardType() const { return m_award; }
    Engine::Bool isObtained() const { return m_obtained; }
    const Engine::WString& getTipText() const { return m_tip_text; }
    Engine::Int getProgressType() const { return m_progress_type; }
    Engine::cPicture* getAdditive() const { return m_additive; }
    Engine::iResourcePtr getNormalTexture() const { return m_texture; }
    Engine::iResourcePtr getDisabledTexture() const { return m_texture_disabled; }

private:
    class cAwardTip* roomTip() const;

    cAwardManager::eAwardType m_award;
    Engine::iResourcePtr m_texture = nullptr;
    Engine::iResourcePtr m_texture_disabled = nullptr;
    Engine::cPicture* m_additive = nullptr;
    Engine::WString m_tip_text;
    Engine::Bool m_obtained = false;
    Engine::Int m_progress_type = 0;
};
