#pragma once
// The base of every button. While it is enabled and shown it follows the
// primary mouse button and the mouse through handlers bound in the input
// object: the cursor over it hovers it, the button going down over it presses
// it, and coming up again over it clicks it (moving out and back in while
// pressed still clicks; releasing outside cancels). Hit tests use the cursor
// of the frame (ui/cursor.h).
//
// The base draws nothing of its own per state: showing a state's picture is
// setStatePicture, which derived buttons implement. An inactive button shows
// the disabled picture in every state and ignores presses, but is still
// hovered. A texture mask restricts the hit area to the opaque pixels of an
// image stretched over the button. Of the shown buttons that take part in
// deep processing, only the deepest one under the cursor reacts; equal
// depths go to the one made first. While a modal view holds the pointer
// (ui/modal.h), a button outside it is neither hovered nor pressed, and a
// press it took before is cancelled at the release.

#include "graphics/mask.h"
#include "input/i_input.h"
#include "ui/picture.h"
#include "ui/view_set.h"

namespace Engine
{

enum eButtonState : Int
{
    BS_NONE = -1,
    BS_DISABLED = 0,
    BS_NORMAL = 1,
    BS_HOVER = 2,
    BS_PRESSED = 3,
};

class cButtonPrototype;
using fButtonCallback = void (*)(cButtonPrototype* _button);

class cButtonPrototype : public cPicture
{
public:
    explicit cButtonPrototype(cView* _parent);
    // Copies state, callbacks, SoundOnUnclick, the mask and inactivity and
    // takes its own references to the sounds; sound is enabled in the copy.
    cButtonPrototype(const cButtonPrototype& _other);
    ~cButtonPrototype() noexcept(false) override;

    void process() override;
    // Reads "IsDeepProcessing" (absent: off), "SoundOnUnclick",
    // "texture_mask" (absent: no mask) and the child "Sounds" with "Click"
    // and "Hover".
    void loadXML(iXML* _xml_doc) override;
    void showed() override;
    void hid() override;
    // Binds the mouse handlers and evaluates the cursor at once.
    void enabled() override;
    void disabled() override;

    virtual void setState(eButtonState _state);
    // Shows the picture of a state; nothing in the base.
    virtual void setStatePicture(eButtonState /*_state*/) {}

    virtual fButtonCallback& getClickCallback() { return m_click; }
    virtual void setClickCallback(const fButtonCallback& _v) { m_click = _v; }
    virtual fButtonCallback& getPressCallback() { return m_press; }
    virtual void setPressCallback(const fButtonCallback& _v) { m_press = _v; }
    virtual fButtonCallback& getAuxCallback() { return m_aux; }
    virtual void setAuxCallback(const fButtonCallback& _v) { m_aux = _v; }
    virtual fButtonCallback& getHoverCallback() { return m_hover; }
    virtual void setHoverCallback(const fButtonCallback& _v) { m_hover = _v; }
    virtual fButtonCallback& getUnhoverCallback() { return m_unhover; }
    virtual void setUnhoverCallback(const fButtonCallback& _v) { m_unhover = _v; }
    virtual Bool& getSoundOnUnclick() { return m_sound_on_unclick; }
    virtual void setSoundOnUnclick(const Bool& _v) { m_sound_on_unclick = _v; }
    virtual Bool& isSoundEnabled() { return m_sound_enabled; }
    virtual void setSoundEnabled(const Bool& _v) { m_sound_enabled = _v; }

    // Whether a point of the scene hits the button: its rectangle, and with
    // a mask the mask's cell under the point.
    virtual Bool pointInRect(const Vector2& _point);
    virtual void clicked();
    virtual void unclicked();
    virtual void hovered();
    virtual void unhovered();

    eButtonState getState() const { return m_state; }
    void setInactive(const Bool& _v);
    Bool isInactive() const { return m_inactive; }
    // An empty name switches the mask off.
    void setTextureMask(const String& _name);
    // A mask already read; an empty one switches the mask off.
    void setMask(const cMask& _mask);
    Bool hasMask() const { return m_has_mask; }
    void setDeepProcessing(Bool _v);
    Bool isDeepProcessing() const { return m_deep_processing; }

    // The shown deep-processing buttons, by creation.
    static const UI::VIEW_SET& deepProcessingButtons();

    static void onMousePress(cView* _view);
    static void onMouseRelease(cView* _view);
    static void onMouseMove(eControl _control, Long _value, cView* _view);

protected:
    // Whether the button is the deepest deep-processing button at the point.
    Bool isTopmostAt(const Vector2& _point);
    void playSound(iResourcePtr _sound);
    void replaceSound(iResourcePtr& _slot, const String& _name);

    eButtonState m_state = BS_NONE;
    fButtonCallback m_click = nullptr;
    fButtonCallback m_hover = nullptr;
    fButtonCallback m_unhover = nullptr;
    fButtonCallback m_press = nullptr;
    fButtonCallback m_aux = nullptr;
    iResourcePtr m_click_sound = nullptr;
    iResourcePtr m_hover_sound = nullptr;
    cMask m_mask;
    Bool m_has_mask = false;
    Bool m_sound_enabled = true;
    Bool m_sound_on_unclick = false;
    Bool m_deep_processing = false;
    Bool m_inactive = false;
};

}  // namespace Engine
