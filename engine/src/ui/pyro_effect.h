#pragma once
// A control that plays one particle effect: the first emitter of a particle
// file (ui/pyro_file.h), stepped with the frame time once at least TimeDelta
// has gathered, in slices of at most 0.05 s, and drawn by the logic from its
// render record instead of sprites. Its layout node names the particle file
// ("pyro_file") and gives the life of a run ("LiveTime", 0: no end), the
// least step ("TimeDelta"), the time run ahead at each start ("TimeOffset")
// and the drawing scale ("PyroScale"); "anim_loop" decides whether a life
// that ends begins anew. A run ends by stopping, by a new life with the
// emitter reset, or, when started with discard, by discarding the view.
//
// "UseOffset" is read by the views that place effects, not by the effect:
// they move it to (0, 0) and give the loaded position as the drawing offset.
//
// The emitter is the effect's own; the particle file is shared through the
// cache. A copy plays the prototype's file with an emitter of its own and
// does not run until started.

#include "graphics/pyro_data.h"
#include "ui/control.h"

namespace Engine
{

// Moves an effect's emitter on by _dt from its running time _from, the
// emitter point at _position, in slices of at most 0.05 s, as every effect
// is stepped; the caller adds _dt to the effect's time.
void moveEmitter(Particles::iParticleEmitter& _emitter, const Vector3& _position, Float _from,
                 Float _dt);

class cPyroEffect : public cControl
{
public:
    using fEndCallback = void (*)(void* _argument);

    // With a name, loads the node at the root of that XML document.
    explicit cPyroEffect(cView* _parent, const String& _xml_file = String());
    cPyroEffect(const cPyroEffect& _proto);
    ~cPyroEffect() noexcept(false) override;

    // The draw pass draws kind 5 as a particle effect.
    Int getViewType() const override { return 5; }
    void process() override;
    void loadXML(iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    // The control's move, then the emitter point follows.
    void setPosition(const Vector2& _position) override;
    using cControl::setPosition;

    // Begins a run: a _time above 0 is the first life, else LiveTime. The
    // callback is kept only for a run that discards itself at a finite end.
    // The emitter is not reset: particles of an earlier run go on.
    void start(Bool _discard, Float _time = 0.0f, fEndCallback _callback = nullptr,
               void* _argument = nullptr);
    // Neither stepped nor drawn until start or resume; the particles stay.
    void stop();
    // Goes on from where stop left it.
    void resume();
    // The particle step and the end of a life, with this time step.
    void advance(Float _dt);
    // Gathers _dt and steps the emitter through what has gathered once it
    // reaches TimeDelta, or at once with _force.
    void processPyroEffect(Float _dt, Bool _force);
    void setOffset(const Vector2& _offset);
    void setPyroScale(Float _scale);

    // Running, and enabled along all its ancestors.
    Bool isPlaying() const;
    sPyroData& getPyroData() { return m_pyro_data; }

    const String& getPyroFileName() const { return m_pyro_file_name; }
    Engine::Particles::iEffectFile* getPyroFile() const { return m_pyro_file; }
    Engine::Particles::iParticleEmitter* getEmitter() const { return m_emitter; }
    Bool isRunning() const { return m_running; }
    Float getRemainingLife() const { return m_remaining_life; }
    Float getAccumulatedTime() const { return m_accumulated_time; }
    Float getLiveTime() const { return m_live_time; }
    Float getTimeDelta() const { return m_time_delta; }
    Float getTimeOffset() const { return m_time_offset; }

protected:
    // The cached particle file and a new emitter of its first prototype.
    void loadPyro();
    // The end of a life: last step, callback, then discard, a new life or stop.
    void endLife();

    String m_pyro_file_name;
    Engine::Particles::iEffectFile* m_pyro_file = nullptr;
    Engine::Particles::iParticleEmitter* m_emitter = nullptr;
    fEndCallback m_end_callback = nullptr;
    void* m_end_argument = nullptr;
    Bool m_running = false;
    Float m_remaining_life = 0.0f;
    Float m_live_time = 0.0f;
    Float m_time_delta = 0.017f;
    Float m_accumulated_time = 0.0f;
    Float m_time_offset = 0.0f;
    Bool m_discard = false;
    sPyroData m_pyro_data;
};

}  // namespace Engine
