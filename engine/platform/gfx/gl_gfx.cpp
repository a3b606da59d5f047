// The OpenGL backend. The device draws into framebuffer objects of its own:
// the back buffer is a renderbuffer of the size the presentation parameters
// ask for, and present copies it to the window (scaled to the window when
// the sizes differ, as the device it stands in for does). Render targets,
// textures and read-backs keep the device's row order, top row first, in
// OpenGL's row 0; the one flip happens when the picture goes to the window.
//
// A shown window of the back buffer's size is drawn into straight instead:
// its back buffer, depth and stencil are the back buffer and the depth
// surface made with it, turned over by the clip origin, and present only
// swaps. On a software rasteriser the copy to the window costs several times
// a whole frame of a few hundred sprites. The picture shown is then read back
// from the window system when getFrontBuffer asks (window_picture.h), as the
// device it stands in for reads the screen. A frame that needs the back
// buffer with another depth surface, or the window's depth surface with
// another target, moves both into the device's own buffers until it is shown.
// A back buffer made while the window can hold it starts there, and the
// device's own storage for it and its depth surface is made only when first
// drawn into or read: a software rasteriser clears every new buffer, and
// the first frame would otherwise be copied to the window and moved into it.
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
#include "platform/gfx/gl_gfx_device.h"
#include "platform/gfx/gl_program.h"
#include "platform/gfx/gl_states.h"
#include "platform/gfx/window_picture.h"

namespace Platform
{

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT 0x84FF
#endif

cGLGfxDevice::~cGLGfxDevice()
{
    unwatchWindow();
    shutdown();
    destroyGL();
}

GfxResult cGLGfxDevice::create(sGfxPresentParameters& _params)
{
    if (!m_window || !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_OPENGL))
        return D3DERR_NOTAVAILABLE;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's own depth and stencil stand in for the depth surface made
    // with the back buffer when the frame is drawn straight into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context)
    {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        m_context = SDL_GL_CreateContext(m_window);
    }
    if (!m_context)
    {
        std::fprintf(stderr, "OpenGL context: %s\n", SDL_GetError());
        return D3DERR_NOTAVAILABLE;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    m_window_readable = canReadWindowPicture(m_window);
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    m_has_clip_control =
        major > 4 || (major == 4 && minor >= 5) || SDL_GL_ExtensionSupported("GL_ARB_clip_control");
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &m_window_depth_bits);
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &m_window_stencil_bits);
    glGetFramebufferAttachmentParameteriv(
        GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &m_window_alpha_bits);
    // A buffer the window lacks answers with an error, not a size.
    while (glGetError() != GL_NO_ERROR)
    {
    }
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

void cGLGfxDevice::fillCaps(sGfxCaps& _caps)
{
    fillDefaultCaps(_caps, m_max_texture, m_max_anisotropy);
}

void cGLGfxDevice::fillDisplayMode(sGfxDisplayMode& _mode)
{
    const int display = windowAlive() ? std::max(0, SDL_GetWindowDisplayIndex(m_window)) : 0;
    if (!desktopMode(display, _mode))
        _mode = sGfxDisplayMode{800, 600, 60, D3DFMT_X8R8G8B8};
}

Bool cGLGfxDevice::supportsMultiSample(eGfxMultiSampleType _type)
{
    return _type == D3DMULTISAMPLE_NONE;
}

GfxResult cGLGfxDevice::backendReset(const sGfxPresentParameters& _params)
{
    if (!makeCurrent())
        return D3DERR_DEVICELOST;
    // The new back buffer goes into the window only when the window can
    // hold it once it is made (backendSwapChainMade).
    m_in_window = false;
    m_drawing_to_window = false;
    applyWindowMode(_params);
    return D3D_OK;
}

void cGLGfxDevice::onObjectCreated(cGfxObjectBase& _object)
{
    if (_object.kind() == GOK_TEXTURE || _object.kind() == GOK_RENDER_TARGET_TEXTURE)
        static_cast<cGfxTexture&>(_object).m_content_version = m_next_texture_version++;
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
            // Their storage is made when first drawn into or read
            // (renderbufferOf): a back buffer drawn straight into the window
            // never needs its own.
            break;
        default:
            break;
    }
}

