/*
 * Declares the chain of ownership behind the kit's interfaces: a library holds its loaded files, a
 * file holds its prototypes and textures, and a prototype holds one emitter's definition with its
 * layers' graphics. Files reach the device and colour order through the library's getters, which
 * give useful values only after init.
 */
#pragma once
// The particle kit's library and its loaded files (the interfaces are in
// particle_kit.h).

#include <memory>
#include <vector>

#include "particles/effect_format.h"
#include "particles/particle_kit.h"

namespace Engine::Particles
{

class cParticleLibrary;

// What a layer needs for drawing, made by the file's prepare.
struct sLayerGraphics
{
    Drawing::iTexture* texture = nullptr;
};

// Joins a parsed definition, which has no setter, with the textures that the file's prepare fills
// in. Emitters keep a reference to it rather than a copy.
class cEmitterPrototype : public iEmitterPrototype
{
public:
    explicit cEmitterPrototype(sEmitterDef _def) : m_def(std::move(_def)) {}
    const char* getName() const override { return m_def.name.c_str(); }
    const sEmitterDef& getDef() const { return m_def; }
    // One entry a layer once the file is prepared.
    std::vector<sLayerGraphics> graphics;

private:
    sEmitterDef m_def;
};

class cEffectFile : public iEffectFile
{
public:
    cEffectFile(cParticleLibrary& _library, sEffectDef _effect);
    ~cEffectFile() override;
    // A copy would delete the same raw texture pointers a second time.
    cEffectFile(const cEffectFile&) = delete;
    cEffectFile& operator=(const cEffectFile&) = delete;

    void prepare() override;
    int getEmitterCount() const override { return int(m_prototypes.size()); }
    iEmitterPrototype* getEmitterPrototype(int _index) override;
    iParticleEmitter* createEmitter(const char* _name) override;

private:
    void releaseTextures();

    cParticleLibrary& m_library;
    std::vector<std::unique_ptr<cEmitterPrototype>> m_prototypes;
    // The textures made, one per distinct name.
    std::vector<std::pair<std::string, Drawing::iTexture*>> m_textures;
    // Set only after every layer succeeded: further calls to prepare then do nothing, while a
    // failed one can be repeated.
    bool m_prepared = false;
};

class cParticleLibrary : public iParticleLibrary
{
public:
    explicit cParticleLibrary(int _flags);
    ~cParticleLibrary() override;
    cParticleLibrary(const cParticleLibrary&) = delete;
    cParticleLibrary& operator=(const cParticleLibrary&) = delete;

    int getMaxQuads() const override { return kMaxQuads; }
    void init(Drawing::iDevice* _device, int _flags) override;
    void releaseDeviceObjects() override;
    iEffectFile* loadEffectFile(iEffectSource* _file) override;

    Drawing::iDevice* getDevice() const { return m_device; }
    Drawing::iVertexBuffer* getVertexBuffer() const { return m_vertex_buffer; }
    int getVertexFlags() const { return m_vertex_flags; }
    int getVertexSize() const { return m_vertex_size; }
    int getColorOrder() const { return m_color_order; }

    // Sizes the vertex buffer in init, so a single draw must not write more quads than this.
    static constexpr int kMaxQuads = 512;

private:
    // Borrowed from the caller of init and not deleted here; null until then, which makes a file's
    // prepare throw.
    Drawing::iDevice* m_device = nullptr;
    Drawing::iVertexBuffer* m_vertex_buffer = nullptr;
    // Fixed by the constructor together with the size; the flags passed to init do not change
    // them.
    int m_vertex_flags = 0;
    int m_vertex_size = 0;
    int m_color_order = Drawing::COLOR_ARGB;
    std::vector<std::unique_ptr<cEffectFile>> m_files;
};

}  // namespace Engine::Particles
