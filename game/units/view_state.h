#pragma once
// A unit's picture in one of its states: the layers (view-state buttons) of
// one child of the unit file's "ViewStates", the state's sound id and the
// place of the unit's upgrade effect. It owns the layers it loaded and hands
// them to deferred deletion when it is discarded.
//
// A unit shows a state in one of two ways. With a prototype state (the view
// state of the unit state "prototype") only the prototype's layers are ever
// seen: showing another state copies that state's pictures, meshes,
// animations, offsets and depths onto the prototype's layers, paired by
// "proto_id", so the layers keep their glow and effects across states.
// Without one, the state's own layers are shown instead of the previous
// state's.
//
// The state also keeps its selection layer (the unit as a whole) and the
// layer that glows, and can borrow an outside selection (a seat's selection
// picture) for a seated client and give it back.
//
// Errors: showing a state whose layers the prototype cannot pair throws an
// engine string naming the unit's state; a layer that fails to load fails
// the state's loading and leaves nothing behind.

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"

namespace Engine
{
class iXML;
}

class cGameUnit;
class cViewStateButton;

using VIEW_STATE_BUTTONS = std::vector<cViewStateButton*>;

class cViewState
{
public:
    explicit cViewState(Engine::iXML* _state_xml);
    cViewState(const cViewState&) = delete;
    cViewState& operator=(const cViewState&) = delete;
    // Discards the layers.
    virtual ~cViewState() noexcept(false);

    void loadXml(Engine::iXML* _state_xml);
    // Shows the state on the unit; the unit makes it its current state itself.
    void setForUnit(cGameUnit* _unit, Engine::Bool _reset_anim);
    // Unglows, hides and detaches every layer.
    void hide();
    // Hands the own layers to deferred deletion; a lent outside selection is
    // only detached and left to its owner.
    void discard();
    // Lends an outside selection to the state; none gives back the one lent.
    void connectOutsideSelection(cViewStateButton* _outside_selection);
    void setGlow(cViewStateButton* _item, Engine::Bool _glow);

    virtual void setYaw(const Engine::Float& _v);
    virtual void setPitch(const Engine::Float& _v);
    virtual Engine::String& getId() { return m_id; }
    virtual void setId(const Engine::String& _id) { m_id = _id; }

    // The yaw of the first layer; 0 without layers.
    Engine::Float getYaw() const;
    Engine::Bool isValidStateItemButton(cViewStateButton* _button) const;
    // The first layer with that id, proto id or context id, or none.
    cViewStateButton* getStateItemButton(const Engine::String& _button_id) const;
    cViewStateButton* getStateItemButtonByProtoId(Engine::Int _proto_id) const;
    cViewStateButton* getStateItemButton(Engine::Int _context_id) const;
    // Every layer with an id becomes inactive (or active again).
    void setInactiveSubButtons(Engine::Bool _v);
    void setPlayAnimation(Engine::Bool _flag);
    void rollAnimation(Engine::Float _dt);

    Engine::Int getUpgradeEffectId() const { return m_upgrade_effect_id; }
    void getUpgradeEffectPlace(Engine::Vector2& _position, Engine::Float& _deep) const;

    cViewStateButton* getSelectionButton() const { return m_selection; }
    cViewStateButton* getGlowingButton() const { return m_glowing; }
    const VIEW_STATE_BUTTONS& getButtons() const { return m_buttons; }

private:
    void showWithPrototype(cViewState* _prototype, cGameUnit* _unit, Engine::Bool _reset_anim);
    void showOwnLayers(cGameUnit* _unit, Engine::Bool _reset_anim);
    void glowAllButSections();
    void unglowAll();
    // Takes the lent outside selection back, if any.
    void takeBackOutsideSelection();

    VIEW_STATE_BUTTONS m_buttons;
    cViewStateButton* m_selection = nullptr;
    cViewStateButton* m_glowing = nullptr;
    Engine::String m_id;
    Engine::Int m_upgrade_effect_id = -1;
    Engine::Vector2 m_upgrade_effect_position;
    Engine::Float m_upgrade_effect_deep = 0.0f;
    // The outside selection lent to the state and the selection layer it
    // replaced, so that giving it back restores exactly what was there.
    cViewStateButton* m_lent = nullptr;
    cViewStateButton* m_selection_before_lend = nullptr;
};
