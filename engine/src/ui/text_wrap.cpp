#include "ui/text_wrap.h"

#include <algorithm>

#include "ui/text_line.h"

namespace Engine
{

namespace
{

constexpr std::size_t npos = std::size_t(-1);

ULong s_measures = 0;

Bool isBlank(char16_t _c)
{
    return _c == u' ' || _c == u'\t';
}

// Without spaces and tabs at either end; a part of nothing else stays as it is.
sLineSpan trimmed(const WString& _text, sLineSpan _span)
{
    std::size_t first = _span.from;
    while (first < _span.to && isBlank(_text[first]))
        ++first;
    if (first == _span.to)
        return _span;
    std::size_t last = _span.to;
    while (isBlank(_text[last - 1]))
        --last;
    return sLineSpan{first, last};
}

}  // namespace

cWrapMeasure::cWrapMeasure(std::vector<Float> _advances, Float _box_width)
    : m_advances(std::move(_advances)), m_box_width(_box_width)
{
    m_growing.assign(m_advances.size() + 1, true);
    for (std::size_t i = m_advances.size(); i-- > 0;)
        m_growing[i] = m_growing[i + 1] && m_advances[i] >= 0.0f;
}

cWrapMeasure::cWrapMeasure(const WString& _paragraph, cTextLine* _line, Float _box_width)
    : m_paragraph(&_paragraph), m_line(_line), m_box_width(_box_width)
{
}

ULong cWrapMeasure::getMeasureCount()
{
    return s_measures;
}

void cWrapMeasure::startAt(std::size_t _from)
{
    if (_from == m_from && !m_widths.empty())
        return;
    m_from = _from;
    m_widths.assign(1, 0.0f);
}

void cWrapMeasure::extendTo(std::size_t _to)
{
    // Added one character at a time from the part's start, as the layout
    // adds them, so each width is the layout's to the last bit.
    while (m_from + m_widths.size() - 1 < _to)
        m_widths.push_back(m_widths.back() + m_advances[m_from + m_widths.size() - 1]);
}

Bool cWrapMeasure::fits(std::size_t _from, std::size_t _to)
{
    ++s_measures;
    if (m_line)
    {
        m_line->setText(m_paragraph->substr(_from, _to - _from));
        return m_line->getWidth() <= m_box_width;
    }
    if (m_growing[_from])
        return _to < limit(_from);
    startAt(_from);
    extendTo(_to);
    return m_widths[_to - _from] <= m_box_width;
}

std::size_t cWrapMeasure::limit(std::size_t _from)
{
    if (m_line || !m_growing[_from])
        return npos;
    startAt(_from);
    while (m_widths.back() <= m_box_width && m_from + m_widths.size() - 1 < m_advances.size())
        m_widths.push_back(m_widths.back() + m_advances[m_from + m_widths.size() - 1]);
    if (m_widths.back() <= m_box_width)
        return m_advances.size() + 1;
    return m_from + m_widths.size() - 1;
}

std::vector<sLineSpan> breakAtSpaces(const WString& _paragraph, cWrapMeasure& _measure)
{
    const std::size_t end = _paragraph.size();
    std::vector<sLineSpan> lines{sLineSpan{0, end}};
    std::size_t from = 0;
    while (!_measure.fits(from, end))
    {
        // The longest start of the rest that fits and ends at a space after
        // its first character; no space at or past the limit can.
        std::size_t cut = npos;
        for (std::size_t at = std::min(_measure.limit(from), end); at > from + 1;)
        {
            --at;
            if (_paragraph[at] == u' ' && _measure.fits(from, at))
            {
                cut = at;
                break;
            }
        }
        if (cut == npos)
        {
            const std::size_t first_space = _paragraph.find(u' ', from + 1);
            if (from < end && _paragraph[from] == u' ')
            {
                // A rest that starts with a space and has no break that fits:
                // the line ends at its next space (or keeps it all) and the
                // remainder goes on the next line unwrapped.
                if (first_space == npos)
                {
                    lines.push_back(sLineSpan{end, end});
                }
                else
                {
                    lines.back().to = first_space;
                    lines.push_back(sLineSpan{first_space + 1, end});
                }
                return lines;
            }
            // A word wider than the box stays whole on its own line.
            if (first_space == npos)
                return lines;
            cut = first_space;
        }
        lines.back().to = cut;
        if (cut + 1 == end)
            return lines;
        from = cut + 1;
        lines.push_back(sLineSpan{from, end});
    }
    return lines;
}

std::vector<sLineSpan> breakAndSplit(const WString& _paragraph, cWrapMeasure& _measure)
{
    sLineSpan rest{0, _paragraph.size()};
    std::vector<sLineSpan> lines{rest};
    while (!_measure.fits(rest.from, rest.to))
    {
        const sLineSpan current = rest;
        // The longest start that fits and ends at a space; the space goes
        // with the rest.
        std::size_t cut = npos;
        for (std::size_t at = std::min(_measure.limit(current.from), current.to);
             at > current.from;)
        {
            --at;
            if (_paragraph[at] == u' ' && _measure.fits(current.from, at))
            {
                cut = at;
                break;
            }
        }
        if (cut == npos)
        {
            // No break at a space helps: the longest start of the text that
            // fits, found by halving.
            const Long length = Long(current.to - current.from);
            Long step = length / 2;
            Long n = 0;
            while (true)
            {
                if (!_measure.fits(current.from, current.from + std::size_t(n)))
                {
                    // Not even nothing fits (a box of negative width).
                    if (n == 0)
                        break;
                    step = std::max<Long>(step, 1);
                    n = std::max<Long>(n - step, 0);
                }
                else if (step < 1)
                {
                    break;
                }
                else
                {
                    n = std::min(n + step, length);
                }
                step /= 2;
            }
            cut = current.from + std::size_t(n);
        }
        // A box narrower than one character would move the whole text on to
        // the next line, and that one on again, for ever: a line keeps at
        // least one character.
        const sLineSpan whole = trimmed(_paragraph, current);
        if (current.from < current.to && cut == current.from && whole.from == current.from &&
            whole.to == current.to)
            cut = current.from + 1;
        lines.back().to = cut;
        if (cut == current.to)
            return lines;
        rest = trimmed(_paragraph, sLineSpan{cut, current.to});
        lines.push_back(rest);
    }
    return lines;
}

}  // namespace Engine
