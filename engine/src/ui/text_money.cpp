/*
 * Keeps a coin picture beside a price text, measures the two as one block, and turns integer
 * amounts into short text. Loading runs from the base class outwards: the price text reads its
 * position, the coin is shifted by it, and then the suffixes are translated and stored. setValue
 * only picks among those stored suffixes, so the layout has to be loaded first for a shortened
 * amount to carry one. The combined measures ask the text line for its width and height on every
 * call, so they follow the amount currently shown.
 */
#include "ui/text_money.h"

#include <algorithm>

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"

namespace Engine
{

namespace
{

// The translation of a suffix key; the key itself without a text table.
WString translated(const WString& _key)
{
    const cStringManager* strings = getStringManager();
    return strings ? WString(strings->getString(_key)) : _key;
}

}  // namespace

cTextMoney::cTextMoney(cView* _parent) : cPriceText(_parent), m_coin(new cPicture(this)) {}

cTextMoney::cTextMoney(const cTextMoney& _other)
    : cPriceText(_other), m_coin(new cPicture(*_other.m_coin))
{
    GUARD_BEGIN
    m_coin->setParent(this);
    GUARD_END("cTextMoney::cTextMoney(const cTextMoney& _other)")
}

cTextMoney::~cTextMoney() noexcept(false) {}

void cTextMoney::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPriceText::loadXML(_xml_doc);
    iXML* coin = nullptr;
    if (!_xml_doc || !_xml_doc->get("Coin", coin) || !coin)
        throw "Can't find Coin";
    // The coin's own position must be read before the text's is added to it, and the price text
    // must be loaded before either.
    m_coin->loadXML(coin);
    // The layout places the coin relative to the money text.
    m_coin->setPosition(m_coin->getPosition() + getPosition());
    GUARD_END("void cTextMoney::loadXML(iXML* xml_doc)")
}

void cTextMoney::enabled()
{
    GUARD_BEGIN
    cPriceText::enabled();
    m_coin->setAnimFrame(0);
    GUARD_END("void cTextMoney::enabled()")
}

void cTextMoney::disabled()
{
    GUARD_BEGIN
    cPriceText::disabled();
    m_coin->setAnimFrame(1);
    GUARD_END("void cTextMoney::disabled()")
}

void cTextMoney::setCoin(const cState& _state)
{
    GUARD_BEGIN
    cState& coin = *m_coin;
    if (!(coin != _state))
        return;
    // Assigned through the cState reference, so the coin stays the same picture object under the
    // same parent.
    coin = _state;
    m_coin->setChanged(false);
    GUARD_END("void cTextMoney::setCoin(const cState& _state)")
}

Float cTextMoney::getFullWidth()
{
    // With a left-aligned text at x 100, 40 wide, and a coin at x 80, 20 wide: 40 + 10 + 20 = 70,
    // the span from 70 to 140.
    return getWidth() + m_coin->getSize().x * 0.5f + (getPosition().x - m_coin->getPosition().x);
}

Float cTextMoney::getCenter()
{
    Float left = getPosition().x;
    if (getAlign() == 0)
        left -= getWidth() * 0.5f;
    else if (getAlign() == 2)
        left -= getWidth();
    // The coin's x is its middle, hence half its width. In the example of getFullWidth the left
    // edge is min(100, 70) = 70 and the centre 70 + 35 = 105.
    const Float coin_left = m_coin->getPosition().x - m_coin->getSize().x * 0.5f;
    left = std::min(left, coin_left);
    return left + getFullWidth() / 2.0f;
}

Float cTextMoney::getFullHeight()
{
    return std::max(getHeight(), m_coin->getSize().y);
}

cMegaTextMoney::cMegaTextMoney(cView* _parent) : cTextMoney(_parent) {}

// The suffixes are copied already translated, so a copy needs no loadXML to abbreviate.
cMegaTextMoney::cMegaTextMoney(const cMegaTextMoney& _other)
    : cTextMoney(_other),
      m_thousand(_other.m_thousand),
      m_million(_other.m_million),
      m_billion(_other.m_billion),
      m_show_full_price(_other.m_show_full_price)
{
}

cMegaTextMoney::~cMegaTextMoney() noexcept(false) {}

void cMegaTextMoney::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextMoney::loadXML(_xml_doc);
    const iXML& xml = *_xml_doc;
    fromString(m_show_full_price, xml[u"ShowFullPrice"]);
    // An empty key leaves the suffix as it was, which is empty until one is loaded.
    const WString& thousand = xml[u"Thousand"];
    if (!thousand.empty())
        m_thousand = translated(thousand);
    const WString& million = xml[u"Million"];
    if (!million.empty())
        m_million = translated(million);
    const WString& billion = xml[u"Billion"];
    if (!billion.empty())
        m_billion = translated(billion);
    GUARD_END("void cMegaTextMoney::loadXML(iXML* xml_doc)")
}

void cMegaTextMoney::setValue(Int _value)
{
    GUARD_BEGIN
    WString suffix;
    if (!m_show_full_price)
    {
        // Tested from the largest unit down, since a billion would also pass the smaller tests.
        // Integer division drops the rest: 1999999 gives 1 and the million suffix, 100000 gives
        // 100 and the thousand suffix, while 99999 stays in full.
        if (_value > 999999999)
        {
            _value /= 1000000000;
            suffix = m_billion;
        }
        else if (_value > 999999)
        {
            _value /= 1000000;
            suffix = m_million;
        }
        else if (_value > 99999)
        {
            _value /= 1000;
            suffix = m_thousand;
        }
    }
    setText(toWString(_value) + suffix);
    process();
    GUARD_END("void cMegaTextMoney::setValue(Int _value)")
}

}  // namespace Engine
