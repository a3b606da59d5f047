/*
 * Loads one picture layer from XML, places it against its unit and passes mouse events on to that
 * unit. Loading lets the base class read the element first, because the base's own depth and
 * position then serve as fallback offsets. A mouse event goes through the base button and then to
 * the parent, if the parent is a unit. Presses of deep-processing layers also pass a lock shared
 * by the whole class, which a callback at the end of the logic step releases.
 */
#include "units/view_state_button.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/pyro_effect.h"
#include "units/game_unit.h"
#include "units/process_finished.h"
#include "units/unit_tips.h"

using namespace Engine;

namespace
{

// Set by the first deep-processing press of a logic step.
Bool s_click_lock = false;

const String kSelectionId = "SELECTION";

// The tutorial tip that a section's release does not stop.

}  // namespace

cViewStateButton::cViewStateButton(cView* _parent) : cOverlayButton(_parent) {}

// Copies each field by name, so a field added to the class must be added here too; one left out
// would silently take its default from the header.
cViewStateButton::cViewStateButton(const cViewStateButton& _other)
    : cOverlayButton(_other),
      m_pos_offset(_other.m_pos_offset),
      m_deep_offset(_other.m_deep_offset),
      m_static_deep(_other.m_static_deep),
      m_tip_offset(_other.m_tip_offset),
      m_proto_id(_other.m_proto_id),
      m_auto_state_picture(_other.m_auto_state_picture),
      m_forced_state_picture(_other.m_forced_state_picture),
      m_id(_other.m_id),
      m_section(_other.m_section),
      m_outside_selection(_other.m_outside_selection),
      m_selection(_other.m_selection),
      m_overlayable(_other.m_overlayable),
      m_context_id(_other.m_context_id)
{
}

cViewStateButton::~cViewStateButton() noexcept(false) {}

void cViewStateButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cOverlayButton::loadXML(_xml_doc);
    // Without an element only the base has run: the offsets stay as they were and automatic state
    // pictures are not switched off.
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_deep_offset, xml[u"deep_offset"]);
    // A written 0 counts the same as no offset: with "deep_offset" 0 and a base depth of 5 the
    // offset becomes 5. This must come after the base load, which supplies that depth.
    if (m_deep_offset == 0.0f)
        m_deep_offset = getDeep();
    fromString(m_static_deep, xml[u"static_deep"]);
    // A fixed depth wins over both the written offset and the fallback taken just above, so this
    // check has to follow them.
    if (m_static_deep != 0.0f)
        m_deep_offset = 0.0f;
    fromString(m_pos_offset, xml[u"pos_offset"]);
    if (m_pos_offset == Vector2(0.0f, 0.0f))
        m_pos_offset = getPosition();
    fromString(m_proto_id, xml[u"proto_id"]);
    fromString(m_id, xml[u"Id"]);
    if (m_id == kSelectionId)
        m_selection = true;
    fromString(m_section, xml[u"is_section"]);
    // Checked only once both the id and the section flag have been read, so the order of the
    // attributes in the XML does not matter.
    if (m_section && m_id.empty())
        throw "cViewStateButton::loadXML(). There is no 'Id' for 'is_section'";
    // Starts from the flag the base already holds, so when the conversion leaves the variable
    // untouched, that flag is set again unchanged.
    Bool inactive = isInactive();
    fromString(inactive, xml[u"Inactive"]);
    setInactive(inactive);
    fromString(m_overlayable, xml[u"Overlayable"]);
    fromString(m_tip_offset, xml[u"tip_offset"]);
    m_auto_state_picture = false;
    loadEffects(_xml_doc);
    GUARD_END("void cViewStateButton::loadXML(iXML* xml_doc)")
}

void cViewStateButton::loadEffects(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* pyro = nullptr;
    if (!_xml_doc->get("Pyro", pyro) || !pyro)
        return;
    iXML* child = nullptr;
    // In the node's child order: by element name, then as written.
    for (UInt i = 0; pyro->get(i, child); ++i)
    {
        // A child view from the start, so a failing load leaves nothing behind.
        auto* effect = new cPyroEffect(this, String());
        effect->loadXML(child);
        effect->start(false, 0.0f);
        Bool use_offset = false;
        fromString(use_offset, (*child)[u"UseOffset"]);
        if (use_offset)
        {
            // Moves the loaded position into the effect's offset: an effect at (10, 5) ends with
            // position (0, 0) and offset (10, 5). The position must be read before it is zeroed.
            const Vector2 offset = effect->getPosition();
            effect->setPosition(Vector2(0.0f, 0.0f));
            effect->setOffset(offset);
        }
    }
    GUARD_END("void cViewStateButton::loadEffects(iXML* xml_doc)")
}

void cViewStateButton::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    if (getPicture())
        cOverlayButton::setAlpha(_v);
    GUARD_END("void cViewStateButton::setAlpha( const Float& v )")
}

void cViewStateButton::setPosition(const Vector2& _position)
{
    GUARD_BEGIN
    if (!m_outside_selection)
        cOverlayButton::setPosition(_position);
    GUARD_END("void cViewStateButton::setPosition( const Vector2& _position )")
}

void cViewStateButton::setDeep(const Float& _v)
{
    GUARD_BEGIN
    if (!m_outside_selection)
        cOverlayButton::setDeep(_v);
    GUARD_END("void cViewStateButton::setDeep( const Float& v )")
}

