#pragma once
// A value between Min and Max stepped by two arrows (Delta a click), shown
// and set as a percentage by an optional scroll bar and shown by an optional
// progress bar. Every change lands in setValue, which clamps it, moves the
// bars, switches the arrows and then, last, tells the change handler, so a
// handler that reads the control sees it whole. Setting the value it already
// has changes nothing and calls nobody.

#include "ui/picture.h"

namespace Engine
{
class cAnimButton;
class cButtonPrototype;
class cProgressFloat;
class cScrollBox;
}  // namespace Engine

class cSpinCtrl : public Engine::cPicture
{
public:
    using fOnChange = void (*)(Engine::cView* _sender, Engine::Float _value);

    explicit cSpinCtrl(Engine::cView* _parent);

    // The picture, "Min", "Max", "Value" (not clamped), "Delta", the arrows
    // ("ForwardButton", "BackButton") and the optional "ScrollBar" and
    // "ProgressFloat".
    void loadXML(Engine::iXML* _xml_doc) override;
    virtual fOnChange& getOnChange() { return m_on_change; }
    virtual void setOnChange(const fOnChange& _handler) { m_on_change = _handler; }

    void setValue(Engine::Float _value);
    void onUpBtn();
    void onDownBtn();
    // The scroll bar moved to the percentage _val; the bar stays where it is.
    void onScrollChange(Engine::Float _val);
    void updateArrows();
    void setRangeAndValue(Engine::Float _value, Engine::Float _min, Engine::Float _max);
    void setDelta(Engine::Float _delta) { m_delta = _delta; }

    // (Value - Min) / (Max - Min) * 100; 0 when the range is empty, where the
    // quotient has no meaning.
    Engine::Float getPercent() const;
    Engine::Float percentToValue(Engine::Float _percent) const;

    Engine::Float getValue() const { return m_value; }
    Engine::Float getMin() const { return m_min; }
    Engine::Float getMax() const { return m_max; }
    Engine::Float getDelta() const { return m_delta; }
    Engine::cAnimButton* getForwardButton() const { return m_forward; }
    Engine::cAnimButton* getBackButton() const { return m_back; }
    Engine::cScrollBox* getScrollBar() const { return m_scroll_bar; }
    Engine::cProgressFloat* getProgressFloat() const { return m_progress; }

    static void s_onUpBtn(Engine::cButtonPrototype* _button);
    static void s_onDownBtn(Engine::cButtonPrototype* _button);
    static void s_onScrollChange(Engine::cView* _bar, Engine::Float _val);

private:
    Engine::cAnimButton* m_forward = nullptr;
    Engine::cAnimButton* m_back = nullptr;
    Engine::cScrollBox* m_scroll_bar = nullptr;
    Engine::cProgressFloat* m_progress = nullptr;
    Engine::Float m_min = 0.0f;
    Engine::Float m_max = 0.0f;
    Engine::Float m_value = 0.0f;
    Engine::Float m_delta = 0.0f;
    fOnChange m_on_change = nullptr;
    Engine::Bool m_sync_scroll_bar = true;
};
