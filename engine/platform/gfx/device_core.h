#pragma once
// What both backends share: the device's states and bindings, the rules of
// every call (what it refuses, what it returns), the objects' lifetimes, the
// lost-device states and the memory copies of surfaces. A backend adds the
// drawing through the hooks at the end.

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/gfx/gfx_fvf.h"
#include "platform/gfx/gfx_objects.h"

namespace Platform
{

// Everything a state block captures.
struct sGfxState
{
    DWORD render[kGfxRenderStateCount] = {};
    DWORD stage[kGfxTextureStageCount][kGfxTextureStageStateCount] = {};
    cGfxTexture* textures[kGfxTextureStageCount] = {};
    Engine::Matrix4 view;
    Engine::Matrix4 projection;
    Engine::Matrix4 texture_transforms[8];
    std::vector<Engine::Matrix4> world = std::vector<Engine::Matrix4>(kGfxWorldMatrixCount);
    sGfxMaterial material;
    struct sLightSlot
    {
        sGfxLight light;
        Bool enabled = false;
    };
    std::map<UInt, sLightSlot> lights;
    cGfxVertexBuffer* stream = nullptr;
    UInt stream_stride = 0;
    cGfxIndexBuffer* indices = nullptr;
    UInt base_vertex_index = 0;
    DWORD vertex_shader = 0;
    std::vector<Float> shader_constants;
};

enum eGfxLostState
{
    GLS_OPERATIONAL,
    GLS_LOST,
    GLS_NOT_RESET,
};

// One draw call after its checks.
struct sGfxDrawCall
{
    enum eKind
    {
        DRAW_ARRAYS,
        DRAW_INDEXED,
        DRAW_USER,
    };
    eKind kind = DRAW_ARRAYS;
    eGfxPrimitiveType type = D3DPT_TRIANGLELIST;
    UInt primitive_count = 0;
    // Vertices (or indices, for DRAW_INDEXED) the primitives take.
    UInt element_count = 0;
    UInt start_vertex = 0;
    UInt start_index = 0;
    UInt base_vertex = 0;
    const void* user_data = nullptr;
    UInt stride = 0;
    // The layout of one vertex (for a shader handle, the declaration's).
    sFvfLayout layout;
};

// A vertex program and its input declaration.
struct sGfxVertexShader
{
    std::vector<DWORD> declaration;
    std::vector<DWORD> function;
    sFvfLayout layout;
};

class cGfxDeviceCore : public iGfxDevice
{
public:
    ULong addRef() override { return ++m_refs; }
    ULong release() override;

    GfxResult testCooperativeLevel() override;
    GfxResult getDeviceCaps(sGfxCaps* _caps) override;
    GfxResult getDisplayMode(sGfxDisplayMode* _mode) override;
    GfxResult reset(sGfxPresentParameters* _params) override;
    GfxResult present(const sGfxRect* _source, const sGfxRect* _dest, SDL_Window* _override,
                      const void* _dirty_region) override;
    GfxResult getBackBuffer(UInt _index, eGfxBackBufferType _type, iGfxSurface** _surface) override;
    GfxResult getFrontBuffer(iGfxSurface* _dest) override;

    GfxResult createTexture(UInt _width, UInt _height, UInt _levels, DWORD _usage,
                            eGfxFormat _format, eGfxPool _pool, iGfxTexture** _texture) override;
    GfxResult createVertexBuffer(UInt _length, DWORD _usage, DWORD _fvf, eGfxPool _pool,
                                 iGfxVertexBuffer** _buffer) override;
    GfxResult createIndexBuffer(UInt _length, DWORD _usage, eGfxFormat _format, eGfxPool _pool,
                                iGfxIndexBuffer** _buffer) override;
    GfxResult createDepthStencilSurface(UInt _width, UInt _height, eGfxFormat _format,
                                        eGfxMultiSampleType _multisample,
                                        iGfxSurface** _surface) override;
    GfxResult createImageSurface(UInt _width, UInt _height, eGfxFormat _format,
                                 iGfxSurface** _surface) override;
    GfxResult copyRects(iGfxSurface* _source, const sGfxRect* _rects, UInt _count,
                        iGfxSurface* _dest, const sGfxPoint* _points) override;

    GfxResult setRenderTarget(iGfxSurface* _target, iGfxSurface* _depth_stencil) override;
    GfxResult getRenderTarget(iGfxSurface** _target) override;
    GfxResult getDepthStencilSurface(iGfxSurface** _surface) override;
    GfxResult beginScene() override;
    GfxResult endScene() override;
    GfxResult clear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color, Float _z,
                    DWORD _stencil) override;

