#include "ui/control.h"

#include "base/error.h"
#include "graphics/animation.h"
#include "ui/view_registry.h"

namespace Engine
{

cControl::cControl(cView* _parent) : cView(_parent)
{
    m_transparency = 1.0f;
}

cControl::cControl(const cControl& _other)
    : cView(_other),
      cState(_other),
      m_angle(_other.m_angle),
      m_position(_other.m_position),
      m_size(_other.m_size),
      m_tile(_other.m_tile),
      m_render_type(_other.m_render_type),
      m_alpha_ref(_other.m_alpha_ref),
      m_anim_position(_other.m_anim_position),
      m_user_data(_other.m_user_data),
      m_inverce_x(_other.m_inverce_x),
      m_inverce_y(_other.m_inverce_y),
      m_double_anim_render(_other.m_double_anim_render),
      m_multi_sprites(_other.m_multi_sprites),
      m_lighting(_other.m_lighting),
      m_scale(_other.m_scale),
      m_yaw(_other.m_yaw),
      m_pitch(_other.m_pitch),
      m_roll(_other.m_roll),
      m_light_table(_other.m_light_table),
      m_ambient(_other.m_ambient),
      m_specular(_other.m_specular),
      m_emissive(_other.m_emissive),
      m_power(_other.m_power),
      m_color(_other.m_color),
      m_anim_blend_time(_other.m_anim_blend_time),
      m_is_aniblend(_other.m_is_aniblend),
      m_anim_flow(_other.m_anim_flow),
      m_deep(_other.m_deep)
{
    m_transparency = 1.0f;
    if (m_animation)
        m_key_cache.assign(static_cast<cAnimation*>(m_animation)->getTrackCount(), 0);
    m_unit.keyHints = m_key_cache.empty() ? nullptr : m_key_cache.data();
}

cControl::~cControl() noexcept(false)
{
    GUARD_BEGIN
    m_unit.pickColor = 0;
    leaveDrawSet();
    m_unit.keyHints = nullptr;
    GUARD_END("cControl::~cControl()")
}

void cControl::leaveDrawSet()
{
    UI::DRAW_SET& controls = UI::drawSet();
    // Found under its depth: a control in the set changes its depth only by
    // leaving the set and coming back under the new one.
    auto it = controls.find(this);
    if (it != controls.end() && *it == this)
        controls.erase(it);
}

Bool cControl::isInDrawSet() const
{
    const UI::DRAW_SET& controls = UI::drawSet();
    auto it = controls.find(const_cast<cControl*>(this));
    return it != controls.end() && *it == this;
}

void cControl::showed()
{
    GUARD_BEGIN
    UI::drawSet().insert(this);
    cView::showed();
    GUARD_END("void cControl::showed()")
}

void cControl::hid()
{
    GUARD_BEGIN
    m_unit.pickColor = 0;
    leaveDrawSet();
    cView::hid();
    GUARD_END("void cControl::hid()")
}

void cControl::parentTransparenty()
{
    GUARD_BEGIN
    // The vertex colours carry the transparency.
    setChanged(false);
    cView::parentTransparenty();
    GUARD_END("void cControl::parentTransparenty()")
}

void cControl::setChanged(Bool _now)
{
    m_changed = true;
    if (_now)
        makeTransform();
}

void cControl::setPosition(const Vector2& _position)
{
    GUARD_BEGIN
    const Vector2 offset = _position - m_position;
    forEachChild(
        [&](cView* _child)
        {
            if (auto* child = dynamic_cast<cControl*>(_child))
            {
                child->setPosition(child->getPosition() + offset);
                child->setChanged(false);
            }
        });
    m_position = _position;
    setChanged(false);
    GUARD_END("void cControl::setPosition(const Vector2& _position)")
}

void cControl::setDeep(const Float& _v)
{
    GUARD_BEGIN
    const Float value = _v;
    // Units set their depth from their place on every step; an unchanged one
    // would walk the whole subtree and the draw set for nothing.
    if (value == m_deep)
        return;
    const Float difference = value - m_deep;
    forEachChild(
        [&](cView* _child)
        {
            if (auto* child = dynamic_cast<cControl*>(_child))
                child->addDeep(difference);
        });
    // The set is ordered by depth: the control leaves it under its old depth
    // and comes back under the new one, hidden or not, or it could no longer
    // be found there. Found once, it leaves by its place.
    UI::DRAW_SET& controls = UI::drawSet();
    const auto held = controls.find(this);
    const Bool in_set = held != controls.end() && *held == this;
    if (in_set)
        controls.erase(held);
    m_deep = value;
    if (in_set)
        controls.insert(this);
    setChanged(false);
    GUARD_END("void cControl::setDeep(const Float& v)")
}

void cControl::addDeep(Float _x)
{
    GUARD_BEGIN
    setDeep(getDeep() + _x);
    setChanged(false);
    GUARD_END("void cControl::addDeep(Float x)")
}

void cControl::setPickable(Bool _pickable)
{
    m_unit.pickable = _pickable;
    m_unit.pickColor = 0;
}

}  // namespace Engine
