#pragma once
// An amount of money: a price text with a coin picture beside it. The coin
// is a child view made with the money text, placed from the child element
// "Coin" relative to the text's own position; it shows frame 0 while the
// money text is enabled and shown, frame 1 while it is disabled or hidden.
// The owner sets the amount as text (setText), usually decimal digits.
//
// cMegaTextMoney sets the amount from an integer and abbreviates large
// amounts with the translated suffixes of the layout's "Thousand",
// "Million" and "Billion" keys (from 100 000, 1 000 000 and 1 000 000 000
// on, truncated); negative amounts and "ShowFullPrice" show it in full.

#include "ui/picture.h"
#include "ui/price_text.h"

namespace Engine
{

class cTextMoney : public cPriceText
{
public:
    explicit cTextMoney(cView* _parent);
    // A copy of the other's coin under the copy.
    cTextMoney(const cTextMoney& _other);
    ~cTextMoney() noexcept(false) override;

    // The price text, then the required child "Coin" ("Can't find Coin").
    void loadXML(iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;

    // Replaces the coin's look when it differs; rebuilt when next drawn.
    void setCoin(const cState& _state);
    cPicture* getCoin() const { return m_coin; }

    // From the coin's left edge to the end of the text, for a coin left of a
    // left-aligned text: text width + half the coin's width + (text x - coin
    // x). The text line's getWidth keeps measuring the text alone.
    Float getFullWidth();
    // The middle of the text and its coin, as an x coordinate.
    Float getCenter();
    // The larger of the text's and the coin's height.
    Float getFullHeight();

protected:
    cPicture* m_coin;
};

class cMegaTextMoney : public cTextMoney
{
public:
    explicit cMegaTextMoney(cView* _parent);
    cMegaTextMoney(const cMegaTextMoney& _other);
    ~cMegaTextMoney() noexcept(false) override;

    // The money text, then "ShowFullPrice" and the three suffix keys, each
    // translated here, once.
    void loadXML(iXML* _xml_doc) override;
    // Shows the amount at once: the new glyphs do not wait for the next pass.
    void setValue(Int _value);

    const WString& getThousand() const { return m_thousand; }
    const WString& getMillion() const { return m_million; }
    const WString& getBillion() const { return m_billion; }
    Bool getShowFullPrice() const { return m_show_full_price; }
    void setShowFullPrice(Bool _full) { m_show_full_price = _full; }

protected:
    WString m_thousand;
    WString m_million;
    WString m_billion;
    Bool m_show_full_price = false;
};

}  // namespace Engine
