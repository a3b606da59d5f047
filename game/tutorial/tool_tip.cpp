/*
 * Implements a picture bubble whose texts and pictures are looked up by tag, and which sizes,
 * places and fades itself. loadXML() fills the tag maps and the size classes that setBubbleSize()
 * chooses from, and updatePos() puts the bubble beside a point, flipping the backdrop and moving
 * the content to suit. setShowing() and setHiding() only set the fade direction, the delay and the
 * visibility; process() has to run each frame for fadeStep() to change the alpha. Calls that name
 * an unknown tag do nothing.
 */
#include "tutorial/tool_tip.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "graphics/graphics.h"
#include "ui/multiline_text.h"

using namespace Engine;

namespace
{

// The attribute into the value when the node has it; the value stays
// otherwise.
template <class T>
void readAttribute(const iXML& _node, const char16_t* _name, T& _value)
{
    const WString& text = _node[_name];
    // An attribute that is present but empty also leaves the value as it was, so defaults survive
    // it.
    if (!text.empty())
        fromString(_value, text);
}

// Every child element of _group as a view of kind T under the bubble, entered
// in the map under its non-empty "Tag" unless the tag is taken.
template <class T>
void loadTagged(cToolTip* _tip, iXML* _group, std::map<WString, T*>& _map)
{
    iXML* element = nullptr;
    for (UInt i = 0; _group->get(i, element); ++i)
    {
        auto* view = new T(_tip);
        view->loadXML(element);
        view->show();
        view->enable();
        const WString& tag = (*element)[u"Tag"];
        // emplace() keeps the first view of a tag. A view with an empty or repeated tag is still
        // shown under the bubble, but getText() and getPic() cannot reach it, and mirrorContentY()
        // does not move it.
        if (!tag.empty())
            _map.emplace(tag, view);
    }
}

}  // namespace

cToolTip::cToolTip(cView* _parent) : cPicture(_parent) {}

cToolTip::~cToolTip() noexcept(false)
{
    GUARD_BEGIN
    hide();
    disable();
    GUARD_END("cToolTip::~cToolTip()")
}

void cToolTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        throw String("no bubble layout");
    const iXML& root = *_xml_doc;
    readAttribute(root, u"ShowDelayTime", m_show_delay);
    iXML* node = nullptr;
    if (_xml_doc->get("Panel", node) && node)
    {
        cPicture::loadXML(node);
        readAttribute(*node, u"upper_lug", m_upper_lug);
        readAttribute(*node, u"Offset", m_offset);
        readAttribute(*node, u"x_flipping", m_x_flipping);
        readAttribute(*node, u"quarter", m_quarter);
    }
    if (_xml_doc->get("Texts", node) && node)
        loadTagged(this, node, m_texts);
    if (_xml_doc->get("Pics", node) && node)
        loadTagged(this, node, m_pics);
    static const char16_t* const s_pictures[kSizeClasses] = {u"Picture0", u"Picture1", u"Picture2"};
    static const char16_t* const s_sizes[kSizeClasses] = {u"Picture0_size", u"Picture1_size",
                                                          u"Picture2_size"};
    static const char16_t* const s_limits[kSizeClasses] = {u"max_text_length0", u"max_text_length1",
                                                           u"max_text_length2"};
    for (Int i = 0; i < kSizeClasses; ++i)
    {
        readAttribute(root, s_pictures[i], m_pictures[i]);
        readAttribute(root, s_sizes[i], m_sizes[i]);
        // Unlike the pictures and sizes, a limit falls back to 0 when its attribute is absent.
        // With no limits given, any text of one character or more belongs to the largest class.
        m_text_limits[i] = 0;
        readAttribute(root, s_limits[i], m_text_limits[i]);
    }
    // The bubble starts hidden, so the first setShowing() begins with the delay and zero alpha.
    hide();
    GUARD_END("void cToolTip::loadXML(iXML* xml_doc)")
}

void cToolTip::hid()
{
    GUARD_BEGIN
    cPicture::hid();
    GUARD_END("void cToolTip::hid()")
}

void cToolTip::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    cPicture::setAlpha(_v);
    // Each fade step comes through here, so an alpha set on a child control by itself is
    // overwritten by the next one.
    forEachChild(
        [&](cView* _child)
        {
            if (auto* child = dynamic_cast<cControl*>(_child))
                child->setAlpha(_v);
        });
    GUARD_END("void cToolTip::setAlpha(const Float &v)")
}

void cToolTip::setDeep(const Float& _v)
{
    // Depth is not passed on to the children as alpha is; whoever raises the bubble has to raise
    // its content too.
    cPicture::setDeep(_v);
}

