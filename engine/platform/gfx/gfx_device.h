#pragma once
// The graphics device interface: the device, its buffers, textures and
// surfaces, shaped like the calls the engine makes. Objects are reference
// counted: whoever receives an object from a create or get call owns one
// reference and gives it back with release(). A resource keeps its device
// alive, so resources may be released after the device.
//
// Two backends implement it: OpenGL through an SDL window, and a Null device
// for tests that keeps every resource in memory and records every call.

#include "platform/gfx/gfx_types.h"

namespace Platform
{

class iGfxUnknown
{
public:
    virtual ULong addRef() = 0;
    // Gives one reference back; the object is destroyed when none is left.
    // Returns the references left.
    virtual ULong release() = 0;

protected:
    virtual ~iGfxUnknown() = default;
};

class iGfxSurface : public iGfxUnknown
{
public:
    virtual GfxResult getDesc(sGfxSurfaceDesc* _desc) = 0;
    // The whole surface when _rect is null.
    virtual GfxResult lockRect(sGfxLockedRect* _locked, const sGfxRect* _rect, DWORD _flags) = 0;
    virtual GfxResult unlockRect() = 0;
};

class iGfxTexture : public iGfxUnknown
{
public:
    virtual UInt getLevelCount() = 0;
    virtual GfxResult getLevelDesc(UInt _level, sGfxSurfaceDesc* _desc) = 0;
    // The surface of one level; it keeps the texture alive while it is held.
    virtual GfxResult getSurfaceLevel(UInt _level, iGfxSurface** _surface) = 0;
    virtual GfxResult lockRect(UInt _level, sGfxLockedRect* _locked, const sGfxRect* _rect,
                               DWORD _flags) = 0;
    virtual GfxResult unlockRect(UInt _level) = 0;
};

class iGfxVertexBuffer : public iGfxUnknown
{
public:
    // _size 0 locks from _offset to the end.
    virtual GfxResult lock(UInt _offset, UInt _size, Byte** _data, DWORD _flags) = 0;
    virtual GfxResult unlock() = 0;
    virtual GfxResult getDesc(sGfxVertexBufferDesc* _desc) = 0;
};

class iGfxIndexBuffer : public iGfxUnknown
{
public:
    virtual GfxResult lock(UInt _offset, UInt _size, Byte** _data, DWORD _flags) = 0;
    virtual GfxResult unlock() = 0;
    virtual GfxResult getDesc(sGfxIndexBufferDesc* _desc) = 0;
};

class iGfxDevice : public iGfxUnknown
{
public:
    // ---- device and presentation
    virtual GfxResult testCooperativeLevel() = 0;
    virtual GfxResult getDeviceCaps(sGfxCaps* _caps) = 0;
    virtual GfxResult getDisplayMode(sGfxDisplayMode* _mode) = 0;
    // Every resource in the default pool must have been released first. The
    // device comes back with every state at its default.
    virtual GfxResult reset(sGfxPresentParameters* _params) = 0;
    // Shows the back buffer. The rectangles, the window override and the dirty
    // region must be null.
    virtual GfxResult present(const sGfxRect* _source, const sGfxRect* _dest, SDL_Window* _override,
                              const void* _dirty_region) = 0;
    virtual GfxResult getBackBuffer(UInt _index, eGfxBackBufferType _type,
                                    iGfxSurface** _surface) = 0;
    // Copies the picture last shown by present into an A8R8G8B8 image surface at
    // least as large as the back buffer (top-left corner).
    virtual GfxResult getFrontBuffer(iGfxSurface* _dest) = 0;

    // ---- resources
    // _levels 0 makes the whole chain down to 1 x 1.
    virtual GfxResult createTexture(UInt _width, UInt _height, UInt _levels, DWORD _usage,
                                    eGfxFormat _format, eGfxPool _pool, iGfxTexture** _texture) = 0;
    virtual GfxResult createVertexBuffer(UInt _length, DWORD _usage, DWORD _fvf, eGfxPool _pool,
                                         iGfxVertexBuffer** _buffer) = 0;
    virtual GfxResult createIndexBuffer(UInt _length, DWORD _usage, eGfxFormat _format,
                                        eGfxPool _pool, iGfxIndexBuffer** _buffer) = 0;
    virtual GfxResult createDepthStencilSurface(UInt _width, UInt _height, eGfxFormat _format,
                                                eGfxMultiSampleType _multisample,
                                                iGfxSurface** _surface) = 0;
    // A lockable surface in system memory.
    virtual GfxResult createImageSurface(UInt _width, UInt _height, eGfxFormat _format,
                                         iGfxSurface** _surface) = 0;
    // Copies rectangles (the whole source when _rects is null) to points of the
    // destination (the same places when _points is null). The destination must
    // be lockable memory: an image surface or a level of a lockable texture.
    virtual GfxResult copyRects(iGfxSurface* _source, const sGfxRect* _rects, UInt _count,
                                iGfxSurface* _dest, const sGfxPoint* _points) = 0;

    // ---- render targets and frames
    // A null render target keeps the current one; a null depth surface drops depth.
    virtual GfxResult setRenderTarget(iGfxSurface* _target, iGfxSurface* _depth_stencil) = 0;
    virtual GfxResult getRenderTarget(iGfxSurface** _target) = 0;
    virtual GfxResult getDepthStencilSurface(iGfxSurface** _surface) = 0;
    virtual GfxResult beginScene() = 0;
    virtual GfxResult endScene() = 0;
    virtual GfxResult clear(UInt _count, const sGfxRect* _rects, DWORD _flags, DWORD _color,
                            Float _z, DWORD _stencil) = 0;

