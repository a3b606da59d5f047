/*
 * Shows a tutorial tip as a box with text and an OK button beside a target on the screen, with an
 * arrow swinging between the two. startup fixes the target, then process advances the swing and
 * lays the parts out afresh, so a followed control carries the tip along. The plain tip ends with
 * its control or its tutorial entry, the action tip when a caller's test passes.
 */
#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "graphics/i_graphics.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/help_tips.h"
#include "ui/control.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/view_registry.h"

using namespace Engine;

namespace
{

// How far the arrow swings from its rest, in units.
constexpr Float kSwingLength = 8.0f;

// The attribute as the value's text form; an absent one leaves the value.
template <class T>
void readAttribute(iXML* _xml_doc, const char16_t* _name, T& _value)
{
    const WString& text = (*_xml_doc)[_name];
    if (!text.empty())
        fromString(_value, text);
}

void loadDocument(cCommonHelpTip& _tip, const char* _path)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw String("no resource manager for ") + _path;
    cHeldResource<iXML> layout(resources->getXML(_path));
    _tip.loadXML(layout.get());
}

}  // namespace

cArrowHelpTip::cArrowHelpTip(cView* _parent) : cCommonHelpTip(_parent)
{
    GUARD_BEGIN
    m_arrow = new cPicture(this);
    m_ok_button->setClickCallback(&cArrowHelpTip::onOk);
    if (const iGraphics* graphics = getGraphics())
        m_screen_center = Vector2(Float(graphics->getScreenWidth()) * 0.5f,
                                  Float(graphics->getScreenHeight()) * 0.5f);
    GUARD_END("cArrowHelpTip::cArrowHelpTip")
}

cArrowHelpTip::~cArrowHelpTip() noexcept(false) = default;

void cArrowHelpTip::loadXML()
{
    GUARD_BEGIN
    loadDocument(*this, "Tutorial/ArrowHelpTip.xml");
    GUARD_END("cArrowHelpTip::loadXML")
}

void cArrowHelpTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cCommonHelpTip::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("Arrow", node) && node)
        m_arrow->loadXML(node);
    readAttribute(_xml_doc, u"PointedOffset", m_pointed_offset);
    readAttribute(_xml_doc, u"ArrowOffset", m_arrow_offset);
    readAttribute(_xml_doc, u"arrow_frequency", m_arrow_frequency);
    GUARD_END("cCommonHelpTip::loadXML")
}

void cArrowHelpTip::pointAt(cControl* _pointed)
{
    m_pointed = _pointed;
    // The id is copied while the pointer is still good, because isPointedAlive has to judge the
    // control without dereferencing it.
    m_pointed_id = _pointed ? _pointed->getId() : -1;
}

Bool cArrowHelpTip::isPointedAlive() const
{
    // A view's id is never reused, so a destroyed control's id is gone for
    // good; its pointer alone tells nothing.
    return m_pointed && UI::allViews().containsId(m_pointed_id);
}

// A zero _point means "use the control's position", read once here. With _follow set, a live
// control's current position wins over the stored point, which then serves as the fallback once
// the control is gone.
void cArrowHelpTip::startup(const WString& _text, cControl* _pointed, const Vector2& _point,
                            Bool _follow)
{
    GUARD_BEGIN
    updateStopBtn();
    m_follow = _follow;
    pointAt(_pointed);
    // With neither a point nor a control, the point itself is the target.
    m_target_point =
        (_point.lengthSquared() > 0.0f || !_pointed) ? _point : _pointed->getPosition();
    m_text->setText(_text, true);
    // Laid out before it is shown, so the tip doesn't appear at its former place.
    updatePosition();
    hide();
    showTransparently();
    GUARD_END("cArrowHelpTip::startup")
}

// The target point from startup is kept, so the tip moves to the new control only when following;
// process watches the new control's life either way.
void cArrowHelpTip::setPointed(cControl* _pointed)
{
    GUARD_BEGIN
    pointAt(_pointed);
    updatePosition();
    GUARD_END("cArrowHelpTip::setPointed")
}

void cArrowHelpTip::process()
{
    GUARD_BEGIN
    Bool keep = !m_pointed || isPointedAlive();
    // An index outside the range has no tutorial entry to ask about, and the check keeps the cast
    // to eTips valid.
    if (keep && m_tip_index >= 0 && m_tip_index < kTipsCount)
    {
        const cTutorialManager* tutorial = getTutorialManager();
        keep = !tutorial || !tutorial->isDone(eTips(m_tip_index));
    }
    if (keep)
        processArrowEffect();
    else
        stopMe();
    GUARD_END("cArrowHelpTip::process")
}

