// Writes the demo meshes and animations in the engine's formats: one mesh
// per vertex format and a skinned figure with a waving and a resting
// animation. Every file is read back through the engine's parsers first, and
// the resting pose must give identity skin matrices; otherwise nothing is
// written and the build stops.
//
//   mesh_maker <output folder>
// writes cube.mesh, sign.mesh, crate.mesh, waver.mesh, waver_wave.anim and
// waver_rest.anim.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "demo_models.h"
#include "graphics/anim_file.h"
#include "graphics/mesh_file.h"
#include "tool_arguments/output_folder.h"

namespace
{

using namespace MeshMaker;

struct sOutput
{
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// Throws the engine's error texts; main reports them.
void checkMesh(const sOutput& _file, const sModel& _model, std::uint32_t _fvf)
{
    Engine::sMeshData mesh;
    Engine::loadMesh(_file.name, _file.bytes.data(), _file.bytes.size(), mesh);
    if (mesh.fvf != _fvf || mesh.vertex_count != _model.vertices.size() ||
        mesh.triangle_count * 3 != _model.indices.size() ||
        mesh.bones.size() != _model.bones.size())
        throw _file.name + " does not read back as written";
}

// With the bind pose held, each bone's frame in model space is its bind
// matrix, and the skin matrix (the bind matrix's inverse times the frame)
// must leave every vertex where the mesh has it.
void checkRestPose(const sOutput& _mesh_file, const sOutput& _anim_file)
{
    Engine::sMeshData mesh;
    Engine::loadMesh(_mesh_file.name, _mesh_file.bytes.data(), _mesh_file.bytes.size(), mesh);
    Engine::cAnimData anim;
    anim.parse(_anim_file.bytes.data(), _anim_file.bytes.size());
    if (anim.getTrackCount() != mesh.bones.size())
        throw _anim_file.name + " has not one track per bone of " + _mesh_file.name;

    std::vector<Engine::UInt> hints(anim.getTrackCount(), 0);
    for (float t : {0.0f, 0.3f, 0.5f, 0.99f})
    {
        anim.setTime(t, &mesh.bones, hints.data());
        for (std::size_t bone = 0; bone < mesh.bones.size(); ++bone)
        {
            const Engine::Matrix4& skin = anim.getFrame(Engine::UInt(bone));
            const Engine::Matrix4 identity;
            for (int e = 0; e < 16; ++e)
            {
                if (std::fabs(skin.m[e] - identity.m[e]) > 1e-4f)
                    throw "the rest pose moves bone " + std::to_string(bone) + " at time " +
                        std::to_string(t);
            }
        }
    }
}

bool writeFile(const std::string& _path, const std::vector<std::uint8_t>& _bytes)
{
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(_bytes.data()), std::streamsize(_bytes.size()));
    out.close();
    return bool(out);
}

}  // namespace

int main(int _argc, char** _argv)
{
    std::string folder;
    int exit_code = 0;
    if (!Tools::readOutputFolder(_argc, _argv, "mesh_maker", folder, exit_code))
        return exit_code;

    std::vector<sOutput> outputs;
    try
    {
        struct sMeshJob
        {
            const char* name;
            sModel model;
            std::uint32_t fvf;
        };
        const sMeshJob meshes[] = {
            {"cube.mesh", makeCube(), Engine::MF_POSITION_NORMAL},
            {"sign.mesh", makeSign(), Engine::MF_POSITION_TEXTURE},
            {"crate.mesh", makeCrate(), Engine::MF_POSITION_NORMAL_TEXTURE},
            {"waver.mesh", makeWaver(), Engine::MF_SKINNED},
        };
        for (const sMeshJob& job : meshes)
        {
            outputs.push_back({job.name, encodeMesh(job.model, job.fvf)});
            checkMesh(outputs.back(), job.model, job.fvf);
        }
        const sOutput& waver = outputs.back();
        const sOutput wave{"waver_wave.anim", encodeAnimation(makeWaverWave())};
        const sOutput rest{"waver_rest.anim", encodeAnimation(makeWaverRest())};
        Engine::cAnimData parsed;
        parsed.parse(wave.bytes.data(), wave.bytes.size());
        checkRestPose(waver, rest);
        outputs.push_back(wave);
        outputs.push_back(rest);
    }
    catch (const char* _text)
    {
        std::fprintf(stderr, "mesh_maker: %s\n", _text);
        return 1;
    }
    catch (const std::exception& _error)
    {
        std::fprintf(stderr, "mesh_maker: %s\n", _error.what());
        return 1;
    }
    catch (const std::string& _text)
    {
        std::fprintf(stderr, "mesh_maker: %s\n", _text.c_str());
        return 1;
    }

    for (const sOutput& output : outputs)
    {
        const std::string path = folder + "/" + output.name;
        if (!writeFile(path, output.bytes))
        {
            std::fprintf(stderr, "mesh_maker: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
