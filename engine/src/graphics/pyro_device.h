/*
 * Wraps device buffers and textures in the kit's resource interfaces and declares the device that
 * creates and draws them. Each buffer or texture wrapper holds one device reference, released in
 * its destructor, and copying is deleted so that it cannot be released twice. The kit sees only
 * the interfaces; the device casts them back to these classes to reach the device object, so
 * wrappers from another implementation must not be passed in.
 */
#pragma once
// The device through which the particle kit draws: the kit's graphics-device
// interface on the graphics object's device. It keeps one 16-bit index
// buffer that turns every quad into two triangles, shared by every draw.

#include "base/types.h"
#include "particles/particle_device.h"
#include "platform/gfx/gfx_device.h"

namespace Engine
{

// Keeps the vertex flags and size beside the buffer because a draw call is given only the wrapper
// and needs both.
class cPyroVertexBuffer : public Engine::Particles::Drawing::iVertexBuffer
{
public:
    // Takes over the caller's reference without adding one.
    cPyroVertexBuffer(Platform::iGfxVertexBuffer* _buffer, Int _flags, Int _vertex_size)
        : m_buffer(_buffer), m_flags(_flags), m_vertex_size(_vertex_size)
    {
    }
    ~cPyroVertexBuffer() override;
    cPyroVertexBuffer(const cPyroVertexBuffer&) = delete;
    cPyroVertexBuffer& operator=(const cPyroVertexBuffer&) = delete;

    // Nothing to do on a lost device: the buffer is made in the managed pool, whose contents the
    // runtime restores itself.
    int onLost() override { return 0; }
    int onRestore() override { return 0; }
    // Locks only the bytes written.
    int write(const void* _data, int _offset, int _count, int _flags) override;

    // Lends the pointer without adding a reference; it is good only while the wrapper lives.
    Platform::iGfxVertexBuffer* getBuffer() const { return m_buffer; }
    Int getFlags() const { return m_flags; }
    Int getVertexSize() const { return m_vertex_size; }

private:
    Platform::iGfxVertexBuffer* m_buffer;
    Int m_flags;
    // In bytes; it is the stream's stride when drawing.
    Int m_vertex_size;
};

// Remembers whether it is locked through m_data, so lock and unlock must be paired around any use
// of getPointer.
class cPyroIndexBuffer : public Engine::Particles::Drawing::iIndexBuffer
{
public:
    explicit cPyroIndexBuffer(Platform::iGfxIndexBuffer* _buffer);
    ~cPyroIndexBuffer() override;
    cPyroIndexBuffer(const cPyroIndexBuffer&) = delete;
    cPyroIndexBuffer& operator=(const cPyroIndexBuffer&) = delete;

    int onLost() override { return 0; }
    int onRestore() override { return 0; }
    int lock() override;
    int unlock() override;
    // Null unless a lock has succeeded and not yet been undone.
    void* getPointer() override { return m_data; }

    Platform::iGfxIndexBuffer* getBuffer() const { return m_buffer; }
    // In bytes, not indices: 12 for each quad.
    UInt getSize() const { return m_size; }

private:
    Platform::iGfxIndexBuffer* m_buffer;
    void* m_data = nullptr;
    UInt m_size = 0;
};

// Owns one texture reference; the device takes the bare texture out of it when binding a stage.
class cPyroTexture : public Engine::Particles::Drawing::iTexture
{
public:
    explicit cPyroTexture(Platform::iGfxTexture* _texture) : m_texture(_texture) {}
    ~cPyroTexture() override;
    cPyroTexture(const cPyroTexture&) = delete;
    cPyroTexture& operator=(const cPyroTexture&) = delete;

    int onLost() override { return 0; }
    int onRestore() override { return 0; }
    // Accepts any filter and leaves the device's sampling as it is.
    int setFilter(int, int) override { return 0; }

    Platform::iGfxTexture* getTexture() const { return m_texture; }

private:
    Platform::iGfxTexture* m_texture;
};

// The pixels are the kit's; the bitmap only points at them.
class cPyroBitmap : public Engine::Particles::Drawing::iBitmap
{
public:
    cPyroBitmap(void* _pixels, Int _width, Int _height, Int _flags)
        : pixels(_pixels), width(_width), height(_height), flags(_flags)
    {
    }
    void* pixels;
    Int width;
    Int height;
    Int flags;
};

// The vertex format of the kit's vertex flags.
DWORD pyroVertexFormat(Int _flags);

// Objects from the create calls are not recorded here, so whoever receives them must delete them.
// The quad index buffer is the exception: the device owns it and deletes it itself.
class cPyroDevice : public Engine::Particles::Drawing::iDevice
{
public:
    // The quad index buffer covers _max_quads quads (1 to 16384); raises
    // cParticleDeviceException "Can't create quad index buffer" when it cannot
    // be made.
    cPyroDevice(Platform::iGfxDevice* _device, Int _max_quads);
    ~cPyroDevice() override;
    cPyroDevice(const cPyroDevice&) = delete;
    cPyroDevice& operator=(const cPyroDevice&) = delete;

    int setRenderState(int _state, int _value) override;
    int setBlendFunc(int _source, int _destination) override;
    int createLockableVertexBuffer(Engine::Particles::Drawing::iVertexBuffer*& _out, int, int,
                                   int, int) override;
    int createVertexBuffer(Engine::Particles::Drawing::iVertexBuffer*& _out, int _count,
                           int _size, int _flags, int) override;
    int createIndexBuffer(Engine::Particles::Drawing::iIndexBuffer*& _out, int, int _quads,
                          int) override;
    int createTexture(Engine::Particles::Drawing::iTexture*& _out,
                      Engine::Particles::Drawing::iBitmap* _bitmap, int) override;
    int createBitmap(Engine::Particles::Drawing::iBitmap*& _out, void* _pixels, int _width,
                     int _height, int _flags) override;
    int setFrame(int) override { return 0; }
    int setTexture(int _stage, Engine::Particles::Drawing::iTexture* _texture) override;
    // Always refused: quads are drawn from a vertex buffer through drawQuads.
    int drawQuadsFromMemory(const void*, int, int, int) override { return -1; }
    int drawQuads(Engine::Particles::Drawing::iVertexBuffer* _buffer, int _first, int _count,
                  int) override;
    // Must agree with the A8R8G8B8 format of createTexture, which copies pixels without reordering
    // their channels.
    int getColorOrder() override { return Engine::Particles::Drawing::COLOR_ARGB; }

    // Still owned by the device; callers must not delete it.
    cPyroIndexBuffer* getQuadIndices() const { return m_quad_indices; }

    // 16-bit indices address 65,536 vertices, four a quad.
    static constexpr Int kMaxQuads = 16384;

private:
    cPyroIndexBuffer* m_quad_indices = nullptr;
    // Borrowed: no reference is added or released here, so the graphics device must outlive the
    // calls made through this object.
    Platform::iGfxDevice* m_d3d_device = nullptr;
    // The most quads one draw may take, since the index pattern ends there; a larger batch has to
    // be split.
    Int m_max_quads = 0;
};

}  // namespace Engine
