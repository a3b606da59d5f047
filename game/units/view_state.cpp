/*
 * Shows, hides and highlights the layers that make up one visual state of a unit. Loading creates
 * a hidden button per "State" element. When the unit has both a prototype state and a current view
 * state, setForUnit() copies the pictures, meshes and animation onto the prototype's layers,
 * matched by proto id; otherwise it places the state's own buttons on the unit. A selection button
 * owned elsewhere can be lent to the layer list and is handed back, not destroyed. One pointer
 * remembers what glows, and hiding, taking back and changing the glow rely on it.
 */
#include "units/view_state.h"

#include <algorithm>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const String kSelectionId = "SELECTION";

// A "SELECTION" layer stands for the whole unit only when it is a plain
// picture: no mesh and not hit through the pick buffer.
Bool standsForTheUnit(cViewStateButton* _button)
{
    return _button->getButtonId() == kSelectionId && !_button->getMesh() && !_button->isPickable();
}

Bool isClientUnit(const cGameUnit* _unit)
{
    return _unit->getUnitClass() == kUnitClassClient ||
           _unit->getUnitClass() == kUnitClassGroupMember;
}

void glow(cViewStateButton* _button)
{
    _button->setStatePictureEx(BS_HOVER);
}

void unglow(cViewStateButton* _button)
{
    _button->setStatePictureEx(BS_NORMAL);
}

// The picture a layer shows for the data layer on this unit: a client's skin
// texture replaces the picture of its body meshes (proto ids 0 and 1). The
// result holds a reference of its own.
iResourcePtr pictureFor(cViewStateButton* _data, cGameUnit* _unit)
{
    // A skin index of -1 means no skin, and the layer's own picture is used.
    if (isClientUnit(_unit) && _data->getMesh() && _unit->getSkinIdx() != -1 &&
        (_data->getProtoId() == 0 || _data->getProtoId() == 1))
        return getResourceManager()->getTexture(_unit->getSkin());
    iResourcePtr picture = _data->getPicture();
    return picture ? picture->addRef() : nullptr;
}

// Shows the picture on the layer and makes it every button state's picture.
void setLayerPicture(cViewStateButton* _layer, iResourcePtr _picture)
{
    // Nothing to rebuild when the picture is already shown. Two null pictures also count as equal.
    if (_layer->getPicture() == _picture)
        return;
    // The qualified call picks the cState version, whatever the button class itself declares.
    _layer->cState::setPicture(_picture);
    _layer->setPictureOfState1(_picture);
    _layer->setPictureOfState3(_picture);
    _layer->setPictureOfState2(_picture);
    _layer->setPictureOfState0(_picture);
    // A loaded layer's own state pictures change nothing: the sprite is
    // rebuilt here.
    _layer->setChanged(false);
}

void showPictureFor(cViewStateButton* _layer, cViewStateButton* _data, cGameUnit* _unit)
{
    iResourcePtr picture = pictureFor(_data, _unit);
    // The reference that pictureFor() took must be given back on both paths, so a failure releases
    // it before passing on.
    try
    {
        setLayerPicture(_layer, picture);
    }
    catch (...)
    {
        if (picture)
            picture->release();
        throw;
    }
    if (picture)
        picture->release();
}

// Places a shown layer on the unit at the data layer's offset and the depth
// given, shows it under the unit and lets a pitched layer pitch the unit.
void placeLayer(cViewStateButton* _layer, const cViewStateButton* _data, Float _deep,
                cGameUnit* _unit, Bool _reset_anim)
{
    if (_reset_anim)
        _layer->setAnimPosition(0.0f);
    // The offset is relative to the unit: a unit at (100, 50) with an offset of (0, -20) puts the
    // layer at (100, 30).
    _layer->setPosition(_unit->getPosition() + _data->getPosOffset());
    _layer->setDeep(_deep);
    _layer->show();
    _layer->setParent(_unit);
    // A pitch of zero or below leaves the unit's pitch as it is.
    if (_layer->getPitch() > 0.0f)
        _unit->setPitch(_layer->getPitch());
}

void detach(cViewStateButton* _layer)
{
    _layer->hide();
    _layer->setParent(nullptr);
}

}  // namespace

