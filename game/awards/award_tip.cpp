/*
 * Runs one tooltip for many award buttons as a small state machine over m_fade: 1 while it waits
 * or fades in, -1 while it fades out, 0 at rest. setShowing fills in the text, the figures and the
 * place and starts the delay, setHiding turns the fade round, and process moves the alpha by real
 * time. While m_award_btn holds the tip, a newly hovered button is parked in m_next_award_btn, and
 * process starts it after the first tip has faded to nothing.
 */
#include "awards/award_tip.h"

#include "awards/award_button.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/text_utils.h"
#include "core/timer.h"
#include "files/xml.h"
#include "graphics/i_graphics.h"
#include "graphics/rect.h"
#include "ui/multiline_text.h"
#include "ui/text_line.h"
#include "units/unit_progress.h"

using namespace Engine;

cAwardTip::cAwardTip(cView* _parent) : cPicture(_parent)
{
    GUARD_BEGIN
    m_text = new cMultilineText(this);
    m_progress = new cUnitProgress(this, false);
    m_progress_text = new cTextLine(this);
    GUARD_END("cAwardTip::cAwardTip( cView* parent )")
}

// The copy clones the three child views and makes itself their parent, so that two tips never
// share a child. The button pointers and the running delay are not taken over; they start from
// their defaults.
cAwardTip::cAwardTip(const cAwardTip& _proto)
    : cPicture(_proto),
      m_offset(_proto.m_offset),
      m_text_offset(_proto.m_text_offset),
      m_fade(_proto.m_fade),
      m_delay_hover_before_showing_time(_proto.m_delay_hover_before_showing_time),
      m_alpha_speed(_proto.m_alpha_speed)
{
    GUARD_BEGIN
    m_text = new cMultilineText(*_proto.m_text);
    m_text->setParent(this);
    m_progress = new cUnitProgress(*_proto.m_progress);
    m_progress->setParent(this);
    m_progress_text = new cTextLine(*_proto.m_progress_text);
    m_progress_text->setParent(this);
    GUARD_END("cAwardTip::cAwardTip( const cAwardTip& proto )")
}

cAwardTip::~cAwardTip() noexcept(false)
{
    hide();
    disable();
}

void cAwardTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* node = nullptr;
    if (_xml_doc->get("Text", node))
        m_text->loadXML(node);
    // The text's position in the layout serves as its offset from the tip, because setShowing
    // places the text anew at the tip's position plus this offset.
    m_text_offset = m_text->getPosition();
    if (_xml_doc->get("Progress", node))
        m_progress->loadXML(node);
    if (_xml_doc->get("ProgressText", node))
        m_progress_text->loadXML(node);
    if (_xml_doc->get("Panel", node))
    {
        cPicture::loadXML(node);
        fromString(m_offset, (*node)[u"Offset"]);
    }
    fromString(m_delay_hover_before_showing_time, (*_xml_doc)[u"delay_hover_before_showing_time"]);
    // The layout gives time per unit of alpha, the code needs alpha per unit of time, hence the
    // two reciprocals: 0.5 in the layout becomes a speed of 2.
    Float time_per_alpha = 1.0f / m_alpha_speed;
    fromString(time_per_alpha, (*_xml_doc)[u"time_per_alpha"]);
    m_alpha_speed = 1.0f / time_per_alpha;
    setAlphaRecursive(this, 0.0f);
    GUARD_END("void cAwardTip::loadXML( iXML* xml_doc )")
}

WString cAwardTip::progressLine(Int _progress_type, UInt _done, UInt _of)
{
    if (_progress_type == 2)
    {
        const Bool hours = _of >= 3600;
        // The hour's award gives the time still left as done.
        const UInt played = _of - std::min(_done, _of);
        // With 600 seconds left of 3600 the played time is 3000. The min above keeps the unsigned
        // subtraction from wrapping when more is left than the whole, and both halves share one
        // format, chosen by the whole.
        return convertTimeToStr(Int(played), hours) + u"/" + convertTimeToStr(Int(_of), hours);
    }
    return toWString(std::to_string(_done) + "/" + std::to_string(_of));
}

