/*
 * Turns one string into a stack of text line children. Loading and the setters store text and
 * settings; makeLines then discards the old lines, translates the text, splits it into paragraphs,
 * has wrapLine break them when wrapping is on, and shifts the finished block vertically. newLine
 * makes each line as a copy of m_prototype, so the prototype must be set up before a rebuild. A
 * rebuild runs directly or, while m_rebuild is set, once in process.
 */
#include "ui/multiline_text.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/text_wrap.h"

namespace Engine
{

namespace
{

ULong s_rebuilds = 0;

}  // namespace

ULong cMultilineText::getRebuildCount()
{
    return s_rebuilds;
}

ULong cMultilineText::getMeasureCount()
{
    return cWrapMeasure::getMeasureCount();
}

cMultilineText::cMultilineText(cView* _parent) : cControl(_parent)
{
    GUARD_BEGIN
    m_prototype = new cTextLine(this);
    m_line_color = DXColor(m_prototype->getColorDWORD());
    GUARD_END("cMultilineText::cMultilineText(cView* _parent)")
}

cMultilineText::cMultilineText(const cMultilineText& _other)
    : cControl(_other),
      m_interlinear(_other.m_interlinear),
      m_localized(_other.m_localized),
      m_vertical_align(_other.m_vertical_align),
      m_wrap_text(_other.m_wrap_text),
      m_wrap_style(_other.m_wrap_style)
{
    GUARD_BEGIN
    m_prototype = new cTextLine(*_other.m_prototype);
    m_prototype->setParent(this);
    m_line_color = DXColor(m_prototype->getColorDWORD());
    GUARD_END("cMultilineText::cMultilineText(const cMultilineText& _other)")
}

cMultilineText::~cMultilineText() noexcept(false) {}

void cMultilineText::showed()
{
    GUARD_BEGIN
    cView::showed();
    GUARD_END("void cMultilineText::showed()")
}

void cMultilineText::hid()
{
    GUARD_BEGIN
    cView::hid();
    GUARD_END("void cMultilineText::hid()")
}

void cMultilineText::process()
{
    GUARD_BEGIN
    cControl::process();
    // m_rebuild starts true, so a new or copied text is built here even if no setter was called.
    if (m_rebuild)
        makeLines();
    GUARD_END("void cMultilineText::process()")
}

void cMultilineText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cView::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    m_prototype->loadXML(_xml_doc);
    // The block stands where the prototype does; the children are not moved.
    m_position = m_prototype->getPosition();
    // The prototype is only a pattern, so it holds no text and stays hidden. Its own translation
    // is off because makeLines translates the whole text before cutting it; the lines hold
    // fragments that must not be looked up again.
    m_prototype->setText(WString());
    m_prototype->hide();
    m_prototype->setLocalized(false);

    WString text;
    if (!xml.getNode("Text", text))
        text = xml[u"String"];
    m_text = text;

    fromString(m_size, xml[u"size"]);
    fromString(m_localized, xml[u"Localized"]);
    fromString(m_interlinear, xml[u"Interlinear"]);
    fromString(m_wrap_text, xml[u"WrapText"]);
    // Set before reading, so a second load without the attribute gives the default and not the
    // earlier value.
    m_vertical_align = 3;
    fromString(m_vertical_align, xml[u"VerticalAlign"]);
    m_wrap_style = 0;
    fromString(m_wrap_style, xml[u"WrapStyle"]);

    m_line_color = DXColor(m_prototype->getColorDWORD());
    makeLines();
    GUARD_END("void cMultilineText::loadXML(iXML* xml_doc)")
}

// The comparison is with the stored text, which a localized rebuild has replaced by its
// translation. Passing the same key again can therefore count as a change.
void cMultilineText::setText(const WString& _text, Bool _immediately)
{
    GUARD_BEGIN
    if (_text == m_text)
        return;
    m_text = _text;
    if (_immediately)
        makeLines();
    else
        changed();
    GUARD_END("void cMultilineText::setText(const WString& _text, Bool _immediately)")
}

void cMultilineText::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    cControl::setAlpha(_v);
    // The prototype is left out: newLine gives later lines the alpha of this view.
    for (cTextLine* line : m_lines)
        line->setAlpha(_v);
    GUARD_END("void cMultilineText::setAlpha(const Float& _v)")
}

Float cMultilineText::getTextMultiplier() const
{
    return m_prototype->getMultiplier();
}

void cMultilineText::setTextMultiplier(Float _multiplier)
{
    m_prototype->setMultiplier(_multiplier);
}

void cMultilineText::setTextInterlinear(Float _interlinear)
{
    m_interlinear = _interlinear;
    changed();
}

void cMultilineText::setLinesColor(DWORD _color)
{
    m_line_color = DXColor(_color);
}

