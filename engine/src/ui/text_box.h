#pragma once
// A one-line text the player types into. While it is enabled it takes the
// typed characters from the input object: a confirm callback may refuse
// each one; backspace removes the last character; line feed and return
// change nothing; any other character is appended while the width of the
// last layout, the caret's width and the character's width (its unscaled
// advance, a space SpaceWidth x Multiplier) stay below MaxLength. With a
// TrueType font nothing is refused for its width. A changed callback hears
// of every handled character, changed or not.
//
// The caret is the font's underscore drawn by a letter after the end of the
// text (before its start while a right-to-left language is typed), blinking
// every BlinkingPeriod seconds while the text box is processed. A typed text
// is never translated.

#include "ui/text_line.h"

namespace Engine
{

class cLetter;

class cTextBox : public cTextLine
{
public:
    using fConfirmCharCallback = Bool (*)(const char16_t& _chr);
    using fTextChangedCallback = void (*)(cView* _text_box);

    explicit cTextBox(cView* _parent);
    // Unbinds the keyboard first.
    ~cTextBox() noexcept(false) override;

    // The blink, then the text line's process.
    void process() override;
    // The text line's attributes, "MaxLength" and "BlinkingPeriod", and the
    // caret from the font's underscore.
    void loadXML(iXML* _xml_doc) override;
    void parentTransparenty() override;
    void enabled() override;
    void disabled() override;
    // The text line's layout, then the caret after the text.
    void makeLetters() override;

    void setConfirmCharCallback(fConfirmCharCallback _callback) { m_confirm = _callback; }
    void setChangedCallback(fTextChangedCallback _callback) { m_changed_callback = _callback; }

    // The character handler bound while the text box is enabled.
    static void onChar(char16_t _chr, cView* _view);

    cLetter* getCaret() const { return m_caret; }
    Float getCaretWidth() const { return m_caret_width; }
    Bool isCaretShown() const { return m_caret_phase; }
    Bool isRightToLeftTyping() const { return m_right_to_left_typing; }
    Float getMaxLength() const { return m_max_length; }
    Float getBlinkingPeriod() const { return m_blinking_period; }

protected:
    // The sprite list's layout, then the caret after the text: the draw pass
    // lays a changed line out this way before the line is next processed.
    void makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame,
                     Float _alpha_factor) override;

private:
    // Places the caret by the width of the last layout.
    void placeCaret();
    void handleChar(char16_t _chr);
    // The width a typed character adds, or false when the font cannot draw it.
    Bool charWidth(char16_t _chr, Float& _width) const;

    Bool m_right_to_left_typing = false;
    fConfirmCharCallback m_confirm = nullptr;
    fTextChangedCallback m_changed_callback = nullptr;
    Float m_max_length = 10.0f;
    Float m_blinking_period = 0.7f;
    Bool m_caret_phase = true;
    Float m_blink_timer = 0.0f;
    cLetter* m_caret = nullptr;
    Float m_caret_width = 0.0f;
    // The caret has its glyph: without one it stays hidden.
    Bool m_caret_ready = false;
};

}  // namespace Engine
