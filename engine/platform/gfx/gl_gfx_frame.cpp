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

void cGLGfxDevice::backendRenderTargetChanged()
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
                                  target->m_backend_name);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (depth)
    {
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER, depth->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, depth->m_backend_name);
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, GLsizei(target->width()), GLsizei(target->height()));
    m_attached_depth = depth;
}

void cGLGfxDevice::backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                                Float _z, DWORD _stencil)
{
    cGfxSurface* target = renderTarget();
    if (!target || !makeCurrent())
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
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
            // Rows are stored top first, so the device's top is OpenGL's y.
            glScissor(left, top, right - left, bottom - top);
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
    if (!back || !makeCurrent())
        return D3DERR_DEVICELOST;
    if (!windowAlive())
        return D3DERR_DEVICELOST;
    if (m_solid_surface != back)
    {
        m_back_solid = false;
        m_back_clear_pending = false;
    }
    if (keepsBackBuffer())
        flushBackClear();
    const GLsizei w = GLsizei(back->width());
    const GLsizei h = GLsizei(back->height());
    const GLenum format = back->format() == D3DFMT_X8R8G8B8 ? GL_RGB8 : GL_RGBA8;
    if (m_front_width != UInt(w) || m_front_height != UInt(h) || m_front_format != format)
    {
        glBindRenderbuffer(GL_RENDERBUFFER, m_front_buffer);
        glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
        m_front_width = UInt(w);
        m_front_height = UInt(h);
        m_front_format = format;
    }
    m_draw.forgetRenderStates();
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              back->m_backend_name);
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
        const bool same = window_w == w && window_h == h;
        glBlitFramebuffer(0, 0, w, h, 0, window_h, window_w, 0, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
    }
    if (keepsBackBuffer())
    {
        // The back buffer must stay as it is: the picture kept for
        // getFrontBuffer is a copy.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_front_fbo);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_front_buffer);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        m_front_solid = false;
    }
    else
    {
        // The picture shown stays in its storage for getFrontBuffer; the
        // next frame draws into the storage the previous one was kept in
        // (whatever it holds, as a discarding swap allows).
        std::swap(back->m_backend_name, m_front_buffer);
        // A picture whose clear never happened is known by its colour.
        m_front_solid = m_back_solid;
        m_front_color = m_back_color;
        m_back_solid = false;
        m_back_clear_pending = false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
    if (renderTarget() == back)
        attachTarget();
    SDL_GL_SwapWindow(m_window);
    return D3D_OK;
}

void cGLGfxDevice::backendDraw(const sGfxDrawCall& _call)
{
    cGfxSurface* target = renderTarget();
    if (!target || !makeCurrent())
        return;
    const sGfxState& state = this->state();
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
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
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
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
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
    glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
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
