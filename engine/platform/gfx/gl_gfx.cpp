// The OpenGL backend. The device draws into framebuffer objects of its own:
// the back buffer is a renderbuffer of the size the presentation parameters
// ask for, and present copies it to the window (scaled to the window when
// the sizes differ, as the device it stands in for does). Render targets,
// textures and read-backs keep the device's row order, top row first, in
// OpenGL's row 0; the one flip happens when the picture goes to the window.

#define GL_GLEXT_PROTOTYPES
#include "platform/gfx/gl_gfx.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_program.h"

namespace Platform
{

namespace
{

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

Bool isSupportedDepth(eGfxFormat _format)
{
    return _format == D3DFMT_D24S8 || _format == D3DFMT_D24X8 || _format == D3DFMT_D16;
}

void fillDefaultCaps(sGfxCaps& _caps, UInt _max_texture, UInt _max_anisotropy)
{
    _caps = sGfxCaps();
    _caps.DeviceType = D3DDEVTYPE_HAL;
    // Any texture size: this backend keeps images at their own size.
    _caps.TextureCaps = D3DPTEXTURECAPS_PERSPECTIVE | D3DPTEXTURECAPS_ALPHA;
    _caps.StencilCaps = 0xFF;
    _caps.MaxTextureWidth = _max_texture;
    _caps.MaxTextureHeight = _max_texture;
    _caps.MaxAnisotropy = _max_anisotropy;
    _caps.MaxTextureBlendStages = 1;
    _caps.MaxSimultaneousTextures = 1;
    _caps.MaxActiveLights = kGLMaxLights;
    _caps.MaxVertexBlendMatrices = 4;
    _caps.MaxVertexBlendMatrixIndex = kGfxWorldMatrixCount - 1;
    _caps.MaxPrimitiveCount = 0xFFFFF;
    _caps.MaxVertexIndex = 0xFFFFFF;
    _caps.MaxStreams = 1;
    _caps.MaxStreamStride = 256;
    // Vertex programs are not translated: a shader reference draws with the
    // fixed vertex format instead.
    _caps.VertexShaderVersion = 0;
    _caps.MaxVertexShaderConst = 96;
}

Bool desktopMode(int _display, sGfxDisplayMode& _mode)
{
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(_display, &mode) != 0)
        return false;
    _mode.Width = UInt(mode.w);
    _mode.Height = UInt(mode.h);
    _mode.RefreshRate = UInt(mode.refresh_rate);
    _mode.Format = D3DFMT_X8R8G8B8;
    return true;
}

GLenum glCompare(DWORD _func)
{
    switch (_func)
    {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_LESSEQUAL:
            return GL_LEQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

GLenum glBlendFactor(DWORD _blend)
{
    switch (_blend)
    {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

GLenum glBlendEquationOf(DWORD _op)
{
    switch (_op)
    {
        case D3DBLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN:
            return GL_MIN;
        case D3DBLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

GLenum glStencilOpOf(DWORD _op)
{
    switch (_op)
    {
        case D3DSTENCILOP_ZERO:
            return GL_ZERO;
        case D3DSTENCILOP_REPLACE:
            return GL_REPLACE;
        case D3DSTENCILOP_INCRSAT:
            return GL_INCR;
        case D3DSTENCILOP_DECRSAT:
            return GL_DECR;
        case D3DSTENCILOP_INVERT:
            return GL_INVERT;
        case D3DSTENCILOP_INCR:
            return GL_INCR_WRAP;
        case D3DSTENCILOP_DECR:
            return GL_DECR_WRAP;
        default:
            return GL_KEEP;
    }
}

GLenum glPrimitive(eGfxPrimitiveType _type)
{
    switch (_type)
    {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

GLint glAddress(DWORD _address)
{
    switch (_address)
    {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        case D3DTADDRESS_MIRRORONCE:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

void toVec4(DWORD _argb, GLfloat _out[4])
{
    _out[0] = GLfloat((_argb >> 16) & 0xFF) / 255.0f;
    _out[1] = GLfloat((_argb >> 8) & 0xFF) / 255.0f;
    _out[2] = GLfloat(_argb & 0xFF) / 255.0f;
    _out[3] = GLfloat((_argb >> 24) & 0xFF) / 255.0f;
}

void setColor(GLint _location, const Engine::DXColor& _color)
{
    glUniform4f(_location, _color.r, _color.g, _color.b, _color.a);
}

}  // namespace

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
        std::string error;
        if (!buildGLProgram(m_program, error))
        {
            std::fprintf(stderr, "OpenGL program: %s\n", error.c_str());
            return D3DERR_NOTAVAILABLE;
        }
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
        glGenSamplers(1, &m_sampler);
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
        if (!_object.m_backend_name || !makeCurrent())
            return;
        GLuint name = _object.m_backend_name;
        switch (_object.kind())
        {
            case GOK_TEXTURE:
            case GOK_RENDER_TARGET_TEXTURE:
                glDeleteTextures(1, &name);
                break;
            case GOK_VERTEX_BUFFER:
            case GOK_INDEX_BUFFER:
                glDeleteBuffers(1, &name);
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
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_front_fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, GLsizei(m_front_width), GLsizei(m_front_height), GL_BGRA,
                     GL_UNSIGNED_BYTE, front.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target_fbo);
    }

    void backendRenderTargetChanged() override
    {
        if (!makeCurrent())
            return;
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
    }

    void backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float _z,
                      DWORD _stencil) override
    {
        cGfxSurface* target = renderTarget();
        if (!target || !makeCurrent())
            return;
        glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
        // A clear writes whatever the write masks of drawing say.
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
        const GLsizei w = GLsizei(back->width());
        const GLsizei h = GLsizei(back->height());
        if (m_front_width != UInt(w) || m_front_height != UInt(h))
        {
            glBindRenderbuffer(GL_RENDERBUFFER, m_front_buffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, m_front_fbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                      m_front_buffer);
            m_front_width = UInt(w);
            m_front_height = UInt(h);
        }
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  back->m_backend_name);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        // The picture kept for getFrontBuffer.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_front_fbo);
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        // To the window, upside down: its row 0 is at the bottom.
        if (!windowAlive())
            return D3DERR_DEVICELOST;
        int window_w = 0;
        int window_h = 0;
        SDL_GL_GetDrawableSize(m_window, &window_w, &window_h);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDrawBuffer(GL_BACK);
        const bool same = window_w == w && window_h == h;
        glBlitFramebuffer(0, 0, w, h, 0, window_h, window_w, 0, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        SDL_GL_SwapWindow(m_window);
        glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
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

        glBindFramebuffer(GL_FRAMEBUFFER, m_target_fbo);
        glViewport(0, 0, GLsizei(target->width()), GLsizei(target->height()));
        glUseProgram(m_program.program);
        glBindVertexArray(m_vao);
        applyRenderStates(rs);
        setUniforms(state, layout, GLfloat(target->width()), GLfloat(target->height()));
        bindTexture(state);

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
        setAttributes(layout, vertex_buffer, _call.stride, texcoord_set);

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
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->m_backend_name);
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
            destroyGLProgram(m_program);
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

    void applyRenderStates(const DWORD* _rs)
    {
        if (_rs[D3DRS_ALPHABLENDENABLE])
        {
            glEnable(GL_BLEND);
            GLenum source = glBlendFactor(_rs[D3DRS_SRCBLEND]);
            GLenum dest = glBlendFactor(_rs[D3DRS_DESTBLEND]);
            if (_rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA)
            {
                source = GL_SRC_ALPHA;
                dest = GL_ONE_MINUS_SRC_ALPHA;
            }
            else if (_rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA)
            {
                source = GL_ONE_MINUS_SRC_ALPHA;
                dest = GL_SRC_ALPHA;
            }
            glBlendFunc(source, dest);
            glBlendEquation(glBlendEquationOf(_rs[D3DRS_BLENDOP]));
        }
        else
        {
            glDisable(GL_BLEND);
        }

        cGfxSurface* depth = depthStencil();
        if (depth && _rs[D3DRS_ZENABLE] != D3DZB_FALSE)
        {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(glCompare(_rs[D3DRS_ZFUNC]));
            glDepthMask(_rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
        }
        else
        {
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        }

        if (depth && depth->hasStencil() && _rs[D3DRS_STENCILENABLE])
        {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(glCompare(_rs[D3DRS_STENCILFUNC]), GLint(_rs[D3DRS_STENCILREF] & 0xFF),
                          GLuint(_rs[D3DRS_STENCILMASK]));
            glStencilOp(glStencilOpOf(_rs[D3DRS_STENCILFAIL]),
                        glStencilOpOf(_rs[D3DRS_STENCILZFAIL]),
                        glStencilOpOf(_rs[D3DRS_STENCILPASS]));
            glStencilMask(GLuint(_rs[D3DRS_STENCILWRITEMASK]));
        }
        else
        {
            glDisable(GL_STENCIL_TEST);
            glStencilMask(0);
        }

        // The device's clockwise (on a screen whose rows go down) is OpenGL's
        // counter-clockwise here, rows being stored top first.
        switch (_rs[D3DRS_CULLMODE])
        {
            case D3DCULL_CW:
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
                break;
            case D3DCULL_CCW:
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                break;
            default:
                glDisable(GL_CULL_FACE);
                break;
        }

        switch (_rs[D3DRS_FILLMODE])
        {
            case D3DFILL_POINT:
                glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
                break;
            case D3DFILL_WIREFRAME:
                glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
                break;
            default:
                glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
                break;
        }

        const DWORD mask = _rs[D3DRS_COLORWRITEENABLE];
        glColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE,
                    (mask & 4) ? GL_TRUE : GL_FALSE, (mask & 8) ? GL_TRUE : GL_FALSE);
        glDisable(GL_SCISSOR_TEST);
    }

    void setUniforms(const sGfxState& _state, const sFvfLayout& _layout, GLfloat _width,
                     GLfloat _height)
    {
        const sGLProgram& p = m_program;
        const DWORD* rs = _state.render;
        glUniform1i(p.pretransformed, _layout.pretransformed ? 1 : 0);
        glUniform2f(p.target_size, _width, _height);
        glUniformMatrix4fv(p.world0, 1, GL_FALSE, _state.world[0].m);
        glUniformMatrix4fv(p.view, 1, GL_FALSE, _state.view.m);
        glUniformMatrix4fv(p.projection, 1, GL_FALSE, _state.projection.m);

        const DWORD blend = rs[D3DRS_VERTEXBLEND];
        const GLint weights =
            (blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS) ? GLint(blend) : 0;
        glUniform1i(p.blend_weights, weights);
        glUniform1i(p.indexed_blend,
                    (rs[D3DRS_INDEXEDVERTEXBLENDENABLE] && _layout.has_indices) ? 1 : 0);
        glUniform1i(p.weight_count, GLint(_layout.weight_count));
        if (weights > 0)
        {
            static_assert(sizeof(Engine::Matrix4) == 64);
            const std::size_t bytes = kGfxWorldMatrixCount * sizeof(Engine::Matrix4);
            if (m_uploaded_world.size() != bytes ||
                std::memcmp(m_uploaded_world.data(), _state.world.data(), bytes) != 0)
            {
                m_uploaded_world.assign(reinterpret_cast<const Byte*>(_state.world.data()),
                                        reinterpret_cast<const Byte*>(_state.world.data()) + bytes);
                glBindBuffer(GL_UNIFORM_BUFFER, m_world_buffer);
                glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(bytes), m_uploaded_world.data());
            }
        }
        glBindBufferBase(GL_UNIFORM_BUFFER, kGLWorldBlockBinding, m_world_buffer);

        const bool lighting = rs[D3DRS_LIGHTING] && !_layout.pretransformed;
        glUniform1i(p.lighting, lighting ? 1 : 0);
        glUniform1i(p.has_normal, _layout.has_normal ? 1 : 0);
        glUniform1i(p.has_diffuse, _layout.has_diffuse ? 1 : 0);
        glUniform1i(p.has_specular, _layout.has_specular ? 1 : 0);
        if (lighting)
        {
            glUniform1i(p.normalize_normals, rs[D3DRS_NORMALIZENORMALS] ? 1 : 0);
            glUniform1i(p.color_vertex, rs[D3DRS_COLORVERTEX] ? 1 : 0);
            glUniform1i(p.diffuse_source, GLint(rs[D3DRS_DIFFUSEMATERIALSOURCE]));
            glUniform1i(p.ambient_source, GLint(rs[D3DRS_AMBIENTMATERIALSOURCE]));
            glUniform1i(p.specular_source, GLint(rs[D3DRS_SPECULARMATERIALSOURCE]));
            glUniform1i(p.emissive_source, GLint(rs[D3DRS_EMISSIVEMATERIALSOURCE]));
            setColor(p.material_diffuse, _state.material.Diffuse);
            setColor(p.material_ambient, _state.material.Ambient);
            setColor(p.material_specular, _state.material.Specular);
            setColor(p.material_emissive, _state.material.Emissive);
            glUniform1f(p.material_power, _state.material.Power);
            GLfloat ambient[4];
            toVec4(rs[D3DRS_AMBIENT], ambient);
            glUniform4fv(p.ambient, 1, ambient);
            glUniform1i(p.specular_enable, rs[D3DRS_SPECULARENABLE] ? 1 : 0);
            glUniform1i(p.local_viewer, rs[D3DRS_LOCALVIEWER] ? 1 : 0);

            GLint types[kGLMaxLights] = {};
            GLfloat diffuse[kGLMaxLights * 4] = {};
            GLfloat specular[kGLMaxLights * 4] = {};
            GLfloat light_ambient[kGLMaxLights * 4] = {};
            GLfloat position[kGLMaxLights * 3] = {};
            GLfloat direction[kGLMaxLights * 3] = {};
            GLfloat params[kGLMaxLights * 4] = {};
            GLfloat attenuation[kGLMaxLights * 3] = {};
            const Engine::Matrix4& v = _state.view;
            int count = 0;
            for (const auto& entry : _state.lights)
            {
                if (!entry.second.enabled)
                    continue;
                if (count == kGLMaxLights)
                    break;
                const sGfxLight& light = entry.second.light;
                types[count] = GLint(light.Type);
                const Engine::DXColor* colors[3] = {&light.Diffuse, &light.Specular,
                                                    &light.Ambient};
                GLfloat* targets[3] = {diffuse, specular, light_ambient};
                for (int c = 0; c < 3; ++c)
                {
                    targets[c][count * 4 + 0] = colors[c]->r;
                    targets[c][count * 4 + 1] = colors[c]->g;
                    targets[c][count * 4 + 2] = colors[c]->b;
                    targets[c][count * 4 + 3] = colors[c]->a;
                }
                // Lights are given in world space; lighting is done in view space.
                const Engine::Vector3& lp = light.Position;
                for (int i = 0; i < 3; ++i)
                {
                    position[count * 3 + i] =
                        lp.x * v.m[i] + lp.y * v.m[4 + i] + lp.z * v.m[8 + i] + v.m[12 + i];
                }
                const Engine::Vector3& ld = light.Direction;
                GLfloat d[3];
                for (int i = 0; i < 3; ++i)
                    d[i] = ld.x * v.m[i] + ld.y * v.m[4 + i] + ld.z * v.m[8 + i];
                const GLfloat length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
                for (int i = 0; i < 3; ++i)
                    direction[count * 3 + i] = length > 0.0f ? d[i] / length : 0.0f;
                params[count * 4 + 0] = light.Range;
                params[count * 4 + 1] = light.Falloff;
                params[count * 4 + 2] = std::cos(light.Theta * 0.5f);
                params[count * 4 + 3] = std::cos(light.Phi * 0.5f);
                attenuation[count * 3 + 0] = light.Attenuation0;
                attenuation[count * 3 + 1] = light.Attenuation1;
                attenuation[count * 3 + 2] = light.Attenuation2;
                ++count;
            }
            glUniform1i(p.light_count, count);
            glUniform1iv(p.light_type, kGLMaxLights, types);
            glUniform4fv(p.light_diffuse, kGLMaxLights, diffuse);
            glUniform4fv(p.light_specular, kGLMaxLights, specular);
            glUniform4fv(p.light_ambient, kGLMaxLights, light_ambient);
            glUniform3fv(p.light_position, kGLMaxLights, position);
            glUniform3fv(p.light_direction, kGLMaxLights, direction);
            glUniform4fv(p.light_params, kGLMaxLights, params);
            glUniform3fv(p.light_attenuation, kGLMaxLights, attenuation);
        }

        const DWORD* ts = _state.stage[0];
        glUniform1i(p.texture, 0);
        glUniform1i(p.flat_shading, rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0);
        glUniform1i(p.color_op, GLint(ts[D3DTSS_COLOROP]));
        glUniform1i(p.color_arg1, GLint(ts[D3DTSS_COLORARG1]));
        glUniform1i(p.color_arg2, GLint(ts[D3DTSS_COLORARG2]));
        glUniform1i(p.alpha_op, GLint(ts[D3DTSS_ALPHAOP]));
        glUniform1i(p.alpha_arg1, GLint(ts[D3DTSS_ALPHAARG1]));
        glUniform1i(p.alpha_arg2, GLint(ts[D3DTSS_ALPHAARG2]));
        GLfloat factor[4];
        toVec4(rs[D3DRS_TEXTUREFACTOR], factor);
        glUniform4fv(p.texture_factor, 1, factor);
        glUniform1i(p.alpha_test, rs[D3DRS_ALPHATESTENABLE] ? 1 : 0);
        glUniform1i(p.alpha_func, GLint(rs[D3DRS_ALPHAFUNC]));
        glUniform1i(p.alpha_ref, GLint(rs[D3DRS_ALPHAREF] & 0xFF));
        glUniform1i(p.specular_add, rs[D3DRS_SPECULARENABLE] ? 1 : 0);
    }

    void bindTexture(const sGfxState& _state)
    {
        const DWORD* ts = _state.stage[0];
        glActiveTexture(GL_TEXTURE0);
        const cGfxTexture* texture = _state.textures[0];
        glBindTexture(GL_TEXTURE_2D, texture ? texture->m_backend_name : m_white_texture);
        glBindSampler(0, m_sampler);
        const DWORD mag = ts[D3DTSS_MAGFILTER];
        const DWORD min = ts[D3DTSS_MINFILTER];
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER,
                            mag == D3DTEXF_POINT || mag == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER,
                            min == D3DTEXF_POINT || min == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
        if (m_has_anisotropy)
        {
            const bool anisotropic = mag == D3DTEXF_ANISOTROPIC || min == D3DTEXF_ANISOTROPIC;
            const GLfloat amount =
                anisotropic
                    ? GLfloat(std::clamp<DWORD>(ts[D3DTSS_MAXANISOTROPY], 1, m_max_anisotropy))
                    : 1.0f;
            glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
        }
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, glAddress(ts[D3DTSS_ADDRESSU]));
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, glAddress(ts[D3DTSS_ADDRESSV]));
        GLfloat border[4];
        toVec4(ts[D3DTSS_BORDERCOLOR], border);
        glSamplerParameterfv(m_sampler, GL_TEXTURE_BORDER_COLOR, border);
    }

    void setAttributes(const sFvfLayout& _layout, GLuint _buffer, UInt _stride, DWORD _texcoord_set)
    {
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        const GLsizei stride = GLsizei(_stride);
        auto at = [](UInt _offset)
        { return reinterpret_cast<const void*>(std::uintptr_t(_offset)); };
        auto floats = [&](GLuint _location, bool _present, GLint _count, UInt _offset, GLfloat _x,
                          GLfloat _y, GLfloat _z, GLfloat _w)
        {
            if (_present)
            {
                glEnableVertexAttribArray(_location);
                glVertexAttribPointer(_location, _count, GL_FLOAT, GL_FALSE, stride, at(_offset));
            }
            else
            {
                glDisableVertexAttribArray(_location);
                glVertexAttrib4f(_location, _x, _y, _z, _w);
            }
        };
        auto color = [&](GLuint _location, bool _present, UInt _offset, GLfloat _v)
        {
            if (_present)
            {
                glEnableVertexAttribArray(_location);
                glVertexAttribPointer(_location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                      at(_offset));
            }
            else
            {
                glDisableVertexAttribArray(_location);
                glVertexAttrib4f(_location, _v, _v, _v, _v);
            }
        };
        floats(GLA_POSITION, true, _layout.pretransformed ? 4 : 3, _layout.position_offset, 0, 0, 0,
               1);
        floats(GLA_WEIGHTS, _layout.weight_count > 0,
               GLint(std::min<UInt>(_layout.weight_count, 4)), _layout.weights_offset, 0, 0, 0, 0);
        if (_layout.has_indices)
        {
            glEnableVertexAttribArray(GLA_INDICES);
            glVertexAttribPointer(GLA_INDICES, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                                  at(_layout.indices_offset));
        }
        else
        {
            glDisableVertexAttribArray(GLA_INDICES);
            glVertexAttrib4f(GLA_INDICES, 0, 1, 2, 3);
        }
        floats(GLA_NORMAL, _layout.has_normal, 3, _layout.normal_offset, 0, 0, 0, 0);
        color(GLA_DIFFUSE, _layout.has_diffuse, _layout.diffuse_offset, 1.0f);
        color(GLA_SPECULAR, _layout.has_specular, _layout.specular_offset, 0.0f);
        const bool has_texcoord = _texcoord_set < _layout.tex_count;
        floats(GLA_TEXCOORD, has_texcoord,
               has_texcoord ? GLint(std::min<UInt>(_layout.tex_floats[_texcoord_set], 2)) : 2,
               has_texcoord ? _layout.tex_offset[_texcoord_set] : 0, 0, 0, 0, 1);
    }

    SDL_Window* m_window;
    Uint32 m_window_id;
    SDL_GLContext m_context = nullptr;
    sGLProgram m_program;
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
    UInt m_max_texture = 4096;
    UInt m_max_anisotropy = 1;
    bool m_has_anisotropy = false;
    std::vector<Byte> m_uploaded_world;
};

// ---------------------------------------------------------------- the system

namespace
{

class cGLGfxSystem final : public iGfxSystem
{
public:
    ULong addRef() override { return ++m_refs; }
    ULong release() override
    {
        if (--m_refs == 0)
        {
            delete this;
            return 0;
        }
        return m_refs;
    }

    UInt getAdapterCount() override { return SDL_GetNumVideoDisplays() > 0 ? 1 : 0; }

    GfxResult getAdapterDisplayMode(UInt _adapter, sGfxDisplayMode* _mode) override
    {
        if (_adapter != 0 || !_mode)
            return D3DERR_INVALIDCALL;
        return desktopMode(0, *_mode) ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    GfxResult checkDeviceFormat(UInt _adapter, eGfxDeviceType, eGfxFormat, DWORD _usage,
                                eGfxResourceType, eGfxFormat _check_format) override
    {
        if (_adapter != 0)
            return D3DERR_INVALIDCALL;
        if (_usage & D3DUSAGE_DEPTHSTENCIL)
            return isSupportedDepth(_check_format) ? D3D_OK : D3DERR_NOTAVAILABLE;
        return (_check_format == D3DFMT_A8R8G8B8 || _check_format == D3DFMT_X8R8G8B8)
                   ? D3D_OK
                   : D3DERR_NOTAVAILABLE;
    }

    GfxResult checkDeviceMultiSampleType(UInt _adapter, eGfxDeviceType, eGfxFormat, Bool,
                                         eGfxMultiSampleType _type) override
    {
        if (_adapter != 0)
            return D3DERR_INVALIDCALL;
        return _type == D3DMULTISAMPLE_NONE ? D3D_OK : D3DERR_NOTAVAILABLE;
    }

    GfxResult getDeviceCaps(UInt _adapter, eGfxDeviceType, sGfxCaps* _caps) override
    {
        if (_adapter != 0 || !_caps)
            return D3DERR_INVALIDCALL;
        // Before a context exists the limits are the ones every 3.3 driver meets.
        fillDefaultCaps(*_caps, 4096, 1);
        return D3D_OK;
    }

    GfxResult createDevice(UInt _adapter, eGfxDeviceType, SDL_Window* _focus_window, DWORD,
                           sGfxPresentParameters* _params, iGfxDevice** _device) override
    {
        if (!_device || !_params || _adapter != 0)
            return D3DERR_INVALIDCALL;
        *_device = nullptr;
        SDL_Window* window = _params->hDeviceWindow ? _params->hDeviceWindow : _focus_window;
        cGLGfxDevice* device = new cGLGfxDevice(window);
        const GfxResult result = device->create(*_params);
        if (gfxFailed(result))
        {
            device->release();
            return result;
        }
        *_device = device;
        return D3D_OK;
    }

private:
    ULong m_refs = 1;
};

}  // namespace

iGfxSystem* createGLGfxSystem()
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return nullptr;
    return new cGLGfxSystem();
}

}  // namespace Platform
