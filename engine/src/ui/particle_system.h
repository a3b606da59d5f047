#pragma once
// A view that emits particles over time and removes them once they are spent.
// The particles are objects of their own (views, since they go to deferred
// deletion) that move and draw themselves; the system only makes them, through
// generateParticle, keeps them in emission order, and hands each to discard
// when the owner's destroy function answers true for it. When a removal leaves
// the list empty the system discards itself, emitting or not.
//
// Three ways of emitting: a number of particles (count mode), particles for a
// time (time mode), or without end (endless, whatever the mode). One particle
// comes out for every whole period the frame times have added up while
// emitting; the remainder carries over, so the first one comes one period
// after emission starts.
//
// Owner's order: construct, place it (getPosition), set the particles number,
// the duration or endless, the mode, then setEmitting(true), and enable it.
//
// A frequency that is not above 0 (or not finite) emits nothing: its period
// would be infinite, negative or zero, and the last two would never let the
// emission loops end.

#include <cmath>
#include <limits>
#include <list>

#include "base/error.h"
#include "base/math_types.h"
#include "core/timer.h"
#include "ui/scavenger.h"
#include "ui/view.h"

namespace Engine
{

template <class _Particle>
class cParticleSystem : public cView
{
public:
    using fGenerateFunc = _Particle* (*)(const Vector2& _position);
    using fDestroyFunc = Bool (*)(_Particle* _particle);
    using PARTICLES_LIST = std::list<_Particle*>;

    enum eMode : UInt
    {
        MODE_COUNT = 0,
        MODE_TIME = 1,
    };

    cParticleSystem(cView* _parent, fGenerateFunc _generate, fDestroyFunc _destroy,
                    Float _particles_frequency)
        : cView(_parent), m_generate(_generate), m_destroy(_destroy)
    {
        GUARD_BEGIN
        setFrequency(_particles_frequency);
        GUARD_END("cParticleSystem::cParticleSystem(UInt _particles_num, Float _particles_frequency)")
    }

    // The particles still listed go to deferred deletion; the view's children
    // go with the view.
    ~cParticleSystem() noexcept(false) override
    {
        GUARD_BEGIN
        for (_Particle* particle : m_particles)
            discard(particle, KORVANE_WHERE);
        m_particles.clear();
        GUARD_END("cParticleSystem<_Particle>::~cParticleSystem()")
    }

    Int getViewType() const override { return 0; }

    // Emission, then the removal of spent particles.
    void process() override
    {
        GUARD_BEGIN
        if (m_emitting)
        {
            m_time_accumulator += getFrameDt();
            if (m_endless)
                endlessProcess();
            else if (m_mode == MODE_COUNT)
                countProcess();
            else if (m_mode == MODE_TIME)
                timeProcess();
        }
        if (!m_destroy)
            throw "Not set destroy verification function.";
        for (auto it = m_particles.begin(); it != m_particles.end();)
        {
            const auto current = it++;
            _Particle* particle = *current;
            if (!m_destroy(particle))
                continue;
            m_particles.erase(current);
            discard(particle, KORVANE_WHERE);
            if (m_particles.empty())
                discard(this, KORVANE_WHERE);
        }
        GUARD_END("void cParticleSystem<_Particle>::process()")
    }

    virtual UInt& getParticlesNum() { return m_particles_num; }
    virtual void setParticlesNum(const UInt& _number) { m_particles_num = _number; }

    // The generator function's particle for the position, or none without one.
    virtual _Particle* generateParticle() { return m_generate ? m_generate(m_position) : nullptr; }

    void setFrequency(Float _frequency)
    {
        const Float period = 1.0f / _frequency;
        m_period = (_frequency > 0.0f && std::isfinite(period) && period > 0.0f)
                       ? period
                       : std::numeric_limits<Float>::infinity();
    }
    Float getPeriod() const { return m_period; }

    Vector2& getPosition() { return m_position; }

    void setMode(UInt _mode) { m_mode = _mode; }
    UInt getMode() const { return m_mode; }
    void setDuration(Float _duration) { m_duration = _duration; }
    Float getDuration() const { return m_duration; }
    void setEndless(Bool _endless) { m_endless = _endless; }
    Bool isEndless() const { return m_endless; }
    void setEmitting(Bool _emitting) { m_emitting = _emitting; }
    Bool isEmitting() const { return m_emitting; }

    Float getTimeAccumulator() const { return m_time_accumulator; }
    UInt getEmittedCount() const { return m_emitted_count; }
    Float getEmittedTime() const { return m_emitted_time; }
    const PARTICLES_LIST& getParticles() const { return m_particles; }

protected:
    // A generator that yields nothing ends the emission: asking it again in
    // the same frame would yield nothing again, for ever.
    void countProcess()
    {
        GUARD_BEGIN
        while (m_time_accumulator >= m_period)
        {
            _Particle* particle = generateParticle();
            if (!particle)
            {
                m_emitting = false;
                break;
            }
            m_particles.push_back(particle);
            m_time_accumulator -= m_period;
            ++m_emitted_count;
            if (m_emitted_count >= m_particles_num)
            {
                m_emitting = false;
                break;
            }
        }
        GUARD_END("void cParticleSystem<_Particle>::countProcess()")
    }

    void endlessProcess()
    {
        GUARD_BEGIN
        while (m_time_accumulator >= m_period)
        {
            m_time_accumulator -= m_period;
            if (_Particle* particle = generateParticle())
                m_particles.push_back(particle);
        }
        GUARD_END("void cParticleSystem<_Particle>::endlessProcess()")
    }

    // Goes on past the duration while the frame holds whole periods.
    void timeProcess()
    {
        GUARD_BEGIN
        while (m_time_accumulator >= m_period)
        {
            if (_Particle* particle = generateParticle())
                m_particles.push_back(particle);
            m_time_accumulator -= m_period;
            m_emitted_time += m_period;
            if (m_emitted_time >= m_duration)
                m_emitting = false;
        }
        GUARD_END("void cParticleSystem<_Particle>::timeProcess()")
    }

    Float m_time_accumulator = 0.0f;
    UInt m_particles_num = 0;
    UInt m_emitted_count = 0;
    Vector2 m_position = Vector2(0.0f, 0.0f);
    PARTICLES_LIST m_particles;
    Float m_period = std::numeric_limits<Float>::infinity();
    Float m_duration = 0.0f;
    Float m_emitted_time = 0.0f;
    Bool m_emitting = false;
    Bool m_endless = false;
    fGenerateFunc m_generate = nullptr;
    fDestroyFunc m_destroy = nullptr;
    UInt m_mode = MODE_COUNT;
};

}  // namespace Engine
