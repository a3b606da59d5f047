/*
 * Runs the basic tutorial tip: a box, a text and an OK button placed around a point, with a second
 * box that carries the skip option. The layout and the tip index have to be set before startup(),
 * since the first supplies the offsets and the second helps decide which box shows. The tip ends
 * through onOk() or stopMe(), and both tell the tutorial manager before they pass the view to
 * discard().
 */
#include "tutorial/help_tips.h"

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/anim_button.h"
#include "ui/load_child.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

cCommonHelpTip::cCommonHelpTip(cView* _parent) : cView(_parent)
{
    GUARD_BEGIN
    m_image = new cPicture(this);
    m_text = new cMultilineText(this);
    m_ok_button = new cTextButton(this);
    m_image_checkbox = new cPicture(this);
    // The check box and its label hang under m_image_checkbox, not under the tip, so
    // updatePosition() places only that picture.
    m_stop_tutor_btn = new cCheckButton(m_image_checkbox);
    m_skip_tutor_text = new cTextLine(m_image_checkbox);
    m_ok_button->setClickCallback(&cCommonHelpTip::onOk);
    m_layout_text_mult = m_text->getTextMultiplier();
    m_layout_interlinear = m_text->getTextInterlinear();
    GUARD_END("cCommonHelpTip::cCommonHelpTip")
}

cCommonHelpTip::~cCommonHelpTip() noexcept(false) = default;

void cCommonHelpTip::loadXML()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw String("no resource manager for Tutorial/CommonHelpTip.xml");
    cHeldResource<iXML> layout(resources->getXML("Tutorial/CommonHelpTip.xml"));
    loadXML(layout.get());
    GUARD_END("cCommonHelpTip::loadXML")
}

void cCommonHelpTip::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        throw String("no layout document");
    cView::loadXML(_xml_doc);
    loadChild(_xml_doc, "Image", m_image);
    loadChild(_xml_doc, "Text", m_text);
    loadChild(_xml_doc, "OkButton", m_ok_button);
    loadChild(_xml_doc, "ImageCheckbox", m_image_checkbox);
    loadChild(_xml_doc, "StopTutorBtn", m_stop_tutor_btn);
    loadChild(_xml_doc, "SkipTutorText", m_skip_tutor_text);
    // Positions fresh from the layout are offsets from the tip's point. They are taken here
    // because updatePosition() later overwrites them with absolute ones.
    m_text_offset = m_text->getPosition();
    m_ok_offset = m_ok_button->getPosition();
    m_layout_text_mult = m_text->getTextMultiplier();
    m_layout_interlinear = m_text->getTextInterlinear();
    GUARD_END("cCommonHelpTip::loadXML")
}

void cCommonHelpTip::setTextMultiplier(Float _multiplier)
{
    GUARD_BEGIN
    m_text->setTextMultiplier(_multiplier == -1.0f ? m_layout_text_mult : _multiplier);
    GUARD_END("cCommonHelpTip::setTextMultiplier")
}

void cCommonHelpTip::setTextInterlinear(Float _interlinear)
{
    GUARD_BEGIN
    m_text->setTextInterlinear(_interlinear == -1.0f ? m_layout_interlinear : _interlinear);
    GUARD_END("cCommonHelpTip::setTextMultiplier")
}

void cCommonHelpTip::startup(const Vector2& _position, const WString& _text)
{
    GUARD_BEGIN
    updateStopBtn();
    m_text->setText(_text, true);
    // updatePosition() reads m_position, so the point is stored first. With the point (100, 50)
    // and a text offset of (10, 20) the text lands at (110, 70).
    m_position = _position;
    updatePosition();
    hide();
    showTransparently();
    GUARD_END("cCommonHelpTip::startup")
}

void cCommonHelpTip::updatePosition()
{
    GUARD_BEGIN
    m_image->setPosition(m_position);
    m_image_checkbox->setPosition(m_position);
    m_text->setPosition(m_position + m_text_offset);
    m_ok_button->setPosition(m_position + m_ok_offset);
    GUARD_END("cCommonHelpTip::updatePosition")
}

void cCommonHelpTip::updateStopBtn()
{
    GUARD_BEGIN
    const cTutorialManager* tutorial = getTutorialManager();
    // The range test comes before the cast to eTips, so the default index of -1 never reaches the
    // manager and gives the plain box, as does a missing manager.
    if (tutorial && m_tip_index >= 0 && m_tip_index < kTipsCount &&
        tutorial->isGlobalDone(eTips(m_tip_index)))
    {
        m_image->hide();
        m_image_checkbox->show();
        m_stop_tutor_btn->show();
        m_skip_tutor_text->show();
    }
    else
    {
        m_image->show();
        m_image_checkbox->hide();
    }
    GUARD_END("void cCommonHelpTip::updateStopBtn()")
}

Bool cCommonHelpTip::isSkipTutor()
{
    GUARD_BEGIN
    return m_stop_tutor_btn->isChecked();
    GUARD_END("Engine::Bool cCommonHelpTip::isSkipTutor()")
}

void cCommonHelpTip::stopMe()
{
    // The early return keeps a second call during the fade from reporting and discarding the tip
    // twice.
    GUARD_BEGIN
    if (m_transparency_mode == FADE_HIDE)
        return;
    hide();
    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->onHideTip(this, true);
    discard(this, KORVANE_WHERE);
    GUARD_END("void cCommonHelpTip::stopMe()")
}

void cCommonHelpTip::onOk(cButtonPrototype* _sender)
{
    GUARD_BEGIN
    auto* tip = _sender ? dynamic_cast<cCommonHelpTip*>(_sender->getParent()) : nullptr;
    if (!tip)
        return;
    // The check box is read before the tip is hidden and discarded.
    cTutorialManager* tutorial = getTutorialManager();
    if (tutorial && tip->isSkipTutor())
        tutorial->hideSeenTips();
    if (tutorial)
        tutorial->onHideTip(tip, true);
    tip->hide();
    tip->disable();
    discard(tip, KORVANE_WHERE);
    GUARD_END("cCommonHelpTip::onOk")
}
