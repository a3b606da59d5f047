#pragma once
// Buttons that show their state by a frame of their picture's frame grid.
//
// cAnimButton shows "frame_normal", "frame_hover", "frame_pressed" or
// "frame_disabled" (0 when absent) for its state; its animation never runs by
// itself, whatever the layout's PlayAnimation says. Right after loading it
// shows the frame of the normal state when it is effectively enabled and of
// the disabled state when not.
//
// cCheckButton is a check box: every release of a press on it toggles it,
// wherever the release happens (a release outside clicks nothing but still
// toggles), and reports the new value to the check callback. Its tick, a
// child picture loaded from the child "Tick", follows the checked flag when
// the box is loaded and at each of its frames, so setChecked shows within one
// frame while the box is enabled.

#include "ui/button.h"

namespace Engine
{

class cAnimButton : public cButtonPrototype
{
public:
    explicit cAnimButton(cView* _parent);
    cAnimButton(const cAnimButton& _other);
    ~cAnimButton() noexcept(false) override;

    void loadXML(iXML* _xml_doc) override;
    void setStatePicture(eButtonState _state) override;

    // Indexed by eButtonState.
    UInt getStateFrame(eButtonState _state) const { return m_frames[_state]; }

protected:
    UInt m_frames[4] = {0, 0, 0, 0};
};

class cCheckButton;
using fCheckCallback = void (*)(cCheckButton* _box, Bool _checked);

class cCheckButton : public cAnimButton
{
public:
    explicit cCheckButton(cView* _parent);
    // Copies the checked flag and the tick; the copy has no check callback.
    cCheckButton(const cCheckButton& _other);
    ~cCheckButton() noexcept(false) override;

    void process() override;
    void loadXML(iXML* _xml_doc) override;
    void unclicked() override;

    virtual fCheckCallback& getCheckCallback() { return m_check_callback; }
    virtual void setCheckCallback(const fCheckCallback& _v) { m_check_callback = _v; }
    virtual Bool& isChecked() { return m_checked; }
    // The tick follows at the box's next frame.
    virtual void setChecked(const Bool& _v) { m_checked = _v; }

    cPicture* getTick() const { return m_tick; }

protected:
    void syncTick();

    fCheckCallback m_check_callback = nullptr;
    cPicture* m_tick = nullptr;
    Bool m_checked = false;
};

}  // namespace Engine
