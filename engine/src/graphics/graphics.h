#pragma once
// The graphics object: the one device of the run and everything that lives
// beside it, and the frame. A frame is presented at the start of the next
// one, which is also where a lost device is noticed and a pending switch of
// window mode is carried out; the device is reset in place, never made anew.
//
// Views draw in a logical screen (800 x 600 unless the settings say
// otherwise). In windowed mode the back buffer has that size; in full screen
// it has the display's size and the logical picture is fitted into it at 4:3,
// centred, with bars on the two remaining sides.

#include <memory>

#include "base/math_types.h"
#include "files/resource.h"
#include "graphics/graphics_host.h"
#include "graphics/i_graphics.h"
#include "graphics/resource_loader.h"
#include "graphics/sprite_batch.h"
#include "platform/gfx/gfx_device.h"
#include "platform/image/jpeg_encoder.h"
#include "platform/system/context.h"

namespace Engine
{

class cSysFont;
class cPyroDevice;

class cGraphics : public iGraphics, public iResourceLoader
{
public:
    // Makes the device for the start record's window (hWnd) and shows the
    // window. _host null uses the desktop's; the graphics object owns it.
    explicit cGraphics(sContext& _context, iGraphicsHost* _host = nullptr);
    // Writes the graphics settings back and releases the device.
    ~cGraphics() override;

    // ---- iGraphics
    Engine::Particles::iParticleLibrary* getPyroLibrary() override { return m_pyro_library; }
    sTextureLock lockTexture(cTexture* _texture) override;
    void unlockTexture(cTexture* _texture) override;
    void beginRender() override;
    void endRender() override;
    Int getScreenHeight() const override { return m_screen_size.y; }
    Int getScreenWidth() const override { return m_screen_size.x; }
    void requestReset(Bool _request) override { m_reset_requested = _request; }
    Bool isResetRequested() const override { return m_reset_requested; }
    UInt getReserveSpriteCount() const override { return m_reserve_sprite_count; }
    void setReserveSpriteCount(UInt _count) override;
    void screenshot(const WString& _name, const Rect& _area) override;
    Bool hasStencil() const override { return m_has_stencil; }
    void render(const sSprite& _p, cTexture* _texture, UInt _flags, Byte _alpha_ref) override;
    void render(const sSprite& _p, const String& _texture, UInt _flags, Byte _alpha_ref) override;
    void textOut(const sDiagnosticText& _diagnostics) override;
    void textOut(const WString& _string) override;
    void render(const sUnit& _unit, UInt _flags, Byte _alpha_ref) override;
    void render(sPyroData& _data) override;
    void getScreenPosition(Rect& _result) override;
    Bool isFullscreen() const override { return m_is_full_screen; }
    void showTriangles(Bool _is_show) override;
    void setFlag(Bool) override {}
    Bool getFlag() const override { return false; }
    void getMask(const String& _texture, cMask& _res) override;
    void getColorMask(const String& _texture, std::vector<DXColor>& _res, UInt& _width,
                      UInt& _height) override;
    Bool fitsDesktop(Bool _force) override;
    void screenToWorld(const Vector2& _screen, Vector2& _world) override;
    void worldToScreen(const Vector2& _world, Vector2& _screen) override;
    Bool isBorderTextured() const override { return m_border_textured; }
    void setBorderTextured(Bool _textured) override;
    UInt readPickPixel(UInt _x, UInt _y) override;
    const Matrix4& getScreenTransform() const override { return m_screen_transform; }
    const Matrix4& getProjectionMatrix() const override { return m_projection; }
    const Matrix4& getViewMatrix() const override { return m_view; }
    void createTexture(UInt width, UInt height, PixelFormat pixelFormat,
                       Platform::iGfxTexture*& _res) override;

    // ---- iResourceLoader
    void getResource(UInt _count, Platform::iGfxIndexBuffer*& _res,
                     eResourceLoadType _load_type) override;
    void getResource(UInt _vertices_count, UInt _vertex_size, ULong _fvf,
                     Platform::iGfxVertexBuffer*& _res, eResourceLoadType _load_type) override;
    void getResource(const void* source, ULong source_size, SHADER& res) override;
    void getResource(const void* source, const ULong& source_size, Platform::iGfxTexture*& res,
                     eResourceLoadType load_type = RLT_VIDEOMEM,
                     Platform::sGfxImageInfo* image_info = nullptr, ULong _w = 0,
                     ULong _h = 0) override;
    void releaseResource(const SHADER& _res) override;