void cAwardTip::setShowing(cAwardButton* _award_btn)
{
    GUARD_BEGIN
    if (m_award_btn)
    {
        setHiding(_award_btn);
        // This must follow setHiding, which clears the queued button when it is given that same
        // one.
        m_next_award_btn = _award_btn;
        return;
    }
    m_award_btn = _award_btn;
    m_fade = 1.0f;
    m_delay = m_delay_hover_before_showing_time;
    m_text->setText(_award_btn->getTipText(), false);
    updatePos(_award_btn->getPosition());
    if (_award_btn->isObtained() || _award_btn->getProgressType() == 0)
    {
        m_progress->hide();
        m_progress_text->hide();
        m_text->setPosition(getPosition() + m_text_offset);
    }
    else
    {
        // Without a manager both figures stay 0.
        UInt done = 0;
        UInt of = 0;
        if (const cAwardManager* awards = getAwardManager())
            awards->getAwardProgressData(_award_btn->getAwardType(), done, of);
        m_progress_text->setText(progressLine(_award_btn->getProgressType(), done, of));
        m_progress_text->show();
        const Float h = m_progress_text->getBoundingRect().getSize().y;
        // The text moves by the height of the figures' line, which is measured after its new text
        // is set.
        m_text->setPosition(getPosition() + m_text_offset - Vector2(0.0f, h));
    }
    // The tip counts as shown during the delay already, but its alpha is still 0, so nothing is
    // seen until process starts the fade.
    show();
    GUARD_END("void cAwardTip::setShowing( cAwardButton* award_btn )")
}

void cAwardTip::setHiding(cAwardButton* _award_btn)
{
    if (!_award_btn || _award_btn == m_award_btn)
    {
        // A tip still in its delay is turned round too: its alpha is 0, so the next process call
        // hides it and frees the button. At rest only a full alpha of 1 starts a fade-out, a value
        // process sets exactly.
        if (m_fade > 0.0f || (m_fade == 0.0f && getAlpha() == 1.0f))
            m_fade = -1.0f;
    }
    if (!_award_btn || _award_btn == m_next_award_btn)
        m_next_award_btn = nullptr;
}

void cAwardTip::updatePos(const Vector2& _pos)
{
    GUARD_BEGIN
    const Float width = Float(getGraphics()->getScreenWidth());
    const Float height = Float(getGraphics()->getScreenHeight());
    const Vector2 size = getSize();
    Vector2 at;
    const Bool right_half = _pos.x > width / 2.0f;
    // Positions are centres, hence the half sizes. On a screen 800 wide, a tip 200 wide with
    // offset 10 goes to 490 for a button at 600, and to 310 for one at 200.
    at.x = right_half ? _pos.x - size.x / 2.0f - m_offset.x : _pos.x + size.x / 2.0f + m_offset.x;
    setInverceX(right_half);
    const Bool lower_half = _pos.y > height / 2.0f;
    at.y = lower_half ? _pos.y - size.y / 2.0f - m_offset.y : _pos.y + size.y / 2.0f + m_offset.y;
    setInverceY(lower_half);
    setPosition(at);
    GUARD_END("void cAwardTip::updatePos( const Vector2& pos )")
}

void cAwardTip::process()
{
    GUARD_BEGIN
    cPicture::process();
    const Vector2 p = getPosition();
    const Vector2 s = getSize();
    const Float width = Float(getGraphics()->getScreenWidth());
    const Float height = Float(getGraphics()->getScreenHeight());
    if (p.x - s.x / 2.0f < 0.0f || p.x + s.x / 2.0f > width || p.y - s.y / 2.0f < 0.0f ||
        p.y + s.y / 2.0f > height)
        updatePos(p + m_offset);

    const Float dt = getTimer()->getRealDt();
    if (m_delay > 0.0f)
        m_delay -= dt;
    if (m_fade > 0.0f && m_delay <= 0.0f)
    {
        Float a = getAlpha() + m_alpha_speed * dt * m_fade;
        if (a >= 1.0f)
        {
            a = 1.0f;
            m_fade = 0.0f;
        }
        setAlphaRecursive(this, a);
    }
    else if (m_fade < 0.0f)
    {
        Float a = getAlpha() + m_alpha_speed * dt * m_fade;
        if (a <= 0.0f)
        {
            a = 0.0f;
            m_fade = 0.0f;
            hide();
        }
        setAlphaRecursive(this, a);
        if (a <= 0.0f)
        {
            // The button is released before setShowing runs, which would otherwise queue the next
            // one again instead of showing it.
            m_award_btn = nullptr;
            if (cAwardButton* next = m_next_award_btn)
            {
                m_next_award_btn = nullptr;
                setShowing(next);
            }
        }
    }
    GUARD_END("void cAwardTip::process()")
}
