#include "graphics/mesh.h"

#include <cstring>
#include <memory>
#include <vector>

#include "base/error.h"
#include "files/file_manager.h"
#include "graphics/resource_loader.h"

namespace Engine
{

namespace
{
// One buffer for every mesh load; it keeps its capacity between loads.
std::vector<Byte>& meshBuffer()
{
    static std::vector<Byte> buffer;
    return buffer;
}

// The mesh of one vertex format: the file's bytes, and the device buffers
// made from them.
template <ULong _fvf>
class cMesh : public iMesh
{
public:
    cMesh(const String& name, const Byte* source, ULong source_size) : iMesh(name)
    {
        GUARD_BEGIN
        parseMesh(source, source_size, _fvf, m_data);
        update();
        GUARD_END("cMesh<_fvf>::cMesh(const String& name, const char* source, ULong source_size)")
    }

    ~cMesh() override
    {
        try
        {
            releaseBuffers();
        }
        catch (...)
        {
        }
    }

    void preUpdate() override
    {
        GUARD_BEGIN
        releaseBuffers();
        GUARD_END("void cMesh<_fvf>::preUpdate()")
    }

    void update() override
    {
        GUARD_BEGIN
        releaseBuffers();
        // A mesh without vertices or triangles has nothing to put on the
        // device; without buffers it is never drawn.
        if (m_data.vertex_count == 0 || m_data.triangle_count == 0)
            return;
        iResourceLoader* loader = getResourceLoader();
        if (!loader)
            throw "There is no graphics object to make meshes.";
        // A constructor that fails here never reaches the destructor, so a
        // buffer made before the failure is released on the way out.
        try
        {
            loader->getResource(m_data.triangle_count * 3, m_index_buffer, RLT_MANAGED);
            loader->getResource(m_data.vertex_count, getVertexSize(), _fvf, m_vertex_buffer,
                                RLT_MANAGED);
            // A buffer that could not be filled would draw garbage.
            if (!fill(m_vertex_buffer, m_data.vertices) || !fill(m_index_buffer, m_data.indices))
                throw "The mesh buffers could not be filled.";
        }
        catch (...)
        {
            releaseBuffers();
            throw;
        }
        GUARD_END("void cMesh<_fvf>::update()")
    }

    const ULong& getFVF() const override { return m_fvf; }
    Platform::iGfxVertexBuffer* getVertexBuffer() const override { return m_vertex_buffer; }
    Platform::iGfxIndexBuffer* getIndexBuffer() const override { return m_index_buffer; }
    UInt getTriangleCount() const override { return m_data.triangle_count; }
    UInt getVertexCount() const override { return m_data.vertex_count; }
    UInt getVertexSize() const override { return getMeshVertexSize(_fvf); }
    const std::vector<Byte>& getIndices() const override { return m_data.indices; }
    const std::vector<Byte>& getVertices() const override { return m_data.vertices; }
    void buildAdjacency() override { buildMeshAdjacency(m_data, m_adjacency); }
    const std::vector<Matrix4>* getBones() const override { return nullptr; }

protected:
    sMeshData m_data;

private:
    template <class Buffer>
    static Bool fill(Buffer* _buffer, const std::vector<Byte>& _bytes)
    {
        Byte* target = nullptr;
        if (Platform::gfxFailed(
                _buffer->lock(0, UInt(_bytes.size()), &target, Platform::D3DLOCK_NOSYSLOCK)) ||
            !target)
            return false;
        std::memcpy(target, _bytes.data(), _bytes.size());
        _buffer->unlock();
        return true;
    }

    void releaseBuffers()
    {
        if (m_vertex_buffer)
        {
            m_vertex_buffer->release();
            m_vertex_buffer = nullptr;
        }
        if (m_index_buffer)
        {
            m_index_buffer->release();
            m_index_buffer = nullptr;
        }
    }

    Platform::iGfxVertexBuffer* m_vertex_buffer = nullptr;
    Platform::iGfxIndexBuffer* m_index_buffer = nullptr;
    ULong m_fvf = _fvf;
};

// The skinned mesh: its bind matrices come after the triangles in the file.
template <ULong _fvf>
class cAniMesh : public cMesh<_fvf>
{
public:
    // The parser reads the bones with the rest of the file and checks every
    // bone index of the vertices against their count.
    cAniMesh(const String& name, const Byte* source, ULong source_size)
        : cMesh<_fvf>(name, source, source_size)
    {
    }

    const std::vector<Matrix4>* getBones() const override { return &this->m_data.bones; }
};
}  // namespace

iMesh* iMesh::create(const String& name)
{
    GUARD_BEGIN
    if (!getFileManager())
        throw "File manager is not created.";
    std::vector<Byte>& buffer = meshBuffer();
    getFileManager()->readFile(resourceFilePath(name), buffer);
    const Byte* source = buffer.data();
    const ULong size = ULong(buffer.size());
    switch (readMeshFormat(name, source, size))
    {
    case MF_POSITION_NORMAL_TEXTURE:
        return new cMesh<MF_POSITION_NORMAL_TEXTURE>(name, source, size);
    case MF_POSITION_NORMAL:
        return new cMesh<MF_POSITION_NORMAL>(name, source, size);
    case MF_POSITION_TEXTURE:
        return new cMesh<MF_POSITION_TEXTURE>(name, source, size);
    default:
        return new cAniMesh<MF_SKINNED>(name, source, size);
    }
    GUARD_END("iMesh * iMesh::create(const String& name)")
}

}  // namespace Engine
