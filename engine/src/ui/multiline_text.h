#pragma once
// A text of several lines inside a box. The text is split at line feeds
// ("/n" in a layout is one) and, with WrapText on, each paragraph is wrapped
// to the box's width; every resulting line is a cTextLine child copied from
// a hidden prototype that reads the same layout element, so font, size,
// horizontal alignment, colour and depth come from there. Lines lie one
// interlinear apart; the vertical alignment shifts the block inside the box.
// The multiline text itself draws nothing.
//
// Wrap style 0 breaks at spaces only: a word wider than the box stays whole
// on its own line. Any other style also cuts such a word where a halving
// search finds the longest piece that fits, trims spaces and tabs from the
// ends of continuation lines, and keeps at least one character on a line,
// so a box narrower than one character still ends. Where the breaks fall is
// found in text_wrap.h, from the advances of the characters on bitmap lines,
// so a rebuild takes time in proportion to the text.
//
// Changes are collected and the lines rebuilt once, in the next process;
// loadXML and setText with immediately rebuild at once. A rebuild discards
// every line view and makes new ones.

#include <vector>

#include "ui/control.h"

namespace Engine
{

class cTextLine;

class cMultilineText : public cControl
{
public:
    explicit cMultilineText(cView* _parent);
    // Copies the settings and a copy of the prototype; no text, no lines.
    cMultilineText(const cMultilineText& _other);
    ~cMultilineText() noexcept(false) override;

    // The control's process, then the rebuild when one is due.
    void process() override;
    // The view's attributes; the prototype's text line attributes; the text
    // from the child "Text" or else "String"; "size", "Localized",
    // "Interlinear", "WrapText", "VerticalAlign" (absent: 3) and "WrapStyle"
    // (absent: 0). Rebuilds at once.
    void loadXML(iXML* _xml_doc) override;
    // Only the view's: the multiline text never joins the draw set.
    void showed() override;
    void hid() override;
    // Reaches every current line.
    void setAlpha(const Float& _v) override;

    virtual const WString& getText() const { return m_text; }
    virtual void setText(const WString& _text, Bool _immediately = false);
    // The setters below only store: the value applies at the next rebuild.
    virtual const Bool& getLocalized() const { return m_localized; }
    virtual void setLocalized(const Bool& _v) { m_localized = _v; }
    virtual const Bool& getWrapText() const { return m_wrap_text; }
    virtual void setWrapText(const Bool& _v) { m_wrap_text = _v; }
    virtual const UInt& getWrapStyle() const { return m_wrap_style; }
    virtual void setWrapStyle(const UInt& _v) { m_wrap_style = _v; }
    // 0 centred on the position, 1 from the top edge, 2 from the bottom
    // edge, any other value: the first line at the position.
    virtual const UInt& getVerticalAlign() const { return m_vertical_align; }
    virtual void setVerticalAlign(const UInt& _v) { m_vertical_align = _v; }
    virtual void makeLines();

    // Makes line _k, placed _k interlinears below the position.
    cTextLine* newLine(UInt _k);
    // Wraps the paragraph onto _line, line _k, and further lines appended
    // after it; leaves _k at the last one.
    void wrapLine(const WString& _paragraph, UInt& _k, cTextLine* _line);

    Float getTextMultiplier() const;
    // Lines built later use it; no rebuild is asked for.
    void setTextMultiplier(Float _multiplier);
    Float getTextInterlinear() const { return m_interlinear; }
    void setTextInterlinear(Float _interlinear);
    // Asks for a rebuild at the next process.
    void changed() { m_rebuild = true; }
    Bool isRebuildDue() const { return m_rebuild; }
    // For lines made later.
    void setLinesColor(DWORD _color);
    // The widest line and the block's height; (0, 0) without lines.
    Vector2 getTextSize();
    static void replaceLineBreaks(WString& _text);

    const std::vector<cTextLine*>& getLines() const { return m_lines; }
    cTextLine* getPrototype() const { return m_prototype; }

    // How many rebuilds and how many measured candidate lines any multiline
    // text has made: the benchmark's figures.
    static ULong getRebuildCount();
    static ULong getMeasureCount();

private:
    std::vector<cTextLine*> m_lines;
    cTextLine* m_prototype = nullptr;
    WString m_text;
    Bool m_rebuild = true;
    Float m_interlinear = 40.0f;
    Bool m_localized = true;
    UInt m_vertical_align = 3;
    DXColor m_line_color;
    Bool m_wrap_text = false;
    UInt m_wrap_style = 0;
};

}  // namespace Engine
