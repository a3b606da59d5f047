#pragma once
// The OpenGL backend's device, shared by its two halves: gl_gfx.cpp makes the
// context and keeps the device's objects in OpenGL objects, gl_gfx_frame.cpp
// attaches the render target, clears, draws and presents.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_adapter.h"
#include "platform/gfx/gl_draw_state.h"

namespace Platform
{

class cGLGfxDevice final : public cGfxDeviceCore
{
public:
    explicit cGLGfxDevice(SDL_Window* _window)
        : m_window(_window), m_window_id(_window ? SDL_GetWindowID(_window) : 0)
    {
        watchWindow();
    }

    ~cGLGfxDevice() override;
    GfxResult create(sGfxPresentParameters& _params);

protected:
    void fillCaps(sGfxCaps& _caps) override;
    void fillDisplayMode(sGfxDisplayMode& _mode) override;
    Bool supportsDepthFormat(eGfxFormat _format) override { return isSupportedDepth(_format); }
    Bool supportsMultiSample(eGfxMultiSampleType _type) override;
    GfxResult backendReset(const sGfxPresentParameters& _params) override;
    void onObjectCreated(cGfxObjectBase& _object) override;
    void onObjectDestroyed(cGfxObjectBase& _object) override;
    void onTextureLevelChanged(cGfxTexture& _texture, UInt _level, const sGfxRect& _rect) override;
    void onBufferChanged(cGfxObjectBase& _buffer, UInt _offset, UInt _size, Bool _discard) override;
    void syncTargetToMemory(cGfxSurface& _surface) override;
    void syncFrontToMemory() override;
    // The back buffer's picture while it is the window's back buffer.
    void readWindowBackBuffer(cGfxSurface& _surface);
    void backendSwapChainMade() override;
    void backendRenderTargetChanged() override;
    void targetChangedNow();
    void attachTarget();
    void backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float _z,
                      DWORD _stencil) override;
    void clearNow(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float _z,
                  DWORD _stencil);
    GfxResult backendPresent() override;
    // Shows the picture of the device's own back buffer in the window.
    void presentFromOwnBuffer(cGfxSurface* _back, GLsizei _w, GLsizei _h);
    void backendDraw(const sGfxDrawCall& _call) override;
    void drawNow(const sGfxState& _state, const sGfxDrawCall& _call);
    void backendRenderTargetChanging(cGfxSurface* _target, cGfxSurface* _depth) override;
    void backendDropHeld() override;
    Bool backendCreateVertexShader(sGfxVertexShader&) override { return false; }
    void backendDeleteVertexShader(DWORD) override {}

private:
    static std::vector<Byte>& bufferData(cGfxObjectBase& _object);
    // The renderbuffer of a back buffer or depth surface, its storage made
    // on first use.
    GLuint renderbufferOf(cGfxSurface& _surface);

    // ---- still frames (gl_gfx_still.cpp)
    // A frame whose every clear and draw is what the frame shown before it
    // did, with the same states, vertices, indices and texture contents, is
    // the same picture: it is neither drawn nor shown again. Each clear and
    // draw of the back buffer is written as bytes (its key) and compared with
    // the previous frame's as it comes; while they agree its drawing is held
    // back, and at the first difference what was held is drawn. Only frames
    // that depend on nothing from before them are compared: the back buffer
    // cleared whole before the first draw, depth and stencil cleared whole
    // before a draw tests them, no other target, no read-back.
    struct sHeldStep
    {
        enum eKind
        {
            HELD_CLEAR,
            HELD_DRAW,
            HELD_TARGET,
        };
        eKind kind = HELD_CLEAR;
        // Clear: the rectangles (from m_held_rects), flags and values.
        UInt first_rect = 0;
        UInt rect_count = 0;
        DWORD flags = 0;
        DWORD color = 0;
        Float z = 0.0f;
        DWORD stencil = 0;
        // Draw: the call, its states (m_held_states) and its user vertices
        // (m_held_bytes).
        sGfxDrawCall call;
        UInt state = 0;
        std::size_t user_bytes = 0;
    };
    // Starts comparing the new frame when the one shown can be compared to.
    void beginStillFrame();
    // The frame cannot be compared: what is held is drawn, and the next frame
    // is drawn whatever it does.
    void spoilStillFrame();
    // Draws what is held and holds nothing more this frame.
    void drawHeld();
    void releaseHeldObjects();
    // Adds to the frame's key; false once it differs from the last frame's.
    bool addKey(const void* _bytes, std::size_t _size);
    template <class tValue>
    bool addKeyValue(const tValue& _value)
    {
        return addKey(&_value, sizeof(_value));
    }
    bool addDrawKey(const sGfxState& _state, const sGfxDrawCall& _call);
    // The range of vertices an indexed draw reads, [_lowest, _highest].
    static void indexRange(cGfxIndexBuffer& _indices, UInt _first, UInt _count,
                           std::uint32_t& _lowest, std::uint32_t& _highest);
    void holdObject(cGfxObjectBase* _object);
    // Whether the frame just ended may stay unshown: it is what the window shows.
    bool stillFrameMayBeSkipped();
    // The window's events as SDL queues them: those after which the window
    // may have lost its picture.
    void watchWindow();
    void unwatchWindow();
    static int onQueuedEvent(void* _device, SDL_Event* _event);
    void endStillFrame(bool _skipped);

