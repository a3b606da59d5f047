/*
 * Keeps loaded particle effects in a chain of ownership: the library holds its files and each file
 * holds its emitter prototypes, all through unique_ptr, so destroying the library destroys them
 * too. The device, the vertex buffer and the textures are plain pointers, which these containers
 * do not free by themselves. A prototype has its definition from construction on, while its
 * entries for the layers are there only once its file is prepared.
 */
#pragma once
// The particle kit's library and its loaded files (the interfaces are in
// pyro_particles.h).

#include <memory>
#include <vector>

#include "platform/particles/pyro_effect_format.h"
#include "platform/particles/pyro_particles.h"

namespace PyroParticles
{

class CPyroLibrary;

// What a layer needs for drawing, made by the file's prepare.
struct sLayerGraphics
{
    PyroGraphics::ITexture* texture = nullptr;
};

class CPyroEmitterPrototype : public IPyroParticleEmitterPrototype
{
public:
    explicit CPyroEmitterPrototype(sEmitterDef _def) : m_def(std::move(_def)) {}
    // The text belongs to m_def, so the pointer is good only while this prototype lives.
    const char* getName() const override { return m_def.name.c_str(); }
    const sEmitterDef& getDef() const { return m_def; }
    // One entry a layer once the file is prepared.
    std::vector<sLayerGraphics> graphics;

private:
    sEmitterDef m_def;
};

class CPyroFile : public IPyroFile
{
public:
    CPyroFile(CPyroLibrary& _library, sEffectDef _effect);
    ~CPyroFile() override;
    CPyroFile(const CPyroFile&) = delete;
    CPyroFile& operator=(const CPyroFile&) = delete;

    void prepare() override;
    int getEmitterCount() const override { return int(m_prototypes.size()); }
    IPyroParticleEmitterPrototype* getEmitterPrototype(int _index) override;
    IPyroParticleEmitter* createEmitter(const char* _name) override;

private:
    void releaseTextures();

    // Refers back to the owner, which outlives the file because it holds the file in m_files.
    CPyroLibrary& m_library;
    // Behind unique_ptr the prototypes keep their addresses when the vector grows.
    std::vector<std::unique_ptr<CPyroEmitterPrototype>> m_prototypes;
    // The textures made, one per distinct name.
    std::vector<std::pair<std::string, PyroGraphics::ITexture*>> m_textures;
    bool m_prepared = false;
};

class CPyroLibrary : public IPyroParticleLibrary
{
public:
    explicit CPyroLibrary(int _flags);
    ~CPyroLibrary() override;
    CPyroLibrary(const CPyroLibrary&) = delete;
    CPyroLibrary& operator=(const CPyroLibrary&) = delete;

    int getMaxQuads() const override { return kMaxQuads; }
    void init(PyroGraphics::IDevice* _device, int _flags) override;
    void releaseDeviceObjects() override;
    IPyroFile* loadPyroFile(IPyroAbstractFile* _file) override;

    PyroGraphics::IDevice* getDevice() const { return m_device; }
    PyroGraphics::IVertexBuffer* getVertexBuffer() const { return m_vertex_buffer; }
    int getVertexFlags() const { return m_vertex_flags; }
    int getVertexSize() const { return m_vertex_size; }
    int getColorOrder() const { return m_color_order; }

    static constexpr int kMaxQuads = 512;

private:
    PyroGraphics::IDevice* m_device = nullptr;
    PyroGraphics::IVertexBuffer* m_vertex_buffer = nullptr;
    int m_vertex_flags = 0;
    int m_vertex_size = 0;
    int m_color_order = PyroGraphics::COLOR_ARGB;
    // Declared last and so destroyed first: ~CPyroFile can still reach the members above through
    // m_library.
    std::vector<std::unique_ptr<CPyroFile>> m_files;
};

}  // namespace PyroParticles
