/*
 * Moves and resizes a dialog's registered controls in step with the fade of the panel beneath.
 * addChildControl records each control's place and collapses it; alphaShow and alphaHide then set
 * velocities, which process applies frame by frame while the fade timer runs. When the fade-in
 * ends, onAlphaShow starts the swell, and the end of the swell puts the controls exactly in place.
 * When a hide ends, onAlphaHide collapses them again for the next opening.
 */
#include "dialogs/base_dialog.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "ui/control.h"

using namespace Engine;

cBaseDialog::cBaseDialog(cView* _parent) : cAlphaBack(_parent) {}

cBaseDialog::~cBaseDialog() noexcept(false)
{
    GUARD_BEGIN
    hide();
    disable();
    cView::disabled();
    m_controls.clear();
    GUARD_END("cBaseDialog::~cBaseDialog()")
}

void cBaseDialog::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    // Must be read before the views are registered below, since addChildControl moves each control
    // to this point.
    fromString(m_show_position, (*_xml_doc)[u"show_position"]);
    fromString(m_scale_time, (*_xml_doc)[u"scale_time"]);
    fromString(m_scale_param, (*_xml_doc)[u"scale_param"]);
    fromString(m_break_columns, (*_xml_doc)[u"BreakColumns"]);
    fromString(m_break_rows, (*_xml_doc)[u"BreakRows"]);
    // The set walks in creation order, so the same layout registers its
    // views in the same order on every run.
    for (cView* view : getBackViews())
        if (auto* control = dynamic_cast<cControl*>(view))
            addChildControl(control);
    GUARD_END("void cBaseDialog::loadXML( iXML *xml_doc )")
}

void cBaseDialog::addChildControl(cControl* _pic)
{
    GUARD_BEGIN
    if (!_pic)
        return;
    sChildControlParams params;
    params.control = _pic;
    // Place and size are recorded before the control is collapsed; read afterwards, they would be
    // the show point and zero.
    params.position = _pic->getPosition();
    params.size = static_cast<const cControl*>(_pic)->getSize();
    _pic->setPosition(m_show_position);
    _pic->setSize(Vector2(0.0f, 0.0f));
    m_controls.push_back(params);
    GUARD_END("void cBaseDialog::addChildControl( cControl* pic )")
}

void cBaseDialog::process()
{
    GUARD_BEGIN
    cAlphaBack::process();
    const Float dt = getFrameDt();
    if (m_scale_effect)
    {
        // Tested before the timer advances, so a scale time of 0 ends the swell here and the
        // divisions by half below are never reached.
        if (m_scale_timer >= m_scale_time)
        {
            stopScaleEffect();
            return;
        }
        m_scale_timer += dt;
        const Float half = 0.5f * m_scale_time;
        // f climbs from 0 to 1 in the first half and falls back in the second. With a scale time
        // of 0.4, a parameter of 0.1 and a width of 100, the width is 105 at 0.1 s, 110 at 0.2 s
        // and 105 again at 0.3 s.
        const Float f =
            m_scale_timer < half ? m_scale_timer / half : (m_scale_time - m_scale_timer) / half;
        for (const sChildControlParams& params : m_controls)
            params.control->setSize(params.size +
                                    (params.size * (m_scale_param + 1.0f) - params.size) * f);
        return;
    }
    if (m_alpha_state == AS_NONE || m_alpha_timer <= 0.0f)
        return;
    if (m_alpha_state == AS_SHOW)
        processShowingParameters(dt);
    else
        processHidingParameters(dt);
    GUARD_END("void cBaseDialog::process()")
}

void cBaseDialog::processShowingParameters(Float _dt)
{
    GUARD_BEGIN
    const Float grown = m_show_time > 0.0f ? 1.0f - m_alpha_timer / m_show_time : 1.0f;
    for (const sChildControlParams& params : m_controls)
    {
        params.control->setSize(params.size * grown);
        params.control->setPosition(params.control->getPosition() + params.velocity * _dt);
    }
    GUARD_END("void cBaseDialog::processShowingParameters( Float dt )")
}

// The mirror of showing: with a hide time of 0.5 and 0.2 left, the controls have 0.4 of their
// size.
void cBaseDialog::processHidingParameters(Float _dt)
{
    GUARD_BEGIN
    const Float left = m_hide_time > 0.0f ? m_alpha_timer / m_hide_time : 0.0f;
    for (const sChildControlParams& params : m_controls)
    {
        params.control->setSize(params.size * left);
        params.control->setPosition(params.control->getPosition() + params.velocity * _dt);
    }
    GUARD_END("void cBaseDialog::processHidingParameters( Float dt )")
}

void cBaseDialog::alphaShow()
{
    GUARD_BEGIN
    showEffect();
    playShowSound();
    cAlphaBack::alphaShow();
    setupAlpha(0.0f);
    GUARD_END("void cBaseDialog::alphaShow()")
}

void cBaseDialog::alphaHide()
{
    GUARD_BEGIN
    destroyEffect();
    playHideSound();
    cAlphaBack::alphaHide();
    GUARD_END("void cBaseDialog::alphaHide()")
}

void cBaseDialog::alphaDiscard()
{
    GUARD_BEGIN
    destroyEffect();
    playHideSound();
    cAlphaBack::alphaDiscard();
    GUARD_END("void cBaseDialog::alphaDiscard()")
}

void cBaseDialog::showEffect()
{
    GUARD_BEGIN
    // A fade of no length ends before any step applies a velocity.
    if (m_show_time <= 0.0f)
        return;
    // The flight is taken to start at the show point: from x 100 to x 300 in 0.5 s gives 400 units
    // per second.
    for (sChildControlParams& params : m_controls)
        params.velocity = (params.position - m_show_position) / m_show_time;
    GUARD_END("void cBaseDialog::showEffect()")
}

void cBaseDialog::destroyEffect()
{
    GUARD_BEGIN
    if (m_hide_time <= 0.0f)
        return;
    // Measured from where the control is now, not from its recorded place, so a hide that begins
    // in mid-flight still heads for the show point.
    for (sChildControlParams& params : m_controls)
        params.velocity = (m_show_position - params.control->getPosition()) / m_hide_time;
    GUARD_END("void cBaseDialog::destroyEffect()")
}

void cBaseDialog::onAlphaShow()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaShow();
    m_scale_effect = true;
    m_scale_timer = 0.0f;
    GUARD_END("void cBaseDialog::onAlphaShow()")
}

void cBaseDialog::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    // The summed steps need not land exactly on the show point, and showEffect counts on the
    // controls starting from there.
    for (const sChildControlParams& params : m_controls)
    {
        params.control->setPosition(m_show_position);
        params.control->setSize(Vector2(0.0f, 0.0f));
    }
    GUARD_END("void cBaseDialog::onAlphaHide()")
}

void cBaseDialog::stopScaleEffect()
{
    GUARD_BEGIN
    m_scale_effect = false;
    // Sets positions as well as sizes, which also removes the drift left by the flight in.
    restoreParams();
    GUARD_END("void cBaseDialog::stopScaleEffect()")
}

void cBaseDialog::restoreParams()
{
    GUARD_BEGIN
    for (const sChildControlParams& params : m_controls)
    {
        params.control->setPosition(params.position);
        params.control->setSize(params.size);
    }
    GUARD_END("void cBaseDialog::restoreParams()")
}
