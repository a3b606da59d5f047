// Particle effects: the particle kit's library and the device it draws
// through, the queuing of an effect among the sprites, and the drawing of a
// particle chunk in the chunk pass.

#include <algorithm>

#include "base/error.h"
#include "graphics/graphics.h"
#include "graphics/pyro_data.h"
#include "graphics/pyro_device.h"

namespace Engine
{

using namespace Platform;

namespace
{

fPyroLibraryGone s_pyro_library_gone = nullptr;

// The kit's errors carry their text on into the error trail.
[[noreturn]] void rethrowPyroError(const Engine::Particles::cParticleException& _error)
{
    throw String(_error.getExceptionMessage());
}

}  // namespace

void setPyroLibraryGone(fPyroLibraryGone _callback)
{
    s_pyro_library_gone = _callback;
}

void cGraphics::initPyro()
{
    GUARD_BEGIN
    if (m_pyro_library)
        return;
    try
    {
        m_pyro_library =
            Engine::Particles::createParticleLibrary(Engine::Particles::PARTICLE_KIT_VERSION, 0);
        m_pyro_device = new cPyroDevice(m_device, m_pyro_library->getMaxQuads());
        m_pyro_library->init(m_pyro_device, 0);
    }
    catch (const Engine::Particles::cParticleException& _error)
    {
        // A half-made pair would be taken for a working one by the next
        // device setup.
        clearPyro();
        rethrowPyroError(_error);
    }
    GUARD_END("void cGraphics::initPyro()")
}

void cGraphics::clearPyro()
{
    GUARD_BEGIN
    if (m_pyro_library)
    {
        // Nothing may keep a file of the library past this point.
        if (s_pyro_library_gone)
            s_pyro_library_gone();
        m_pyro_library->releaseDeviceObjects();
        Engine::Particles::destroyParticleLibrary(m_pyro_library);
        m_pyro_library = nullptr;
    }
    delete m_pyro_device;
    m_pyro_device = nullptr;
    GUARD_END("void cGraphics::clearPyro()")
}

void cGraphics::deletePyroStateBlock()
{
    if (m_pyro_state_block && m_device)
        m_device->deleteStateBlock(m_pyro_state_block);
    m_pyro_state_block = 0;
}

void cGraphics::render(sPyroData& _data)
{
    GUARD_BEGIN
    openPyroChunk(&_data);
    GUARD_END("void cGraphics::render( sPyroData& _data )")
}

void cGraphics::renderPyroChunk(sPyroData* _data)
{
    GUARD_BEGIN
    _data->changed = false;
    Engine::Particles::iParticleEmitter* emitter = _data->emitter;
    if (!emitter)
        return;

    const Float k = std::min(m_fit_scale.x, m_fit_scale.y);
    const Float s = m_is_full_screen ? _data->scale * k : _data->scale;
    const Vector2 p(_data->position.x, _data->position.y);
    // The pattern is scaled around the emitter point, which stays where it is.
    Vector2 q(p.x - s * p.x, p.y - s * p.y);
    if (m_is_full_screen)
    {
        q.x += p.x * m_fit_scale.x + m_fit_offset.x - p.x + k * _data->offset.x;
        q.y += p.y * m_fit_scale.y + m_fit_offset.y - p.y + k * _data->offset.y;
    }
    else
    {
        q.x += _data->offset.x;
        q.y += _data->offset.y;
    }

    // Without a block the kit's states would stay for the sprites after it:
    // the effect is left out of this frame instead. The pass's block is made
    // with the states of now; later effects capture them again.
    if (!m_pyro_state_block)
    {
        DWORD block = 0;
        if (gfxFailed(m_device->createStateBlock(D3DSBT_ALL, &block)))
            return;
        m_pyro_state_block = block;
    }
    else if (gfxFailed(m_device->captureStateBlock(m_pyro_state_block)))
    {
        return;
    }
    m_device->setTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_ANISOTROPIC);
    m_device->setTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_ANISOTROPIC);
    try
    {
        emitter->setScale(s);
        emitter->setOffset(q.x, q.y, _data->offset.z);
        emitter->render();
    }
    catch (const Engine::Particles::cParticleException& _error)
    {
        m_device->applyStateBlock(m_pyro_state_block);
        rethrowPyroError(_error);
    }
    catch (...)
    {
        m_device->applyStateBlock(m_pyro_state_block);
        throw;
    }
    m_device->applyStateBlock(m_pyro_state_block);

    m_device->setIndices(m_indices, 0);
    m_device->setStreamSource(0, m_vertices, UInt(sizeof(sSpriteVertex)));
    GUARD_END("void cGraphics::renderPyroChunk()")
}

}  // namespace Engine