cViewState::cViewState(iXML* _state_xml)
{
    GUARD_BEGIN
    try
    {
        loadXml(_state_xml);
    }
    catch (...)
    {
        // No destructor runs for a state that is not made.
        discard();
        throw;
    }
    GUARD_END("cViewState::cViewState(iXML* state_xml)")
}

// Destructors are noexcept by default, and an error leaving one would end the program;
// noexcept(false) lets an error from discard() pass on.
cViewState::~cViewState() noexcept(false)
{
    GUARD_BEGIN
    discard();
    GUARD_END("cViewState::~cViewState()")
}

void cViewState::loadXml(iXML* _state_xml)
{
    GUARD_BEGIN
    if (!_state_xml)
        return;
    const iXML& xml = *_state_xml;
    String id;
    fromString(id, xml[u"SoundId"]);
    setId(id);

    TAG_LIST states;
    // Room is made up front so that push_back() below need not allocate while the new button is
    // held by a bare pointer alone.
    m_buttons.reserve(m_buttons.size() + xml.get("State", states));
    for (iXML* element : states)
    {
        auto* button = new cViewStateButton(nullptr);
        try
        {
            button->loadXML(element);
            // Layers stay hidden until setForUnit() shows them.
            button->hide();
        }
        catch (...)
        {
            // The button is not in the list yet, so the constructor's discard() would not reach
            // it.
            Engine::discard(button, KORVANE_WHERE);
            throw;
        }
        // When several layers qualify, the last one loaded becomes the selection.
        if (standsForTheUnit(button))
            m_selection = button;
        m_buttons.push_back(button);
    }

    iXML* effect = nullptr;
    if (xml.get("upgrade_effect", effect) && effect)
    {
        fromString(m_upgrade_effect_id, (*effect)[u"id"]);
        // With an id of -1 the place is not read and keeps what it held.
        if (m_upgrade_effect_id != -1)
        {
            fromString(m_upgrade_effect_position, (*effect)[u"position"]);
            fromString(m_upgrade_effect_deep, (*effect)[u"deep"]);
        }
    }
    GUARD_END("void cViewState::loadXml(iXML* state_xml)")
}

void cViewState::setForUnit(cGameUnit* _unit, Bool _reset_anim)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    cViewState* prototype = _unit->findState(US_PROTOTYPE);
    if (prototype && _unit->getCurrentViewState())
        showWithPrototype(prototype, _unit, _reset_anim);
    else
        showOwnLayers(_unit, _reset_anim);
    GUARD_END("void cViewState::setForUnit(cGameUnit* unit, Bool reset_anim)")
}

void cViewState::showWithPrototype(cViewState* _prototype, cGameUnit* _unit, Bool _reset_anim)
{
    // The sound the unit plays after the change is this state's.
    _prototype->setId(getId());
    // Each layer of this state needs a prototype layer to appear on, so a shorter prototype cannot
    // serve. The check comes before any layer is changed.
    if (_prototype->m_buttons.size() < m_buttons.size())
        throw String(
            "cViewState::setForUnit(). Buttons amount in prototype state is less than in '") +
            _unit->getStateName().toString() + "' state";

    std::size_t pairings = 0;
    for (cViewStateButton* layer : _prototype->m_buttons)
    {
        // A proto id of -1 marks a prototype layer that takes no part in the pairing. It is left
        // alone unless it is a lent selection, which is shown under the unit.
        if (layer->getProtoId() == -1)
        {
            if (layer->isOutsideSelection())
            {
                layer->show();
                layer->setParent(_unit);
            }
            continue;
        }
        cViewStateButton* data = getStateItemButtonByProtoId(layer->getProtoId());
        if (!data)
        {
            // This state has no counterpart for the layer, so it is taken off; otherwise it would
            // go on showing what an earlier state put there.
            detach(layer);
            continue;
        }
        ++pairings;
        showPictureFor(layer, data, _unit);
        if (layer->getMesh() != data->getMesh())
            layer->setMesh(data->getMesh());
        if (layer->getAnimation() != data->getAnimation())
            layer->setAnimation(data->getAnimation());
        layer->setPlayAnimation(data->getPlayAnimation());
        layer->setLength(data->getAnimLength());
        layer->getAnimLoop() = data->getAnimLoop();
        // Whether the depth is static is the prototype layer's to say.
        const Float deep = layer->getStaticDeep() != 0.0f
                               ? data->getStaticDeep()
                               : cViewStateButton::layerDeep(0.0f, data->getDeepOffset(), _unit);
        placeLayer(layer, data, deep, _unit, _reset_anim);
    }
    // Catches layers of this state that found no place: with three layers and two pairings, 2 < 3
    // fails. By then the paired layers have already been changed.
    if (pairings < m_buttons.size())
        throw String("cViewState::setForUnit(). Mismatch by button ProtoIds in '") +
            _unit->getStateName().toString() + "' state";
}

