#pragma once
// What the particle kit's tests share: an effect file held in memory, and a
// device that records what the kit asks of it and keeps the vertices it was
// given.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "particles/particle_kit.h"

namespace ParticleKitTest
{

using namespace Engine::Particles;
using namespace Engine::Particles::Drawing;

class cMemoryFile : public iEffectSource
{
public:
    explicit cMemoryFile(std::string _data) : m_data(std::move(_data)) {}
    std::int32_t Read(void* _dest, std::int32_t _bytes) override
    {
        // A read near the end is cut to what is left: with 10 bytes held and the position at 8, a
        // request for 4 copies 2 and returns 2. At the end it returns 0.
        const std::size_t count = std::min<std::size_t>(std::size_t(_bytes), m_data.size() - m_at);
        std::memcpy(_dest, m_data.data() + m_at, count);
        m_at += count;
        return std::int32_t(count);
    }
    std::int32_t Write(const void*, std::int32_t) override { return 0; }
    std::int32_t Seek(std::int32_t _offset, std::int32_t) override
    {
        // The offset counts from the start of the data, whatever origin is passed.
        m_at = std::size_t(_offset);
        return _offset;
    }
    // As the engine's adapter answers.
    std::int32_t Tell() override { return 0; }

private:
    std::string m_data;
    std::size_t m_at = 0;
};

struct sRecord
{
    std::vector<std::string> calls;
    // The bytes of every drawQuads, as the vertex buffer held them.
    std::vector<std::vector<unsigned char>> draws;
    // The values of the latest createVertexBuffer call, noted even when that call is told to fail.
    int vertex_count = 0;
    int vertex_size = 0;
    int vertex_flags = 0;
};

// Plain memory of a fixed size, zero at first, in place of a vertex buffer; the device reads it
// back on each draw.
class cRecordingBuffer : public iVertexBuffer
{
public:
    explicit cRecordingBuffer(int _bytes) : bytes(std::size_t(_bytes)) {}
    int onLost() override { return 0; }
    int onRestore() override { return 0; }
    int write(const void* _data, int _offset, int _count, int) override
    {
        // A negative offset is tested first, since the cast would turn it into a huge number. In a
        // buffer of 200 bytes, 40 bytes at offset 160 fit, while 41 return -2 and change nothing.
        if (_offset < 0 || std::size_t(_offset) + std::size_t(_count) > bytes.size())
            return -2;
        std::memcpy(bytes.data() + _offset, _data, std::size_t(_count));
        written = _count;
        return 0;
    }
    std::vector<unsigned char> bytes;
    // Size in bytes of the last write that succeeded, not a running total.
    int written = 0;
};

class cRecordingTexture : public iTexture
{
public:
    int onLost() override { return 0; }
    int onRestore() override { return 0; }
    int setFilter(int, int) override { return 0; }
    int width = 0;
    int height = 0;
    // The texture's own copy, so a test can look at it after the source pixels are gone.
    std::vector<std::uint32_t> pixels;
};

class cRecordingBitmap : public iBitmap
{
public:
    // Borrowed from the caller and not copied, so the pixels must stay alive until a texture has
    // been made from this bitmap.
    void* pixels = nullptr;
    int width = 0;
    int height = 0;
};

class cRecordingDevice : public iDevice
{
public:
    explicit cRecordingDevice(sRecord& _record) : m_record(_record) {}
    int setRenderState(int _state, int _value) override
    {
        return log("setRenderState " + std::to_string(_state) + " " + std::to_string(_value));
    }
    int setBlendFunc(int _source, int _destination) override
    {
        return log("setBlendFunc " + std::to_string(_source) + " " + std::to_string(_destination));
    }
    int createLockableVertexBuffer(iVertexBuffer*& _out, int, int, int, int) override
    {
        // Lockable buffers are refused, as are index buffers and draws from memory, which leaves
        // createVertexBuffer with drawQuads as the one way to draw here.
        _out = nullptr;
        return -1;
    }
    int createVertexBuffer(iVertexBuffer*& _out, int _count, int _size, int _flags, int) override
    {
        // The request is noted before the failure switch is looked at, so a test can check the
        // sizes in both cases.
        m_record.vertex_count = _count;
        m_record.vertex_size = _size;
        m_record.vertex_flags = _flags;
        _out = nullptr;
        if (fail_vertex_buffer)
            return -5;
        _out = new cRecordingBuffer(_count * _size);
        return 0;
    }
    int createIndexBuffer(iIndexBuffer*& _out, int, int, int) override
    {
        _out = nullptr;
        return -1;
    }
    int createTexture(iTexture*& _out, iBitmap* _bitmap, int) override
    {
        // The cast relies on the bitmap coming from this device's createBitmap.
        auto* bitmap = static_cast<cRecordingBitmap*>(_bitmap);
        auto* texture = new cRecordingTexture;
        texture->width = bitmap->width;
        texture->height = bitmap->height;
        const auto* pixels = static_cast<const std::uint32_t*>(bitmap->pixels);
        // One 32-bit value per pixel: a 2x3 bitmap gives 6.
        texture->pixels.assign(pixels, pixels + std::size_t(bitmap->width) * bitmap->height);
        _out = texture;
        log("createTexture " + std::to_string(bitmap->width) + "x" + std::to_string(bitmap->height));
        return 0;
    }
    int createBitmap(iBitmap*& _out, void* _pixels, int _width, int _height, int) override
    {
        auto* bitmap = new cRecordingBitmap;
        bitmap->pixels = _pixels;
        bitmap->width = _width;
        bitmap->height = _height;
        _out = bitmap;
        return 0;
    }
    int setFrame(int) override { return 0; }
    int setTexture(int _stage, iTexture* _texture) override
    {
        return log("setTexture " + std::to_string(_stage) + (_texture ? " texture" : " none"));
    }
    int drawQuadsFromMemory(const void*, int, int, int) override { return -1; }
    int drawQuads(iVertexBuffer* _buffer, int _first, int _count, int) override
    {
        auto* buffer = static_cast<cRecordingBuffer*>(_buffer);
        // Four vertices a quad: 2 quads of 24-byte vertices copy 192 bytes from the buffer's
        // start. Copying keeps this draw's data even if the same buffer is written again for the
        // next.
        m_record.draws.emplace_back(buffer->bytes.begin(),
                                    buffer->bytes.begin() + std::ptrdiff_t(_count) * 4 *
                                                                m_record.vertex_size);
        return log("drawQuads " + std::to_string(_first) + " " + std::to_string(_count));
    }
    int getColorOrder() override { return COLOR_ARGB; }