void cArrowHelpTip::processArrowEffect()
{
    GUARD_BEGIN
    m_phase += getFrameDt() * m_arrow_frequency;
    // The sine keeps the swing within -1 and 1; a full cycle takes 2*pi / m_arrow_frequency of
    // frame time.
    m_swing = std::sin(m_phase);
    updatePosition();
    GUARD_END("void cArrowHelpTip::processArrowEffect()")
}

void cArrowHelpTip::updatePosition()
{
    GUARD_BEGIN
    const Vector2 target =
        (m_follow && isPointedAlive()) ? m_pointed->getPosition() : m_target_point;
    const Bool right = target.x > m_screen_center.x;
    const Bool lower = target.y > m_screen_center.y;
    // The box on the side of the target that faces the screen centre; the
    // arrow's rest from the box toward the target.
    const Float side_x = right ? -1.0f : 1.0f;
    const Float side_y = lower ? -1.0f : 1.0f;
    // With the centre at (512, 384), a target at (800, 200), m_pointed_offset (100, 80) and
    // m_arrow_offset (40, 30), the sides are -1 and 1, the box lands at (700, 280) and the arrow's
    // rest at (740, 250).
    const Vector2 box(target.x + side_x * m_pointed_offset.x,
                      target.y + side_y * m_pointed_offset.y);
    const Vector2 base(box.x - side_x * m_arrow_offset.x, box.y - side_y * m_arrow_offset.y);
    // The picture stays unflipped for a target to the left of and below the centre.
    m_arrow->setInverceX(right);
    m_arrow->setInverceY(!lower);

    m_image->setPosition(box);
    m_image_checkbox->setPosition(box);
    m_text->setPosition(box + m_text_offset);
    m_ok_button->setPosition(box + m_ok_offset);

    m_arrow_base = base;
    Vector2 toward_box = box - base;
    // A zero arrow offset has no direction to normalize; the arrow then simply rests at the box.
    if (toward_box.lengthSquared() > 0.0f)
        toward_box.normalize();
    // In the example above the direction is (-0.8, 0.6) and the vector (-6.4, 4.8), so a swing of
    // 1 puts the arrow at (733, 254) after truncation.
    m_swing_vector = toward_box * kSwingLength;
    const Vector2 at = m_arrow_base + m_swing_vector * m_swing;
    m_arrow->setPosition(Vector2(std::trunc(at.x), std::trunc(at.y)));
    GUARD_END("cArrowHelpTip::updatePosition")
}

void cArrowHelpTip::onOk(cButtonPrototype* _sender)
{
    GUARD_BEGIN
    auto* tip = _sender ? dynamic_cast<cCommonHelpTip*>(_sender->getParent()) : nullptr;
    if (!tip)
        return;
    tip->hide();
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->onHideTip(tip, true);
    // Comes last, since the tutorial manager is handed the tip's pointer just before.
    discard(tip, KORVANE_WHERE);
    GUARD_END("void cCommonHelpTip::onOk(cView* _self)")
}

cActionTip::cActionTip(cView* _parent) : cArrowHelpTip(_parent) {}

cActionTip::~cActionTip() noexcept(false) = default;

void cActionTip::loadXML()
{
    GUARD_BEGIN
    loadDocument(*this, "Tutorial/ActionTip.xml");
    GUARD_END("cActionTip::loadXML")
}

void cActionTip::startup(const WString& _text, cControl* _pointed,
                         cTutorialManager::fTipTest _done_test, const Vector2& _point, Bool _follow)
{
    GUARD_BEGIN
    cArrowHelpTip::startup(_text, _pointed, _point, _follow);
    m_done_test = _done_test;
    GUARD_END("cActionTip::startup")
}

// Replaces the base rules for ending: a destroyed control doesn't stop this tip by itself but
// reaches the test as null. Without a test, nothing here ends it.
void cActionTip::process()
{
    GUARD_BEGIN
    processArrowEffect();
    // While the tip fades out the arrow still swings, but the test isn't asked again and stopMe
    // isn't repeated.
    if (m_transparency_mode == FADE_HIDE || !m_done_test)
        return;
    if (m_done_test(isPointedAlive() ? m_pointed : nullptr))
        stopMe();
    GUARD_END("cActionTip::process")
}
