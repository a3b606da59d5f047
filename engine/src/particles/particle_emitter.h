#pragma once
// An emitter of the particle kit: the live particles of each layer of its
// prototype, moved in slices and drawn through the library's device.

#include <vector>

#include "particles/particle_library.h"

namespace Engine::Particles
{

struct sParticle
{
    float x = 0.0f;
    float y = 0.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float age = 0.0f;
    float life = 1.0f;
    // Degrees.
    float angle = 0.0f;
    float spin = 0.0f;
};

class cParticleEmitter : public iParticleEmitter
{
public:
    cParticleEmitter(cParticleLibrary& _library, const cEmitterPrototype& _prototype);

    void prepare(float _time, float _slice) override;
    void move(float _time, float _slice, float _x, float _y, float _z, bool _emit) override;
    void reset() override;
    void setScale(float _scale) override { m_scale = _scale; }
    void setOffset(float _x, float _y, float _z) override;
    void render() override;
    void destroy() override { delete this; }

    // The live particles of a layer, oldest first.
    const std::vector<sParticle>& getParticles(std::size_t _layer) const
    {
        return m_layers[_layer].particles;
    }
    std::size_t getLayerCount() const { return m_layers.size(); }
    float getScale() const { return m_scale; }
    float getOffsetX() const { return m_offset[0]; }
    float getOffsetY() const { return m_offset[1]; }
    float getOffsetZ() const { return m_offset[2]; }

private:
    struct sLayerState
    {
        std::vector<sParticle> particles;
        // Particles owed by the rate, below one.
        float owed = 0.0f;
    };

    void step(float _time, float _dt, float _x, float _y, bool _emit);
    void spawn(const sLayerDef& _def, sLayerState& _state, float _x, float _y, int _count);
    // Writes the layer's quads from _first on, at most the library's batch.
    int writeQuads(const sLayerDef& _def, const sLayerState& _state, std::size_t _first,
                   std::vector<unsigned char>& _vertices) const;

    cParticleLibrary& m_library;
    const cEmitterPrototype& m_prototype;
    std::vector<sLayerState> m_layers;
    float m_scale = 1.0f;
    float m_offset[3] = {0.0f, 0.0f, 0.0f};
};

}  // namespace Engine::Particles
