#pragma once
// Builds models in memory and encodes them in the engine's mesh and
// animation file formats.

#include <cstdint>
#include <vector>

#include "base/math_types.h"

namespace MeshMaker
{

struct sVertex
{
    Engine::Vector3 position;
    Engine::Vector3 normal;
    float u = 0.0f;
    float v = 0.0f;
    // Skinned meshes: three weights (the fourth bone gets what is left of 1)
    // and four bone indices.
    float weights[3] = {1.0f, 0.0f, 0.0f};
    std::uint8_t bones[4] = {0, 0, 0, 0};
};

struct sModel
{
    std::vector<sVertex> vertices;
    std::vector<std::uint16_t> indices;
    // Bind matrices of a skinned model: each bone's frame in model space.
    std::vector<Engine::Matrix4> bones;

    // A quad whose front (clockwise as seen, the device's convention) faces
    // along _normal; _right and _up are half its sides, as the viewer of the
    // front sees them. Texture u runs right, v down.
    void addQuad(const Engine::Vector3& _centre, const Engine::Vector3& _right,
                 const Engine::Vector3& _up, const Engine::Vector3& _normal, const sVertex& _base);
    // An axis-aligned box, six quads facing outward.
    void addBox(const Engine::Vector3& _centre, const Engine::Vector3& _half, const sVertex& _base);
};

struct sKey
{
    Engine::Matrix4 matrix;
    float time = 0.0f;
};

struct sTrack
{
    std::int32_t parent = -1;
    std::vector<sKey> keys;
};

struct sAnimation
{
    float length = 1.0f;
    std::vector<sTrack> tracks;
};

// _fvf is one of the four vertex formats; the skinned one also writes the bones.
std::vector<std::uint8_t> encodeMesh(const sModel& _model, std::uint32_t _fvf);
std::vector<std::uint8_t> encodeAnimation(const sAnimation& _animation);

// Row-vector matrices: a point p becomes p x M.
Engine::Matrix4 translation(float _x, float _y, float _z);
// Turns x toward y by _degrees about z.
Engine::Matrix4 rotationZ(float _degrees);

}  // namespace MeshMaker