void cToolTip::updatePos(const Vector2& _pos)
{
    GUARD_BEGIN
    const iGraphics* graphics = getGraphics();
    const Float w = graphics ? Float(graphics->getScreenWidth()) : 800.0f;
    const Float h = graphics ? Float(graphics->getScreenHeight()) : 600.0f;
    // Positions are centres, so half the size gives the edges.
    const Vector2 half = getSize() * 0.5f;
    Vector2 anchor(0.0f, 0.0f);
    // Quarter -1 places the bubble around _pos itself. The others work out the place at a fixed
    // point of the screen, and the final line carries the resulting shift over to _pos, whichever
    // half of the screen _pos is in.
    switch (m_quarter)
    {
        case -1:
            anchor = _pos;
            break;
        case 0:
            anchor = Vector2(0.0f, h);
            break;
        case 1:
            anchor = Vector2(w, h);
            break;
        case 2:
            anchor = Vector2(w, 0.0f);
            break;
        default:
            break;
    }
    Float x = 0.0f;
    if (anchor.x > w * 0.5f)
    {
        setInverceX(true);
        // On an 800 wide screen, a 200 wide bubble with offset 10 and its anchor at 700 gets its
        // centre at 590.
        x = anchor.x - half.x - m_offset.x;
        // Only a bubble that straddles the edge is pulled back: an anchor at 850 gives 740, which
        // becomes 700, while one at 1100 gives 990 and stays outside.
        if (x + half.x > w && x - half.x < w)
            x = w - half.x;
    }
    else
    {
        setInverceX(false);
        x = anchor.x + half.x + m_offset.x;
        if (x - half.x < 0.0f && x + half.x > 0.0f)
            x = half.x;
    }
    Float y = 0.0f;
    // Without m_x_flipping the bubble goes above the anchor wherever that is, and is held to the
    // top edge. With it, an anchor in the upper half puts the bubble below.
    if (anchor.y > h * 0.5f || !m_x_flipping)
    {
        // Above its anchor the bubble needs the lug on its lower edge, so a backdrop drawn with an
        // upper lug is mirrored; below the anchor the test is reversed.
        setInverceY(m_upper_lug);
        y = anchor.y - half.y - m_offset.y;
        if (m_x_flipping)
        {
            if (y + half.y > h && y - half.y < h)
                y = h - half.y;
        }
        else if (y - half.y < 0.0f && y + half.y > 0.0f)
            y = half.y;
    }
    else
    {
        setInverceY(!m_upper_lug);
        y = anchor.y + half.y + m_offset.y;
        if (y - half.y < 0.0f && y + half.y > 0.0f)
            y = half.y;
    }
    // For quarter 1 on 800 by 600, with a bubble of 200 by 100 and offset (10, 10), the centre
    // becomes _pos + (-110, -60). The new position must be set before mirrorContentY(), which
    // mirrors about it.
    setPosition(_pos + Vector2(x, y) - anchor);
    mirrorContentY(getInverceY());
    GUARD_END("void cToolTip::updatePos(const Vector2 &pos)")
}

void cToolTip::mirrorContentY(Bool _mirrored)
{
    // The shift swaps the two places, so running it twice for the same state would undo it. The
    // flag lets it run only when the state changes.
    GUARD_BEGIN
    if (_mirrored == m_content_mirrored_y)
        return;
    m_content_mirrored_y = _mirrored;
    // The layout keeps the content off the lug on the upper edge; with the
    // backdrop mirrored the lug is on the lower edge. The content moves as a
    // block to the mirrored place, its lines in their order.
    std::vector<cControl*> content;
    for (const auto& [tag, text] : m_texts)
        content.push_back(text);
    for (const auto& [tag, picture] : m_pics)
        content.push_back(picture);
    if (content.empty())
        return;
    Float top = content.front()->getPosition().y;
    Float bottom = top;
    for (const cControl* view : content)
    {
        const Float half = view->getSize().y * 0.5f;
        top = std::min(top, view->getPosition().y - half);
        bottom = std::max(bottom, view->getPosition().y + half);
    }
    // With the bubble's centre at 100 and content from 70 to 110, the content's middle is 90 and
    // the shift 20, giving 90 to 130. The next change computes -20 and restores the layout.
    const Vector2 shift(0.0f, 2.0f * (getPosition().y - (top + bottom) * 0.5f));
    for (cControl* view : content)
        view->setPosition(view->getPosition() + shift);
    GUARD_END("void cToolTip::mirrorContentY(Bool mirrored)")
}

void cToolTip::fadeStep()
{
    const iTimer* timer = getTimer();
    const Float dt = timer ? timer->getRealDt() : 0.0f;
    if (dt == 0.0f)
        return;
    // The frame that uses up the delay only ends the wait; time beyond it is not added to the
    // fade.
    if (m_delay_left > 0.0f)
    {
        m_delay_left -= dt;
        return;
    }
    if (m_fade_direction == 0.0f)
        return;
    Float alpha = getAlpha() + dt * m_fade_direction * kFadeSpeed;
    // Hiding waits for alpha to fall below zero, so landing on exactly 0 takes one more step
    // before hide() is called.
    if (alpha < 0.0f)
    {
        alpha = 0.0f;
        m_fade_direction = 0.0f;
        hide();
    }
    else if (alpha >= 1.0f)
    {
        alpha = 1.0f;
        m_fade_direction = 0.0f;
    }
    setAlpha(alpha);
}

