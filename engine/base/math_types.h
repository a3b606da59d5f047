#pragma once
// Plain value types of geometry and colour, copied by value. Their arithmetic
// is single precision and several results are defined to the last bit (the
// reciprocal form of division, the fast square root, the colour packing).

#include "base/types.h"

namespace Engine
{

// Degrees to radians: Float(pi) / 180, and its reciprocal.
extern const Float kDegToRad;
extern const Float kRadToDeg;

Float fastInvSqrt(Float _x);
Float fastSqrt(Float _x);

inline Float floatSign(Float _v) { return _v > 0.0f ? 1.0f : (_v < 0.0f ? -1.0f : 0.0f); }

struct Matrix3;

struct Vector2
{
    Float x = 0.0f;
    Float y = 0.0f;

    Vector2() = default;
    Vector2(Float _x, Float _y) : x(_x), y(_y) {}
    Vector2(Int _x, Int _y) : x(Float(_x)), y(Float(_y)) {}

    Vector2 operator+(const Vector2& _o) const { return Vector2(x + _o.x, y + _o.y); }
    Vector2 operator-(const Vector2& _o) const { return Vector2(x - _o.x, y - _o.y); }
    Vector2 operator*(Float _k) const { return Vector2(x * _k, y * _k); }
    Vector2& operator*=(Float _k)
    {
        x *= _k;
        y *= _k;
        return *this;
    }
    // Replaces the vector by _m.transform(vector).
    Vector2& operator*=(const Matrix3& _m);
    // Multiplication by the reciprocal: may differ in the last bit from x / d.
    Vector2 operator/(Float _d) const;
    Vector2& operator/=(const Vector2& _o)
    {
        x /= _o.x;
        y /= _o.y;
        return *this;
    }
    // These two return the new value by copy, not a reference.
    Vector2 operator+=(const Vector2& _o)
    {
        x += _o.x;
        y += _o.y;
        return *this;
    }
    Vector2 operator-=(const Vector2& _o)
    {
        x -= _o.x;
        y -= _o.y;
        return *this;
    }
    bool operator==(const Vector2& _o) const { return x == _o.x && y == _o.y; }

    Float lengthSquared() const { return x * x + y * y; }
    Float length() const;
    // Scales the vector in place to that length; (0, 0) has no direction and
    // stays (0, 0).
    void setLength(Float _length);
    Float dot(const Vector2& _o) const { return x * _o.x + y * _o.y; }
    Vector2 multiplyComponents(const Vector2& _o) const { return Vector2(x * _o.x, y * _o.y); }
    Vector2& normalize();
    // Turns by an angle in degrees; counter-clockwise on screen for positive
    // angles: (0, r) turned by 90 becomes (r, 0). One rotation matrix serves
    // every call, so turning allocates nothing (one thread only).
    Vector2& rotate(Float _degrees);

    Float getX() const { return x; }
    Float getY() const { return y; }
    Int getIntX() const { return Int(x); }
    Int getIntY() const { return Int(y); }
};

struct Point2
{
    Int x = 0;
    Int y = 0;

    Point2() = default;
    Point2(Int _x, Int _y) : x(_x), y(_y) {}
    bool operator==(const Point2& _o) const { return x == _o.x && y == _o.y; }
};

struct Vector3
{
    Float x = 0.0f;
    Float y = 0.0f;
    Float z = 0.0f;

    Vector3() = default;
    Vector3(Float _x, Float _y, Float _z) : x(_x), y(_y), z(_z) {}

    void zero() { x = y = z = 0.0f; }
    Vector3 operator*(Float _k) const { return Vector3(x * _k, y * _k, z * _k); }
    bool operator==(const Vector3& _o) const { return x == _o.x && y == _o.y && z == _o.z; }
    // Approximate, through fastSqrt.
    Float length() const { return fastSqrt(x * x + y * y + z * z); }
    void setLength(Float _length);
};

struct DXColor
{
    Float r = 0.0f;
    Float g = 0.0f;
    Float b = 0.0f;
    Float a = 0.0f;

    DXColor() = default;
    DXColor(Float _r, Float _g, Float _b, Float _a) : r(_r), g(_g), b(_b), a(_a) {}
    // From 0xAARRGGBB.
    explicit DXColor(DWORD _argb);

    // From 0xRRGGBB; alpha keeps its value.
    void setRGB(DWORD _rgb);
    // Packs to 0xAARRGGBB, each channel clamped and rounded.
    DWORD toARGB() const;
    operator DWORD() const { return toARGB(); }
};

// Row-major m00 m01 m02 m10 ... m22; starts as the identity.
struct Matrix3
{
    Float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    Float& at(Int _row, Int _col) { return m[3 * _row + _col]; }
    Float at(Int _row, Int _col) const { return m[3 * _row + _col]; }
    // Overwrites all nine elements with the rotation by an angle in degrees:
    // (cos, -sin, 0 / sin, cos, 0 / 0, 0, 1), each in single precision.
    Matrix3& setRotation(Float _degrees);
    // Transforms the row vector (x, y, 1).
    Vector2 transform(const Vector2& _v) const;
};

struct Matrix4
{
    Float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    Matrix4() = default;
    Matrix4(Float _m00, Float _m01, Float _m02, Float _m03, Float _m10, Float _m11, Float _m12,
            Float _m13, Float _m20, Float _m21, Float _m22, Float _m23, Float _m30, Float _m31,
            Float _m32, Float _m33);
    // Rows 0..2 are the axes (column 3 = 0), row 3 the translation (column 3 = 1).
    Matrix4(const Vector3& _row0, const Vector3& _row1, const Vector3& _row2,
            const Vector3& _row3);

    Float& at(Int _row, Int _col) { return m[4 * _row + _col]; }
    Float at(Int _row, Int _col) const { return m[4 * _row + _col]; }

    void makeTranslation(const Vector3& _t);
    Matrix4 operator*(const Matrix4& _o) const;
};

}  // namespace Engine