    // ---- fixed-function state
    virtual GfxResult setTransform(eGfxTransformState _state, const Engine::Matrix4* _matrix) = 0;
    virtual GfxResult getTransform(eGfxTransformState _state, Engine::Matrix4* _matrix) = 0;
    virtual GfxResult setMaterial(const sGfxMaterial* _material) = 0;
    virtual GfxResult getMaterial(sGfxMaterial* _material) = 0;
    virtual GfxResult setLight(UInt _index, const sGfxLight* _light) = 0;
    virtual GfxResult getLight(UInt _index, sGfxLight* _light) = 0;
    virtual GfxResult lightEnable(UInt _index, Bool _enable) = 0;
    virtual GfxResult getLightEnable(UInt _index, Bool* _enable) = 0;
    virtual GfxResult setRenderState(eGfxRenderState _state, DWORD _value) = 0;
    virtual GfxResult getRenderState(eGfxRenderState _state, DWORD* _value) = 0;
    virtual GfxResult setTexture(UInt _stage, iGfxTexture* _texture) = 0;
    // Adds a reference to the texture returned (null when none is set).
    virtual GfxResult getTexture(UInt _stage, iGfxTexture** _texture) = 0;
    virtual GfxResult setTextureStageState(UInt _stage, eGfxTextureStageState _type,
                                           DWORD _value) = 0;
    virtual GfxResult getTextureStageState(UInt _stage, eGfxTextureStageState _type,
                                           DWORD* _value) = 0;

    // ---- state blocks
    virtual GfxResult createStateBlock(eGfxStateBlockType _type, DWORD* _token) = 0;
    virtual GfxResult captureStateBlock(DWORD _token) = 0;
    virtual GfxResult applyStateBlock(DWORD _token) = 0;
    virtual GfxResult deleteStateBlock(DWORD _token) = 0;

    // ---- vertex input and shaders
    virtual GfxResult setStreamSource(UInt _stream, iGfxVertexBuffer* _buffer, UInt _stride) = 0;
    virtual GfxResult setIndices(iGfxIndexBuffer* _buffer, UInt _base_vertex_index) = 0;
    // A flexible vertex format (bit 0 clear) or a handle from createVertexShader
    // (bit 0 set).
    virtual GfxResult setVertexShader(DWORD _handle) = 0;
    virtual GfxResult getVertexShader(DWORD* _handle) = 0;
    // The program is a token stream of _function_size bytes (version token
    // first, end token last); the declaration is a token stream ending with
    // its end token.
    virtual GfxResult createVertexShader(const DWORD* _declaration, const DWORD* _function,
                                         UInt _function_size, DWORD* _handle, DWORD _usage) = 0;
    virtual GfxResult deleteVertexShader(DWORD _handle) = 0;
    // _count four-float registers from _register on.
    virtual GfxResult setVertexShaderConstant(UInt _register, const void* _data, UInt _count) = 0;

    // ---- drawing (between beginScene and endScene)
    virtual GfxResult drawPrimitive(eGfxPrimitiveType _type, UInt _start_vertex,
                                    UInt _primitive_count) = 0;
    virtual GfxResult drawIndexedPrimitive(eGfxPrimitiveType _type, UInt _min_index,
                                           UInt _vertex_count, UInt _start_index,
                                           UInt _primitive_count) = 0;
    virtual GfxResult drawPrimitiveUP(eGfxPrimitiveType _type, UInt _primitive_count,
                                      const void* _vertices, UInt _stride) = 0;
};

// The object devices are made from: adapters, their modes and formats.
class iGfxSystem : public iGfxUnknown
{
public:
    virtual UInt getAdapterCount() = 0;
    virtual GfxResult getAdapterDisplayMode(UInt _adapter, sGfxDisplayMode* _mode) = 0;
    // D3D_OK when a resource of _check_format with _usage can be made while the
    // display uses _adapter_format; D3DERR_NOTAVAILABLE otherwise.
    virtual GfxResult checkDeviceFormat(UInt _adapter, eGfxDeviceType _device_type,
                                        eGfxFormat _adapter_format, DWORD _usage,
                                        eGfxResourceType _resource_type,
                                        eGfxFormat _check_format) = 0;
    virtual GfxResult checkDeviceMultiSampleType(UInt _adapter, eGfxDeviceType _device_type,
                                                 eGfxFormat _surface_format, Bool _windowed,
                                                 eGfxMultiSampleType _type) = 0;
    virtual GfxResult getDeviceCaps(UInt _adapter, eGfxDeviceType _device_type,
                                    sGfxCaps* _caps) = 0;
    // The window must have been made with SDL_WINDOW_OPENGL for the OpenGL
    // backend. The parameters may be changed to what was actually made (a
    // back buffer size of 0 becomes the window's size).
    virtual GfxResult createDevice(UInt _adapter, eGfxDeviceType _device_type,
                                   SDL_Window* _focus_window, DWORD _behavior_flags,
                                   sGfxPresentParameters* _params, iGfxDevice** _device) = 0;
};

// Makes the system object: the OpenGL one, or the Null one while a cNullGfx
// exists (tests). Null when the graphics system cannot be used.
iGfxSystem* createGfxSystem();
// Whether the system object that createGfxSystem makes draws through OpenGL,
// so that the window it draws into must be made for OpenGL.
bool gfxSystemDrawsWithOpenGL();

}  // namespace Platform
