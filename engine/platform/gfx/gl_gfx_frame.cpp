// The OpenGL device's frame: attaching the render target, the clears that
// wait until a draw or a read-back needs them, drawing, and presenting the
// back buffer to the window (see gl_gfx.cpp for why each step costs as
// little as it can on a software rasteriser).

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gfx/gl_gfx_device.h"
#include "platform/gfx/gl_program.h"
#include "platform/gfx/gl_states.h"

namespace Platform
{

void cGLGfxDevice::targetChangedNow()
{
    if (!makeCurrent())
        return;
    // The framebuffer still holds the surfaces the pending clears are for.
    flushPendingClear();
    flushBackClear();
    attachTarget();
}

void cGLGfxDevice::attachTarget()
{
    cGfxSurface* target = renderTarget();
    cGfxSurface* depth = depthStencil();
    m_drawing_to_window = false;
    if (m_in_window && target)
    {
        if (target == backBuffer() && (!depth || depth == autoDepth()))
        {
            // Straight into the window: its row 0 is its bottom row, so the
            // picture is turned over by the clip origin, which keeps the
            // rasteriser's rules for pixels on an edge and its winding as
            // they are in the device's own buffers (turning it over in the
            // programs would move such edges by a row).
            m_drawing_to_window = true;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDrawBuffer(GL_BACK);
            setClipUpperLeft(true);
            glViewport(0, 0, GLsizei(target->width()), GLsizei(target->height()));
            m_attached_depth = depth;
            return;
        }
        // The back buffer with a depth surface of its own, or the window's
        // depth surface with another target: both go back to the device's
        // own buffers until the frame is shown.
        if (target == backBuffer() || (depth && depth == autoDepth()))
            moveBackBuffer(false);
    }
    setClipUpperLeft(false);
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
    if (!target)
        return;
    if (cGfxTexture* container = target->container())
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               container->m_backend_name, 0);
    }
    else
    {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbufferOf(*target));
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (depth)
    {
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, depth->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, renderbufferOf(*depth));
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, GLsizei(target->width()), GLsizei(target->height()));
    m_attached_depth = depth;
}

