#pragma once
// A background view that fades in and out by setting the alpha of its
// direct child controls over ShowTime or HideTime seconds: alphaShow fades in,
// alphaHide fades out and then hides, alphaDiscard fades out and then
// discards. A fade started during another goes on from the alpha reached.
// Unlike the fade of a top-level view it works anywhere in the tree, holds
// nothing else still, and advances only while the view is processed (shown
// and enabled along its ancestors). Hiding the view by any means ends it.
//
// Derived views hang their own behaviour on onAlphaShow (the fade-in has
// ended) and onAlphaHide (the fade-out to hide has ended; it hides).
// A ShowTime or HideTime of 0 or less makes its fade end at once.

#include "ui/back.h"

namespace Engine
{

class cAlphaBack : public cBack
{
public:
    enum eAlphaState : Int
    {
        AS_SHOW = 0,
        AS_HIDE = 1,
        AS_DISCARD = 2,
        AS_NONE = 3,
    };

    explicit cAlphaBack(cView* _parent);
    ~cAlphaBack() noexcept(false) override;

    void process() override;
    // The background, then "ShowTime" and "HideTime".
    void loadXML(iXML* _xml_doc) override;
    void hid() override;

    // Shows the view and fades it in.
    virtual void alphaShow();
    // Fades it out, then hides it.
    virtual void alphaHide();
    // Fades it out from alpha 1, then disables and discards it.
    virtual void alphaDiscard();
    virtual void onAlphaShow() {}
    virtual void onAlphaHide();

    // Stops the fade where it is.
    void alphaNone();
    Bool isClosing() const { return m_alpha_state == AS_HIDE || m_alpha_state == AS_DISCARD; }
    // Sets the alpha of every direct child that is a control; other
    // children are left alone.
    void setupAlpha(Float _alpha);

    Int getAlphaState() const { return m_alpha_state; }
    Float getAlphaTimer() const { return m_alpha_timer; }
    Float getAlpha() const { return m_alpha; }
    Float getShowTime() const { return m_show_time; }
    Float getHideTime() const { return m_hide_time; }
    void setShowTime(Float _time) { m_show_time = _time; }
    void setHideTime(Float _time) { m_hide_time = _time; }

protected:
    // The end of the running fade: the last alpha, then the hook or the
    // discard; the state is none afterwards, whatever the hook started.
    void endAlphaFade();

    Int m_alpha_state = AS_NONE;
    Float m_show_time = 1.0f;
    Float m_hide_time = 1.0f;
    Float m_alpha_timer = 0.0f;
    Float m_alpha = 0.0f;
};

}  // namespace Engine