void cViewState::showOwnLayers(cGameUnit* _unit, Bool _reset_anim)
{
    _unit->unbindStates();
    const Bool client = isClientUnit(_unit);
    for (cViewStateButton* layer : m_buttons)
    {
        if (client)
        {
            if (layer->isOutsideSelection())
            {
                layer->show();
                layer->setParent(_unit);
                continue;
            }
            // The layer serves as its own data, so the call changes its picture only where the
            // client's skin replaces it.
            showPictureFor(layer, layer, _unit);
        }
        placeLayer(
            layer, layer,
            cViewStateButton::layerDeep(layer->getStaticDeep(), layer->getDeepOffset(), _unit),
            _unit, _reset_anim);
    }
}

void cViewState::hide()
{
    GUARD_BEGIN
    for (cViewStateButton* layer : m_buttons)
    {
        // The glow may cover many layers while the pointer names one, so each layer gets its
        // normal picture back. The pointer is cleared after the loop because this test reads it on
        // each pass.
        if (m_glowing)
            unglow(layer);
        detach(layer);
    }
    m_glowing = nullptr;
    GUARD_END("void cViewState::hide()")
}

// Empties the state for both the destructor and a failed constructor. Own layers are destroyed,
// while a lent one is hidden and loses its parent.
void cViewState::discard()
{
    GUARD_BEGIN
    for (cViewStateButton*& layer : m_buttons)
    {
        if (!layer)
            continue;
        layer->hide();
        // A lent layer is its owner's, whatever it is.
        if (layer->isOutsideSelection() || layer == m_lent)
            layer->setParent(nullptr);
        else
            Engine::discard(layer, KORVANE_WHERE);
        // Cleared one by one, so that after an error partway a second call skips the layers
        // already dealt with.
        layer = nullptr;
    }
    m_buttons.clear();
    m_selection = nullptr;
    m_glowing = nullptr;
    m_lent = nullptr;
    m_selection_before_lend = nullptr;
    GUARD_END("void cViewState::discard()")
}

void cViewState::connectOutsideSelection(cViewStateButton* _outside_selection)
{
    GUARD_BEGIN
    if (!_outside_selection)
    {
        takeBackOutsideSelection();
        return;
    }
    if (_outside_selection == m_lent)
        return;
    // One lent selection at a time: an earlier one goes back first.
    takeBackOutsideSelection();
    // The lent layer joins whatever the first layer hangs under, or nothing when the state has no
    // layers.
    _outside_selection->setParent(m_buttons.empty() ? nullptr : m_buttons.front()->getParent());
    _outside_selection->show();
    // Remembered before it may be replaced, so that taking the layer back can restore it.
    m_selection_before_lend = m_selection;
    if (standsForTheUnit(_outside_selection))
        m_selection = _outside_selection;
    m_buttons.push_back(_outside_selection);
    m_lent = _outside_selection;
    GUARD_END("void cViewState::connectOutsideSelection(cViewStateButton* outside_selection)")
}

void cViewState::takeBackOutsideSelection()
{
    if (!m_lent)
        return;
    // Must run while the lent layer is still in the list, or unglowAll() would miss it and it
    // would go back to its owner glowing.
    setGlow(nullptr, false);
    m_buttons.erase(std::remove(m_buttons.begin(), m_buttons.end(), m_lent), m_buttons.end());
    // The layer goes back hidden and without a parent; it is not destroyed, because the state does
    // not own it.
    detach(m_lent);
    m_selection = m_selection_before_lend;
    m_lent = nullptr;
    m_selection_before_lend = nullptr;
}

void cViewState::glowAllButSections()
{
    for (cViewStateButton* layer : m_buttons)
        if (!layer->isSection())
            glow(layer);
}

void cViewState::unglowAll()
{
    for (cViewStateButton* layer : m_buttons)
        unglow(layer);
}

