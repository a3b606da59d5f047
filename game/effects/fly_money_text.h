#pragma once
// A one-line text that circles a centre at a constant radius while it fades
// from 1 to 0 over its lifespan, then discards itself. Its text, font and
// colour are those of the text line (set by the creator or a layout); the
// creator makes it, calls start and forgets it. start neither shows nor
// enables it.

#include "ui/text_line.h"

class cFlyMoneyText : public Engine::cTextLine
{
public:
    explicit cFlyMoneyText(Engine::cView* _parent);
    // The text line's text, font, texture and parameters; no parent.
    explicit cFlyMoneyText(const Engine::cTextLine& _other);
    ~cFlyMoneyText() noexcept(false) override;

    // Angles in degrees; a positive speed turns counter-clockwise on the
    // screen. Places the text at once: at angle 0 straight below the centre,
    // at 90 to its right.
    void start(const Engine::Vector2& _center_pos, const Engine::Float& _radius,
               const Engine::Float _angle, const Engine::Float _angle_speed,
               const Engine::Float _lifespan);
    void updatePosition();
    // Turns and fades by the frame time; discarded on the first frame at or
    // past the lifespan, without being given that frame's alpha.
    void process() override;

    Engine::Float getElapsed() const { return m_elapsed; }
    Engine::Float getCurrentAngle() const { return m_angle; }

private:
    Engine::Float m_elapsed = 0.0f;
    Engine::Float m_lifespan = 0.0f;
    Engine::Vector2 m_center = Engine::Vector2(0.0f, 0.0f);
    Engine::Float m_radius = 0.0f;
    Engine::Float m_angle_speed = 0.0f;
    Engine::Float m_angle = 0.0f;
};
