// The animation position of a control (forward, backward, bouncing; wrapping
// or stopping at the ends), its frames, the cross-fading of mesh animations
// and the per-frame process functions.

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "core/timer.h"
#include "graphics/animation.h"
#include "graphics/mesh.h"
#include "ui/control.h"

namespace Engine
{

// Moves a control along its animation and fades one mesh animation into the next. Rolling changes
// the raw position and raises the changed flag; the wrap helpers bring a position or frame into
// range, and the frame getter derives the frame from the position. The fade is separate state:
// setting an animation starts the timer and stores the old pose, and processing turns the time
// left into the unit's blend weight.
void cControl::rollAnimation(Float _dt)
{
    GUARD_BEGIN
    if (m_anim_flow & FLOW_FORWARD)
        m_anim_position += _dt;
    else if (m_anim_flow & FLOW_BACKWARD)
        m_anim_position -= _dt;
    // Bounce only turns a movement round: with neither direction bit set, the position stays
    // still.
    if (m_anim_flow & FLOW_BOUNCE)
    {
        if ((m_anim_flow & FLOW_FORWARD) && m_anim_position > m_anim_length)
        {
            // The overshoot is reflected: at length 2, a step to 2.2 becomes 1.8 and the flow
            // turns backward. It reflects once per call, so a step longer than the animation can
            // still end out of range.
            m_anim_position = m_anim_length - (m_anim_position - m_anim_length);
            m_anim_flow = (m_anim_flow & ~UInt(FLOW_FORWARD)) | FLOW_BACKWARD;
        }
        else if ((m_anim_flow & FLOW_BACKWARD) && m_anim_position < 0.0f)
        {
            m_anim_position = -m_anim_position;
            m_anim_flow = (m_anim_flow & ~UInt(FLOW_BACKWARD)) | FLOW_FORWARD;
        }
    }
    setChanged(false);
    GUARD_END("void cControl::rollAnimation(Float dt)")
}

Float cControl::wrapAnimPosition(Float _position)
{
    const Float length = m_anim_length;
    Float x = _position;
    if (x > length)
    {
        if (m_anim_loop && length > 0.0f)
            x = x - length * std::trunc(x / length);
        else
            x = length;
    }
    if (x < 0.0f)
    {
        // At length 2, -0.5 becomes 1.5. Without looping, or with no length to divide by, the
        // position stops at the start.
        if (m_anim_loop && length > 0.0f)
            x = x - length * (std::trunc(x / length) - 1.0f);
        else
            x = 0.0f;
    }
    return x;
}

UInt cControl::wrapAnimFrame(UInt _frame)
{
    if (_frame < m_frames_count)
        return _frame;
    if (m_frames_count == 0)
        return 0;
    // With 5 frames, frame 7 becomes 2 when looping and 4 otherwise.
    return m_anim_loop ? _frame % m_frames_count : m_frames_count - 1;
}

UInt cControl::getAnimFrame()
{
    if (m_anim_position < m_anim_length)
    {
        // With 8 frames over a length of 2, position 0.5 gives frame 2.
        const Float frame = std::trunc(Float(m_frames_count) * (m_anim_position / m_anim_length));
        // A position before the start (not wrapped yet) shows the first frame.
        return frame > 0.0f ? UInt(frame) : 0;
    }
    return m_frames_count > 0 ? m_frames_count - 1 : 0;
}

void cControl::setAnimFrame(UInt _frame)
{
    GUARD_BEGIN
    if (getAnimFrame() == _frame)
        return;
    const Float count = Float(std::max<UInt>(m_frames_count, 1));
    // Frame 3 of 8 over a length of 2 starts at 0.75; a frame past the last lands on the end.
    m_anim_position = std::clamp(Float(_frame) * m_anim_length / count, 0.0f,
                                 std::max(m_anim_length, 0.0f));
    setChanged(false);
    GUARD_END("void cControl::setAnimFrame(UInt frame)")
}

void cControl::process()
{
    GUARD_BEGIN
    if (m_is_aniblend)
    {
        const Float dt = getFrameDt();
        if (m_aniblend_timer > 0.0f)
            m_aniblend_timer -= dt;
        if (m_aniblend_timer < 0.0f)
            m_aniblend_timer = 0.0f;
        // The weight falls from 1 to 0: with a blend time of 0.15 and 0.05 left it is a third.
        m_unit.blendWeight = m_anim_blend_time > 0.0f ? m_aniblend_timer / m_anim_blend_time : 0.0f;
    }
    cView::process();
    GUARD_END("void cControl::process()")
}

void cControl::setMesh(iResourcePtr _mesh)
{
    GUARD_BEGIN
    if (_mesh != m_mesh)
    {
        // A fade in progress belongs to the old mesh's bones, so a different mesh ends it.
        m_aniblend_timer = 0.0f;
        m_unit.blendWeight = 0.0f;
    }
    cState::setMesh(_mesh);
    GUARD_END("void cControl::setMesh(iResourcePtr _resource)")
}

void cControl::setAnimation(iResourcePtr _animation)
{
    GUARD_BEGIN
    auto* next = static_cast<cAnimation*>(_animation);
    m_key_cache.clear();
    if (next)
        m_key_cache.assign(next->getTrackCount(), 0);
    // The unit holds a bare pointer into the cache, so it is taken again after each resize.
    m_unit.keyHints = m_key_cache.empty() ? nullptr : m_key_cache.data();

    auto* current = static_cast<cAnimation*>(m_animation);
    if (!m_is_aniblend || !current || !m_unit.mesh)
    {
        cState::setAnimation(_animation);
        m_unit.blendWeight = 0.0f;
        return;
    }
    // A mesh without bones takes no pose: it switches at once.
    const std::vector<Matrix4>* bones = m_unit.mesh->getBones();
    if (!isAbsoluteVisible() || !next || !bones)
    {
        m_aniblend_timer = 0.0f;
        m_unit.blendWeight = 0.0f;
        cState::setAnimation(_animation);
        return;
    }
    // The old pose can be blended only if it has one track for each bone of the mesh.
    if (bones->size() == current->getTrackCount())
    {
        m_aniblend_timer = m_anim_blend_time;
        m_unit.blendWeight = 1.0f;
    }
    else
    {
        m_aniblend_timer = 0.0f;
        m_unit.blendWeight = 0.0f;
    }
    next->setTime(current->getTime() + 0.01f, bones, m_unit.keyHints);
    m_unit.previousPose = current->getFrames();
    cState::setAnimation(_animation);
    GUARD_END("void cControl::setAnimation(iResourcePtr _resource)")
}

void cControl::addProcessFunction(fProcessFunction _function)
{
    if (_function)
        m_process_functions.push_back(_function);
}

void cControl::addProcessCall(std::function<Bool(cControl*)> _call)
{
    if (_call)
        m_process_functions.push_back(std::move(_call));
}

void cControl::callProcessFunctions()
{
    GUARD_BEGIN
    // A function may add others while it runs: walk by index.
    for (std::size_t i = 0; i < m_process_functions.size();)
    {
        // A copy: the call may add to the list and move its entries.
        const std::function<Bool(cControl*)> call = m_process_functions[i];
        // After an erase the next function slides into this index, so the index stays.
        if (call(this))
            m_process_functions.erase(m_process_functions.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    GUARD_END("void cControl::callProcessFunctions()")
}

}  // namespace Engine
