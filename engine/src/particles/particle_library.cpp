/*
 * Reads effect files into emitter prototypes, makes their textures and hands out emitters that
 * draw through one shared vertex buffer. The constructor fixes the vertex layout, init takes the
 * device and its colour order, loadEffectFile turns a source into a file object, and that file's
 * prepare turns texture names into device textures. Init must come before prepare, which needs
 * both the device and the colour order. The library owns its files and each file owns its
 * prototypes and textures; emitters only refer to them, so they must not be used once the library
 * is gone.
 */
#include "particles/particle_library.h"

#include <string>

#include "files/file_manager.h"
#include "particles/particle_emitter.h"
#include "platform/image/image.h"

namespace Engine::Particles
{

using namespace Drawing;

namespace Drawing
{

// Adds up the bytes of one vertex. A screen position outranks a plain one when both flags are set,
// and only the largest texture coordinate flag counts, at 8 bytes a set. The library's screen
// layout gives 16 + 4 + 8 = 28 bytes, its world layout 12 + 4 + 8 = 24.
int vertexSize(int _flags)
{
    int size = 0;
    if (_flags & VF_SCREEN_POSITION)
        size += 16;
    else if (_flags & VF_POSITION)
        size += 12;
    if (_flags & VF_COLOR)
        size += 4;
    if (_flags & VF_TEX4)
        size += 32;
    else if (_flags & VF_TEX3)
        size += 24;
    else if (_flags & VF_TEX2)
        size += 16;
    else if (_flags & VF_TEX1)
        size += 8;
    return size;
}

}  // namespace Drawing

namespace
{

// Texture pixels come as 0xAARRGGBB; a device that packs the other way round
// gets red and blue swapped.
void toColorOrder(std::vector<std::uint32_t>& _pixels, int _order)
{
    if (_order != COLOR_ABGR)
        return;
    // Alpha and green keep their places while red and blue trade theirs: 0xFF112233 becomes
    // 0xFF332211.
    for (std::uint32_t& pixel : _pixels)
        pixel = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

}  // namespace

// ---------------------------------------------------------------- the file

cEffectFile::cEffectFile(cParticleLibrary& _library, sEffectDef _effect) : m_library(_library)
{
    // Each prototype has its own allocation, so the pointers given to callers and the references
    // held by emitters stay valid while the file lives.
    for (sEmitterDef& emitter : _effect.emitters)
        m_prototypes.push_back(std::make_unique<cEmitterPrototype>(std::move(emitter)));
}

cEffectFile::~cEffectFile()
{
    releaseTextures();
}

void cEffectFile::releaseTextures()
{
    // The layers' pointers go first, so that no prototype is left pointing at a deleted texture.
    // Each texture is then deleted once through m_textures, however many layers share it.
    for (auto& prototype : m_prototypes)
        prototype->graphics.clear();
    for (auto& [name, texture] : m_textures)
        delete texture;
    m_textures.clear();
}

void cEffectFile::prepare()
{
    if (m_prepared)
        return;
    iDevice* device = m_library.getDevice();
    if (!device)
        throw cParticleException("The particle library has no device to prepare a file with");
    try
    {
        for (auto& prototype : m_prototypes)
        {
            // One entry a layer, at the layer's own index; a layer that names no texture keeps the
            // null pointer.
            prototype->graphics.assign(prototype->getDef().layers.size(), sLayerGraphics());
            for (std::size_t i = 0; i < prototype->getDef().layers.size(); ++i)
            {
                const std::string& name = prototype->getDef().layers[i].texture;
                if (name.empty())
                    continue;
                iTexture* texture = nullptr;
                // Layers that name the same texture, even in different prototypes, share one
                // device object, so its image is read and decoded once.
                for (auto& [made_name, made] : m_textures)
                {
                    if (made_name == name)
                        texture = made;
                }
                if (!texture)
                {
                    std::vector<Engine::Byte> data;
                    Engine::cFileManager* files = Engine::getFileManager();
                    if (!files)
                        throw cParticleException("Can't read particle texture \"" + name +
                                             "\": no file manager");
                    try
                    {
                        files->readFile(Engine::String(name), data);
                    }
                    catch (const Engine::String& _error)
                    {
                        // The file manager's error is a string; it is wrapped here so that callers
                        // meet the kit's own exception type.
                        throw cParticleException("Can't read particle texture \"" + name +
                                             "\": " + std::string(_error.c_str()));
                    }
                    Platform::sImage image;
                    std::string error;
                    if (!Platform::decodeImage(data.data(), data.size(), image, error))
                        throw cParticleException("Can't decode particle texture \"" + name +
                                             "\": " + error);
                    toColorOrder(image.pixels, m_library.getColorOrder());
                    iBitmap* bitmap = nullptr;
                    device->createBitmap(bitmap, image.pixels.data(), int(image.info.width),
                                         int(image.info.height), 0);
                    const int result = device->createTexture(texture, bitmap, 0);
                    // The bitmap is deleted before the result is checked, so a refused texture
                    // does not leave it behind.
                    delete bitmap;
                    if (result < 0 || !texture)
                        throw cParticleDeviceException(result, "Can't create shape texture");
                    m_textures.emplace_back(name, texture);
                }
                prototype->graphics[i].texture = texture;
            }
        }
    }
    catch (...)
    {
        // Undoes the textures made so far; m_prepared is still false, so a later call starts again
        // from the first layer.
        releaseTextures();
        throw;
    }
    m_prepared = true;
}

iEmitterPrototype* cEffectFile::getEmitterPrototype(int _index)
{
    if (_index < 0 || _index >= int(m_prototypes.size()))
        return nullptr;
    return m_prototypes[std::size_t(_index)].get();
}

iParticleEmitter* cEffectFile::createEmitter(const char* _name)
{
    for (auto& prototype : m_prototypes)
    {
        // The first prototype of that name wins. A null name matches none and ends in the
        // exception below.
        if (_name && prototype->getDef().name == _name)
            return new cParticleEmitter(m_library, *prototype);
    }
    throw cParticleException(std::string("The particle file has no emitter \"") +
                         (_name ? _name : "") + "\"");
}

// ---------------------------------------------------------------- the library

cParticleLibrary::cParticleLibrary(int _flags)
{
    m_vertex_flags = _flags == 0 ? (VF_SCREEN_POSITION | VF_POSITION | VF_COLOR | VF_TEX1)
                                 : (VF_POSITION | VF_COLOR | VF_TEX1);
    m_vertex_size = vertexSize(m_vertex_flags);
}

cParticleLibrary::~cParticleLibrary()
{
    m_files.clear();
    releaseDeviceObjects();
}

void cParticleLibrary::init(iDevice* _device, int)
{
    if (!_device)
        throw cParticleException("The particle library needs a device");
    // A repeated init drops the old buffer before the new device takes over, so the two never mix.
    releaseDeviceObjects();
    m_device = _device;
    m_color_order = _device->getColorOrder();
    iVertexBuffer* buffer = nullptr;
    // Four vertices a quad, so the full batch of 512 quads needs 2048 vertices.
    const int result =
        _device->createVertexBuffer(buffer, 4 * kMaxQuads, m_vertex_size, m_vertex_flags, 0);
    if (result < 0 || !buffer)
        throw cParticleDeviceException(result, "Can't particles vertex buffer");
    m_vertex_buffer = buffer;
}

void cParticleLibrary::releaseDeviceObjects()
{
    delete m_vertex_buffer;
    m_vertex_buffer = nullptr;
}

iEffectFile* cParticleLibrary::loadEffectFile(iEffectSource* _file)
{
    if (!_file)
        throw cParticleException("No particle file to read");
    // Read to the end: the file's position query need not answer.
    std::vector<char> data;
    char chunk[4096];
    while (true)
    {
        // A short read counts as the end of the file, so a source must fill the whole chunk while
        // it still has data. A negative result ends the loop like zero does.
        const std::int32_t got = _file->Read(chunk, std::int32_t(sizeof(chunk)));
        if (got <= 0)
            break;
        data.insert(data.end(), chunk, chunk + std::min<std::size_t>(std::size_t(got), sizeof(chunk)));
        // Bounds the memory an endless source can take: data never grows more than one chunk past
        // the limit.
        if (data.size() > kMaxEffectFileSize)
            break;
        if (std::size_t(got) < sizeof(chunk))
            break;
    }
    sEffectDef effect = parseEffect(data.data(), data.size());
    m_files.push_back(std::make_unique<cEffectFile>(*this, std::move(effect)));
    return m_files.back().get();
}

// ---------------------------------------------------------------- the factory

iParticleLibrary* createParticleLibrary(int _version, int _flags)
{
    // The match must be exact. The message shows both versions in decimal, so 0x1010F reads as
    // 65807.
    if (_version != PARTICLE_KIT_VERSION)
        throw cParticleException("The particle library is version " +
                             std::to_string(PARTICLE_KIT_VERSION) + ", not " +
                             std::to_string(_version));
    return new cParticleLibrary(_flags);
}

void destroyParticleLibrary(iParticleLibrary* _library)
{
    delete _library;
}

}  // namespace Engine::Particles