    // ---- the texture-memory count of the diagnostic overlay
    void addTextureMemory(UInt _bytes) { m_texture_memory += _bytes; }
    void removeTextureMemory(UInt _bytes) { m_texture_memory -= _bytes; }
    UInt getTextureMemory() const { return m_texture_memory; }

    // The device, for the drawing code of the engine.
    Platform::iGfxDevice* getDevice() const { return m_device; }
    // The particle kit's device, null until the device has been set up.
    cPyroDevice* getPyroDevice() const { return m_pyro_device; }
    const Vector2& getFitScale() const { return m_fit_scale; }
    const Vector2& getFitOffset() const { return m_fit_offset; }
    const Point2& getFitSize() const { return m_fit_size; }
    Bool isWindowShrunk() const { return m_window_shrunk; }
    DWORD getBackColor() const { return m_back_color; }

    // ---- the frame's chunk sequence, for the unit, particle and shadow code
    // The chunks of the frame in drawing order; complete once endRender has
    // begun, kept until the next beginRender.
    const std::vector<sChunk>& getChunks() const { return m_chunks; }
    // Closes the open chunk and opens one that draws the unit in its place
    // among the sprites; outside a frame nothing happens.
    void openUnitChunk(const sUnit* _unit, UInt _flags, Byte _alpha_ref);
    // The same for a particle effect (linear filtering, alpha reference kept).
    void openPyroChunk(sPyroData* _data);
    // Binds the buffer pair of a chunk (sChunk::buffers), as the chunk pass
    // does before it draws from it.
    void bindSpriteBuffers(UInt _buffers);

private:
    // ---- device and frame
    void reset();
    void setupDevice();
    // Stage 0 colour and alpha: diffuse times texture, as sprites draw.
    void setModulateStage();
    void createDevice();
    void setRenderStateCached(Platform::eGfxRenderState _state, DWORD _value);
    void setTextureStageStateCached(UInt _stage, Platform::eGfxTextureStageState _type,
                                    DWORD _value);
    void updateFrameRate();
    WString buildOverlayText() const;
    void releaseDeviceObjects();

    // ---- settings and presentation parameters
    void getGraphicsParameters();
    void readLightConfigs();
    void saveGraphicsParameters();
    void prepareD3DParameters();
    // D24S8, else D15S1, when the adapter offers it with that display format.
    Bool chooseDepthFormat(Platform::eGfxFormat _adapter_format, Platform::eGfxFormat& _format);

    // ---- screen placement and the full-screen bars
    void prepareScreenFit();
    // Back-buffer pixels per pixel of the window's client area, as the
    // present stretches them; false while the window cannot be asked.
    Bool presentStretch(Vector2& _stretch);
    void prepareFullscreenBorder();
    void drawFullscreenBorder();

    // ---- screenshots
    // The area of the last shown picture (back-buffer pixels, clipped; black
    // outside it) as a 24-bit bottom-up bitmap.
    void captureFrontBuffer(Int _x, Int _y, Int _width, Int _height, Platform::sDibHeader& _header,
                            std::vector<Byte>& _bits);

    // ---- textures
    void getJNGTexture(const void* _source, const ULong& _source_size, Platform::iGfxTexture*& _res,
                       Platform::sGfxImageInfo* _image_info);
    // ---- pixel masks
    // Decodes the image file held in _buffer into a texture whose level 0
    // holds the image at its top-left corner; false (and no texture) for
    // data with "PVR!" at bytes 44 to 47.
    Bool decodeMaskImage(const std::vector<Byte>& _buffer, Platform::iGfxTexture*& _texture,
                         Platform::sGfxImageInfo& _info);

