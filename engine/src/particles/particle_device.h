#pragma once
// The particle kit's view of a graphics device. The kit draws nothing by
// itself: the application hands it an iDevice, and the kit makes its vertex
// buffer, bitmaps and textures through it, switches blending and textures and
// draws its particles as batches of quads (four vertices each, corners
// numbered around the quad). Results are the device's result codes, negative
// on failure.

#include "particles/particle_exception.h"

namespace Engine::Particles
{
namespace Drawing
{

// The states of setRenderState.
enum eRenderState
{
    RS_BLENDING = 0,
};

// The blend factors of setBlendFunc.
enum eBlendFactor
{
    BLEND_ZERO = 0,
    BLEND_ONE = 1,
    BLEND_DEST_COLOR = 2,
    BLEND_INV_DEST_COLOR = 3,
    BLEND_SRC_ALPHA = 4,
    BLEND_INV_SRC_ALPHA = 5,
    BLEND_DEST_ALPHA = 6,
    BLEND_INV_DEST_ALPHA = 7,
    BLEND_SRC_ALPHA_SAT = 8,
};

// The parts of a vertex the kit asks for.
enum eVertexFlags
{
    VF_POSITION = 0x1,
    // Screen position x, y, z and the reciprocal w; takes precedence over
    // VF_POSITION.
    VF_SCREEN_POSITION = 0x4,
    VF_COLOR = 0x8,
    VF_TEX1 = 0x10000,
    VF_TEX2 = 0x20000,
    VF_TEX3 = 0x40000,
    VF_TEX4 = 0x80000,
};

// Whose bits come first in a packed vertex colour (getColorOrder).
enum eColorOrder
{
    // Alpha in the top byte, then red, green, blue.
    COLOR_ARGB = 0,
    // Alpha, blue, green, red.
    COLOR_ABGR = 1,
};

// Raised by the device's user where a device call it needs fails.
class cParticleDeviceException : public cParticleException
{
public:
    cParticleDeviceException(int _result, const std::string& _text)
        : cParticleException(_text), m_result(_result)
    {
    }
    int getResult() const { return m_result; }

private:
    int m_result;
};

// Every object the device makes belongs to the kit, which deletes it.
class iDeviceObject
{
public:
    virtual ~iDeviceObject() {}
    // The device was lost, and made usable again; the kit's objects need
    // nothing from either.
    virtual int onLost() = 0;
    virtual int onRestore() = 0;
};

class iVertexBuffer : public iDeviceObject
{
public:
    // Copies _count bytes of _data to _offset bytes into the buffer.
    virtual int write(const void* _data, int _offset, int _count, int _flags) = 0;
};

class iIndexBuffer : public iDeviceObject
{
public:
    virtual int lock() = 0;
    virtual int unlock() = 0;
    // The locked data, null when not locked.
    virtual void* getPointer() = 0;
};

class iTexture : public iDeviceObject
{
public:
    virtual int setFilter(int _min, int _mag) = 0;
};

// Pixels the kit owns (32-bit, one value a pixel in the device's colour
// order, rows top to bottom); only the texture made from it reads them.
class iBitmap
{
public:
    virtual ~iBitmap() {}
};

class iDevice
{
public:
    virtual ~iDevice() {}
    virtual int setRenderState(int _state, int _value) = 0;
    virtual int setBlendFunc(int _source, int _destination) = 0;
    // A vertex buffer the kit could lock itself; a device may refuse it.
    virtual int createLockableVertexBuffer(iVertexBuffer*& _out, int _count, int _size,
                                           int _flags, int _usage) = 0;
    virtual int createVertexBuffer(iVertexBuffer*& _out, int _count, int _size, int _flags,
                                   int _usage) = 0;
    // Six 16-bit indices a quad.
    virtual int createIndexBuffer(iIndexBuffer*& _out, int _format, int _quads, int _usage) = 0;
    virtual int createTexture(iTexture*& _out, iBitmap* _bitmap, int _flags) = 0;
    virtual int createBitmap(iBitmap*& _out, void* _pixels, int _width, int _height,
                             int _flags) = 0;
    virtual int setFrame(int _frame) = 0;
    virtual int setTexture(int _stage, iTexture* _texture) = 0;
    // Quads from memory; a device may refuse it.
    virtual int drawQuadsFromMemory(const void* _vertices, int _quads, int _size, int _flags) = 0;
    // Quads _first to _first + _count - 1 of the buffer.
    virtual int drawQuads(iVertexBuffer* _buffer, int _first, int _count, int _flags) = 0;
    virtual int getColorOrder() = 0;
};

// The size of a vertex with these flags: 16 or 12 bytes of position, 4 of
// colour, 8 a texture coordinate set.
int vertexSize(int _flags);

}  // namespace Drawing
}  // namespace Engine::Particles
