/*
 * Simulates the particles of one emitter and draws them as textured quads. Each layer definition
 * is paired by index with a state holding its live particles and the fraction of a particle still
 * owed. move cuts a time slice into steps; each step advances and removes old particles, then
 * spawns new ones. render leaves that state unchanged: it turns particles into vertices in
 * batches, which pass through the library's shared vertex buffer.
 */
#include "particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/random.h"

namespace Engine::Particles
{

using namespace Drawing;

namespace
{

constexpr float kDegrees = 3.14159265358979f / 180.0f;

// A number from the range, through the engine's seedable generator.
float draw(const sRange& _range)
{
    return _range.min + (_range.max - _range.min) * (float(Engine::rand()) / 32767.0f);
}

float mix(float _from, float _to, float _t)
{
    return _from + (_to - _from) * _t;
}

std::uint32_t channel(float _value)
{
    // Clamping before the half is added keeps 255 at 255 instead of 256, which would spill into
    // the neighbouring byte; 127.5 rounds to 128.
    return std::uint32_t(std::clamp(_value, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

// One state is made per layer definition, in the same order; step and render rely on the matching
// indices.
cParticleEmitter::cParticleEmitter(cParticleLibrary& _library, const cEmitterPrototype& _prototype)
    : m_library(_library), m_prototype(_prototype), m_layers(_prototype.getDef().layers.size())
{
}

void cParticleEmitter::prepare(float, float)
{
    // Every slice is simulated whole by move; nothing is owed from before.
}

void cParticleEmitter::move(float _time, float _slice, float _x, float _y, float, bool _emit)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative slices.
    if (!(_slice > 0.0f) || !std::isfinite(_slice))
        return;
    // Equal steps no longer than kMaxSlice, so that a long frame moves the
    // particles as a run of short ones would.
    const int steps = std::max(1, int(std::ceil(_slice / kMaxSlice - 1e-4f)));
    // The 1e-4 taken off above absorbs rounding: a ratio of 2.00001 gives 2 steps, not 3, so dt
    // can exceed kMaxSlice by a hair.
    const float dt = _slice / float(steps);
    for (int i = 0; i < steps; ++i)
        step(_time + dt * float(i), dt, _x, _y, _emit);
}

void cParticleEmitter::step(float _time, float _dt, float _x, float _y, bool _emit)
{
    const std::vector<sLayerDef>& defs = m_prototype.getDef().layers;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
    {
        const sLayerDef& def = defs[i];
        sLayerState& state = m_layers[i];
        // Velocity changes before position, so gravity already acts on this step's movement.
        // Particles spawned further down are first moved in the next step.
        for (sParticle& p : state.particles)
        {
            p.age += _dt;
            p.vx += def.gravity_x * _dt;
            p.vy += def.gravity_y * _dt;
            p.x += p.vx * _dt;
            p.y += p.vy * _dt;
            p.angle += p.spin * _dt;
        }
        // Runs before spawning so that the dead free their places under the layer's max.
        state.particles.erase(std::remove_if(state.particles.begin(), state.particles.end(),
                                             [](const sParticle& _p) { return _p.age >= _p.life; }),
                              state.particles.end());
        // With emission off, live particles still move and expire, while bursts are passed over
        // and owed keeps its value.
        if (!_emit)
            continue;
        int count = 0;
        for (const sBurst& burst : def.bursts)
        {
            // The start is included and the end is not, so a burst on the border of two steps
            // belongs to the later one.
            if (burst.time >= _time && burst.time < _time + _dt)
                count += burst.count;
        }
        // Carries fractions between steps: at rate 30 and a step of 0.02 the debt is 0.6 and
        // nothing spawns; next it is 1.2, one spawns and 0.2 remains.
        state.owed += def.rate * _dt;
        const float whole = std::floor(state.owed);
        state.owed -= whole;
        count += int(whole);
        spawn(def, state, _x, _y, count);
    }
}

void cParticleEmitter::spawn(const sLayerDef& _def, sLayerState& _state, float _x, float _y,
                         int _count)
{
    const int room = _def.max - int(_state.particles.size());
    // What does not fit is dropped, not owed: with max 100, 95 alive and 25 wanted, 5 appear.
    _count = std::min(_count, room);
    for (int i = 0; i < _count; ++i)
    {
        sParticle p;
        p.x = _x;
        p.y = _y;
        p.life = draw(_def.life);
        const float speed = draw(_def.speed);
        const float direction = draw(_def.angle) * kDegrees;
        p.vx = speed * std::cos(direction);
        p.vy = speed * std::sin(direction);
        p.spin = draw(_def.spin);
        _state.particles.push_back(p);
    }
}

void cParticleEmitter::reset()
{
    for (sLayerState& state : m_layers)
    {
        state.particles.clear();
        state.owed = 0.0f;
    }
}

// Added when vertices are written, after scaling, so it shifts live particles too and is not
// itself scaled.
void cParticleEmitter::setOffset(float _x, float _y, float _z)
{
    m_offset[0] = _x;
    m_offset[1] = _y;
    m_offset[2] = _z;
}

// Writes one batch starting at _first, which must be below the particle count, or the unsigned
// subtraction would wrap. Returns the number of quads written.
int cParticleEmitter::writeQuads(const sLayerDef& _def, const sLayerState& _state, std::size_t _first,
                             std::vector<unsigned char>& _vertices) const
{
    const int quads =
        int(std::min<std::size_t>(_state.particles.size() - _first, cParticleLibrary::kMaxQuads));
    const int flags = m_library.getVertexFlags();
    const int size = m_library.getVertexSize();
    const bool screen = (flags & VF_SCREEN_POSITION) != 0;
    const bool abgr = m_library.getColorOrder() == COLOR_ABGR;
    // Zero filling gives a defined value to vertex bytes that no field below writes, such as
    // further texture coordinate sets.
    _vertices.assign(std::size_t(quads) * 4 * std::size_t(size), 0);
    // Corners around the quad, with their texture coordinates.
    static const float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    static const float kUV[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    unsigned char* out = _vertices.data();
    for (int q = 0; q < quads; ++q)
    {
        const sParticle& p = _state.particles[_first + std::size_t(q)];
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float half = 0.5f * mix(_def.size[0], _def.size[1], t) * m_scale;
        const float cx = p.x * m_scale + m_offset[0];
        const float cy = p.y * m_scale + m_offset[1];
        const float c = std::cos(p.angle * kDegrees);
        const float s = std::sin(p.angle * kDegrees);
        std::uint32_t rgb[3];
        for (int k = 0; k < 3; ++k)
        {
            const int shift = 16 - 8 * k;
            rgb[k] = channel(mix(float((_def.color[0] >> shift) & 0xFF),
                                 float((_def.color[1] >> shift) & 0xFF), t));
        }
        const std::uint32_t alpha = channel(mix(_def.alpha[0], _def.alpha[1], t) * 255.0f);
        // Colours are stored as RRGGBB, so rgb[0] is red: it goes to the low byte for ABGR and to
        // bits 16 to 23 otherwise.
        const std::uint32_t color = abgr ? (alpha << 24) | (rgb[2] << 16) | (rgb[1] << 8) | rgb[0]
                                         : (alpha << 24) | (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
        for (int corner = 0; corner < 4; ++corner)
        {
            const float dx = kCorners[corner][0] * half;
            const float dy = kCorners[corner][1] * half;
            float fields[4] = {cx + dx * c - dy * s, cy + dx * s + dy * c, m_offset[2], 1.0f};
            const std::size_t position_size = screen ? 16 : 12;
            // Copies the fourth value, the reciprocal w of 1, only for screen positions.
            std::memcpy(out, fields, position_size);
            out += position_size;
            if (flags & VF_COLOR)
            {
                std::memcpy(out, &color, 4);
                out += 4;
            }
            std::memcpy(out, kUV[corner], 8);
            // Skips the rest of the vertex: 28 bytes less 16 of position and 4 of colour leaves 8.
            out += size - int(position_size) - ((flags & VF_COLOR) ? 4 : 0);
        }
    }
    return quads;
}

void cParticleEmitter::render()
{
    iDevice* device = m_library.getDevice();
    iVertexBuffer* buffer = m_library.getVertexBuffer();
    if (!device || !buffer)
        throw cParticleException("The particle library has no device to draw with");
    const std::vector<sLayerDef>& defs = m_prototype.getDef().layers;
    std::vector<unsigned char> vertices;
    for (std::size_t i = 0; i < m_layers.size(); ++i)
    {
        const sLayerState& state = m_layers[i];
        if (state.particles.empty())
            continue;
        const sLayerDef& def = defs[i];
        device->setRenderState(RS_BLENDING, 1);
        device->setBlendFunc(BLEND_SRC_ALPHA,
                             def.blend == LB_ADDITIVE ? BLEND_ONE : BLEND_INV_SRC_ALPHA);
        // A layer without an entry in graphics is drawn with a null texture.
        iTexture* texture =
            i < m_prototype.graphics.size() ? m_prototype.graphics[i].texture : nullptr;
        device->setTexture(0, texture);
        for (std::size_t first = 0; first < state.particles.size();
             first += cParticleLibrary::kMaxQuads)
        {
            const int quads = writeQuads(def, state, first, vertices);
            // Each batch overwrites the buffer from offset 0, so it must be drawn before the next
            // is written.
            const int result = buffer->write(vertices.data(), 0, int(vertices.size()), 0);
            if (result < 0)
                throw cParticleDeviceException(result, "Can't copy data to particles vertex buffer");
            device->drawQuads(buffer, 0, quads, 0);
        }
    }
}

}  // namespace Engine::Particles
