// The OpenGL backend. The device draws into framebuffer objects of its own:
// the back buffer is a renderbuffer of the size the presentation parameters
// ask for, and present copies it to the window (scaled to the window when
// the sizes differ, as the device it stands in for does). Render targets,
// textures and read-backs keep the device's row order, top row first, in
// OpenGL's row 0; the one flip happens when the picture goes to the window.
//
// Many players draw with a software rasteriser, where every pixel and every
// call costs: present keeps the picture it showed by handing the back
// buffer's storage over to the front instead of copying it (unless the swap
// effect keeps the back buffer); a clear of depth and stencil waits until a
// draw tests them; each draw sets only the OpenGL state that differs from
// what the last one left; and each set of switches of the fixed stages has a
// program of its own (gl_program.h).

#define GL_GLEXT_PROTOTYPES
#include "platform/gfx/gl_gfx.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_adapter.h"
#include "platform/gfx/gl_draw_state.h"
#include "platform/gfx/gl_program.h"
#include "platform/gfx/gl_states.h"

namespace Platform
{

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

// ---------------------------------------------------------------- the device

class cGLGfxDevice final : public cGfxDeviceCore
{
public:
    explicit cGLGfxDevice(SDL_Window* _window)
        : m_window(_window), m_window_id(_window ? SDL_GetWindowID(_window) : 0)
    {
    }

    ~cGLGfxDevice() override
    {
        shutdown();
        destroyGL();
    }

    GfxResult create(sGfxPresentParameters& _params)
    {
        if (!m_window || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_OPENGL))
            return D3DERR_NOTAVAILABLE;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        m_context = SDL_GL_CreateContext(m_window);
        if (!m_context)
        {
            std::fprintf(stderr, "OpenGL context: %s\n", SDL_GetError());
            return D3DERR_NOTAVAILABLE;
        }
        SDL_GL_MakeCurrent(m_window, m_context);
        // The program of the default states: the shaders must build here.
        if (!m_draw.program(sGLProgramKey()))
            return D3DERR_NOTAVAILABLE;
        GLint max_texture = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
        m_max_texture = UInt(std::clamp<GLint>(max_texture, 64, 16384));
        if (SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic") ||
            SDL_GL_ExtensionSupported("GL_ARB_texture_filter_anisotropic"))
        {
            GLfloat max_anisotropy = 1.0f;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy);
            m_max_anisotropy = UInt(std::max(1.0f, max_anisotropy));
            m_has_anisotropy = true;
        }

        glGenVertexArrays(1, &m_vao);
        glBindVertexArray(m_vao);
        glGenBuffers(1, &m_stream_buffer);
        glGenBuffers(1, &m_world_buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, m_world_buffer);
        glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(kGfxWorldMatrixCount * 64), nullptr,
                     GL_DYNAMIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, kGLWorldBlockBinding, m_world_buffer);
        glGenSamplers(1, &m_sampler);
        glBindSampler(0, m_sampler);
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &m_target_fbo);
        glGenFramebuffers(1, &m_read_fbo);
        glGenFramebuffers(1, &m_front_fbo);
        glGenRenderbuffers(1, &m_front_buffer);
        // The texture that stands in for none: opaque white.
        glGenTextures(1, &m_white_texture);
        glBindTexture(GL_TEXTURE_2D, m_white_texture);
        const GLubyte white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        m_draw.textureBound(m_white_texture);
        m_draw.setObjects(m_white_texture, m_sampler, m_has_anisotropy, m_max_anisotropy);
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
        glFrontFace(GL_CCW);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

        if (_params.Windowed && (_params.BackBufferWidth == 0 || _params.BackBufferHeight == 0))
        {
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(m_window, &w, &h);
            if (_params.BackBufferWidth == 0)
                _params.BackBufferWidth = UInt(std::max(w, 1));
            if (_params.BackBufferHeight == 0)
                _params.BackBufferHeight = UInt(std::max(h, 1));
        }
        applyWindowMode(_params);
        return initialise(_params);
    }

