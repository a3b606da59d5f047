#include "demo_models.h"

namespace MeshMaker
{

using Engine::Matrix4;
using Engine::Vector3;

namespace
{

// The joints of the figure in its bind pose.
const Vector3 kShoulder(15.0f, 75.0f, 0.0f);
const Vector3 kElbow(40.0f, 75.0f, 0.0f);
const Vector3 kHand(62.0f, 75.0f, 0.0f);

sVertex boundTo(std::uint8_t _bone)
{
    sVertex v;
    v.bones[0] = _bone;
    return v;
}

// Frames of the arm relative to the parent joint: a turn about z, then the
// offset of the joint.
Matrix4 upperArm(float _degrees)
{
    return rotationZ(_degrees) * translation(kShoulder.x, kShoulder.y, kShoulder.z);
}

Matrix4 forearm(float _degrees)
{
    return rotationZ(_degrees) *
           translation(kElbow.x - kShoulder.x, kElbow.y - kShoulder.y, kElbow.z - kShoulder.z);
}

sTrack track(std::int32_t _parent, std::initializer_list<sKey> _keys)
{
    sTrack t;
    t.parent = _parent;
    t.keys = _keys;
    return t;
}

}  // namespace

sModel makeCube()
{
    sModel model;
    model.addBox(Vector3(0, 25, 0), Vector3(25, 25, 25), sVertex());
    return model;
}

sModel makeSign()
{
    sModel model;
    model.addQuad(Vector3(0, 30, 0), Vector3(40, 0, 0), Vector3(0, 30, 0), Vector3(0, 0, -1),
                  sVertex());
    return model;
}

sModel makeCrate()
{
    sModel model;
    model.addBox(Vector3(0, 20, 0), Vector3(30, 20, 20), sVertex());
    return model;
}

sModel makeWaver()
{
    sModel model;
    const sVertex body = boundTo(0);
    model.addBox(Vector3(-7, 15, 0), Vector3(5, 15, 5), body);  // legs
    model.addBox(Vector3(7, 15, 0), Vector3(5, 15, 5), body);
    model.addBox(Vector3(0, 55, 0), Vector3(15, 25, 8), body);   // torso
    model.addBox(Vector3(0, 90, 0), Vector3(9, 10, 9), body);    // head
    model.addBox(Vector3(-19, 60, 0), Vector3(4, 15, 4), body);  // the arm that hangs

    const std::size_t upper_first = model.vertices.size();
    model.addBox(Vector3((kShoulder.x + kElbow.x) / 2, kShoulder.y, 0),
                 Vector3((kElbow.x - kShoulder.x) / 2, 4, 4), boundTo(1));
    model.addBox(Vector3((kElbow.x + kHand.x) / 2, kElbow.y, 0),
                 Vector3((kHand.x - kElbow.x) / 2, 3.5f, 3.5f), boundTo(2));
    // The elbow bends between the two bones: the corners there follow both.
    for (std::size_t i = upper_first; i < model.vertices.size(); ++i)
    {
        sVertex& v = model.vertices[i];
        if (v.position.x == kElbow.x)
        {
            v.weights[0] = 0.5f;
            v.weights[1] = 0.5f;
            v.bones[0] = 1;
            v.bones[1] = 2;
        }
    }

    model.bones = {Matrix4(), translation(kShoulder.x, kShoulder.y, kShoulder.z),
                   translation(kElbow.x, kElbow.y, kElbow.z)};
    return model;
}

sAnimation makeWaverWave()
{
    // The arm goes up and the forearm swings from side to side; the first
    // and the last key agree, so the wave loops.
    sAnimation anim;
    anim.length = 1.0f;
    anim.tracks = {
        track(-1, {{Matrix4(), 0.0f}}),
        track(0, {{upperArm(60), 0.0f}, {upperArm(70), 0.5f}, {upperArm(60), 1.0f}}),
        track(1, {{forearm(20), 0.0f},
                  {forearm(50), 0.25f},
                  {forearm(20), 0.5f},
                  {forearm(50), 0.75f},
                  {forearm(20), 1.0f}}),
    };
    return anim;
}

sAnimation makeWaverRest()
{
    // Each key is the bone's bind matrix relative to its parent's.
    sAnimation anim;
    anim.length = 1.0f;
    anim.tracks = {
        track(-1, {{Matrix4(), 0.0f}, {Matrix4(), 1.0f}}),
        track(0, {{upperArm(0), 0.0f}, {upperArm(0), 1.0f}}),
        track(1, {{forearm(0), 0.0f}, {forearm(0), 1.0f}}),
    };
    return anim;
}

}  // namespace MeshMaker
