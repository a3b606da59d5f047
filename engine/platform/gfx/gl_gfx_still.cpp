// Still frames (see gl_gfx_device.h): a screen that stands still, a menu
// waiting for the player, would cost a software rasteriser a whole frame of
// pixels 60 times a second; comparing its few calls with the last frame's
// costs next to nothing. The frame is then neither drawn nor shown: the window
// keeps showing the same picture, and the picture kept for getFrontBuffer is
// that picture too.
//
// Whatever may make two frames of the same calls differ ends the comparison
// and the frame is drawn: a frame that reads what an earlier one left (a draw
// before the whole clear), another render target, a read-back, the window
// changing its size, mode or state. Nothing keeps a window's picture while
// it is hidden or covered: after the window was exposed, shown again,
// restored or resized, the next frame is drawn and shown whatever it repeats.
// The picture is shown again every half second in any case.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/gfx/gl_gfx_device.h"
#include "platform/gfx/gl_states.h"

namespace Platform
{

namespace
{

// A frame whose key grows past this is not compared (it is no still screen).
constexpr std::size_t kMaxStillKeyBytes = std::size_t(16) << 20;
// A still picture is drawn and shown again at least this often (twice a
// second at 60 frames a second): a window uncovered by another one may have
// lost it.
constexpr UInt kMaxSkippedFrames = 30;

// The window's flags that change what it shows.
Uint32 shownFlags(SDL_Window* _window)
{
    // Leaves out flags such as input focus, so that gaining or losing focus alone does not make
    // stillFrameMayBeSkipped refuse a frame.
    return SDL_GetWindowFlags(_window) &
           (SDL_WINDOW_SHOWN | SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED |
            SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace

// Adds bytes to this frame's key and returns whether it still matches the start of the last one.
// While it matches nothing is copied and only m_key_length moves along m_last_key; the first
// difference copies the matched part into m_key, and later bytes are appended. If 40 bytes of a
// 100-byte last key matched and 8 differing bytes arrive, m_key gets the 40 and then the 8, and
// m_key_length is 48.
bool cGLGfxDevice::addKey(const void* _bytes, std::size_t _size)
{
    if (m_key_same)
    {
        if (m_key_length + _size <= m_last_key.size() &&
            std::memcmp(m_last_key.data() + m_key_length, _bytes, _size) == 0)
        {
            m_key_length += _size;
            return true;
        }
        // This frame's key so far is the last frame's.
        m_key_same = false;
        m_key.assign(m_last_key.begin(), m_last_key.begin() + std::ptrdiff_t(m_key_length));
    }
    const Byte* bytes = static_cast<const Byte*>(_bytes);
    m_key.insert(m_key.end(), bytes, bytes + _size);
    m_key_length += _size;
    return false;
}

// Finds the smallest and largest index, so that addDrawKey can key just the vertices between them.
// Indices 5, 9, 7 give 5 and 9; no indices give 0 and 0. The range is not checked here, so the
// caller must keep it inside the buffer.
void cGLGfxDevice::indexRange(cGfxIndexBuffer& _indices, UInt _first, UInt _count,
                              std::uint32_t& _lowest, std::uint32_t& _highest)
{
    _lowest = 0xFFFFFFFFu;
    _highest = 0;
    const Byte* data = _indices.data().data();
    for (UInt i = 0; i < _count; ++i)
    {
        std::uint32_t index = 0;
        if (_indices.indexSize() == 2)
        {
            std::uint16_t short_index = 0;
            std::memcpy(&short_index, data + (std::size_t(_first) + i) * 2, 2);
            index = short_index;
        }
        else
        {
            std::memcpy(&index, data + (std::size_t(_first) + i) * 4, 4);
        }
        _lowest = std::min(_lowest, index);
        _highest = std::max(_highest, index);
    }
    if (_count == 0)
        _lowest = 0;
}

// Keys a draw by the call, the state and the vertex and index bytes it reads. Bytes are keyed
// rather than buffer addresses, so a buffer refilled with the same data still matches. State that
// comes to affect the picture has to be added here, or a changed frame would pass for a still one.
bool cGLGfxDevice::addDrawKey(const sGfxState& _state, const sGfxDrawCall& _call)
{
    const char kind = 'D';
    addKeyValue(kind);
    const sFvfLayout& l = _call.layout;
    // The fields are copied into an array of one type, which has no padding; padding bytes in a
    // struct may differ between equal values and would break the match.
    const UInt call[] = {UInt(_call.kind),
                         UInt(_call.type),
                         _call.primitive_count,
                         _call.element_count,
                         _call.start_vertex,
                         _call.start_index,
                         _call.base_vertex,
                         _call.stride,
                         l.size,
                         l.pretransformed,
                         l.position_offset,
                         l.weight_count,
                         l.weights_offset,
                         l.has_indices,
                         l.indices_offset,
                         l.has_normal,
                         l.normal_offset,
                         l.has_point_size,
                         l.point_size_offset,
                         l.has_diffuse,
                         l.diffuse_offset,
                         l.has_specular,
                         l.specular_offset,
                         l.tex_count,
                         depthStencil() != nullptr};
    addKey(call, sizeof(call));
    addKey(l.tex_offset, sizeof(l.tex_offset));
    addKey(l.tex_floats, sizeof(l.tex_floats));

    addKey(_state.render, sizeof(_state.render));
    addKey(_state.stage, sizeof(_state.stage));
    std::uint64_t versions[kGfxTextureStageCount] = {};
    // A texture is keyed by its content version instead of its pixels, and an empty stage adds 0.
    // backendClear and backendDraw give a texture that is drawn to a new version, which ends the
    // match for draws that use it.
    for (UInt s = 0; s < kGfxTextureStageCount; ++s)
        versions[s] = _state.textures[s] ? _state.textures[s]->m_content_version : 0;
    addKey(versions, sizeof(versions));
    addKey(_state.view.m, sizeof(_state.view.m));
    addKey(_state.projection.m, sizeof(_state.projection.m));
    for (const Engine::Matrix4& transform : _state.texture_transforms)
        addKey(transform.m, sizeof(transform.m));
    // Only a program that blends vertices reads more than the first world
    // matrix.
    const bool every_world = glProgramKey(_state, l, depthStencil()).blend_weights > 0;
    const std::size_t worlds = every_world ? _state.world.size() : 1;
    for (std::size_t w = 0; w < worlds; ++w)
        addKey(_state.world[w].m, sizeof(_state.world[w].m));
    addKey(&_state.material, sizeof(_state.material));
    const UInt light_count = UInt(_state.lights.size());
    addKeyValue(light_count);
    for (const auto& light : _state.lights)
    {
        addKeyValue(light.first);
        addKey(&light.second.light, sizeof(light.second.light));
        const Byte enabled = light.second.enabled ? 1 : 0;
        addKeyValue(enabled);
    }
    const DWORD stream[] = {_state.stream_stride, _state.base_vertex_index, _state.vertex_shader};
    addKey(stream, sizeof(stream));
    addKey(_state.shader_constants.data(), _state.shader_constants.size() * sizeof(Float));

    // The vertices and indices the draw reads, as they are now.
    const std::size_t stride = _call.stride;
    switch (_call.kind)
    {
        case sGfxDrawCall::DRAW_USER:
            addKey(_call.user_data, std::size_t(_call.element_count) * stride);
            break;
        case sGfxDrawCall::DRAW_ARRAYS:
        {
            std::vector<Byte>& data = _state.stream->data();
            // The range is cut to the buffer's size: 6 vertices of 32 bytes from vertex 10 are
            // bytes 320 to 512, of which a 400-byte buffer adds 80.
            const std::size_t first = std::size_t(_call.start_vertex) * stride;
            const std::size_t end =
                std::min(data.size(), first + std::size_t(_call.element_count) * stride);
            addKey(data.data() + first, end - first);
            break;
        }
        case sGfxDrawCall::DRAW_INDEXED:
        {
            cGfxIndexBuffer& indices = *_state.indices;
            const std::size_t size = indices.indexSize();
            addKey(indices.data().data() + std::size_t(_call.start_index) * size,
                   std::size_t(_call.element_count) * size);
            std::uint32_t lowest = 0;
            std::uint32_t highest = 0;
            indexRange(indices, _call.start_index, _call.element_count, lowest, highest);
            std::vector<Byte>& data = _state.stream->data();
            // Covers the whole span from lowest to highest index, unused vertices included. With
            // base vertex 100, indices 5 to 9 and a stride of 32 this is bytes 3360 to 3520, five
            // vertices.
            const std::size_t first =
                std::min(data.size(), (std::size_t(_call.base_vertex) + lowest) * stride);
            const std::size_t end =
                std::min(data.size(), (std::size_t(_call.base_vertex) + highest + 1) * stride);
            addKeyValue(lowest);
            addKey(data.data() + first, end - first);
            break;
        }
    }
    return m_key_same;
}

// Comparing and holding start only if the last frame left a usable key. After a spoilt frame the
// next one is drawn at once while its key is recorded, and the one after that is the first that
// can be skipped. m_held must be empty by now, as it is not cleared here.
void cGLGfxDevice::beginStillFrame()
{
    m_comparable = true;
    m_key_same = m_last_comparable;
    m_holding = m_last_comparable;
    m_key.clear();
    m_key_length = 0;
    m_cleared_color = false;
    m_cleared_depth = false;
    m_cleared_stencil = false;
}

// Gives up comparing for the rest of the frame. The held steps are drawn first, so that they reach
// OpenGL ahead of what the caller does next; later clears and draws then go straight through.
void cGLGfxDevice::spoilStillFrame()
{
    drawHeld();
    m_comparable = false;
    m_key_same = false;
    m_key.clear();
    m_key_length = 0;
}

// Takes a reference, so that a buffer or texture released in mid-frame still exists when its held
// draw is replayed. An object held twice is entered twice and released twice.
void cGLGfxDevice::holdObject(cGfxObjectBase* _object)
{
    if (!_object)
        return;
    _object->addRefObject();
    m_held_objects.push_back(_object);
}

void cGLGfxDevice::releaseHeldObjects()
{
    // A release may destroy the object, which must find nothing held.
    std::vector<cGfxObjectBase*> objects;
    objects.swap(m_held_objects);
    for (cGfxObjectBase* object : objects)
        object->releaseObject();
    objects.clear();
    if (m_held_objects.empty())
        m_held_objects.swap(objects);
}

// Replays the held steps in the order they were made and ends holding for this frame. It has to
// run before the step that differs is drawn, so that OpenGL sees the same sequence as without
// holding.
void cGLGfxDevice::drawHeld()
{
    if (!m_holding)
        return;
    m_holding = false;
    for (sHeldStep& step : m_held)
    {
        switch (step.kind)
        {
            case sHeldStep::HELD_CLEAR:
                clearNow(step.rect_count,
                         step.rect_count ? &m_held_rects[step.first_rect] : nullptr, step.flags,
                         step.color, step.z, step.stencil);
                break;
            case sHeldStep::HELD_DRAW:
                // The pointer is set only now, when m_held_bytes has stopped growing; an address
                // taken earlier could be left dangling by a reallocation.
                if (step.call.kind == sGfxDrawCall::DRAW_USER)
                    step.call.user_data = m_held_bytes.data() + step.user_bytes;
                drawNow(m_held_states[step.state], step.call);
                break;
            case sHeldStep::HELD_TARGET:
                targetChangedNow();
                break;
        }
    }
    m_held.clear();
    m_held_state_count = 0;
    m_held_rects.clear();
    m_held_bytes.clear();
    releaseHeldObjects();
}

// Throws the held steps away without drawing them, unlike spoilStillFrame. The picture then lacks
// them, so neither this frame nor the next is compared.
void cGLGfxDevice::backendDropHeld()
{
    m_holding = false;
    m_held.clear();
    m_held_state_count = 0;
    m_held_rects.clear();
    m_held_bytes.clear();
    releaseHeldObjects();
    m_comparable = false;
    m_last_comparable = false;
    m_key_same = false;
}

// Held steps belong to the back buffer, so they are drawn before another target or another depth
// surface comes in. Having no depth surface is accepted, as the keys of clears and draws record
// whether there is one.
void cGLGfxDevice::backendRenderTargetChanging(cGfxSurface* _target, cGfxSurface* _depth)
{
    if (m_comparable && (_target != backBuffer() || (_depth && _depth != autoDepth())))
        spoilStillFrame();
}

// Relies on backendRenderTargetChanging having spoilt the frame for other targets, which is why
// the letter alone is enough of a key. The change is held like a draw to keep its place among the
// other steps.
void cGLGfxDevice::backendRenderTargetChanged()
{
    if (m_comparable)
    {
        const char kind = 'T';
        addKeyValue(kind);
        if (!m_key_same)
            drawHeld();
        if (m_holding)
        {
            sHeldStep step;
            step.kind = sHeldStep::HELD_TARGET;
            m_held.push_back(step);
            return;
        }
    }
    targetChangedNow();
}

void cGLGfxDevice::backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                                Float _z, DWORD _stencil)
{
    cGfxSurface* depth = depthStencil();
    if (renderTarget() && renderTarget()->container())
        renderTarget()->container()->m_content_version = m_next_texture_version++;
    if (m_comparable &&
        (renderTarget() != backBuffer() || (depth && depth != autoDepth()) || !renderTarget()))
        spoilStillFrame();
    if (m_comparable)
    {
        const char kind = 'C';
        addKeyValue(kind);
        const DWORD values[] = {_count, _flags, _color, _stencil, depth != nullptr};
        addKey(values, sizeof(values));
        addKeyValue(_z);
        if (_count > 0)
            addKey(_rects, sizeof(sGfxRect) * _count);
        // Only a clear without rectangles counts, as one with rectangles can leave parts of an
        // earlier picture standing.
        if (_count == 0)
        {
            m_cleared_color = m_cleared_color || (_flags & D3DCLEAR_TARGET);
            m_cleared_depth = m_cleared_depth || (_flags & D3DCLEAR_ZBUFFER);
            m_cleared_stencil = m_cleared_stencil || (_flags & D3DCLEAR_STENCIL);
        }
        // At the first difference the held steps are drawn and m_holding goes false, so this clear
        // falls through to clearNow after them.
        if (!m_key_same)
            drawHeld();
        if (m_key_length > kMaxStillKeyBytes)
            spoilStillFrame();
        if (m_holding)
        {
            sHeldStep step;
            step.kind = sHeldStep::HELD_CLEAR;
            step.first_rect = UInt(m_held_rects.size());
            step.rect_count = _count;
            if (_count > 0)
                m_held_rects.insert(m_held_rects.end(), _rects, _rects + _count);
            step.flags = _flags;
            step.color = _color;
            step.z = _z;
            step.stencil = _stencil;
            m_held.push_back(step);
            return;
        }
    }
    clearNow(_count, _rects, _flags, _color, _z, _stencil);
}

void cGLGfxDevice::backendDraw(const sGfxDrawCall& _call)
{
    const sGfxState& current = state();
    cGfxSurface* depth = depthStencil();
    if (renderTarget() && renderTarget()->container())
        renderTarget()->container()->m_content_version = m_next_texture_version++;
    if (m_comparable)
    {
        // Colour must have been cleared before a draw, depth and stencil only if there is such a
        // surface and the draw has them enabled. With depth testing and stencil off, a clear of
        // colour alone is enough.
        const DWORD* rs = current.render;
        // A frame that draws over what an earlier frame left depends on it.
        const bool reads_earlier =
            !m_cleared_color || (depth && rs[D3DRS_ZENABLE] != D3DZB_FALSE && !m_cleared_depth) ||
            (depth && depth->hasStencil() && rs[D3DRS_STENCILENABLE] && !m_cleared_stencil);
        if (reads_earlier || renderTarget() != backBuffer() || (depth && depth != autoDepth()))
            spoilStillFrame();
    }
    if (m_comparable)
    {
        addDrawKey(current, _call);
        if (!m_key_same)
            drawHeld();
        if (m_key_length > kMaxStillKeyBytes)
            spoilStillFrame();
        if (m_holding)
        {
            sHeldStep step;
            step.kind = sHeldStep::HELD_DRAW;
            step.call = _call;
            // State slots are reused from frame to frame; the vector grows only when all of them
            // are taken.
            if (m_held_state_count == m_held_states.size())
                m_held_states.emplace_back();
            step.state = m_held_state_count++;
            m_held_states[step.state] = current;
            if (_call.kind == sGfxDrawCall::DRAW_USER)
            {
                // The caller's vertices are copied, as that memory may change or be freed before
                // the replay.
                const Byte* bytes = static_cast<const Byte*>(_call.user_data);
                step.user_bytes = m_held_bytes.size();
                m_held_bytes.insert(m_held_bytes.end(), bytes,
                                    bytes + std::size_t(_call.element_count) * _call.stride);
                step.call.user_data = nullptr;
            }
            else
            {
                holdObject(current.stream);
                if (_call.kind == sGfxDrawCall::DRAW_INDEXED)
                    holdObject(current.indices);
            }
            for (cGfxTexture* texture : current.textures)
                holdObject(texture);
            m_held.push_back(step);
            return;
        }
    }
    drawNow(current, _call);
}

// SDL runs the callback as events are queued, whether or not the program's own loop handles them.
// SDL keeps the device pointer, so unwatchWindow must run before the device is destroyed.
void cGLGfxDevice::watchWindow()
{
    if (m_window)
        SDL_AddEventWatch(&cGLGfxDevice::onQueuedEvent, this);
}

void cGLGfxDevice::unwatchWindow()
{
    if (m_window)
        SDL_DelEventWatch(&cGLGfxDevice::onQueuedEvent, this);
}

// Only raises m_picture_lost, which makes stillFrameMayBeSkipped refuse until endStillFrame has
// closed a drawn frame. SDL ignores the value a watch returns.
int cGLGfxDevice::onQueuedEvent(void* _device, SDL_Event* _event)
{
    auto* device = static_cast<cGLGfxDevice*>(_device);
    if (_event->type != SDL_WINDOWEVENT || _event->window.windowID != device->m_window_id)
        return 1;
    switch (_event->window.event)
    {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            device->m_picture_lost = true;
            break;
        default:
            break;
    }
    return 1;
}

// Must be asked before endStillFrame, which resets the key. m_key_same only means that this
// frame's key is the start of the last one: 3000 matching bytes out of 5000 are a frame that ended
// early, so the lengths have to agree too. After 30 skipped frames the 31st is refused.
bool cGLGfxDevice::stillFrameMayBeSkipped()
{
    if (m_picture_lost || !m_comparable || !m_last_comparable || !m_key_same ||
        m_key_length != m_last_key.size() || m_skipped_frames >= kMaxSkippedFrames)
        return false;
    if (m_in_window != windowCanHoldBackBuffer())
        return false;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    return width == m_shown_width && height == m_shown_height && m_in_window == m_shown_in_window &&
           shownFlags(m_window) == m_shown_flags;
}

// Closes the frame and opens the next. Held steps must have been drawn before this is called with
// false, as that path does not clear them. A skipped frame leaves m_last_key and the shown size
// and flags alone, so the next one is compared with the picture last drawn.
void cGLGfxDevice::endStillFrame(bool _skipped)
{
    if (_skipped)
    {
        // Its key is the last frame's; what it held is not needed.
        ++m_skipped_frames;
        m_holding = false;
        m_held.clear();
        m_held_state_count = 0;
        m_held_rects.clear();
        m_held_bytes.clear();
        releaseHeldObjects();
    }
    else
    {
        m_skipped_frames = 0;
        m_picture_lost = false;
        SDL_GL_GetDrawableSize(m_window, &m_shown_width, &m_shown_height);
        m_shown_flags = shownFlags(m_window);
        m_shown_in_window = m_in_window;
        if (m_comparable)
        {
            // m_key is empty while the keys match, so the last key stays and is only cut to this
            // frame's length, for example from 5000 bytes to 3000.
            if (m_key_same)
            {
                // The key was the start of the last one, or all of it.
                m_last_key.resize(m_key_length);
            }
            else
            {
                std::swap(m_last_key, m_key);
            }
        }
        m_last_comparable = m_comparable;
    }
    beginStillFrame();
}

}  // namespace Platform