    GfxResult setTransform(eGfxTransformState _state, const Engine::Matrix4* _matrix) override;
    GfxResult getTransform(eGfxTransformState _state, Engine::Matrix4* _matrix) override;
    GfxResult setMaterial(const sGfxMaterial* _material) override;
    GfxResult getMaterial(sGfxMaterial* _material) override;
    GfxResult setLight(UInt _index, const sGfxLight* _light) override;
    GfxResult getLight(UInt _index, sGfxLight* _light) override;
    GfxResult lightEnable(UInt _index, Bool _enable) override;
    GfxResult getLightEnable(UInt _index, Bool* _enable) override;
    GfxResult setRenderState(eGfxRenderState _state, DWORD _value) override;
    GfxResult getRenderState(eGfxRenderState _state, DWORD* _value) override;
    GfxResult setTexture(UInt _stage, iGfxTexture* _texture) override;
    GfxResult getTexture(UInt _stage, iGfxTexture** _texture) override;
    GfxResult setTextureStageState(UInt _stage, eGfxTextureStageState _type, DWORD _value) override;
    GfxResult getTextureStageState(UInt _stage, eGfxTextureStageState _type,
                                   DWORD* _value) override;

    GfxResult createStateBlock(eGfxStateBlockType _type, DWORD* _token) override;
    GfxResult captureStateBlock(DWORD _token) override;
    GfxResult applyStateBlock(DWORD _token) override;
    GfxResult deleteStateBlock(DWORD _token) override;

    GfxResult setStreamSource(UInt _stream, iGfxVertexBuffer* _buffer, UInt _stride) override;
    GfxResult setIndices(iGfxIndexBuffer* _buffer, UInt _base_vertex_index) override;
    GfxResult setVertexShader(DWORD _handle) override;
    GfxResult getVertexShader(DWORD* _handle) override;
    GfxResult createVertexShader(const DWORD* _declaration, const DWORD* _function,
                                 UInt _function_size, DWORD* _handle, DWORD _usage) override;
    GfxResult deleteVertexShader(DWORD _handle) override;
    GfxResult setVertexShaderConstant(UInt _register, const void* _data, UInt _count) override;

    GfxResult drawPrimitive(eGfxPrimitiveType _type, UInt _start_vertex,
                            UInt _primitive_count) override;
    GfxResult drawIndexedPrimitive(eGfxPrimitiveType _type, UInt _min_index, UInt _vertex_count,
                                   UInt _start_index, UInt _primitive_count) override;
    GfxResult drawPrimitiveUP(eGfxPrimitiveType _type, UInt _primitive_count, const void* _vertices,
                              UInt _stride) override;

    // ---- for the objects and backends
    void objectCreated(eGfxObjectKind _kind, eGfxPool _pool);
    void objectDestroyed(eGfxObjectKind _kind, eGfxPool _pool);
    UInt liveObjects(eGfxObjectKind _kind) const { return m_live[_kind]; }
    UInt liveObjects() const;
    const sGfxState& state() const { return m_state; }
    const sGfxPresentParameters& presentParameters() const { return m_params; }
    cGfxSurface* renderTarget() const { return m_render_target; }
    cGfxSurface* depthStencil() const { return m_depth_stencil; }
    cGfxSurface* backBuffer() const { return m_back_buffer; }
    // The depth surface made with the back buffer, or none.
    cGfxSurface* autoDepth() const { return m_auto_depth; }
    const sGfxVertexShader* findVertexShader(DWORD _handle) const;
    eGfxLostState lostState() const { return m_lost; }
    Bool inScene() const { return m_in_scene; }
    // The picture shown by the last present, back-buffer sized, A8R8G8B8 rows.
    cPixelBytes& frontPixels() { return m_front_pixels; }

    // Called by texture levels, buffers and surfaces when their memory copy changed.
    virtual void onTextureLevelChanged(cGfxTexture& _texture, UInt _level, const sGfxRect& _rect);
    virtual void onBufferChanged(cGfxObjectBase& _buffer, UInt _offset, UInt _size, Bool _discard);
    // Before a render target's memory copy is read.
    virtual void syncTargetToMemory(cGfxSurface& _surface);
    // Before frontPixels() is read.
    virtual void syncFrontToMemory() {}
    virtual void onObjectDestroyed(cGfxObjectBase& _object);
    virtual void onObjectCreated(cGfxObjectBase& _object);

protected:
    cGfxDeviceCore();
    ~cGfxDeviceCore() override;

