// Mesh files: the format check, the parse and the adjacency the shadows use.

#include "fuzz_support.h"
#include "graphics/mesh_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::sMeshData mesh;
            Engine::loadMesh("fuzz.mesh", _data, _size, mesh);
            std::vector<Engine::sMeshTriangle> adjacency;
            Engine::buildMeshAdjacency(mesh, adjacency);
        });
    return 0;
}