GLuint cGLGfxDevice::renderbufferOf(cGfxSurface& _surface)
{
    if (_surface.m_backend_name)
        return _surface.m_backend_name;
    GLenum format = GL_RGBA8;
    switch (_surface.format())
    {
        case D3DFMT_X8R8G8B8:
            format = GL_RGB8;
            break;
        case D3DFMT_D24S8:
            format = GL_DEPTH24_STENCIL8;
            break;
        case D3DFMT_D24X8:
            // Stored as the window's depth and stencil are, so that the
            // contents move between the two by a copy; the stencil is never
            // attached.
            format = GL_DEPTH24_STENCIL8;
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
    glRenderbufferStorage(GL_RENDERBUFFER, format, GLsizei(_surface.width()),
                          GLsizei(_surface.height()));
    _surface.m_backend_name = name;
    return name;
}

void cGLGfxDevice::backendSwapChainMade()
{
    // Nothing is drawn in the new back buffer yet: it starts in the window
    // when the window can hold it, and the first frame is neither drawn
    // into the device's own buffers nor copied from them.
    m_in_window = makeCurrent() && windowCanHoldBackBuffer();
}

void cGLGfxDevice::onObjectDestroyed(cGfxObjectBase& _object)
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

void cGLGfxDevice::onTextureLevelChanged(cGfxTexture& _texture, UInt _level, const sGfxRect& _rect)
{
    _texture.m_content_version = m_next_texture_version++;
    // Draws held back read the texture as it was.
    if (std::find(m_held_objects.begin(), m_held_objects.end(), &_texture) != m_held_objects.end())
        drawHeld();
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

void cGLGfxDevice::onBufferChanged(cGfxObjectBase& _buffer, UInt _offset, UInt _size, Bool _discard)
{
    if (std::find(m_held_objects.begin(), m_held_objects.end(), &_buffer) != m_held_objects.end())
        drawHeld();
    if (!_buffer.m_backend_name || !makeCurrent())
        return;
    std::vector<Byte>& data = bufferData(_buffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, _buffer.m_backend_name);
    if (_discard)
        glBufferData(GL_COPY_WRITE_BUFFER, GLsizeiptr(data.size()), data.data(), GL_DYNAMIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, GLintptr(_offset), GLsizeiptr(_size),
                        data.data() + _offset);
}

void cGLGfxDevice::syncTargetToMemory(cGfxSurface& _surface)
{
    // A frame that is read back is drawn, and the next one is drawn too.
    spoilStillFrame();
    if (!makeCurrent())
        return;
    cGfxTexture* container = _surface.container();
    if (container && !container->m_target_dirty)
        return;
    if (&_surface == m_solid_surface)
        flushBackClear();
    if (&_surface == backBuffer() && m_in_window)
    {
        readWindowBackBuffer(_surface);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
    if (container)
    {
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                               container->m_backend_name, 0);
    }
    else
    {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  renderbufferOf(_surface));
    }
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, GLsizei(_surface.width()), GLsizei(_surface.height()), GL_BGRA,
                 GL_UNSIGNED_BYTE, _surface.pixels().data());
    bindTarget();
    if (container)
        container->m_target_dirty = false;
}

void cGLGfxDevice::readWindowBackBuffer(cGfxSurface& _surface)
{
    const UInt w = _surface.width();
    const UInt h = _surface.height();
    std::vector<Byte> rows(std::size_t(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GLsizei(w), GLsizei(h), GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    bindTarget();
    // The window's row 0 is its bottom row.
    const std::size_t row_bytes = std::size_t(w) * 4;
    for (UInt y = 0; y < h; ++y)
        std::memcpy(_surface.pixels().data() + std::size_t(y) * _surface.pitch(),
                    rows.data() + std::size_t(h - 1 - y) * row_bytes, row_bytes);
}

void cGLGfxDevice::syncFrontToMemory()
{
    if (!makeCurrent() || m_front_width == 0)
        return;
    cPixelBytes& front = frontPixels();
    if (front.size() != std::size_t(m_front_width) * m_front_height * 4)
        return;
    if (m_front_solid)
    {
        // Read back, a colour buffer without alpha answers opaque.
        const DWORD pixel = m_front_format == GL_RGB8 ? m_front_color | 0xFF000000u : m_front_color;
        for (std::size_t i = 0; i + 4 <= front.size(); i += 4)
            std::memcpy(front.data() + i, &pixel, 4);
        return;
    }
    if (m_front_in_window)
    {
        readWindowPicture(m_window, m_front_width, m_front_height, front);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_read_fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glFramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              m_front_buffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, GLsizei(m_front_width), GLsizei(m_front_height), GL_BGRA, GL_UNSIGNED_BYTE,
                 front.data());
    bindTarget();
}

std::vector<Byte>& cGLGfxDevice::bufferData(cGfxObjectBase& _object)
{
    if (_object.kind() == GOK_VERTEX_BUFFER)
        return static_cast<cGfxVertexBuffer&>(_object).data();
    return static_cast<cGfxIndexBuffer&>(_object).data();
}

bool cGLGfxDevice::windowAlive() const
{
    return m_window_id != 0 && SDL_GetWindowFromID(m_window_id) == m_window;
}

bool cGLGfxDevice::makeCurrent()
{
    if (!m_context)
        return false;
    if (SDL_GL_GetCurrentContext() == m_context)
        return true;
    return windowAlive() && SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

void cGLGfxDevice::applyWindowMode(const sGfxPresentParameters& _params)
{
    if (!windowAlive())
        return;
    SDL_SetWindowFullscreen(m_window, _params.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    const bool vsync =
        _params.SwapEffect == D3DSWAPEFFECT_COPY_VSYNC ||
        (!_params.Windowed && _params.FullScreen_PresentationInterval == D3DPRESENT_INTERVAL_ONE);
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
}

void cGLGfxDevice::destroyGL()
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