    // Set by a test to make createVertexBuffer give no buffer and return -5.
    bool fail_vertex_buffer = false;

private:
    // Returns 0, the success code, so a method can note its call and report success in one
    // statement.
    int log(const std::string& _call)
    {
        m_record.calls.push_back(_call);
        return 0;
    }
    sRecord& m_record;
};

// A library on a recording device.
struct sKit
{
    sKit(int _flags = 0)
        : device(record), library(createParticleLibrary(PARTICLE_KIT_VERSION, _flags))
    {
        library->init(&device, 0);
    }
    // The library goes first, while the device and record it was given still exist; members are
    // destroyed only after this body.
    ~sKit() { destroyParticleLibrary(library); }

    iEffectFile* load(const std::string& _text)
    {
        // The source lives only during this call, so the library has to take all it needs from it
        // before returning.
        cMemoryFile file(_text);
        return library->loadEffectFile(&file);
    }

    // An emitter of the file's first prototype; the caller destroys it.
    iParticleEmitter* emitter(const std::string& _text)
    {
        iEffectFile* file = load(_text);
        return file->createEmitter(file->getEmitterPrototype(0)->getName());
    }

    sRecord record;
    cRecordingDevice device;
    iParticleLibrary* library;
};

// A file of one emitter "test" with one layer of these attributes and the
// given inner XML.
inline std::string effect(const std::string& _attributes, const std::string& _inner = "")
{
    // The attributes go in as written, after a single space, so the caller supplies names and
    // quoted values; the inner XML may be empty.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<pyro>\n  <emitter name=\"test\">\n"
           "    <layer " +
           _attributes + ">" + _inner + "</layer>\n  </emitter>\n</pyro>\n";
}

// Lets a unique_ptr end an emitter through its own destroy() where it would otherwise use delete.
struct sEmitterDeleter
{
    void operator()(iParticleEmitter* _emitter) const { _emitter->destroy(); }
};
using EmitterPtr = std::unique_ptr<iParticleEmitter, sEmitterDeleter>;

}  // namespace ParticleKitTest