void cViewStateButton::setStatePicture(eButtonState _state)
{
    GUARD_BEGIN
    if ((m_auto_state_picture || m_forced_state_picture) && m_overlayable)
        cOverlayButton::setStatePicture(_state);
    // Cleared even when nothing was drawn, so a forced request covers a single call. With
    // automatic pictures off, setStatePictureEx draws once and the next plain setStatePicture is
    // ignored again.
    m_forced_state_picture = false;
    GUARD_END("void cViewStateButton::setStatePicture(eButtonState _state)")
}

void cViewStateButton::setStatePictureEx(eButtonState _state)
{
    GUARD_BEGIN
    m_forced_state_picture = true;
    setStatePicture(_state);
    GUARD_END("void cViewStateButton::setStatePictureEx(eButtonState _state)")
}

cGameUnit* cViewStateButton::unit() const
{
    // Layers are only ever shown for units; any other parent is told nothing.
    return dynamic_cast<cGameUnit*>(getParent());
}

void cViewStateButton::hovered()
{
    GUARD_BEGIN
    cOverlayButton::hovered();
    if (cGameUnit* owner = unit())
    {
        // A layer that is both selection and section reports as the selection only; the other
        // mouse handlers keep the same precedence.
        if (m_selection)
            owner->hovered(this);
        else if (m_section)
            owner->item_hovered(this);
    }
    GUARD_END("void cViewStateButton::hovered()")
}

void cViewStateButton::unhovered()
{
    GUARD_BEGIN
    cOverlayButton::unhovered();
    if (cGameUnit* owner = unit())
    {
        if (m_selection)
            owner->unhovered(this);
        else if (m_section)
            owner->item_unhovered(this);
    }
    GUARD_END("void cViewStateButton::unhovered()")
}

void cViewStateButton::clicked()
{
    GUARD_BEGIN
    if (isDeepProcessing())
    {
        // A locked press ends here, before the base button and the unit hear of it. Layers without
        // deep processing neither test nor take the lock.
        if (s_click_lock)
            return;
        // Taken before any handler runs, so a deep-processing press raised from inside those
        // handlers is dropped as well.
        s_click_lock = true;
        s_bindOnLogicProcessFinished(&cViewStateButton::onLogicProcessFinished, true);
    }
    cOverlayButton::clicked();
    if (cGameUnit* owner = unit())
    {
        if (m_selection)
            owner->clicked(this);
        else if (m_section)
            owner->item_clicked(this);
    }
    GUARD_END("void cViewStateButton::clicked()")
}

void cViewStateButton::unclicked()
{
    GUARD_BEGIN
    cOverlayButton::unclicked();
    cGameUnit* owner = unit();
    if (!owner)
        return;
    // The selection is answered before the tutorial checks, so its release reaches the unit
    // whatever the tutorial points at.
    if (m_selection)
    {
        owner->unclicked(this);
        return;
    }
    if (!m_section)
        return;
    const cGameUnitPtr target = cGameUnit::getTutorTarget();
    // The tutorial points at another unit: the release is not this unit's.
    if (target && target.get() != owner)
        return;
    iUnitTips& tips = unitTips();
    // From here the target is either none or this unit. The tip and the target are cleared before
    // the unit handles the release, so a target set by that handler is not wiped out afterwards.
    if (target && tips.activeTip() != iUnitTips::TIP_IcecreamOrdered)
    {
        tips.stopCurrentTip();
        cGameUnit::setTutorTarget(cGameUnitPtr());
    }
    owner->item_unclicked(this);
    GUARD_END("void cViewStateButton::unclicked()")
}

void cViewStateButton::onLogicProcessFinished()
{
    GUARD_BEGIN
    s_click_lock = false;
    // Unbinding matches the binding made by the press that took the lock; the next such press
    // binds again.
    s_bindOnLogicProcessFinished(&cViewStateButton::onLogicProcessFinished, false);
    GUARD_END("void cViewStateButton::onLogicProcessFinished()")
}

Bool cViewStateButton::isClickLocked()
{
    return s_click_lock;
}

Float cViewStateButton::layerDeep(Float _static_deep, Float _deep_offset, const cGameUnit* _unit)
{
    // The unit is not touched on this path; on the other one it must not be null. With offset 2,
    // fixed depth 1 and unit depth 5 the result is 8, or 3 when the unit's depth does not come
    // from its position.
    if (_static_deep != 0.0f)
        return _static_deep;
    const Float unit_deep = _unit->getDeepFromPosition() ? _unit->getDeep() : 0.0f;
    return _deep_offset + _unit->getFixedDeep() + unit_deep;
}

void cViewStateButton::setPositionAndDeepOfOutsideSelection(cGameUnit* _unit)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    // Past this layer's own overrides, which keep an outside selection still.
    cOverlayButton::setPosition(_unit->getPosition() + m_pos_offset);
    // Uses the same depth rule as other layers, so a fixed depth still holds here while the
    // position follows the unit.
    cOverlayButton::setDeep(layerDeep(m_static_deep, m_deep_offset, _unit));
    GUARD_END("void cViewStateButton::setPositionAndDeepOfOutsideSelection(cGameUnit* unit)")
}