    // Resources may be released after the window is gone (the resource cache
    // goes last); the window is then looked up by its id, never touched.
    bool windowAlive() const;
    bool makeCurrent();
    void applyWindowMode(const sGfxPresentParameters& _params);
    void destroyGL();

    // D3DSWAPEFFECT_COPY and its vsync form keep the back buffer over a present.
    bool keepsBackBuffer() const;

    // Whether the next frame's back buffer and its depth surface can be the
    // window's own buffers: a shown window of the back buffer's size whose
    // picture can be read back and a clip origin that can be turned over, a
    // back buffer without alpha, a discarding
    // swap, and a depth surface the window's depth and stencil match.
    bool windowCanHoldBackBuffer();
    // Moves the back buffer's picture and the depth surface's contents
    // between the window's buffers and the device's own (rows flipped).
    void moveBackBuffer(bool _into_window);
    // The window's rows are turned over by the clip origin.
    void setClipUpperLeft(bool _upper_left);
    // Binds the framebuffer the attached render target is drawn in.
    void bindTarget() const;
    GLuint targetFramebuffer() const { return m_drawing_to_window ? 0 : m_target_fbo; }

    // Whether the stencil test drops every pixel of a draw: the stencil holds
    // one value everywhere (cleared whole, nothing written since) that fails
    // the test, and a failing pixel keeps its stencil. The shadow pass's dark
    // quad over a frame without shadow volumes is such a draw. Forgets the
    // value when the draw may write the stencil.
    bool stencilRejectsAll(const DWORD* _rs);

    // The back buffer's whole colour clear, when it still waits.
    void flushBackClear();

    // The depth and stencil clear that waits for a draw that tests them.
    void flushPendingClear();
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

    // The back buffer and the depth surface made with it are the window's
    // back buffer, depth and stencil this frame; the render target attached is
    // the window.
    bool m_in_window = false;
    bool m_drawing_to_window = false;
    // The window's picture can be read back; the clip origin can be turned
    // over; the window's depth, stencil and alpha bits.
    bool m_window_readable = false;
    bool m_has_clip_control = false;
    bool m_clip_upper_left = false;
    GLint m_window_depth_bits = 0;
    GLint m_window_stencil_bits = 0;
    GLint m_window_alpha_bits = 0;

    // The picture kept for getFrontBuffer is one colour, never drawn; or it
    // is what the window shows.
    bool m_front_solid = false;
    DWORD m_front_color = 0;
    bool m_front_in_window = false;
    // The storage of m_front_buffer.
    UInt m_front_storage_width = 0;
    UInt m_front_storage_height = 0;
    GLenum m_front_storage_format = 0;
    UInt m_max_texture = 4096;
    UInt m_max_anisotropy = 1;
    bool m_has_anisotropy = false;
    std::vector<Byte> m_uploaded_world;

    // Still frames: the keys of the last frame shown and of this one (this
    // one's is written only from the first difference on: before it, it is
    // the last one's).
    std::vector<Byte> m_last_key;
    std::vector<Byte> m_key;
    std::size_t m_key_length = 0;
    bool m_key_same = false;
    // The last frame shown can be compared to; this one can.
    bool m_last_comparable = false;
    bool m_comparable = false;
    // Drawing is held back; what is held.
    bool m_holding = false;
    std::vector<sHeldStep> m_held;
    std::vector<sGfxState> m_held_states;
    UInt m_held_state_count = 0;
    std::vector<sGfxRect> m_held_rects;
    std::vector<Byte> m_held_bytes;
    std::vector<cGfxObjectBase*> m_held_objects;
    // What this frame cleared whole before its draws.
    bool m_cleared_color = false;
    bool m_cleared_depth = false;
    bool m_cleared_stencil = false;
    // The window may have lost its picture since the last frame shown.
    bool m_picture_lost = false;
    // Frames left unshown in a row; the window's size, flags and mode at the
    // last present.
    UInt m_skipped_frames = 0;
    int m_shown_width = 0;
    int m_shown_height = 0;
    Uint32 m_shown_flags = 0;
    bool m_shown_in_window = false;
    // Texture contents are named by a number that is never used twice.
    std::uint64_t m_next_texture_version = 1;
};

}  // namespace Platform
