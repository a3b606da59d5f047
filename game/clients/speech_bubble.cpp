/*
 * Shows one icon at a time and ends it by a countdown or by a bar that its user feeds. loadXML()
 * fills a texture list indexed by icon value and reads the time-outs that all bubbles share;
 * showIcon() picks from that list and sets up the countdown or the bar. process() then runs the
 * countdown, hides the bubble and calls the owner back. Without a loaded icon list, the lookups
 * give no texture.
 */
#include "clients/speech_bubble.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/progress_float.h"

using namespace Engine;

Float cBubble::s_timeout_hello = 0.0f;
Float cBubble::s_timeout = 0.0f;

namespace
{

// The layout's path up to its first white space.
String firstWord(const WString& _text)
{
    const String text = _text.toString();
    // Text without white space is taken whole; "a.png 2" gives "a.png", and leading white space
    // gives an empty path.
    const std::size_t end = text.find_first_of(" \t\r\n");
    return end == String::npos ? text : String(text.substr(0, end));
}

}  // namespace

cBubble::cBubble(cView* _parent, cBubbleAggregator* _owner, iXML* _xml)
    : cPicture(_parent), m_owner(_owner)
{
    GUARD_BEGIN
    m_icon = new cPicture(this);
    // Both children must exist before loadXML(), which uses them unchecked.
    m_progress = new cProgressFloat(this);
    m_progress->cView::hide();
    if (_xml)
        loadXML(_xml);
    GUARD_END("cBubble::cBubble( cView* parent )")
}

cBubble::~cBubble() noexcept(false)
{
    for (iResourcePtr& texture : m_icons)
        if (texture)
        {
            texture->release();
            texture = nullptr;
        }
}

void cBubble::resetTimeouts()
{
    s_timeout_hello = 0.0f;
    s_timeout = 0.0f;
}

void cBubble::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("Icon", node))
        m_icon->loadXML(node);
    m_icon->cView::hide();
    const iXML& xml = *_xml_doc;
    fromString(s_timeout, xml[u"timeout"]);
    // 0 means not read yet, so a later layout keeps the hello time already set.
    if (s_timeout_hello == 0.0f)
        fromString(s_timeout_hello, xml[u"timeout_HELLO"]);
    // A time-out of 0 would never run out, since process() skips timers at 0, so 1 replaces it.
    if (s_timeout == 0.0f)
        s_timeout = 1.0f;
    fromString(m_pos_off_sitting_bar, xml[u"pos_off_sitting_bar"]);
    fromString(m_pos_off_sitting_table, xml[u"pos_off_sitting_table"]);
    fromString(m_pos_off_sitting_table_back2us, xml[u"pos_off_sitting_table_back2us"]);
    fromString(m_pos_personell, xml[u"pos_personell"]);
    iXML* icons = nullptr;
    if (_xml_doc->get("Icons", icons))
    {
        // Releases the textures of an earlier load before assign() overwrites their pointers.
        for (iResourcePtr& texture : m_icons)
            if (texture)
                texture->release();
        m_icons.assign(icons->getChildCount(), nullptr);
        iResourceManager* resources = getResourceManager();
        for (UInt i = 0; i < UInt(m_icons.size()); ++i)
        {
            // An entry that names no picture stays empty.
            iXML* icon = nullptr;
            if (resources && icons->get(i, icon) && !(*icon)[u"path"].empty())
                m_icons[i] = resources->getTexture(firstWord((*icon)[u"path"]));
        }
    }
    if (_xml_doc->get("Progress", node))
    {
        m_progress->loadXML(node);
        m_progress->cView::hide();
    }
    GUARD_END("void cBubble::loadXML( iXML* xml_doc )")
}

iResourcePtr cBubble::iconTexture(Int _id) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. With 21 entries,
    // 20 is the last valid value.
    return _id >= 0 && std::size_t(_id) < m_icons.size() ? m_icons[std::size_t(_id)] : nullptr;
}

void cBubble::showIcon(eBubbleType _id, Float _wait_order_timer)
{
    GUARD_BEGIN
    m_icon_id = _id;
    if (_id == BT_None)
    {
        setPicture(iconTexture(BT_Frame));
        disable();
        hide();
        return;
    }
    // These icons return before the timer is chosen, so they start no countdown of their own.
    if (_id >= 9 && _id <= 14)
    {
        m_icon->cView::hide();
        m_progress->cView::hide();
        setPicture(iconTexture(_id));
        setSize(Vector2(52.0f, 58.0f));
        setChanged(false);
        setDeep(getDeep() + 0.1f);
        enable();
        cView::show();
        return;
    }
    if (_id == BT_WTF2 || _id == BT_MoodExhausted || _id == BT_WaitOrder)
    {
        m_icon->cView::hide();
        setPicture(iconTexture(_id));
        if (_id == BT_WaitOrder)
        {
            setSize(Vector2(52.0f, 58.0f));
            m_progress->setDeep(getDeep() + 0.3f);
            m_progress->cView::show();
        }
        else
            setSize(Vector2(58.0f, 58.0f));
    }
    else
    {
        setPicture(iconTexture(BT_Frame));
        m_icon->setPicture(iconTexture(_id));
        m_icon->setChanged(false);
        m_icon->setDeep(getDeep() + 0.1f);
        m_icon->cView::show();
    }
    // 0 selects the countdown; another value, say 20, sets the bar to 20 of 20, and
    // updateProgress(5) later leaves 5 of 20.
    if (_wait_order_timer == 0.0f)
        m_timer = _id == BT_Hello ? s_timeout_hello : s_timeout;
    else
    {
        m_progress->setAnimFrame(0);
        m_progress->setMaxValue(_wait_order_timer);
        m_progress->setValue(_wait_order_timer);
    }
    enable();
    cView::show();
    GUARD_END("void cBubble::showIcon( eBubbleIcon id )")
}

void cBubble::updateProgress(Float _wait_order_timer)
{
    GUARD_BEGIN
    if (_wait_order_timer > 0.0f)
    {
        m_progress->setValue(_wait_order_timer);
        m_progress->setDeep(getDeep() + 0.3f);
        cView::show();
    }
    else
        hide();
    GUARD_END("void cBubble::updateProgress( Float wait_order_timer )")
}

// Clearing the timer also stops process() from making the time-out call, so a bubble hidden early
// does not report back.
void cBubble::hide()
{
    GUARD_BEGIN
    cView::hide();
    m_timer = 0.0f;
    GUARD_END("void cBubble::hide()")
}

void cBubble::disable()
{
    GUARD_BEGIN
    cView::disable();
    m_timer = 0.0f;
    GUARD_END("void cBubble::disable()")
}

void cBubble::process()
{
    GUARD_BEGIN
    cPicture::process();
    if (m_icon_id == BT_WaitOrder || m_timer <= 0.0f)
        return;
    // With 1 to run and frames of 0.4, the timer goes 0.6, 0.2, -0.2 and the third frame hides the
    // bubble.
    m_timer -= getFrameDt();
    if (m_timer > 0.0f)
        return;
    hide();
    m_timer = 0.0f;
    if (m_on_timeout && m_owner)
    {
        // Cleared before the call, so that a callback the owner sets during it is not wiped
        // afterwards.
        const fOnTimeout call = m_on_timeout;
        m_on_timeout = nullptr;
        (m_owner->*call)();
    }
    GUARD_END("void cBubble::process()")
}