Vector2 cMultilineText::getTextSize()
{
    GUARD_BEGIN
    if (m_lines.empty())
        return Vector2(0.0f, 0.0f);
    Float width = 0.0f;
    for (cTextLine* line : m_lines)
        width = std::max(width, line->getWidth());
    return Vector2(width, Float(m_lines.size() - 1) * m_interlinear + m_lines.front()->getHeight());
    GUARD_END("Vector2 cMultilineText::getTextSize()")
}

void cMultilineText::replaceLineBreaks(WString& _text)
{
    // The search resumes at the replaced place, now one character long, so adjacent marks are both
    // found: "a/n/nb" becomes a, two line feeds, b.
    for (std::size_t at = _text.find(u"/n"); at != WString::npos; at = _text.find(u"/n", at))
        _text.replace(at, 2, 1, u'\n');
}

void cMultilineText::makeLines()
{
    GUARD_BEGIN
    ++s_rebuilds;
    for (cTextLine* line : m_lines)
        discard(line, KORVANE_WHERE);
    m_lines.clear();
    m_prototype->setSize(m_size);
    // Translation comes before the line breaks are replaced, so a "/n" inside a translated string
    // splits lines too. The result overwrites m_text, and getText returns it from then on.
    if (m_localized)
    {
        if (cStringManager* strings = getStringManager())
            m_text = WString(strings->getString(m_text));
    }
    replaceLineBreaks(m_text);

    UInt k = 0;
    std::size_t start = 0;
    auto paragraph = [&](const WString& _paragraph)
    {
        cTextLine* line = newLine(k);
        if (m_wrap_text)
            wrapLine(_paragraph, k, line);
        else
            line->setText(_paragraph);
        ++k;
    };
    // An empty paragraph still gets a line, so two line feeds in a row leave a blank row.
    for (std::size_t i = m_text.find(u'\n'); i != WString::npos; i = m_text.find(u'\n', start))
    {
        paragraph(m_text.substr(start, i - start));
        start = i + 1;
    }
    // Only a remainder with characters makes a line: a final line feed adds no blank row, and an
    // empty text has no lines.
    if (start < m_text.size())
        paragraph(m_text.substr(start));

    // Lines were placed downwards from the position, which is the middle of the box. With n = 3,
    // interlinear 40 and height 200, case 0 gives d = -40 and lines at -40, 0 and 40; case 1 gives
    // -80, half an interlinear below the top edge; case 2 gives 0, with the last line at 80, half
    // an interlinear above the bottom edge.
    const Float n = Float(m_lines.size());
    const Float interlinear = m_interlinear;
    const Float height = m_size.y;
    Float d = 0.0f;
    switch (m_vertical_align)
    {
        case 0:
            d = interlinear / 2.0f - n * interlinear / 2.0f;
            break;
        case 1:
            d = interlinear / 2.0f - height / 2.0f;
            break;
        case 2:
            d = interlinear / 2.0f + height / 2.0f - n * interlinear;
            break;
        default:
            break;
    }
    if (d != 0.0f)
    {
        for (cTextLine* line : m_lines)
            line->setPosition(line->getPosition() + Vector2(0.0f, d));
    }
    // Cleared for direct calls too, so a request still pending does not build the same lines again
    // in process.
    m_rebuild = false;
    GUARD_END("void cMultilineText::makeLines()")
}

cTextLine* cMultilineText::newLine(UInt _k)
{
    GUARD_BEGIN
    cTextLine* line = new cTextLine(*m_prototype);
    line->setParent(this);
    line->setPosition(Vector2(m_position.x, m_position.y + Float(_k) * m_interlinear));
    // The copy comes from a hidden prototype, so it has to be shown here.
    line->show();
    line->enable();
    line->setTextColor(m_line_color);
    line->setAlpha(getAlpha());
    m_lines.push_back(line);
    return line;
    GUARD_END("cTextLine* cMultilineText::newLine(UInt _k)")
}

void cMultilineText::wrapLine(const WString& _paragraph, UInt& _k, cTextLine* _line)
{
    GUARD_BEGIN
    std::vector<Float> advances;
    // Lines whose width is no sum of advances are measured on _line itself.
    cWrapMeasure measure = _line->measureAdvances(_paragraph, advances)
                               ? cWrapMeasure(std::move(advances), m_size.x)
                               : cWrapMeasure(_paragraph, _line, m_size.x);
    const std::vector<sLineSpan> spans =
        m_wrap_style == 0 ? breakAtSpaces(_paragraph, measure) : breakAndSplit(_paragraph, measure);
    for (std::size_t i = 0; i < spans.size(); ++i)
    {
        // The first span fills the line the caller already made. Raising _k before each further
        // line leaves it at the last one, as makeLines expects.
        cTextLine* line = i == 0 ? _line : newLine(++_k);
        line->setText(_paragraph.substr(spans[i].from, spans[i].to - spans[i].from));
    }
    GUARD_END(
        "void cMultilineText::wrapLine(const WString& _paragraph, UInt& _k, cTextLine* _line)")
}

}  // namespace Engine