protected:
    void fillCaps(sGfxCaps& _caps) override
    {
        fillDefaultCaps(_caps, m_max_texture, m_max_anisotropy);
    }

    void fillDisplayMode(sGfxDisplayMode& _mode) override
    {
        const int display = windowAlive() ? std::max(0, SDL_GetWindowDisplayIndex(m_window)) : 0;
        if (!desktopMode(display, _mode))
            _mode = sGfxDisplayMode{800, 600, 60, D3DFMT_X8R8G8B8};
    }

    Bool supportsDepthFormat(eGfxFormat _format) override { return isSupportedDepth(_format); }
    Bool supportsMultiSample(eGfxMultiSampleType _type) override
    {
        return _type == D3DMULTISAMPLE_NONE;
    }

    GfxResult backendReset(const sGfxPresentParameters& _params) override
    {
        if (!makeCurrent())
            return D3DERR_DEVICELOST;
        applyWindowMode(_params);
        return D3D_OK;
    }

    void onObjectCreated(cGfxObjectBase& _object) override
    {
        if (!makeCurrent())
            return;
        switch (_object.kind())
        {
            case GOK_TEXTURE:
            case GOK_RENDER_TARGET_TEXTURE:
            {
                cGfxTexture& texture = static_cast<cGfxTexture&>(_object);
                GLuint name = 0;
                glGenTextures(1, &name);
                glBindTexture(GL_TEXTURE_2D, name);
                m_draw.textureBound(name);
                glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(texture.width()),
                             GLsizei(texture.height()), 0, GL_BGRA, GL_UNSIGNED_BYTE,
                             texture.level(0).pixels().data());
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
                if (texture.format() == D3DFMT_X8R8G8B8)
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
                texture.m_backend_name = name;
                break;
            }
            case GOK_VERTEX_BUFFER:
            case GOK_INDEX_BUFFER:
            {
                std::vector<Byte>& data = bufferData(_object);
                GLuint name = 0;
                glGenBuffers(1, &name);
                glBindBuffer(GL_COPY_WRITE_BUFFER, name);
                glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(data.size()), data.data(),
                             GL_DYNAMIC_DRAW);
                _object.m_backend_name = name;
                break;
            }
            case GOK_SWAP_CHAIN:
            case GOK_DEPTH_STENCIL:
            {
                cGfxSurface& surface = static_cast<cGfxSurface&>(_object);
                GLenum format = GL_RGBA8;
                switch (surface.format())
                {
                    case D3DFMT_X8R8G8B8:
                        format = GL_RGB8;
                        break;
                    case D3DFMT_D24S8:
                        format = GL_DEPTH24_STENCIL8;
                        break;
                    case D3DFMT_D24X8:
                        format = GL_DEPTH_COMPONENT24;
                        break;
                    case D3DFMT_D16:
                        format = GL_DEPTH_COMPONENT16;
                        break;
                    default:
                        break;
                }
                GLuint name = 0;
                glGenRenderbuffers(1, &name);
                glBindRenderbuffer(GL_RENDERBUFFER, name);
                glRenderbufferStorage(GL_RENDERBUFFER, format, GLsizei(surface.width()),
                                      GLsizei(surface.height()));
                surface.m_backend_name = name;
                break;
            }
            default:
                break;
        }
    }

    void onObjectDestroyed(cGfxObjectBase& _object) override
    {
        if (&_object == m_stencil_surface)
            m_stencil_surface = nullptr;
        if (&_object == m_attached_depth)
        {
            m_attached_depth = nullptr;
            m_pending_clear = 0;
        }
        m_draw.depthSurfaceGone(&_object);
        if (&_object == m_solid_surface)
        {
            m_solid_surface = nullptr;
            m_back_clear_pending = false;
            m_back_solid = false;
        }
        if (!_object.m_backend_name || !makeCurrent())
            return;
        GLuint name = _object.m_backend_name;
        switch (_object.kind())
        {
            case GOK_TEXTURE:
            case GOK_RENDER_TARGET_TEXTURE:
                glDeleteTextures(1, &name);
                m_draw.textureDeleted(name);
                break;
            case GOK_VERTEX_BUFFER:
            case GOK_INDEX_BUFFER:
                glDeleteBuffers(1, &name);
                m_draw.bufferDeleted(name);
                break;
            case GOK_SWAP_CHAIN:
            case GOK_DEPTH_STENCIL:
                glDeleteRenderbuffers(1, &name);
                break;
            default:
                break;
        }
        _object.m_backend_name = 0;
    }

    void onTextureLevelChanged(cGfxTexture& _texture, UInt _level, const sGfxRect& _rect) override
    {
        if (_level != 0 || !_texture.m_backend_name || !makeCurrent())
            return;
        cGfxSurface& level = _texture.level(0);
        glBindTexture(GL_TEXTURE_2D, _texture.m_backend_name);
        m_draw.textureBound(_texture.m_backend_name);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, GLint(level.width()));
        glTexSubImage2D(GL_TEXTURE_2D, 0, _rect.left, _rect.top, _rect.right - _rect.left,
                        _rect.bottom - _rect.top, GL_BGRA, GL_UNSIGNED_BYTE,
                        level.pixels().data() + std::size_t(_rect.top) * level.pitch() +
                            std::size_t(_rect.left) * 4);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    void onBufferChanged(cGfxObjectBase& _buffer, UInt _offset, UInt _size, Bool _discard) override
    {
        if (!_buffer.m_backend_name || !makeCurrent())
            return;
        std::vector<Byte>& data = bufferData(_buffer);
        glBindBuffer(GL_COPY_WRITE_BUFFER, _buffer.m_backend_name);
        if (_discard)
            glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(data.size()), data.data(),
                         GL_DYNAMIC_DRAW);
        else
            glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(_offset), GLsizeiptr(_size),
                            data.data() + _offset);
    }

    void syncTargetToMemory(cGfxSurface& _surface) override
    {
        if (!makeCurrent())
            return;
        cGfxTexture* container = _surface.container();
        if (container && !container->m_target_dirty)
            return;
        if (&_surface == m_solid_surface)
            flushBackClear();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
        if (container)
        {
            glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      0);
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                   container->m_backend_name, 0);
        }
        else
        {
            glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
            glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      _surface.m_backend_name);
        }
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, GLsizei(_surface.width()), GLsizei(_surface.height()), GL_BGRA,
                     GL_UNSIGNED_BYTE, _surface.pixels().data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target_fbo);
        if (container)
            container->m_target_dirty = false;
    }

    void syncFrontToMemory() override
    {
        if (!makeCurrent() || m_front_width == 0)
            return;
        std::vector<Byte>& front = frontPixels();
        if (front.size() != std::size_t(m_front_width) * m_front_height * 4)
            return;
        if (m_front_solid)
        {
            // Read back, a colour buffer without alpha answers opaque.
            const DWORD pixel =
                m_front_format == GL_RGB8 ? m_front_color | 0xFF000000u : m_front_color;
            for (std::size_t i = 0; i + 4 <= front.size(); i += 4)
                std::memcpy(front.data() + i, &pixel, 4);
            return;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  m_front_buffer);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, GLsizei(m_front_width), GLsizei(m_front_height), GL_BGRA,
                     GL_UNSIGNED_BYTE, front.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target_fbo);
    }

    void backendRenderTargetChanged() override
    {
        if (!makeCurrent())
            return;
        // The framebuffer still holds the surfaces the pending clears are for.
        flushPendingClear();
        flushBackClear();
        attachTarget();
    }

    void attachTarget()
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
                GL_FRAMEBUFFER,
                depth->hasStencil() ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                GL_RENDERBUFFER, depth->m_backend_name);
        }
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glViewport(0, 0, GLsizei(target->width()), GLsizei(target->height()));
        m_attached_depth = depth;
    }

    void backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float _z,
                      DWORD _stencil) override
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

    GfxResult backendPresent() override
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

    void backendDraw(const sGfxDrawCall& _call) override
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
            if (depth && (rs[D3DRS_ZENABLE] != D3DZB_FALSE ||
                          (depth->hasStencil() && rs[D3DRS_STENCILENABLE])))
            {
                flushPendingClear();
                m_draw.applyRenderStates(rs, depthStencil());
            }
        }
        m_draw.useProgram(*used);
        setGLUniforms(*used, m_uploaded_world, m_world_buffer, state, layout,
                      GLfloat(target->width()), GLfloat(target->height()));
        m_draw.bindTexture(state);

        // Vertex input.
        GLuint vertex_buffer = 0;
        if (_call.kind == sGfxDrawCall::DRAW_USER)
        {
            vertex_buffer = m_stream_buffer;
            glBindBuffer(GL_ARRAY_BUFFER, m_stream_buffer);
            glBufferData(GL_ARRAY_BUFFER,
                         GLsizeiptr(std::size_t(_call.element_count) * _call.stride),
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
                    mode, GLsizei(_call.element_count),
                    size == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(std::uintptr_t(_call.start_index) * size),
                    GLint(_call.base_vertex));
                break;
            }
        }
    }

    Bool backendCreateVertexShader(sGfxVertexShader&) override { return false; }
    void backendDeleteVertexShader(DWORD) override {}