void cToolTip::process()
{
    // The fade runs first, so the picture's own frame already works with the new alpha.
    GUARD_BEGIN
    fadeStep();
    cPicture::process();
    GUARD_END("void cToolTip::process()")
}

cPicture* cToolTip::getPic(const WString& _tag) const
{
    GUARD_BEGIN
    const auto it = m_pics.find(_tag);
    return it == m_pics.end() ? nullptr : it->second;
    GUARD_END("cToolTip::getPic")
}

void cToolTip::setPic(const WString& _tag, const String& _path_to_icon)
{
    GUARD_BEGIN
    if (cPicture* picture = getPic(_tag))
    {
        picture->setPicture(_path_to_icon);
        // Also shows the picture, which undoes an earlier hidePic().
        picture->show();
    }
    GUARD_END("void cToolTip::setPic( const WString& _tag, const String& path_to_icon )")
}

void cToolTip::showPic(const WString& _tag)
{
    GUARD_BEGIN
    if (cPicture* picture = getPic(_tag))
        picture->show();
    GUARD_END("void cToolTip::showPic( const WString &_tag )")
}

void cToolTip::hidePic(const WString& _tag)
{
    GUARD_BEGIN
    if (cPicture* picture = getPic(_tag))
        picture->hide();
    GUARD_END("void cToolTip::hidePic( const WString &_tag )")
}

void cToolTip::setText(const WString& _tag, const WString& _string)
{
    GUARD_BEGIN
    cMultilineText* text = getText(_tag);
    // An unchanged text is not set again, so repeated calls with the same string leave the view
    // alone.
    if (text && text->getText() != _string)
        text->setText(_string);
    GUARD_END("void cToolTip::setText(const WString &_string, const String &_tag)")
}

cMultilineText* cToolTip::getText(const WString& _tag) const
{
    GUARD_BEGIN
    const auto it = m_texts.find(_tag);
    return it == m_texts.end() ? nullptr : it->second;
    GUARD_END("cMultilineText* cToolTip::getText( const WString& tag )")
}

void cToolTip::showText(const WString& _tag, Bool _show)
{
    GUARD_BEGIN
    if (cMultilineText* text = getText(_tag))
        text->setVisible(_show);
    GUARD_END("void cToolTip::showText( const WString& tag, Bool show )")
}

Int cToolTip::sizeClassFor(std::size_t _length) const
{
    // The limits are inclusive and expected to rise. With 20 and 60, a length of 20 is class 0, 21
    // to 60 is class 1 and 61 is class 2.
    if (_length <= m_text_limits[0])
        return 0;
    if (_length <= m_text_limits[1])
        return 1;
    // The third limit takes no part: anything longer is the largest class.
    return 2;
}

void cToolTip::setBubbleSize(Int _size_class, const WString* _text)
{
    GUARD_BEGIN
    if (_size_class < 0 || _size_class > kSizeByText)
        throw String("no size class ") + std::to_string(_size_class);
    if (_size_class == kSizeByText)
    {
        // A passed text is measured in place of the one on display, so the bubble can be sized
        // before the text is set. With neither a passed text nor a "Text" view the length is 0.
        std::size_t length = 0;
        if (_text)
            length = _text->size();
        else if (const cMultilineText* text = getText(u"Text"))
            length = text->getText().size();
        _size_class = sizeClassFor(length);
    }
    // A class without a picture keeps both the present size and the present backdrop, so the two
    // stay matched.
    if (!m_pictures[_size_class].empty())
    {
        setSize(m_sizes[_size_class]);
        setPicture(m_pictures[_size_class]);
    }
    GUARD_END("void cToolTip::setBubbleSize()")
}

void cToolTip::setShowing()
{
    GUARD_BEGIN
    m_fade_direction = 1.0f;
    // Visibility has to be read before show(). A bubble already visible keeps its alpha and
    // remaining delay, so repeated calls do not restart the wait, and a fade-out turns round from
    // where it stands.
    if (!isVisible())
    {
        m_delay_left = m_show_delay;
        setAlpha(0.0f);
    }
    show();
    GUARD_END("void cToolTip::setShowing()")
}

void cToolTip::setHiding()
{
    GUARD_BEGIN
    m_fade_direction = -1.0f;
    // Hides at once and does not wait for alpha to run down; a later setShowing() that finds the
    // bubble hidden starts again from the delay.
    hide();
    GUARD_END("void cToolTip::setHiding()")
}