    // ---- the sprite batch, the system font, the particles, the shadows,
    // the pick buffer and the scene pass
    void resizeBuffers(UInt _count);
    void beginBatch();
    void endBatch();
    void closeBatch();
    UInt getChunkCount() const;
    void lockReserveBuffers();
    void unlockSpriteBuffers();
    // Makes room for a sprite of that many vertices and indices, moving on
    // to the next buffer pair when the current one is full; false when no
    // pair can take it.
    Bool makeSpriteRoom(UInt _vertices, UInt _indices);
    Bool startNextSpriteBuffers(UInt _vertices, UInt _indices);
    void cutChunk(const sSprite& _p, Platform::iGfxTexture* _texture, UInt _flags, Byte _alpha_ref);
    // Appends the open chunk when it draws anything and opens a fresh one
    // after it.
    void closeOpenChunk();
    void writeSprite(const sSprite& _p, const cTexture* _texture);
    void crateSysFont();
    void releaseSysFont();
    void drawFrameText();
    // Draws triangles of the system font's atlas in back-buffer pixels and
    // puts back every device state it changed.
    void drawTextQuads(const std::vector<sSpriteVertex>& _vertices);
    void initPyro();
    void clearPyro();
    void createPickBuffer();
    // The pick objects one after another; false at the first the device
    // refuses.
    Bool createPickObjects();
    void releasePickBuffer();
    void clearPickUnits();
    // Lists a pickable unit of the frame for the pick pass.
    void addPickUnit(const sUnit& _unit);
    void renderPickBuffer();
    void drawPickPanel();
    void renderScene(Bool _first_pass);
    void renderShadows();
    // ---- the chunk pass
    void setTextureCached(Platform::iGfxTexture* _texture);
    void setVertexShaderCached(DWORD _handle);
    // Stage 0 filtering of RF_LINEAR, RF_ANISOTROPIC or neither (point).
    void applyChunkFilter(UInt _flags);
    // Filtering, addressing and shader of a sprite or particle chunk.
    void applySpriteChunkStates(const sChunk& _chunk);
    void drawSpriteChunk(const sChunk& _chunk);
    // The stencil mask draw of RF_STENCIL_MASK.
    void drawStencilMask(const sChunk& _chunk);
    // Unit chunks (unit_render.cpp): the whole unit branch, and the mesh
    // alone for the stencil mask.
    void renderUnitChunk(const sChunk& _chunk);
    void drawUnitMesh(const sChunk& _chunk);
    // The device states of a unit chunk and back to those of the sprite
    // batch. A light table that the constants do not configure draws unlit.
    void switchTo3D(UInt _light_table, Bool _lighting);
    void switchTo2D();
    // The draw shared by the unit branch and the pick pass: binds the unit's
    // mesh, sets its world matrix (a skinned mesh: one per bone, sampled from
    // the animation and blended with the previous pose) followed by
    // _screen_transform, draws every triangle and counts them. A mesh without
    // device buffers is not drawn. Material, texture and lighting are the
    // caller's; the batch's buffers must be bound again afterwards.
    void drawUnitGeometry(const sUnit& _unit, const Matrix4& _screen_transform);
    // Particle chunks (graphics_pyro.cpp). The states the kit changes are
    // put back from one state block per chunk pass, made at the pass's first
    // effect and deleted when the pass ends.
    void renderPyroChunk(sPyroData* _data);
    void deletePyroStateBlock();

