#pragma once
// The record of one particle effect handed to the graphics object for a
// frame. It belongs to the view that shows the effect; the graphics object
// keeps only its address until the frame is drawn.

#include "base/math_types.h"
#include "particles/particle_kit.h"

namespace Engine
{

struct sPyroData
{
    // The emitter point: x and y in logical-screen pixels; the owner passes
    // all three to the emitter when it moves the effect.
    Vector3 position;
    // Added to the drawn effect: x and y in logical-screen pixels, z is the
    // depth of the emitter's drawing offset.
    Vector3 offset;
    Float scale = 1.0f;
    // The effect's running time, kept by the owner.
    Float time = 0.0f;
    // Set by the owner when it moves, rescales or restarts the effect;
    // cleared when the effect is drawn.
    Bool changed = true;
    Engine::Particles::iParticleEmitter* emitter = nullptr;
};

}  // namespace Engine