void cGLGfxDevice::clearNow(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                            Float _z, DWORD _stencil)
{
    cGfxSurface* target = renderTarget();
    if (!target || !makeCurrent())
        return;
    bindTarget();
    if (_flags & D3DCLEAR_STENCIL)
    {
        cGfxSurface* depth = depthStencil();
        const bool whole = _count == 0 && depth && depth->hasStencil();
        m_stencil_surface = whole ? depth : nullptr;
        m_stencil_value = _stencil & 0xFF;
    }
    // A whole clear of depth and stencil waits for the first draw that
    // tests them; most frames draw none.
    const DWORD depth_flags = D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    if (_count == 0 && (_flags & depth_flags) && depthStencil())
    {
        if (m_pending_clear && (m_pending_clear & depth_flags) != (_flags & depth_flags))
            flushPendingClear();
        // A later clear of both covers an earlier one.
        if (_flags & D3DCLEAR_ZBUFFER)
            m_pending_z = _z;
        if (_flags & D3DCLEAR_STENCIL)
            m_pending_stencil = _stencil;
        m_pending_clear |= _flags & depth_flags;
        _flags &= ~depth_flags;
        if (!_flags)
            return;
    }
    else if (m_pending_clear)
    {
        flushPendingClear();
    }
    if (target == backBuffer() && (_flags & D3DCLEAR_TARGET))
    {
        if (_count == 0)
        {
            // The back buffer's whole clear waits too: a frame with
            // nothing drawn never touches it (see backendPresent).
            m_back_solid = true;
            m_back_color = _color;
            m_back_clear_pending = true;
            m_solid_surface = target;
            _flags &= ~DWORD(D3DCLEAR_TARGET);
            if (!(_flags & depth_flags))
                return;
        }
        else
        {
            flushBackClear();
            m_back_solid = false;
        }
    }
    // A clear writes whatever the write masks of drawing say.
    m_draw.forgetRenderStates();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    GLbitfield bits = 0;
    if (_flags & D3DCLEAR_TARGET)
    {
        GLfloat color[4];
        toVec4(_color, color);
        glClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (_flags & D3DCLEAR_ZBUFFER)
    {
        glClearDepth(_z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (_flags & D3DCLEAR_STENCIL)
    {
        glClearStencil(GLint(_stencil & 0xFF));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (_count == 0)
    {
        glDisable(GL_SCISSOR_TEST);
        glClear(bits);
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
        for (UInt i = 0; i < _count; ++i)
        {
            const Long left = std::max<Long>(_rects[i].left, 0);
            const Long top = std::max<Long>(_rects[i].top, 0);
            const Long right = std::min<Long>(_rects[i].right, Long(target->width()));
            const Long bottom = std::min<Long>(_rects[i].bottom, Long(target->height()));
            if (left >= right || top >= bottom)
                continue;
            // Rows are stored top first, so the device's top is OpenGL's y;
            // the window's row 0 is its bottom row.
            const Long y = m_drawing_to_window ? Long(target->height()) - bottom : top;
            glScissor(left, y, right - left, bottom - top);
            glClear(bits);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    if (target->container())
        target->container()->m_target_dirty = true;
}

GfxResult cGLGfxDevice::backendPresent()
{
    cGfxSurface* back = backBuffer();
    if (!back || !makeCurrent() || !windowAlive())
    {
        backendDropHeld();
        return D3DERR_DEVICELOST;
    }
    // The window shows this frame's picture already (gl_gfx_still.cpp).
    if (stillFrameMayBeSkipped())
    {
        endStillFrame(true);
        return D3D_OK;
    }
    drawHeld();
    if (m_solid_surface != back)
    {
        m_back_solid = false;
        m_back_clear_pending = false;
    }
    const GLsizei w = GLsizei(back->width());
    const GLsizei h = GLsizei(back->height());
    m_front_width = UInt(w);
    m_front_height = UInt(h);
    m_front_format = back->format() == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    const bool was_in_window = m_in_window;
    if (m_in_window)
    {
        // The picture is in the window already; one of a single colour is
        // cleared there now. What the window shows is read back from it when
        // getFrontBuffer asks.
        flushBackClear();
        m_front_in_window = true;
    }
    else
    {
        presentFromOwnBuffer(back, w, h);
        m_front_in_window = false;
    }
    m_front_solid = m_back_solid;
    m_front_color = m_back_color;
    m_back_solid = false;
    m_back_clear_pending = false;

    // The next frame goes into the window when it can; the depth surface's
    // contents go with it (the picture is discarded anyway).
    m_in_window = windowCanHoldBackBuffer();
    if (m_in_window != was_in_window)
    {
        if (m_in_window)
            moveBackBuffer(true);
        else
        {
            m_in_window = true;
            moveBackBuffer(false);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
    m_drawing_to_window = false;
    if (renderTarget())
        attachTarget();
    SDL_GL_SwapWindow(m_window);
    endStillFrame(false);
    return D3D_OK;
}

void cGLGfxDevice::presentFromOwnBuffer(cGfxSurface* _back, GLsizei _w, GLsizei _h)
{
    if (keepsBackBuffer())
        flushBackClear();
    if (m_front_storage_width != UInt(_w) || m_front_storage_height != UInt(_h) ||
        m_front_storage_format != m_front_format)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, m_front_buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, m_front_format, _w, _h);
        m_front_storage_width = UInt(_w);
        m_front_storage_height = UInt(_h);
        m_front_storage_format = m_front_format;
    }
    m_draw.forgetRenderStates();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbufferOf(*_back));
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // To the window, upside down: its row 0 is at the bottom.
    int window_w = 0;
    int window_h = 0;
    SDL_GL_GetDrawableSize(m_window, &window_w, &window_h);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDrawBuffer(GL_BACK);
    if (m_back_solid)
    {
        // A picture of one colour (a frame with nothing drawn) is cleared
        // into the window: copying it would cost a software rasteriser
        // several times the clear.
        GLfloat color[4];
        toVec4(m_back_color, color);
        glClearColor(color[0], color[1], color[2], color[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    else
    {
        const bool same = window_w == _w && window_h == _h;
        glBlitFramebuffer(0, 0, _w, _h, 0, window_h, window_w, 0, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
    }
    if (keepsBackBuffer())
    {
        // The back buffer must stay as it is: the picture kept for
        // getFrontBuffer is a copy.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_front_fbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_front_buffer);
        glBlitFramebuffer(0, 0, _w, _h, 0, 0, _w, _h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        m_back_solid = false;
    }
    else
    {
        // The picture shown stays in its storage for getFrontBuffer; the
        // next frame draws into the storage the previous one was kept in
        // (whatever it holds, as a discarding swap allows).
        std::swap(_back->m_backend_name, m_front_buffer);
    }
}

bool cGLGfxDevice::windowCanHoldBackBuffer()
{
    cGfxSurface* back = backBuffer();
    if (!back || !m_window_readable || !m_has_clip_control || keepsBackBuffer() ||
        back->format() != D3DFMT_X8R8G8B8 || m_window_alpha_bits != 0 || !windowAlive())
        return false;
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
        return false;
    int window_w = 0;
    int window_h = 0;
    SDL_GL_GetDrawableSize(m_window, &window_w, &window_h);
    if (UInt(window_w) != back->width() || UInt(window_h) != back->height())
        return false;
    if (cGfxSurface* depth = autoDepth())
    {
        const bool matches = m_window_depth_bits == 24 && m_window_stencil_bits == 8 &&
                             (depth->format() == D3DFMT_D24X8 || depth->format() == D3DFMT_D24S8);
        if (!matches || depth->width() != back->width() || depth->height() != back->height())
            return false;
    }
    return true;
}

void cGLGfxDevice::moveBackBuffer(bool _into_window)
{
    if (m_in_window == _into_window)
        return;
    cGfxSurface* back = backBuffer();
    cGfxSurface* depth = autoDepth();
    m_in_window = _into_window;
    if (!back)
        return;
    const GLint w = GLint(back->width());
    const GLint h = GLint(back->height());
    // Both framebuffers of the device's own buffers are in use by the
    // target and the read-backs: the front one carries this copy.
    glBindFramebuffer(GL_FRAMEBUFFER, m_front_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              renderbufferOf(*back));
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (depth)
    {
        // A D24X8 surface is stored with a stencil (gl_gfx.cpp), so that its
        // storage is the window's.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  renderbufferOf(*depth));
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    m_draw.forgetRenderStates();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    const GLuint own = m_front_fbo;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _into_window ? own : 0);
    glReadBuffer(_into_window ? GL_COLOR_ATTACHMENT0 : GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _into_window ? 0 : own);
    glDrawBuffer(_into_window ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, bits, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, m_front_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer());
}

void cGLGfxDevice::setClipUpperLeft(bool _upper_left)
{
    if (m_clip_upper_left == _upper_left)
        return;
    m_clip_upper_left = _upper_left;
    glClipControl(_upper_left ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
}

void cGLGfxDevice::bindTarget() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer());
}

void cGLGfxDevice::drawNow(const sGfxState& _state, const sGfxDrawCall& _call)
{
    cGfxSurface* target = renderTarget();
    if (!target || !makeCurrent())
        return;
    const sGfxState& state = _state;
    const DWORD* rs = state.render;
    const sFvfLayout& layout = _call.layout;

    if (stencilRejectsAll(rs))
        return;
    sGLProgram* used = m_draw.program(glProgramKey(state, layout, depthStencil()));
    if (!used)
        return;
    if (target == backBuffer())
    {
        flushBackClear();
        m_back_solid = false;
    }
    bindTarget();
    m_draw.applyRenderStates(rs, depthStencil());
    if (m_pending_clear)
    {
        cGfxSurface* depth = depthStencil();
        if (depth &&
            (rs[D3DRS_ZENABLE] != D3DZB_FALSE || (depth->hasStencil() && rs[D3DRS_STENCILENABLE])))
        {
            flushPendingClear();
            m_draw.applyRenderStates(rs, depthStencil());
        }
    }
    m_draw.useProgram(*used);
    setGLUniforms(*used, m_uploaded_world, m_world_buffer, state, layout, GLfloat(target->width()),
                  GLfloat(target->height()));
    m_draw.bindTexture(state);

    // Vertex input.
    GLuint vertex_buffer = 0;
    if (_call.kind == sGfxDrawCall::DRAW_USER)
    {
        vertex_buffer = m_stream_buffer;
        glBindBuffer(GL_ARRAY_BUFFER, m_stream_buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(std::size_t(_call.element_count) * _call.stride),
                     _call.user_data, GL_STREAM_DRAW);
    }
    else
    {
        vertex_buffer = state.stream->m_backend_name;
    }
    const DWORD texcoord_set = state.stage[0][D3DTSS_TEXCOORDINDEX] & 0xFFFF;
    m_draw.setAttributes(layout, vertex_buffer, _call.stride, texcoord_set);

    const GLenum mode = glPrimitive(_call.type);
    switch (_call.kind)
    {
        case sGfxDrawCall::DRAW_ARRAYS:
            glDrawArrays(mode, GLint(_call.start_vertex), GLsizei(_call.element_count));
            break;
        case sGfxDrawCall::DRAW_USER:
            glDrawArrays(mode, 0, GLsizei(_call.element_count));
            break;
        case sGfxDrawCall::DRAW_INDEXED:
        {
            const cGfxIndexBuffer* indices = state.indices;
            m_draw.bindElements(indices->m_backend_name);
            const UInt size = indices->indexSize();
            glDrawElementsBaseVertex(
                mode, GLsizei(_call.element_count), size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(std::uintptr_t(_call.start_index) * size),
                GLint(_call.base_vertex));
            break;
        }
    }
}

bool cGLGfxDevice::keepsBackBuffer() const
{
    const DWORD effect = presentParameters().SwapEffect;
    return effect == D3DSWAPEFFECT_COPY || effect == D3DSWAPEFFECT_COPY_VSYNC;
}

bool cGLGfxDevice::stencilRejectsAll(const DWORD* _rs)
{
    cGfxSurface* depth = depthStencil();
    if (!depth || !depth->hasStencil() || !_rs[D3DRS_STENCILENABLE] || depth != m_stencil_surface)
        return false;
    if (stencilFailsEverywhere(_rs, m_stencil_value))
        return true;
    if (stencilMayWrite(_rs))
        m_stencil_surface = nullptr;
    return false;
}

void cGLGfxDevice::flushBackClear()
{
    if (!m_back_clear_pending)
        return;
    m_back_clear_pending = false;
    bindTarget();
    m_draw.forgetRenderStates();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLfloat color[4];
    toVec4(m_back_color, color);
    glClearColor(color[0], color[1], color[2], color[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

void cGLGfxDevice::flushPendingClear()
{
    if (!m_pending_clear)
        return;
    const DWORD flags = m_pending_clear;
    m_pending_clear = 0;
    if (!m_attached_depth)
        return;
    bindTarget();
    m_draw.forgetRenderStates();
    glDisable(GL_SCISSOR_TEST);
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_ZBUFFER)
    {
        glDepthMask(GL_TRUE);
        glClearDepth(m_pending_z);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & D3DCLEAR_STENCIL) && m_attached_depth->hasStencil())
    {
        glStencilMask(0xFF);
        glClearStencil(GLint(m_pending_stencil & 0xFF));
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits)
        glClear(bits);
}

}  // namespace Platform