    // Sets up the back buffer, depth surface and default states for the
    // parameters; called by the backend's creation and by reset.
    GfxResult initialise(sGfxPresentParameters& _params);
    // Drops every binding and state block: the last release, and the backend's
    // destructor.
    void shutdown();

    // A failing code when the Null device is told to fail this creation.
    virtual GfxResult creationFailure(eGfxObjectKind _kind, eGfxPool _pool);
    virtual GfxResult resetFailure();
    virtual void fillCaps(sGfxCaps& _caps) = 0;
    virtual void fillDisplayMode(sGfxDisplayMode& _mode) = 0;
    virtual Bool supportsDepthFormat(eGfxFormat _format) = 0;
    virtual Bool supportsMultiSample(eGfxMultiSampleType _type) = 0;
    // The backend's part of these calls, after the checks.
    virtual GfxResult backendReset(const sGfxPresentParameters& _params) = 0;
    virtual GfxResult backendPresent() = 0;
    virtual void backendClear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                              Float _z, DWORD _stencil) = 0;
    virtual void backendDraw(const sGfxDrawCall& _call) = 0;
    virtual Bool backendCreateVertexShader(sGfxVertexShader& _shader) = 0;
    virtual void backendDeleteVertexShader(DWORD _handle) = 0;
    // The back buffer and its depth surface were made anew (creation,
    // reset), before they are attached as the render target.
    virtual void backendSwapChainMade() {}
    virtual void backendRenderTargetChanged() {}
    // Before the render target or the depth surface changes to these.
    virtual void backendRenderTargetChanging(cGfxSurface*, cGfxSurface*) {}
    // Before a reset or the shutdown: a backend that holds back drawing drops
    // it with the references to the objects it uses (the picture is lost).
    virtual void backendDropHeld() {}

    // The call log (the Null device); off unless a backend turns it on.
    Bool m_logging = false;
    virtual void record(const std::string& _entry);
    GfxResult logged(GfxResult _result, const std::string& _call);
    GfxResult logged(GfxResult _result, const char* _call)
    {
        return m_logging ? logged(_result, std::string(_call)) : _result;
    }
    // The entry's text is made only when the log is on: the device is called
    // thousands of times a frame.
    template <class fMakeText>
    requires std::is_invocable_r_v<std::string, const fMakeText&> GfxResult
    logged(GfxResult _result, const fMakeText& _make_call)
    {
        return m_logging ? logged(_result, _make_call()) : _result;
    }

    // The Null device moves the device between its lost states.
    void setLostState(eGfxLostState _state) { m_lost = _state; }

private:
    GfxResult createSurfaces(const sGfxPresentParameters& _params);
    void releaseSurfaces();
    void setDefaultStates();
    void bindTexture(UInt _stage, cGfxTexture* _texture);
    void bindStream(cGfxVertexBuffer* _buffer);
    void bindIndices(cGfxIndexBuffer* _buffer);
    void releaseState(sGfxState& _state);
    void copyState(sGfxState& _to, const sGfxState& _from);
    GfxResult checkTextureSize(UInt _width, UInt _height);
    GfxResult currentLayout(sFvfLayout& _layout) const;
    GfxResult draw(sGfxDrawCall& _call);

    ULong m_refs = 1;
    UInt m_live[GOK_COUNT] = {};
    UInt m_live_default_pool = 0;
    Bool m_shut_down = false;
    sGfxPresentParameters m_params;
    sGfxState m_state;
    cGfxSurface* m_back_buffer = nullptr;
    cGfxSurface* m_auto_depth = nullptr;
    cGfxSurface* m_render_target = nullptr;
    cGfxSurface* m_depth_stencil = nullptr;
    cPixelBytes m_front_pixels;
    Bool m_in_scene = false;
    eGfxLostState m_lost = GLS_OPERATIONAL;
    std::map<DWORD, sGfxState> m_state_blocks;
    DWORD m_next_state_block = 1;
    std::map<DWORD, sGfxVertexShader> m_shaders;
    DWORD m_next_shader = 1;
};

// The vertices that _count primitives of _type take.
UInt primitiveVertexCount(eGfxPrimitiveType _type, UInt _count);

}  // namespace Platform