// Keeps one glowing item at a time, where a selection stands for all layers but the sections.
// Going from a section to the selection and then to another section, the first section goes dark
// and the other layers light up, then all go dark and the second section lights up.
void cViewState::setGlow(cViewStateButton* _item, Bool _glow)
{
    GUARD_BEGIN
    if (!_item)
    {
        // A null item with the glow off clears whatever glows; with the glow on it changes
        // nothing.
        if (!_glow && m_glowing)
            unglowAll();
        if (!_glow)
            m_glowing = nullptr;
        return;
    }
    if (_glow)
    {
        if (!m_glowing)
        {
            if (_item->isSelection())
                glowAllButSections();
            else
                glow(_item);
        }
        else if (_item->isSelection())
        {
            // From one selection to another the same layers stay lit, so only the remembered item
            // changes.
            if (!m_glowing->isSelection())
            {
                unglow(m_glowing);
                glowAllButSections();
            }
        }
        else
        {
            // A selection lit many layers, so all are reset before the single item lights up.
            if (m_glowing->isSelection())
                unglowAll();
            else
                unglow(m_glowing);
            glow(_item);
        }
        m_glowing = _item;
        return;
    }
    // A late request to turn off an item that no longer glows must not put out the one that
    // replaced it.
    if (_item != m_glowing)
        return;
    if (_item->isSelection())
        unglowAll();
    else
        unglow(_item);
    m_glowing = nullptr;
    GUARD_END("void cViewState::setGlow(cViewStateButton* item, Bool glow)")
}

void cViewState::setYaw(const Float& _v)
{
    GUARD_BEGIN
    for (cViewStateButton* layer : m_buttons)
        layer->setYaw(_v);
    GUARD_END("void cViewState::setYaw(const Float& v)")
}

void cViewState::setPitch(const Float& _v)
{
    GUARD_BEGIN
    for (cViewStateButton* layer : m_buttons)
        layer->setPitch(_v);
    GUARD_END("void cViewState::setPitch(const Float& v)")
}

Float cViewState::getYaw() const
{
    // The first layer answers for the whole state, which fits after setYaw() has given all layers
    // the same value.
    return m_buttons.empty() ? 0.0f : m_buttons.front()->getYaw();
}

Bool cViewState::isValidStateItemButton(cViewStateButton* _button) const
{
    // Looks for the pointer itself and reads nothing through it.
    return std::find(m_buttons.begin(), m_buttons.end(), _button) != m_buttons.end();
}

cViewStateButton* cViewState::getStateItemButton(const String& _button_id) const
{
    // The first match in list order wins, so a lent layer, added at the end, comes after a loaded
    // one with the same id.
    for (cViewStateButton* layer : m_buttons)
        if (layer->getButtonId() == _button_id)
            return layer;
    return nullptr;
}

cViewStateButton* cViewState::getStateItemButtonByProtoId(Int _proto_id) const
{
    // showWithPrototype() pairs layers through this search, so of two layers sharing a proto id
    // the second is not found.
    for (cViewStateButton* layer : m_buttons)
        if (layer->getProtoId() == _proto_id)
            return layer;
    return nullptr;
}

cViewStateButton* cViewState::getStateItemButton(Int _context_id) const
{
    for (cViewStateButton* layer : m_buttons)
        if (layer->getContextId() == _context_id)
            return layer;
    return nullptr;
}

void cViewState::setInactiveSubButtons(Bool _v)
{
    GUARD_BEGIN
    for (cViewStateButton* layer : m_buttons)
        if (!layer->getButtonId().empty())
            layer->setInactive(_v);
    GUARD_END("void cViewState::setInactiveSubButtons(Bool v)")
}

void cViewState::setPlayAnimation(Bool _flag)
{
    for (cViewStateButton* layer : m_buttons)
        layer->setPlayAnimation(_flag);
}

void cViewState::rollAnimation(Float _dt)
{
    GUARD_BEGIN
    for (cViewStateButton* layer : m_buttons)
        layer->rollAnimation(_dt);
    GUARD_END("void cViewState::rollAnimation(Float dt)")
}

void cViewState::getUpgradeEffectPlace(Vector2& _position, Float& _deep) const
{
    _position = m_upgrade_effect_position;
    _deep = m_upgrade_effect_deep;
}
