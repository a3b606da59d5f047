#pragma once
// The matrix functions of the texture and font helper library, on the
// engine's Matrix4: row vectors, translation in the last row. Each writes its
// result into _out (which may be one of the inputs) and returns it.

#include "base/math_types.h"

namespace Platform
{

Engine::Matrix4& matrixIdentity(Engine::Matrix4& _out);
// _a then _b: a row vector is transformed by _a first.
Engine::Matrix4& matrixMultiply(Engine::Matrix4& _out, const Engine::Matrix4& _a,
                                const Engine::Matrix4& _b);
Engine::Matrix4& matrixTranspose(Engine::Matrix4& _out, const Engine::Matrix4& _m);
Engine::Matrix4& matrixScaling(Engine::Matrix4& _out, float _x, float _y, float _z);
Engine::Matrix4& matrixTranslation(Engine::Matrix4& _out, float _x, float _y, float _z);
// Rotations by an angle in radians, clockwise when looking along the axis
// towards the origin (left-handed).
Engine::Matrix4& matrixRotationX(Engine::Matrix4& _out, float _angle);
Engine::Matrix4& matrixRotationY(Engine::Matrix4& _out, float _angle);
Engine::Matrix4& matrixRotationZ(Engine::Matrix4& _out, float _angle);
// Left-handed orthographic projection of the box (_left.._right,
// _bottom.._top, _near.._far) onto x and y in -1..1 and z in 0..1.
Engine::Matrix4& matrixOrthoOffCenterLH(Engine::Matrix4& _out, float _left, float _right,
                                        float _bottom, float _top, float _near, float _far);

}  // namespace Platform
