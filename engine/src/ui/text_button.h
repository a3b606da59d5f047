#pragma once
// Buttons with a one-line caption. cTextButtonT puts a caption, a text line
// of its own label class, on a textured button (cButton: the list box's
// items) or on a frame button (through cTextButton, the standard button of
// every dialog). The caption stands one unit of depth in front of the button
// and, unless "UseTextPosition" keeps it where its own layout puts it, on
// the button's position.
//
// While the button is hovered the caption's glyphs stand alternately Offset
// below and above the line (the first below); they travel there, and back
// when the hover ends, at Speed units a second, and stop exactly on their
// targets. The glyphs move in place in the label's sprite list: nothing is
// rebuilt, and a label at rest does no per-frame glyph work.
//
// cTextButton also gives each button state the caption's own colour
// ("Color", "color_disabled", "color_hover", "color_pressed"), scale
// ("Multiplier" and its "_disabled", "_hover", "_pressed" forms) and offset
// from the button's position ("offset" and its forms), applied at once when
// the state changes.

#include "ui/anim_button.h"
#include "ui/text_line.h"
#include "ui/textured_button.h"

namespace Engine
{

template <class _BaseClass>
class cTextButtonT : public _BaseClass
{
public:
    class cBtnText : public cTextLine
    {
    public:
        explicit cBtnText(cView* _parent);
        // A copy stands still until its button's next state change.
        cBtnText(const cBtnText& _other);
        ~cBtnText() noexcept(false) override;

        // The text line, then the wave's glyph travel while it runs.
        void process() override;
        void loadXML(iXML* _xml_doc) override;

        void startWave();
        void stopWave();
        Bool isWaving() const { return m_wave; }
        Bool isAnimating() const { return m_animating; }
        Float getOffset() const { return m_offset; }
        Float getSpeed() const { return m_speed; }

        // The caption's colour, scale and offset per eButtonState.
        const DXColor& getStateColor(eButtonState _state) const { return m_state_colors[_state]; }
        Float getStateScale(eButtonState _state) const { return m_state_scales[_state]; }
        const Vector2& getStateOffset(eButtonState _state) const { return m_state_offsets[_state]; }

    private:
        DXColor m_state_colors[4];
        Vector2 m_state_offsets[4];
        Float m_state_scales[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        Bool m_wave = false;
        Float m_offset = 100.0f;
        Float m_speed = 200.0f;
        Bool m_animating = false;
    };

    explicit cTextButtonT(cView* _parent);
    cTextButtonT(const cTextButtonT& _other);
    ~cTextButtonT() noexcept(false) override;

    // The button, then the caption from the child "Text", then
    // "UseTextPosition".
    void loadXML(iXML* _xml_doc) override;
    // The caption takes the button's alpha.
    void setAlpha(const Float& _v) override;
    // Raises the wave for the hover state and lowers it for the others.
    void setState(eButtonState _state) override;

    // An equal text changes nothing.
    void setText(const WString& _text);
    const WString& getText() const;
    cBtnText* getLabel() const { return m_label; }
    Bool getUseTextPosition() const { return m_use_text_position; }

protected:
    Bool m_use_text_position = false;
    cBtnText* m_label = nullptr;
};

extern template class cTextButtonT<cButton>;
extern template class cTextButtonT<cAnimButton>;

class cTextButton : public cTextButtonT<cAnimButton>
{
public:
    explicit cTextButton(cView* _parent);
    cTextButton(const cTextButton& _other);
    ~cTextButton() noexcept(false) override;

    // Also the caption's colour, scale and offset of the new state.
    void setState(eButtonState _state) override;
};

}  // namespace Engine
