#pragma once
// A text line for amounts. With more than three glyphs it groups the digits
// in threes from the right without separator characters: within a group the
// last digit stays, the middle one moves right by a third of the offset and
// the first by two thirds, so the gaps inside a group shrink and those
// between groups grow. A non-digit ends a run of digits and stays put. Only
// the sprite-list mode (every price text loaded from a layout) regroups.

#include "ui/text_line.h"

namespace Engine
{

class cPriceText : public cTextLine
{
public:
    explicit cPriceText(cView* _parent);
    cPriceText(const cPriceText& _other);
    ~cPriceText() noexcept(false) override;

    // The text line's attributes, then "DegreeOffset".
    void loadXML(iXML* _xml_doc) override;
    void makeLetters() override;

    static Bool isDigit(char16_t _chr) { return _chr >= u'0' && _chr <= u'9'; }
    Float getDegreeOffset() const { return m_degree_offset; }

private:
    // Pixels spread over the three digits of a group.
    Float m_degree_offset = 4.0f;
};

}  // namespace Engine
