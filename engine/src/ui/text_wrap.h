#pragma once
// Where a paragraph of a wrapped text breaks into lines (cMultilineText).
//
// A cWrapMeasure answers whether a part of the paragraph fits the box. On a
// bitmap line the width of a part is the sum of what each of its characters
// adds, in text order (cTextLine::measureAdvances), so the widths of every
// part that starts at one place come from one walk along the text. While no
// character ahead adds a negative width those widths only grow, and the first
// end that does not fit bounds every search: a rebuild then measures each
// character of the paragraph about once. Lines whose width is not such a sum
// (TrueType, right to left, translated) are measured by showing each
// candidate on a line, one layout a candidate.
//
// The break functions return the lines as parts of the paragraph: wrap
// style 0 breaks at spaces only, the other styles also cut words and trim
// continuation lines (multiline_text.h describes both).

#include <cstddef>
#include <vector>

#include "base/engine_string.h"
#include "base/types.h"

namespace Engine
{

class cTextLine;

struct sLineSpan
{
    std::size_t from = 0;
    std::size_t to = 0;
};

class cWrapMeasure
{
public:
    // By the advances of the paragraph's characters, one value each.
    cWrapMeasure(std::vector<Float> _advances, Float _box_width);
    // By showing each candidate on _line; the paragraph must outlive the
    // measure.
    cWrapMeasure(const WString& _paragraph, cTextLine* _line, Float _box_width);

    // The part [_from, _to) of the paragraph is no wider than the box.
    Bool fits(std::size_t _from, std::size_t _to);
    // The first end at which the part from _from no longer fits, when every
    // part from _from that ends before it fits and none from there on does;
    // one past the paragraph's end when every part fits; npos when the widths
    // from _from are not known to grow.
    std::size_t limit(std::size_t _from);

    // How many candidate parts any measure was asked about.
    static ULong getMeasureCount();

private:
    // The widths of the parts from _from: m_widths[k] is that of [_from, _from + k).
    void startAt(std::size_t _from);
    void extendTo(std::size_t _to);

    std::vector<Float> m_advances;
    // m_growing[i]: no character from i on adds a negative width (or NaN).
    std::vector<Bool> m_growing;
    std::vector<Float> m_widths;
    std::size_t m_from = 0;
    const WString* m_paragraph = nullptr;
    cTextLine* m_line = nullptr;
    Float m_box_width = 0.0f;
};

std::vector<sLineSpan> breakAtSpaces(const WString& _paragraph, cWrapMeasure& _measure);
std::vector<sLineSpan> breakAndSplit(const WString& _paragraph, cWrapMeasure& _measure);

}  // namespace Engine
