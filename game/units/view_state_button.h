#pragma once
// One layer of a unit's picture: a sprite, mesh or animation placed at an
// offset and a depth from the unit, loaded from one "State" element of the
// unit's view states. It is an overlay button, so the mouse hovers and
// presses it; the selection layer ("Id" "SELECTION") tells the unit's
// clicked, unclicked, hovered and unhovered, a section layer ("is_section")
// the unit's item_ handlers; other layers tell nothing. A layer without a
// parent (not shown for a unit) tells no unit either.
//
// A loaded layer does not switch its glow (the overlay picture of button
// states 2 and 3) on mouse moves: the view state switches it with
// setStatePictureEx, and only when the layer is "Overlayable".
//
// Of the deep-processing layers pressed in one logic step, of one unit or of
// several, only the first acts: a class-wide lock is set by that press and
// cleared when the step's processing has finished.
//
// Depths: "static_deep" not 0 is the layer's depth wherever the unit stands;
// otherwise the depth is "deep_offset" plus the unit's depth and fixed depth,
// and a layer without "deep_offset" takes its own "deep" as the offset. The
// position is the unit's plus "pos_offset", and a layer without "pos_offset"
// takes its own "position" as the offset.
//
// An outside selection is a selection picture of a unit's place (a seat)
// that the place lends to another unit; it keeps its own place and depth when
// that unit moves.

#include "ui/textured_button.h"

class cGameUnit;

class cViewStateButton : public Engine::cOverlayButton
{
public:
    explicit cViewStateButton(Engine::cView* _parent);
    cViewStateButton(const cViewStateButton& _other);
    ~cViewStateButton() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Only a layer with a picture takes an alpha.
    void setAlpha(const Engine::Float& _v) override;
    // Both ignored by an outside selection.
    void setPosition(const Engine::Vector2& _position) override;
    using cOverlayButton::setPosition;
    void setDeep(const Engine::Float& _v) override;

    // Shows the state's picture only while automatic state pictures are on or
    // a picture is forced, and only when the layer is overlayable.
    void setStatePicture(Engine::eButtonState _state) override;
    void clicked() override;
    void unclicked() override;
    void hovered() override;
    void unhovered() override;

    virtual Engine::Int& getContextId() { return m_context_id; }
    virtual void setContextId(const Engine::Int& _id) { m_context_id = _id; }
    virtual Engine::Bool& getAutoStatePicture() { return m_auto_state_picture; }
    virtual void setAutoStatePicture(const Engine::Bool& _v) { m_auto_state_picture = _v; }
    // Shows the state's picture once whatever automatic state pictures say.
    virtual void setStatePictureEx(Engine::eButtonState _state);

    // Places an outside selection at the unit: its position plus the offset,
    // at the layer depth rule.
    void setPositionAndDeepOfOutsideSelection(cGameUnit* _unit);

    // Clears the click lock at the end of the logic step and unbinds itself.
    static void onLogicProcessFinished();
    static Engine::Bool isClickLocked();

    const Engine::String& getButtonId() const { return m_id; }
    Engine::Int getProtoId() const { return m_proto_id; }
    Engine::Bool isSelection() const { return m_selection; }
    Engine::Bool isSection() const { return m_section; }
    Engine::Bool isOutsideSelection() const { return m_outside_selection; }
    void setOutsideSelection(Engine::Bool _v) { m_outside_selection = _v; }
    Engine::Bool isOverlayable() const { return m_overlayable; }
    const Engine::Vector2& getPosOffset() const { return m_pos_offset; }
    Engine::Float getDeepOffset() const { return m_deep_offset; }
    Engine::Float getStaticDeep() const { return m_static_deep; }
    const Engine::Vector2& getTipOffset() const { return m_tip_offset; }

    // The depth of a layer with these depths shown on the unit.
    static Engine::Float layerDeep(Engine::Float _static_deep, Engine::Float _deep_offset,
                                   const cGameUnit* _unit);

private:
    // The unit the layer is shown for, when it tells one.
    cGameUnit* unit() const;
    void loadEffects(Engine::iXML* _xml_doc);

    Engine::Vector2 m_pos_offset;
    Engine::Float m_deep_offset = 0.0f;
    Engine::Float m_static_deep = 0.0f;
    Engine::Vector2 m_tip_offset;
    Engine::Int m_proto_id = -1;
    Engine::Bool m_auto_state_picture = true;
    Engine::Bool m_forced_state_picture = false;
    Engine::String m_id;
    Engine::Bool m_section = false;
    Engine::Bool m_outside_selection = false;
    Engine::Bool m_selection = false;
    Engine::Bool m_overlayable = true;
    Engine::Int m_context_id = -1;
};
