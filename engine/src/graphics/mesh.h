#pragma once
// The mesh resource: an indexed triangle list of one of the engine's vertex
// layouts (mesh_file.h), kept as the file's bytes and as one vertex and one
// index buffer on the device. The resource manager makes every mesh through
// iMesh::create and takes part in device resets through preUpdate/update.

#include <vector>

#include "graphics/mesh_file.h"
#include "platform/gfx/gfx_device.h"
#include "resources/resource_kinds.h"

namespace Engine
{

class iMesh : public iMeshResource
{
public:
    static constexpr eResourceType kResourceType = RT_MESH;

    explicit iMesh(const String& _name) : iMeshResource(_name) {}

    // Reads the file and makes the mesh of its vertex format, with one
    // reference that belongs to the caller. Throws "Invalid mesh format.
    // File:" + name and "Undefined vertex format. Resource:" + name as
    // standard strings, and the parser's C strings.
    static iMesh* create(const String& name);

    eResourceType getType() const override { return RT_MESH; }

    virtual const ULong& getFVF() const = 0;
    // Null while released (between preUpdate and update) or when the device
    // refused the buffer: such a mesh is not drawn.
    virtual Platform::iGfxVertexBuffer* getVertexBuffer() const = 0;
    virtual Platform::iGfxIndexBuffer* getIndexBuffer() const = 0;
    virtual UInt getVertexSize() const = 0;
    virtual const std::vector<Byte>& getIndices() const = 0;
    virtual const std::vector<Byte>& getVertices() const = 0;
    virtual void buildAdjacency() = 0;
    const std::vector<sMeshTriangle>& getAdjacency() const { return m_adjacency; }

protected:
    std::vector<sMeshTriangle> m_adjacency;
};

}  // namespace Engine
