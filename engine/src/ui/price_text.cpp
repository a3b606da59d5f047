#include "ui/price_text.h"

#include <algorithm>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"

namespace Engine
{

cPriceText::cPriceText(cView* _parent) : cTextLine(_parent) {}

cPriceText::cPriceText(const cPriceText& _other)
    : cTextLine(_other), m_degree_offset(_other.m_degree_offset)
{
}

cPriceText::~cPriceText() noexcept(false) {}

void cPriceText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextLine::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const Float offset = m_degree_offset;
    fromString(m_degree_offset, (*_xml_doc)[u"DegreeOffset"]);
    // The text line laid the text out with the offset it had: the loaded
    // one shows at once.
    if (m_degree_offset != offset)
    {
        setChanged(false);
        makeLetters();
    }
    GUARD_END("cPriceText::loadXML")
}

void cPriceText::makeLetters()
{
    GUARD_BEGIN
    if (!m_changed || m_texture_name.empty() || m_font_name.empty())
        return;
    cTextLine::makeLetters();
    if (m_sprites.size() <= 3)
        return;
    // Sprites pair with the stored text from the end. A text translated
    // again at layout may give more sprites than characters: those beyond
    // the text have no character and stay where they are.
    const std::size_t paired = std::min(m_sprites.size(), m_text.size());
    UInt digits = 0;
    for (std::size_t j = 0; j < paired; ++j)
    {
        iGraphics::sSprite& sprite = m_sprites[m_sprites.size() - 1 - j];
        if (!isDigit(m_text[m_text.size() - 1 - j]))
        {
            digits = 0;
            continue;
        }
        const Vector2 move(m_degree_offset * Float(digits % 3) / 3.0f, 0.0f);
        for (auto& corner : sprite.corners)
            corner.position = corner.position + move;
        ++digits;
    }
    GUARD_END("cPriceText::makeLetters")
}

}  // namespace Engine
