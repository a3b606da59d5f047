#pragma once
// The views of the tutorial's tips, each a top-level view the manager opens
// and closes (tutorial_manager.h).
//
// cCommonHelpTip: a box (picture), the tip's wrapped text and an OK button,
// placed around a point and faded in. When a player of this machine has done
// the tip before, the box is the one that carries the skip check box
// ("ImageCheckbox"): ticked on OK, this player skips every tip seen on this
// machine from then on. The layout gives the text's and the button's places
// as offsets from the tip's point; only its "Enable" lets the view take input.
//
// cArrowHelpTip: the same box beside a target (a point, or a control that it
// may follow) on the side that faces the screen centre, with an arrow between
// box and target that bounces 8 units to and fro along the line from its rest
// toward the box; the picture is authored pointing down-left and mirrored for
// the other quarters. It closes itself once its tip is done, or once the
// control it points at is gone.
//
// cActionTip: looks and moves as the arrow tip, with a layout of its own, and
// closes itself only when its done test passes.
//
// The views reach the manager through getTutorialManager and do nothing with
// it when there is none.

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"
#include "tutorial/tutorial_manager.h"
#include "ui/view.h"
#include "ui/view_set.h"

namespace Engine
{
class cButtonPrototype;
class cCheckButton;
class cControl;
class cMultilineText;
class cPicture;
class cTextButton;
class cTextLine;
class iXML;
}  // namespace Engine

class cCommonHelpTip : public Engine::cView
{
public:
    explicit cCommonHelpTip(Engine::cView* _parent);
    ~cCommonHelpTip() noexcept(false) override;
    cCommonHelpTip(const cCommonHelpTip&) = delete;
    cCommonHelpTip& operator=(const cCommonHelpTip&) = delete;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Loads the view's own layout file.
    virtual void loadXML();
    // Places the children around the tip's point.
    virtual void updatePosition();
    // The control the tip points at; none for a common tip.
    virtual Engine::cControl* getPointed() { return nullptr; }

    // -1 restores the layout's value; any other value goes through.
    void setTextMultiplier(Engine::Float _multiplier);
    void setTextInterlinear(Engine::Float _interlinear);
    void setTipIndex(Engine::Int _tip) { m_tip_index = _tip; }
    Engine::Int getTipIndex() const { return m_tip_index; }

    void startup(const Engine::Vector2& _position, const Engine::WString& _text);
    // The plain box, or the one with the skip option when a player of this
    // machine has done the tip.
    void updateStopBtn();
    Engine::Bool isSkipTutor();
    // Closes the tip and tells the manager; nothing while it fades out to
    // be hidden.
    void stopMe();

    // The OK button's handler: the skip option, the manager told, closed.
    static void onOk(Engine::cButtonPrototype* _sender);

    Engine::cPicture* getImage() const { return m_image; }
    Engine::cMultilineText* getText() const { return m_text; }
    Engine::cTextButton* getOkButton() const { return m_ok_button; }
    Engine::cPicture* getImageCheckbox() const { return m_image_checkbox; }
    Engine::cCheckButton* getStopTutorBtn() const { return m_stop_tutor_btn; }
    Engine::cTextLine* getSkipTutorText() const { return m_skip_tutor_text; }

protected:
    Engine::Vector2 m_position;
    Engine::Vector2 m_text_offset;
    Engine::Vector2 m_ok_offset;
    Engine::cPicture* m_image = nullptr;
    Engine::cMultilineText* m_text = nullptr;
    Engine::cTextButton* m_ok_button = nullptr;
    Engine::cPicture* m_image_checkbox = nullptr;
    Engine::cCheckButton* m_stop_tutor_btn = nullptr;
    Engine::cTextLine* m_skip_tutor_text = nullptr;
    Engine::Float m_layout_text_mult = 1.0f;
    Engine::Float m_layout_interlinear = 0.0f;
    Engine::Int m_tip_index = -1;
};

class cArrowHelpTip : public cCommonHelpTip
{
public:
    explicit cArrowHelpTip(Engine::cView* _parent);
    ~cArrowHelpTip() noexcept(false) override;

    using cCommonHelpTip::loadXML;
    void loadXML(Engine::iXML* _xml_doc) override;
    void loadXML() override;
    void process() override;
    void updatePosition() override;
    Engine::cControl* getPointed() override { return m_pointed; }

    void startup(const Engine::WString& _text, Engine::cControl* _pointed,
                 const Engine::Vector2& _point, Engine::Bool _follow);
    void setPointed(Engine::cControl* _pointed);
    // Advances the bounce and places box and arrow again.
    void processArrowEffect();

    // The OK button's handler: closed and the manager told, without the skip
    // option.
    static void onOk(Engine::cButtonPrototype* _sender);

    Engine::cPicture* getArrow() const { return m_arrow; }
    Engine::Float getSwing() const { return m_swing; }
    // The point the tip was placed at.
    const Engine::Vector2& getTargetPoint() const { return m_target_point; }

protected:
    // Whether the pointed control still exists.
    Engine::Bool isPointedAlive() const;
    void pointAt(Engine::cControl* _pointed);

    Engine::cControl* m_pointed = nullptr;
    Engine::ViewId m_pointed_id = -1;
    Engine::Bool m_follow = false;
    Engine::Vector2 m_target_point;
    Engine::Vector2 m_pointed_offset;
    Engine::Vector2 m_arrow_offset;
    Engine::cPicture* m_arrow = nullptr;
    Engine::Vector2 m_arrow_base;
    Engine::Vector2 m_swing_vector;
    Engine::Float m_swing = 0.0f;
    Engine::Float m_arrow_frequency = 2.0f;
    Engine::Float m_phase = 0.0f;
    Engine::Vector2 m_screen_center;
};

class cActionTip : public cArrowHelpTip
{
public:
    explicit cActionTip(Engine::cView* _parent);
    ~cActionTip() noexcept(false) override;

    using cArrowHelpTip::loadXML;
    void loadXML() override;
    void process() override;

    void startup(const Engine::WString& _text, Engine::cControl* _pointed,
                 cTutorialManager::fTipTest _done_test, const Engine::Vector2& _point,
                 Engine::Bool _follow);

private:
    cTutorialManager::fTipTest m_done_test = nullptr;
};
