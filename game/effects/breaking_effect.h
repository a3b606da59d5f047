#pragma once
// Shattering a picture: the picture is cut at once into a grid of pieces,
// each a picture that shows its own cell of the frame the picture showed, at
// the place that cell was drawn. The pieces are released one a period (count
// mode of the particle system); a released piece flies off at the common
// speed turned by a random angle, spins, falls, fades below one height and
// ends below another or when its life is over. The effect discards itself
// once its last released piece is gone.
//
// Owner's order: construct with the picture; loadXML; place the effect at
// the picture's centre (getPosition); prepareParticles; setParticlesNum with
// columns x rows; setEmitting(true); enable. The owner's picture is left
// alone.
//
// Attributes, on one node: "Gravity", "Speed" (x y), "LiveTime" (least most;
// a released piece's life is 1.2 s, the last of the grid's 0.2 s, whatever
// it says), "DisappearanceY", "LimitByY" (heights below the cut position),
// "RotateSpeed" (least most, one speed for all pieces, its sign drawn),
// "BreakColumns" and "BreakRows" (0 reads as 1), "RandAngle" (degrees) and
// "Frequency" (pieces a second; without it nothing is released).

#include <vector>

#include "ui/particle_system.h"
#include "ui/picture.h"

class cBreakingParticle : public Engine::cPicture
{
public:
    explicit cBreakingParticle(Engine::cView* _parent);
    // The picture without a parent, and the heights, life time, rotation
    // speed and gravity; the motion starts afresh.
    cBreakingParticle(const cBreakingParticle& _other);
    ~cBreakingParticle() noexcept(false) override;

    // One frame's fall, move, spin and fade; the picture's own per-frame work
    // (animation, callbacks) does not run.
    void process() override;
    // The motion attributes only; the look comes from the picture cut.
    void loadXML(Engine::iXML* _xml_doc) override;

    virtual Engine::Vector2& getSpeed() { return m_speed; }
    virtual void setSpeed(const Engine::Vector2& _speed) { m_speed = _speed; }
    virtual Engine::Float& getLiveTime() { return m_life_time; }
    virtual void setLiveTime(const Engine::Float& _life_time) { m_life_time = _life_time; }

    Engine::Bool isFinished() const { return m_finished; }
    void setOrigin(const Engine::Vector2& _origin) { m_origin = _origin; }
    void setFrameIndex(Engine::UInt _index) { m_frame_index = _index; }

    const Engine::Vector2& getOrigin() const { return m_origin; }
    Engine::UInt getFrameIndex() const { return m_frame_index; }
    Engine::Float getRotationSpeed() const { return m_rotation_speed; }
    Engine::Float getGravity() const { return m_gravity; }
    Engine::Float getFadeHeight() const { return m_fade_height; }
    void setFadeHeight(Engine::Float _height) { m_fade_height = _height; }
    Engine::Float getLimitHeight() const { return m_limit_height; }
    void setLimitHeight(Engine::Float _height) { m_limit_height = _height; }

private:
    Engine::Vector2 m_speed = Engine::Vector2(0.0f, 0.0f);
    Engine::Bool m_finished = false;
    Engine::Vector2 m_origin = Engine::Vector2(0.0f, 0.0f);
    Engine::Float m_limit_height = 1000.0f;
    Engine::Float m_fade_height = 0.0f;
    Engine::Float m_life_time = 0.0f;
    Engine::Float m_lived = 0.0f;
    Engine::Float m_rotation_speed = 0.0f;
    Engine::Float m_gravity = 10.0f;
    Engine::UInt m_frame_index = 0;
};

class cBreakingEffect : public Engine::cParticleSystem<cBreakingParticle>
{
public:
    cBreakingEffect(Engine::cView* _parent, const Engine::cPicture* _proto);
    // Deletes the pieces that were cut but never released; the released ones
    // still listed go to deferred deletion with the system.
    ~cBreakingEffect() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Cuts the picture into columns x rows hidden pieces around the position.
    void prepareParticles();
    // The next piece, set moving and shown; none once every piece is out.
    cBreakingParticle* generateParticle() override;
    // Releases up to _count pieces at once, outside the emission's timing.
    void generateParticles(Engine::UInt _count);
    static Engine::Bool destroyFunc(cBreakingParticle* _particle);

    Engine::cPicture* getPicture() const { return m_picture; }
    cBreakingParticle* getPrototype() const { return m_prototype; }
    const std::vector<cBreakingParticle*>& getPieces() const { return m_pieces; }
    Engine::UInt getColumns() const { return m_columns; }
    Engine::UInt getRows() const { return m_rows; }
    Engine::Float getRandomAngle() const { return m_random_angle; }

private:
    Engine::cPicture* m_picture = nullptr;
    Engine::UInt m_picture_frame = 0;
    cBreakingParticle* m_prototype = nullptr;
    std::vector<cBreakingParticle*> m_pieces;
    Engine::UInt m_next_piece = 0;
    Engine::Float m_random_angle = 0.0f;
    Engine::UInt m_columns = 1;
    Engine::UInt m_rows = 1;
};
