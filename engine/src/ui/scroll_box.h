#pragma once
// A horizontal (Layout 0) or vertical (Layout 1) bar with a draggable thumb
// that chooses a value between Min, at the end with the smaller coordinate,
// and Max, at the other end. Bar and thumb are textured buttons. A press on
// either starts a drag; while it runs the thumb follows the cursor, clamped to
// the bar, and the change callback reports each new value; the release, or
// the thumb being hidden, or the bar being disabled ends it (the drag
// callback hears true at the start and false at the end). setValue and
// loadXML place the thumb without a callback and without clamping.
//
// The thumb's centre runs from one end of the bar to the other: its own size
// does not shorten the range. A bar that cannot map a position to a value
// (Max equal to Min, no length along its axis, or a Layout other than 0 or 1)
// puts the thumb at the low end and leaves the value alone while dragging.

#include "ui/textured_button.h"

namespace Engine
{

class cScrollBox : public cButton
{
public:
    using fOnChange = void (*)(cView* _sender, Float _value);
    using fOnDrag = void (*)(cView* _sender, Bool _dragging);

    // The thumb, always a child of the bar that made it.
    class cSlider : public cButton
    {
    public:
        explicit cSlider(cScrollBox* _bar);
        ~cSlider() noexcept(false) override;

        void hid() override;
        void clicked() override;
        void unclicked() override;

    private:
        cScrollBox* bar() const { return static_cast<cScrollBox*>(getParent()); }
    };

    explicit cScrollBox(cView* _parent);
    ~cScrollBox() noexcept(false) override;

    // Drag tracking only: the bar plays no animation and runs no per-frame
    // callback of its own.
    void process() override;
    // The button, the child "Slider" for the thumb, then "Max", "Min",
    // "Value" and "Layout" (absent: 0).
    void loadXML(iXML* _xml_doc) override;
    void clicked() override;
    void unclicked() override;
    // Ends a running drag: a disabled bar no longer follows the cursor.
    void disabled() override;

    virtual const fOnDrag& getOnDrag() const { return m_on_drag; }
    virtual void setOnDrag(const fOnDrag& _v) { m_on_drag = _v; }
    virtual const fOnChange& getOnChange() const { return m_on_change; }
    virtual void setOnChange(const fOnChange& _v) { m_on_change = _v; }

    void placeSlider();
    void setValue(Float _value);
    void setValue(Float _value, Float _min, Float _max);
    Float getValue() const { return m_value; }
    Float getMin() const { return m_min; }
    Float getMax() const { return m_max; }
    Int getLayout() const { return m_layout; }
    void startDrag();
    void endDrag();
    Bool isDragging() const { return m_dragging; }
    cSlider* getSlider() const { return m_slider; }

private:
    // The bar's axis and the coordinates of its two ends along it.
    struct sAxis
    {
        Vector2 axis;
        Float lo = 0.0f;
        Float hi = 0.0f;
    };
    sAxis getAxis() const;

    cSlider* m_slider = nullptr;
    Int m_layout = 0;
    Bool m_dragging = false;
    Float m_max = 0.0f;
    Float m_min = 0.0f;
    Float m_value = 0.0f;
    fOnChange m_on_change = nullptr;
    fOnDrag m_on_drag = nullptr;
};

}  // namespace Engine
