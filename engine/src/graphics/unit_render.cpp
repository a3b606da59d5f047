// Mesh units among the sprites: a unit takes a chunk of its own in the
// frame's sequence, and the chunk pass draws it in a 3-D state (depth,
// culling, lights, the unit's material) that it leaves again for the sprite
// batch's 2-D state before the next chunk.

#include <algorithm>

#include "base/error.h"
#include "graphics/animation.h"
#include "graphics/graphics.h"
#include "graphics/mesh.h"
#include "graphics/texture.h"

namespace Engine
{

using namespace Platform;

namespace
{
Byte colorChannel(Float _value)
{
    return Byte(std::clamp(_value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The pose of bone _index: the current one, or blended with the pose of the
// animation that played before while the change of animation fades.
Matrix4 blendedPose(const iGraphics::sUnit& _unit, const Matrix4& _current, std::size_t _index)
{
    if (_unit.blendWeight <= 0.0f || _index >= _unit.previousPose.size())
        return _current;
    const Matrix4& previous = _unit.previousPose[_index];
    const Float w = _unit.blendWeight;
    Matrix4 pose;
    for (int e = 0; e < 16; ++e)
        pose.m[e] = previous.m[e] * w + _current.m[e] * (1.0f - w);
    return pose;
}
}  // namespace

// The device's ambient colour, packed as every colour of the device is:
// alpha, red, green, blue from the high byte down.
DWORD packAmbientColor(const DXColor& _color)
{
    return (DWORD(colorChannel(_color.a)) << 24) | (DWORD(colorChannel(_color.r)) << 16) |
           (DWORD(colorChannel(_color.g)) << 8) | DWORD(colorChannel(_color.b));
}

void cGraphics::render(const sUnit& _unit, UInt _flags, Byte _alpha_ref)
{
    GUARD_BEGIN
    if (!m_frame_begun || !m_locked_vertices)
        return;
    openUnitChunk(&_unit, _flags, _alpha_ref);
    addPickUnit(_unit);
    GUARD_END("void cGraphics::render(const sUnit& _unit)")
}

void cGraphics::switchTo3D(UInt _light_table, Bool _lighting)
{
    GUARD_BEGIN
    setRenderStateCached(D3DRS_CULLMODE, D3DCULL_CCW);
    setRenderStateCached(D3DRS_ZENABLE, 1);
    setRenderStateCached(D3DRS_ZWRITEENABLE, 1);
    setRenderStateCached(D3DRS_ZFUNC, D3DCMP_GREATER);
    // A table the constants do not configure draws the unit unlit.
    if (!_lighting || _light_table >= m_light_configs.size())
    {
        setRenderStateCached(D3DRS_LIGHTING, 0);
        return;
    }
    const sLightConfig& config = m_light_configs[_light_table];
    setRenderStateCached(D3DRS_AMBIENT, packAmbientColor(config.ambient));
    setRenderStateCached(D3DRS_LIGHTING, 1);
    const UInt count = UInt(config.lights.size());
    for (UInt i = 0; i < count; ++i)
    {
        m_device->setLight(i, &config.lights[i]);
        m_device->lightEnable(i, true);
    }
    // Lights a larger table enabled before would light this unit too.
    for (UInt i = count; i < m_enabled_light_count; ++i)
        m_device->lightEnable(i, false);
    m_enabled_light_count = count;
    GUARD_END("void cGraphics::switchTo3D()")
}

void cGraphics::switchTo2D()
{
    GUARD_BEGIN
    setTextureStageStateCached(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    m_device->setMaterial(&m_material);
    m_device->setTransform(D3DTS_WORLD, &m_view);
    setRenderStateCached(D3DRS_LIGHTING, 0);
    setRenderStateCached(D3DRS_CULLMODE, D3DCULL_NONE);
    setRenderStateCached(D3DRS_ZENABLE, 0);
    setRenderStateCached(D3DRS_ZWRITEENABLE, 0);
    setVertexShaderCached(kSpriteVertexFormat);
    GUARD_END("void cGraphics::switchTo2D()")
}

void cGraphics::drawUnitGeometry(const sUnit& _unit, const Matrix4& _screen_transform)
{
    iMesh* mesh = _unit.mesh;
    if (!mesh || !mesh->getVertexBuffer() || !mesh->getIndexBuffer())
        return;
    m_device->setIndices(mesh->getIndexBuffer(), 0);
    m_device->setStreamSource(0, mesh->getVertexBuffer(), mesh->getVertexSize());
    setVertexShaderCached(mesh->getFVF());

    const Bool skinned = _unit.animation && mesh->getBones();
    if (skinned)
    {
        setRenderStateCached(D3DRS_INDEXEDVERTEXBLENDENABLE, 1);
        setRenderStateCached(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
        setRenderStateCached(D3DRS_DITHERENABLE, 1);
        _unit.animation->setTime(_unit.animationTime, mesh->getBones(), _unit.keyHints);
        const std::vector<Matrix4>& frames = _unit.animation->getFrames();
        // The device blends with a fixed number of world matrices; bones past
        // them cannot be addressed by the vertices anyway.
        const std::size_t count = std::min<std::size_t>(frames.size(), kGfxWorldMatrixCount);
        for (std::size_t j = 0; j < count; ++j)
        {
            const Matrix4 world = blendedPose(_unit, frames[j], j) * _unit.world * _screen_transform;
            m_device->setTransform(D3DTS_WORLDMATRIX(UInt(j)), &world);
        }
    }
    else
    {
        const Matrix4 world = _unit.world * _screen_transform;
        m_device->setTransform(D3DTS_WORLD, &world);
    }
    m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, mesh->getVertexCount(), 0,
                                   mesh->getTriangleCount());
    m_triangle_counter += mesh->getTriangleCount();
    if (skinned)
    {
        setRenderStateCached(D3DRS_DITHERENABLE, 0);
        setRenderStateCached(D3DRS_VERTEXBLEND, D3DVBF_DISABLE);
        setRenderStateCached(D3DRS_INDEXEDVERTEXBLENDENABLE, 0);
    }
}

void cGraphics::renderUnitChunk(const sChunk& _chunk)
{
    const sUnit& unit = *_chunk.unit;
    switchTo3D(unit.lightTable, unit.lighting);
    applyChunkFilter(_chunk.flags);
    setTextureCached(unit.texture ? unit.texture->getTexture() : nullptr);
    m_device->setMaterial(&unit.material);
    drawUnitGeometry(unit, m_screen_transform);
    switchTo2D();
}

void cGraphics::drawUnitMesh(const sChunk& _chunk)
{
    const sUnit& unit = *_chunk.unit;
    setTextureCached(unit.texture ? unit.texture->getTexture() : nullptr);
    drawUnitGeometry(unit, m_screen_transform);
}

}  // namespace Engine
