/*
 * Works out the vector, matrix and colour operations that the header only declares. Vectors are
 * rows multiplied from the left, so a translation sits in the last row of a matrix. A 2D turn goes
 * from degrees through setRotation into the shared matrix and then through transform. Scratch
 * values are rewritten before each use, so no result depends on an earlier call.
 */
#include "base/math_types.h"

#include <cmath>
#include <cstring>

namespace Engine
{

const Float kDegToRad = 3.1415927f / 180.0f;
const Float kRadToDeg = 1.0f / kDegToRad;

namespace
{
// Scratch values of the operations below, as the engine has always kept them:
// the program runs on one thread.
Float s_inv_scratch;
Float s_norm_scratch;
Matrix3 s_rotation;
Float s_length_scratch;
}  // namespace

// Takes a first guess from the float's bits, then refines it in two steps. For 2 the guess is
// 0.75, the first step gives about 0.7059 and the second about 0.7071.
Float fastInvSqrt(Float _x)
{
    std::int32_t bits;
    std::memcpy(&bits, &_x, sizeof bits);
    // The subtraction is unsigned so that it may wrap, while the shift is signed and copies the
    // top bit. For inputs from 0 to 0.25 the guess is therefore negative: 0.25 gives -2, which
    // fabs below turns into 2.
    std::int32_t i = std::int32_t(0xBE800000u - std::uint32_t(bits)) >> 1;
    Float y0;
    std::memcpy(&y0, &i, sizeof y0);

    const Float k147 = 1.47f;
    const Float k047 = 0.47f;
    Float y1 = y0 * (k147 - k047 * _x * y0 * y0);
    y1 = std::fabs(y1);
    Float y2 = y1 * (3.0f - _x * y1 * y1) * 0.5f;
    return y2;
}

Float fastSqrt(Float _x) { return _x * fastInvSqrt(_x); }

Vector2 Vector2::operator/(Float _d) const
{
    s_inv_scratch = 1.0f / _d;
    return Vector2(x * s_inv_scratch, y * s_inv_scratch);
}

Float Vector2::length() const { return std::sqrt(x * x + y * y); }

void Vector2::setLength(Float _length)
{
    if (x == 0.0f && y == 0.0f)
        return;
    const Float k = _length / length();
    x *= k;
    y *= k;
}

Vector2& Vector2::normalize()
{
    Float s = x * x + y * y;
    s_norm_scratch = 1.0f / std::sqrt(s);
    x *= s_norm_scratch;
    y *= s_norm_scratch;
    return *this;
}

// The third row is added unscaled because the vector's implied third component is 1.
Vector2 Matrix3::transform(const Vector2& _v) const
{
    return Vector2(at(0, 0) * _v.x + at(1, 0) * _v.y + at(2, 0),
                   at(0, 1) * _v.x + at(1, 1) * _v.y + at(2, 1));
}

Matrix3& Matrix3::setRotation(Float _degrees)
{
    const Float a = _degrees * kDegToRad;
    const Float c = std::cos(a);
    const Float s = std::sin(a);
    m[0] = c;
    m[1] = -s;
    m[2] = 0;
    m[3] = s;
    m[4] = c;
    m[5] = 0;
    m[6] = 0;
    m[7] = 0;
    m[8] = 1;
    return *this;
}

// The product is complete before the assignment, so y is computed from the old x.
Vector2& Vector2::operator*=(const Matrix3& _m)
{
    *this = _m.transform(*this);
    return *this;
}

Vector2& Vector2::rotate(Float _degrees)
{
    return *this *= s_rotation.setRotation(_degrees);
}

// Unlike the 2D version this divides by the approximate root, so the new length is approximate
// too.
void Vector3::setLength(Float _length)
{
    if (x == 0.0f && y == 0.0f && z == 0.0f)
        return;
    s_length_scratch = _length / fastSqrt(x * x + y * y + z * z);
    x *= s_length_scratch;
    y *= s_length_scratch;
    z *= s_length_scratch;
}

namespace
{
const Float kByteToUnit = 1.0f / 255.0f;

DWORD packChannel(Float _c)
{
    if (_c >= 1.0f)
        return 255;
    if (_c <= 0.0f)
        return 0;
    // Adding a half rounds to nearest: 0.5 gives 128. The tests above keep the result within one
    // byte, so channels cannot spill into each other in toARGB.
    return DWORD(_c * 255.0f + 0.5f);
}
}  // namespace

DXColor::DXColor(DWORD _argb)
    : r(Float((_argb >> 16) & 0xFF) * kByteToUnit),
      g(Float((_argb >> 8) & 0xFF) * kByteToUnit),
      b(Float(_argb & 0xFF) * kByteToUnit),
      a(Float((_argb >> 24) & 0xFF) * kByteToUnit)
{
}

void DXColor::setRGB(DWORD _rgb)
{
    r = Float((_rgb >> 16) & 0xFF) * kByteToUnit;
    g = Float((_rgb >> 8) & 0xFF) * kByteToUnit;
    b = Float(_rgb & 0xFF) * kByteToUnit;
}

DWORD DXColor::toARGB() const
{
    return (packChannel(a) << 24) | (packChannel(r) << 16) | (packChannel(g) << 8) |
           packChannel(b);
}

Matrix4::Matrix4(Float _m00, Float _m01, Float _m02, Float _m03, Float _m10, Float _m11,
                 Float _m12, Float _m13, Float _m20, Float _m21, Float _m22, Float _m23,
                 Float _m30, Float _m31, Float _m32, Float _m33)
    : m{_m00, _m01, _m02, _m03, _m10, _m11, _m12, _m13,
        _m20, _m21, _m22, _m23, _m30, _m31, _m32, _m33}
{
}

Matrix4::Matrix4(const Vector3& _row0, const Vector3& _row1, const Vector3& _row2,
                 const Vector3& _row3)
    : m{_row0.x, _row0.y, _row0.z, 0, _row1.x, _row1.y, _row1.z, 0,
        _row2.x, _row2.y, _row2.z, 0, _row3.x, _row3.y, _row3.z, 1}
{
}

void Matrix4::makeTranslation(const Vector3& _t)
{
    *this = Matrix4();
    m[12] = _t.x;
    m[13] = _t.y;
    m[14] = _t.z;
}

// The sum goes into a separate matrix, so a = a * b reads only old elements. For row vectors the
// left matrix acts first.
Matrix4 Matrix4::operator*(const Matrix4& _o) const
{
    Matrix4 r;
    for (int i = 0; i < 4; ++i)
    {
        for (int j = 0; j < 4; ++j)
        {
            Float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += at(i, k) * _o.at(k, j);
            r.at(i, j) = sum;
        }
    }
    return r;
}

}  // namespace Engine
