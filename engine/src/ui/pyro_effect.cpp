/*
 * Runs one particle emitter through timed lives. loadPyro fetches the shared file and makes the
 * emitter, start sets the clocks, and process hands the frame time to advance, which steps the
 * emitter through processPyroEffect and calls endLife when the life runs out. m_pyro_data is the
 * record that drawing reads: it carries the emitter pointer, the place and the running time, so
 * its pointer must follow m_emitter, and the setters flag it as changed.
 */
#include "ui/pyro_effect.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/pyro_file.h"
#include "ui/scavenger.h"

namespace Engine
{

namespace
{

// The longest slice the emitter is moved through at once.
constexpr Float kPyroSlice = 0.05f;
// What the sums of Float slices leave over (0.2 s less four slices of 0.05 s
// is 7e-9 s, not 0): no slice is made of it.
constexpr Float kSliceRest = 1e-5f;

}  // namespace

// Each slice is prepared and then moved with the same clock and length, and the clock goes on by
// that length, so the slices join without a gap. A _dt of 0.12 gives slices of 0.05, 0.05 and
// 0.02; a _dt of 0 or less gives none.
void moveEmitter(Particles::iParticleEmitter& _emitter, const Vector3& _position, Float _from,
                 Float _dt)
{
    Float clock = _from;
    Float left = _dt;
    while (left > kSliceRest)
    {
        const Float slice = left < kPyroSlice ? left : kPyroSlice;
        _emitter.prepare(clock, slice);
        _emitter.move(clock, slice, _position.x, _position.y, _position.z, true);
        clock += slice;
        left -= slice;
    }
}

cPyroEffect::cPyroEffect(cView* _parent, const String& _xml_file) : cControl(_parent)
{
    GUARD_BEGIN
    if (_xml_file.empty())
        return;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "No resource manager";
    iXML* xml = resources->getXML(_xml_file);
    try
    {
        // Inside the constructor this call reaches this class's loadXML, not an override in a
        // derived class.
        loadXML(xml);
    }
    catch (...)
    {
        // The failing path needs its own release, because the rethrow skips the one below.
        xml->release();
        // The destructor does not run for a half-made effect.
        if (m_emitter)
            m_emitter->destroy();
        m_emitter = nullptr;
        throw;
    }
    xml->release();
    GUARD_END("cPyroEffect::cPyroEffect(cView* _parent, String xml_file)")
}

// The run state is left out of the list, so it takes the header's defaults: not running, no life
// left, no callback.
cPyroEffect::cPyroEffect(const cPyroEffect& _proto)
    : cControl(_proto),
      m_pyro_file_name(_proto.m_pyro_file_name),
      m_live_time(_proto.m_live_time),
      m_time_delta(_proto.m_time_delta),
      m_time_offset(_proto.m_time_offset)
{
    GUARD_BEGIN
    loadPyro();
    if (m_pyro_file && m_emitter)
    {
        m_pyro_data.position = _proto.m_pyro_data.position;
        m_pyro_data.offset = _proto.m_pyro_data.offset;
        m_pyro_data.scale = _proto.m_pyro_data.scale;
        m_pyro_data.emitter = m_emitter;
    }
    if (_proto.isAbsoluteVisible())
        show();
    GUARD_END("cPyroEffect::cPyroEffect(const cPyroEffect& proto)")
}

cPyroEffect::~cPyroEffect() noexcept(false)
{
    // The record lets go of the emitter before it is destroyed, so it never points at a dead one.
    // The particle file stays, since the cache shares it.
    GUARD_BEGIN
    m_pyro_data.emitter = nullptr;
    if (m_emitter)
        m_emitter->destroy();
    m_emitter = nullptr;
    GUARD_END("cPyroEffect::~cPyroEffect()")
}

void cPyroEffect::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cControl::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_pyro_file_name, xml[u"pyro_file"]);
    loadPyro();
    if (!m_pyro_file || !m_emitter)
        return;
    // Read after the base class has loaded the node, so the emitter point starts at the loaded
    // position; z is not touched.
    m_pyro_data.position.x = m_position.x;
    m_pyro_data.position.y = m_position.y;
    fromString(m_live_time, xml[u"LiveTime"]);
    fromString(m_time_delta, xml[u"TimeDelta"]);
    fromString(m_time_offset, xml[u"TimeOffset"]);
    fromString(m_pyro_data.scale, xml[u"PyroScale"]);
    m_pyro_data.emitter = m_emitter;
    m_pyro_data.changed = true;
    GUARD_END("void cPyroEffect::loadXML(iXML* xml_doc)")
}

void cPyroEffect::loadPyro()
{
    GUARD_BEGIN
    // A second load replaces the emitter; the record must not keep the old one.
    m_pyro_data.emitter = nullptr;
    if (m_emitter)
        m_emitter->destroy();
    m_emitter = nullptr;
    m_pyro_file = ::Engine::getPyroFile(m_pyro_file_name);
    try
    {
        Engine::Particles::iEmitterPrototype* prototype = m_pyro_file->getEmitterPrototype(0);
        if (!prototype)
            throw String("The particle file \"" + m_pyro_file_name + "\" has no emitter");
        m_emitter = m_pyro_file->createEmitter(prototype->getName());
    }
    catch (const Engine::Particles::cParticleException& _error)
    {
        // Turns the kit's exception into a String, so that its message travels on as an engine
        // error.
        throw String(_error.getExceptionMessage());
    }
    GUARD_END("void cPyroEffect::loadPyro()")
}

