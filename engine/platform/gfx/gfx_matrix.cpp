/*
 * Builds and combines 4 x 4 transforms stored row by row: element (row, column) is m[4 * row +
 * column]. The builders start from Matrix4(), which has to be the identity, and overwrite just the
 * entries that differ. Multiply and transpose compute into a local array and copy it out at the
 * end.
 */
#include "platform/gfx/gfx_matrix.h"

#include <cmath>

namespace Platform
{

using Engine::Matrix4;

Matrix4& matrixIdentity(Matrix4& _out)
{
    _out = Matrix4();
    return _out;
}

Matrix4& matrixMultiply(Matrix4& _out, const Matrix4& _a, const Matrix4& _b)
{
    // Into a temporary: _out may be _a or _b.
    float r[16];
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += _a.m[4 * i + k] * _b.m[4 * k + j];
            r[4 * i + j] = sum;
        }
    }
    for (int i = 0; i < 16; ++i)
        _out.m[i] = r[i];
    return _out;
}

Matrix4& matrixTranspose(Matrix4& _out, const Matrix4& _m)
{
    // Writing straight into _out would overwrite elements still to be read when _out is _m.
    float r[16];
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
            r[4 * i + j] = _m.m[4 * j + i];
    }
    for (int i = 0; i < 16; ++i)
        _out.m[i] = r[i];
    return _out;
}

Matrix4& matrixScaling(Matrix4& _out, float _x, float _y, float _z)
{
    _out = Matrix4();
    _out.m[0] = _x;
    _out.m[5] = _y;
    _out.m[10] = _z;
    return _out;
}

Matrix4& matrixTranslation(Matrix4& _out, float _x, float _y, float _z)
{
    _out = Matrix4();
    _out.m[12] = _x;
    _out.m[13] = _y;
    _out.m[14] = _z;
    return _out;
}

Matrix4& matrixRotationX(Matrix4& _out, float _angle)
{
    const float c = std::cos(_angle);
    const float s = std::sin(_angle);
    _out = Matrix4();
    _out.m[5] = c;
    _out.m[6] = s;
    // Row 1 is where the y axis goes: at 90 degrees it is (0, 0, 1), so +y turns to +z.
    _out.m[9] = -s;
    _out.m[10] = c;
    return _out;
}

Matrix4& matrixRotationY(Matrix4& _out, float _angle)
{
    const float c = std::cos(_angle);
    const float s = std::sin(_angle);
    _out = Matrix4();
    _out.m[0] = c;
    _out.m[2] = -s;
    _out.m[8] = s;
    _out.m[10] = c;
    return _out;
}

Matrix4& matrixRotationZ(Matrix4& _out, float _angle)
{
    const float c = std::cos(_angle);
    const float s = std::sin(_angle);
    _out = Matrix4();
    _out.m[0] = c;
    _out.m[1] = s;
    _out.m[4] = -s;
    _out.m[5] = c;
    return _out;
}

Matrix4& matrixOrthoOffCenterLH(Matrix4& _out, float _left, float _right, float _bottom, float _top,
                                float _near, float _far)
{
    _out = Matrix4();
    // Opposite sides must differ, or the divisor is zero. With _left 0 and _right 640, x is scaled
    // by 2 / 640 and shifted by -1, so 0 gives -1 and 640 gives 1.
    _out.m[0] = 2.0f / (_right - _left);
    _out.m[5] = 2.0f / (_top - _bottom);
    _out.m[10] = 1.0f / (_far - _near);
    _out.m[12] = (_left + _right) / (_left - _right);
    _out.m[13] = (_top + _bottom) / (_bottom - _top);
    // Near 1 and far 101 give z * 0.01 - 0.01: 1 maps to 0 and 101 to 1.
    _out.m[14] = _near / (_near - _far);
    return _out;
}

}  // namespace Platform