    std::unique_ptr<iGraphicsHost> m_host;
    Engine::Particles::iParticleLibrary* m_pyro_library = nullptr;
    cPyroDevice* m_pyro_device = nullptr;
    DWORD m_pyro_state_block = 0;
    WindowHandle m_hwnd = nullptr;
    DWORD m_window_style = kWindowStyleNone;
    Platform::iGfxDevice* m_device = nullptr;
    Platform::iGfxSystem* m_d3d = nullptr;
    Matrix4 m_projection;
    Matrix4 m_view;
    Matrix4 m_view_projection;
    Bool m_reset_requested = false;
    Platform::sGfxPresentParameters m_present_params;
    Bool m_is_full_screen = false;
    Bool m_has_stencil = true;
    Bool m_window_shrunk = false;
    Vector2 m_client_scale;
    Bool m_presented = true;
    Bool m_frame_begun = false;
    DWORD m_back_color = 0xFF000000u;
    Platform::sGfxMaterial m_material;
    Platform::iGfxIndexBuffer* m_indices = nullptr;
    Platform::iGfxVertexBuffer* m_vertices = nullptr;
    Platform::iGfxVertexBuffer* m_border_vertices = nullptr;
    // Pick-buffer settings.
    Bool m_use_pick_buffer = false;
    Bool m_show_pick_buffer = false;
    Float m_pick_buffer_tex_size_mult = 0.2f;
    Float m_pick_debug_panel_size_mult = 0.3f;
    UInt m_pick_color_step = 10;
    // The pick objects (default pool): the render target, its copy in system
    // memory, its depth-stencil surface and the preview panel's vertices.
    Vector2 m_pick_size;
    Platform::iGfxTexture* m_pick_texture = nullptr;
    Platform::iGfxSurface* m_pick_surface = nullptr;
    Platform::iGfxSurface* m_pick_depth = nullptr;
    Platform::iGfxVertexBuffer* m_pick_panel = nullptr;
    UInt m_reserve_sprite_count = 1024;
    // The sprite batch of the frame. Capacities are those of one buffer pair.
    UInt m_vertex_capacity = 0;
    UInt m_index_capacity = 0;
    sSpriteVertex* m_locked_vertices = nullptr;
    UInt16* m_locked_indices = nullptr;
    std::vector<sChunk> m_chunks;
    sChunk m_chunk;
    // Vertices and indices written into the current buffer pair.
    UInt m_output_vertex_counter = 0;
    UInt m_output_index_counter = 0;
    // The pair written into now (0: m_indices, m_vertices) and its room.
    UInt m_output_buffers = 0;
    UInt m_output_vertex_capacity = 0;
    UInt m_output_index_capacity = 0;
    Bool m_reserve_locked = false;
    cSpriteOverflowBuffers m_overflow_buffers;
    // The pair bound to the device during the chunk pass.
    UInt m_bound_buffers = 0;
    // The system font, or none (made by crateSysFont).
    cSysFont* m_sys_font = nullptr;
    WString m_frame_text;
    // Positioned diagnostic texts of the frame.
    std::vector<sDiagnosticText> m_diagnostics;
    // The pickable units of the frame, for the pick pass.
    std::vector<const sUnit*> m_pick_units;
    // Device lights the last lit unit enabled.
    UInt m_enabled_light_count = 0;
    Platform::sGfxRect m_text_rect;
    UInt m_triangle_counter = 0;
    Bool m_show_triangles = false;
    Bool m_show_fps = false;
    Bool m_show_cursor_pos = false;
    Bool m_show_texture_memory = false;
    Bool m_show_memory_usage = true;
    DWORD m_sys_font_color = 0xFFFFFFFFu;
    Platform::iGfxSurface* m_backbuff_surface = nullptr;
    Bool m_wireframe = false;
    Bool m_shadow_enable = false;
    Bool m_vsync = false;
    Platform::sGfxDisplayMode m_display_mode;
    Platform::eGfxFormat m_depth_format = Platform::D3DFMT_D24S8;
    Platform::eGfxFormat m_fullscreen_depth_format = Platform::D3DFMT_D24S8;
    Point2 m_screen_size = Point2(800, 600);
    Point2 m_work_area_size;
    Point2 m_fit_size;
    Vector2 m_fit_scale = Vector2(1.0f, 1.0f);
    Vector2 m_fit_offset;
    Matrix4 m_screen_transform;
    Float m_fps_time = 0.0f;
    Float m_fps = 0.0f;
    UInt m_fps_frames = 0;
    UInt m_texture_memory = 0;
    iResourcePtr m_left_border_texture = nullptr;
    iResourcePtr m_up_border_texture = nullptr;
    Bool m_border_textured = false;
};

// The graphics object with its engine-side operations, or none.
inline cGraphics* getGraphicsObject()
{
    return dynamic_cast<cGraphics*>(getGraphics());
}

// The ambient colour of a light set-up as the device takes it (ARGB).
DWORD packAmbientColor(const DXColor& _color);

// The overlay line of the texture memory: "Tex mem: " and the count in
// bytes, KBytes, MBytes or GBytes (shifted, truncated).
WString formatTextureMemory(UInt _bytes);

}  // namespace Engine
