#pragma once
// One line of text. A text line draws in one of three modes, fixed when it
// is built:
//   letter mode      a bitmap font, sprite-list flag off (a line made in
//                    code): one cLetter child per glyph, kept in a pool;
//   sprite-list mode a bitmap font, sprite-list flag on (every line loaded
//                    from a layout, and copies of one): one sprite per glyph
//                    in the line's own list, drawn with the font's texture;
//   TrueType mode    the constant game/TTFUsage: the whole text rendered
//                    into one texture (cFontRenderTarget), drawn as one quad.
// A bitmap font is a texture ("Texture") and a cFont ("Font") that places
// each character's glyph on it.
//
// The text is passed through the text table unless the line is not
// localized, and "/n" in a layout's "String" is a line feed, which draws
// nothing. With game/RightToLeftEnable on (and "IgnoreRightToLeft" off) the
// text is drawn in display order (rotateString).
//
// Glyphs are rebuilt lazily: setters raise the changed flag and makeLetters
// lays the text out again when it is next processed, shown, measured, or set
// on a shown line that is not processed. An unchanged line does no work per
// frame. A bitmap line without its font or texture lays out nothing; one
// without its font has no character available.

#include <deque>
#include <vector>

#include "ui/control.h"

namespace Engine
{

class cLetter;
struct sLayoutParams;

class cTextLine : public cControl
{
public:
    explicit cTextLine(cView* _parent);
    // Shares the source's font and texture (a TrueType copy renders its own
    // texture) and takes its text; the letter pool starts empty.
    cTextLine(const cTextLine& _other);
    ~cTextLine() noexcept(false) override;

    void process() override;
    // Reads the control's attributes, then "String", "Texture", "Font",
    // "SpaceWidth", "Multiplier", "Localized", "Intersymbol",
    // "IgnoreRightToLeft", "Align" (absent: 0) and "Color".
    void loadXML(iXML* _xml_doc) override;
    void showed() override;
    void disabled() override;
    // In letter mode every letter takes the same alpha.
    void setAlpha(const Float& _v) override;
    // A change too small to alter the packed ARGB value is ignored.
    void setColor(const DXColor& _v) override;
    void setDeep(const Float& _v) override;
    // The line's own texture in sprite-list and TrueType modes.
    iResourcePtr getPicture() const override;

    virtual const String& getTexture() const { return m_texture_name; }
    virtual void setTexture(const String& _name);
    virtual Float& getMultiplier() { return m_multiplier; }
    virtual void setMultiplier(const Float& _v);
    // 0 centred on the position, 1 starting at it, 2 ending at it.
    virtual UInt& getAlign() { return m_align; }
    virtual void setAlign(const UInt& _v);
    virtual Bool& getTTFUsage() { return m_ttf_usage; }
    virtual void setTTFUsage(const Bool& _v);
    // Lays a changed bitmap line out first.
    virtual Float getWidth();
    virtual Float getHeight();
    virtual Bool& getLocalized() { return m_localized; }
    // Applies at the next setText or layout.
    virtual void setLocalized(const Bool& _v) { m_localized = _v; }
    // Rebuilds the glyphs of a changed bitmap line (text_layout.cpp).
    virtual void makeLetters();
    // Renders a changed TrueType line's text into its texture.
    virtual void updateText();
    // What each character of _text adds to the width of this line showing
    // it, in text order, so that the width of any part of _text is the sum of
    // its values added from the part's start (text_layout.cpp). False, and no
    // values, when the width is no such sum: TrueType lines, right-to-left
    // lines, lines that translate their text, and lines without their font.
    Bool measureAdvances(const WString& _text, std::vector<Float>& _advances) const;

    // Stores the text (translated when localized). An unchanged bitmap text
    // does nothing; a TrueType line renders again every time.
    void setText(const WString& _text);
    const WString& getText() const { return m_text; }
    void setFont(const String& _name);
    const String& getFont() const { return m_font_name; }
    Float getSpaceWidth();
    // True in TrueType mode; otherwise whether the font has the character.
    Bool isCharAvail(const char16_t _chr);
    void setTextColor(const DXColor& _color);
    Float getIntersymbol() const { return m_intersymbol; }
    Bool isRightToLeft() const { return m_right_to_left; }

    // The display order of a right-to-left text: the characters reversed,
    // except that each run of ASCII letters and digits keeps its reading
    // order. The result lives until the next call.
    static const WString& rotateString(const WString& _source);

    // The letters of letter mode, in pool order.
    const std::deque<cLetter*>& getLetters() const { return m_letters; }

    // How many times any text line laid its glyphs out (makeLetters or
    // makeSprites doing work): the benchmark's count of idle relayouts.
    static ULong getLayoutCount();

protected:
    void makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha_factor) override;
    void makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame,
                     Float _alpha_factor) override;

    Bool isLetterMode() const { return !m_ttf_usage && !m_multi_sprites; }
    // The bitmap modes have their font and its texture.
    Bool hasBitmapFont() const;
    // The text as it is drawn: translated again when localized, then in
    // display order when right to left.
    WString textToDraw() const;
    void releaseResources();

    std::deque<cLetter*> m_letters;
    WString m_text;
    String m_font_name;
    String m_texture_name;
    Float m_space_width = 10.0f;
    Float m_multiplier = 1.0f;
    Float m_width = 0.0f;
    Float m_height = 0.0f;
    Float m_intersymbol = 1.0f;
    UInt m_align = 0;
    Bool m_localized = true;
    iResourcePtr m_font = nullptr;
    iResourcePtr m_texture = nullptr;
    Bool m_right_to_left = false;
    Bool m_ignore_right_to_left = false;
    Bool m_ttf_usage = false;

private:
    void readConstants();
    // Counts a layout for getLayoutCount.
    static void countLayout();
    // The font, its image's size and the spacing a layout of this line uses.
    sLayoutParams layoutParams() const;
};

}  // namespace Engine
