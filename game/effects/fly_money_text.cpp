/*
 * Moves a text around a centre while it fades out. start stores the orbit and resets the clock;
 * process then advances angle and age, and updatePosition turns them into a place.
 */
#include "effects/fly_money_text.h"

#include "base/error.h"
#include "core/timer.h"
#include "ui/scavenger.h"

using namespace Engine;

cFlyMoneyText::cFlyMoneyText(cView* _parent) : cTextLine(_parent) {}

cFlyMoneyText::cFlyMoneyText(const cTextLine& _other) : cTextLine(_other) {}

cFlyMoneyText::~cFlyMoneyText() noexcept(false) = default;

void cFlyMoneyText::start(const Vector2& _center_pos, const Float& _radius, const Float _angle,
                          const Float _angle_speed, const Float _lifespan)
{
    GUARD_BEGIN
    m_center = _center_pos;
    m_radius = _radius;
    m_angle = _angle;
    m_angle_speed = _angle_speed;
    m_lifespan = _lifespan;
    m_elapsed = 0.0f;
    updatePosition();
    GUARD_END(
        "void cFlyMoneyText::start(const Vector2 &_center_pos, const Float &_radius, const Float "
        "_angle, const Float _angle_speed, const Float _lifespan)")
}

void cFlyMoneyText::updatePosition()
{
    GUARD_BEGIN
    Vector2 arm(0.0f, m_radius);
    // The unturned arm points along y, so centre (200, 100) and radius 50 give (200, 150) at angle
    // 0.
    arm.rotate(m_angle);
    setPosition(m_center + arm);
    GUARD_END("void cFlyMoneyText::updatePosition()")
}

void cFlyMoneyText::process()
{
    GUARD_BEGIN
    cTextLine::process();
    const Float dt = getFrameDt();
    m_elapsed += dt;
    m_angle += m_angle_speed * dt;
    // The share of life left doubles as the alpha: 0.5 s into a lifespan of 2 s it is 0.75.
    const Float left = 1.0f - m_elapsed / m_lifespan;
    // Also a lifespan of 0 (left is NaN or minus infinity): nothing to show.
    if (!(left > 0.0f))
    {
        discard(this, KORVANE_WHERE);
        return;
    }
    setAlpha(left);
    updatePosition();
    setChanged(false);
    GUARD_END("void cFlyMoneyText::process()")
}