void cPyroEffect::start(Bool _discard, Float _time, fEndCallback _callback, void* _argument)
{
    GUARD_BEGIN
    m_discard = _discard;
    if (m_pyro_file && m_emitter)
    {
        m_running = true;
        // With LiveTime 5, a _time of 2 gives a first life of 2 and a _time of 0 gives 5. If both
        // are 0 the life is 0, which advance takes as no end.
        m_remaining_life = _time > 0.0f ? _time : (m_live_time > 0.0f ? m_live_time : 0.0f);
        m_pyro_data.time = 0.0f;
        m_pyro_data.changed = true;
        m_accumulated_time = 0.0f;
    }
    if (m_time_offset != 0.0f)
    {
        // Comes after the clocks are reset, or the reset would wipe out the time run ahead. With a
        // life of 3 and an offset of 0.5, 2.5 remain. An offset below TimeDelta is only gathered
        // here and steps the emitter later.
        processPyroEffect(m_time_offset, false);
        if (m_remaining_life > 0.0f)
            m_remaining_life -= m_time_offset;
    }
    if (m_discard && m_remaining_life > 0.0f)
    {
        m_end_callback = _callback;
        m_end_argument = _argument;
    }
    GUARD_END(
        "void cPyroEffect::start(Bool discard, Float time, fEndCallback callback, void* argument)")
}

void cPyroEffect::stop()
{
    // Only the flag changes: the remaining life and the gathered time are kept for resume.
    // Resuming with no life left gives a run without an end.
    m_running = false;
}

void cPyroEffect::resume()
{
    m_running = true;
}

void cPyroEffect::processPyroEffect(Float _dt, Bool _force)
{
    GUARD_BEGIN
    if (!m_emitter)
        return;
    m_accumulated_time += _dt;
    // With TimeDelta 0.017 and frames of 0.010, the first frame only gathers; the second reaches
    // 0.020, and the emitter moves by the whole 0.020, not by 0.017.
    if (!_force && m_accumulated_time < m_time_delta)
        return;
    moveEmitter(*m_emitter, m_pyro_data.position, m_pyro_data.time, m_accumulated_time);
    m_pyro_data.time += m_accumulated_time;
    m_accumulated_time = 0.0f;
    GUARD_END("void cPyroEffect::processPyroEffect(Float dt, Bool force)")
}

void cPyroEffect::process()
{
    GUARD_BEGIN
    cControl::process();
    if (!m_running)
        return;
    advance(getFrameDt());
    GUARD_END("void cPyroEffect::process()")
}

void cPyroEffect::advance(Float _dt)
{
    GUARD_BEGIN
    if (!m_running)
        return;
    processPyroEffect(_dt, false);
    // A remaining life of 0 means no end, so it must return before the subtraction, which would
    // otherwise end the run at once.
    if (!m_running || m_remaining_life <= 0.0f)
        return;
    m_remaining_life -= _dt;
    if (m_remaining_life <= 0.0f)
        endLife();
    GUARD_END("void cPyroEffect::advance(Float dt)")
}

void cPyroEffect::endLife()
{
    // Clears what the last step took below 0, then spends time still waiting under TimeDelta, so
    // the particles reach the end of the life before the callback runs.
    GUARD_BEGIN
    m_remaining_life = 0.0f;
    if (m_accumulated_time > 0.0f)
        processPyroEffect(0.0f, true);
    if (m_end_callback)
        m_end_callback(m_end_argument);
    if (m_discard)
    {
        // A discarded view is still processed until the scavenger deletes it; stopping keeps the
        // emitter from being stepped in the meantime.
        stop();
        discard(this, KORVANE_WHERE);
    }
    else if (m_anim_loop)
    {
        if (m_emitter)
            m_emitter->reset();
        // Later lives last LiveTime even if start gave the first one another length. With LiveTime
        // 0 the new life has no end.
        m_remaining_life = m_live_time;
        m_pyro_data.time = 0.0f;
        m_pyro_data.changed = true;
        m_accumulated_time = 0.0f;
    }
    else
    {
        stop();
    }
    GUARD_END("void cPyroEffect::endLife()")
}

void cPyroEffect::enabled()
{
    GUARD_BEGIN
    cControl::enabled();
    GUARD_END("void cPyroEffect::enabled()")
}

void cPyroEffect::disabled()
{
    GUARD_BEGIN
    cControl::disabled();
    GUARD_END("void cPyroEffect::disabled()")
}

void cPyroEffect::setPosition(const Vector2& _position)
{
    GUARD_BEGIN
    cControl::setPosition(_position);
    // Uses the position the control has stored rather than the argument, so the two cannot differ.
    m_pyro_data.position.x = m_position.x;
    m_pyro_data.position.y = m_position.y;
    m_pyro_data.changed = true;
    GUARD_END("void cPyroEffect::setPosition(const Vector2& _position)")
}

void cPyroEffect::setOffset(const Vector2& _offset)
{
    // Only the drawing record shifts; the emitter is still stepped at m_pyro_data.position.
    m_pyro_data.offset.x = _offset.x;
    m_pyro_data.offset.y = _offset.y;
    m_pyro_data.changed = true;
}

void cPyroEffect::setPyroScale(Float _scale)
{
    m_pyro_data.scale = _scale;
    m_pyro_data.changed = true;
}

Bool cPyroEffect::isPlaying() const
{
    // Enabling counts here but not in advance, which looks at m_running alone.
    return isAbsoluteEnabled() && m_running;
}

}  // namespace Engine