private:
    static std::vector<Byte>& bufferData(cGfxObjectBase& _object)
    {
        if (_object.kind() == GOK_VERTEX_BUFFER)
            return static_cast<cGfxVertexBuffer&>(_object).data();
        return static_cast<cGfxIndexBuffer&>(_object).data();
    }

    // Resources may be released after the window is gone (the resource cache
    // goes last); the window is then looked up by its id, never touched.
    bool windowAlive() const
    {
        return m_window_id != 0 && SDL_GetWindowFromID(m_window_id) == m_window;
    }

    bool makeCurrent()
    {
        if (!m_context)
            return false;
        if (SDL_GL_GetCurrentContext() == m_context)
            return true;
        return windowAlive() && SDL_GL_MakeCurrent(m_window, m_context) == 0;
    }

    void applyWindowMode(const sGfxPresentParameters& _params)
    {
        if (!windowAlive())
            return;
        SDL_SetWindowFullscreen(m_window, _params.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        const bool vsync = _params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC ||
                           (!_params.Windowed &&
                            _params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE);
        SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    }

    void destroyGL()
    {
        if (!m_context)
            return;
        if (makeCurrent())
        {
            m_draw.destroyPrograms();
            glDeleteVertexArrays(1, &m_vao);
            glDeleteBuffers(1, &m_stream_buffer);
            glDeleteBuffers(1, &m_world_buffer);
            glDeleteSamplers(1, &m_sampler);
            glDeleteFramebuffers(1, &m_target_fbo);
            glDeleteFramebuffers(1, &m_read_fbo);
            glDeleteFramebuffers(1, &m_front_fbo);
            glDeleteRenderbuffers(1, &m_front_buffer);
            glDeleteTextures(1, &m_white_texture);
        }
        // Without a window the objects go with the context.
        SDL_GL_MakeCurrent(windowAlive() ? m_window : nullptr, nullptr);
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }

    // D3DSWAPEFFECT_COPY and its vsync form keep the back buffer over a present.
    bool keepsBackBuffer() const
    {
        const DWORD effect = presentParameters().SwapEffect;
        return effect == D3DSWAPEFFECT_COPY || effect == D3DSWAPEFFECT_COPY_VSYNC;
    }

    // Whether the stencil test drops every pixel of a draw: the stencil holds
    // one value everywhere (cleared whole, nothing written since) that fails
    // the test, and a failing pixel keeps its stencil. The shadow pass's dark
    // quad over a frame without shadow volumes is such a draw. Forgets the
    // value when the draw may write the stencil.
    bool stencilRejectsAll(const DWORD* _rs)
    {
        cGfxSurface* depth = depthStencil();
        if (!depth || !depth->hasStencil() || !_rs[D3DRS_STENCILENABLE] ||
            depth != m_stencil_surface)
            return false;
        if (stencilFailsEverywhere(_rs, m_stencil_value))
            return true;
        if (stencilMayWrite(_rs))
            m_stencil_surface = nullptr;
        return false;
    }

    // The back buffer's whole colour clear, when it still waits.
    void flushBackClear()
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

    // The depth and stencil clear that waits for a draw that tests them.
    void flushPendingClear()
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

    SDL_Window* m_window;
    Uint32 m_window_id;
    SDL_GLContext m_context = nullptr;
    cGLDrawState m_draw;
    GLuint m_vao = 0;
    GLuint m_stream_buffer = 0;
    GLuint m_world_buffer = 0;
    GLuint m_sampler = 0;
    GLuint m_target_fbo = 0;
    GLuint m_read_fbo = 0;
    GLuint m_front_fbo = 0;
    GLuint m_front_buffer = 0;
    GLuint m_white_texture = 0;
    UInt m_front_width = 0;
    UInt m_front_height = 0;
    GLenum m_front_format = 0;
    // The depth surface attached to the target framebuffer.
    cGfxSurface* m_attached_depth = nullptr;
    // D3DCLEAR_ZBUFFER and D3DCLEAR_STENCIL of a clear not yet done.
    DWORD m_pending_clear = 0;
    Float m_pending_z = 1.0f;
    DWORD m_pending_stencil = 0;
    // The back buffer holds one colour only: it was cleared whole and nothing
    // drawn into it since.
    bool m_back_solid = false;
    DWORD m_back_color = 0;
    // Its clear has not been done yet; the surface it is for.
    bool m_back_clear_pending = false;
    cGfxSurface* m_solid_surface = nullptr;
    // The depth surface whose stencil holds m_stencil_value everywhere, or none.
    cGfxSurface* m_stencil_surface = nullptr;
    DWORD m_stencil_value = 0;
    // The picture kept for getFrontBuffer is one colour, never drawn.
    bool m_front_solid = false;
    DWORD m_front_color = 0;
    UInt m_max_texture = 4096;
    UInt m_max_anisotropy = 1;
    bool m_has_anisotropy = false;
    std::vector<Byte> m_uploaded_world;
};

GfxResult createGLDevice(SDL_Window* _window, sGfxPresentParameters& _params, iGfxDevice** _device)
{
    *_device = nullptr;
    cGLGfxDevice* device = new cGLGfxDevice(_window);
    const GfxResult result = device->create(_params);
    if (gfxFailed(result))
    {
        device->release();
        return result;
    }
    *_device = device;
    return D3D_OK;
}

}  // namespace Platform
