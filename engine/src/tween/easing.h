#pragma once
// The easing equations: the shape of a motion from a begin value b by a
// change c over a duration d, read at the time t since it began. Eleven
// families of three variants each, picked by two small numbers, the
// transition and the ease type, which is how tween parameters store their
// choice (tweener_param.h). The numbering is fixed: stored parameters and
// callers use it.
//
// Every variant gives b at t = 0 and b + c at t = d (Expo and Elastic
// exactly, the others up to single-precision rounding). Pure single-precision
// arithmetic: nothing is allocated and nothing fails. A duration of 0 divides
// by zero in every equation; the tween parameter never passes one.

#include "base/types.h"

namespace Engine::tween
{

enum Transition : Int
{
    LINEAR = 0,
    SINE = 1,
    QUINT = 2,
    QUART = 3,
    QUAD = 4,
    EXPO = 5,
    ELASTIC = 6,
    CUBIC = 7,
    CIRC = 8,
    BOUNCE = 9,
    BACK = 10,
};
constexpr Int kTransitionCount = 11;

enum EaseType : Int
{
    EaseIn = 0,
    EaseOut = 1,
    EaseInOut = 2,
};

class Easing
{
public:
    virtual Float easeIn(Float _t, Float _b, Float _c, Float _d) const = 0;
    virtual Float easeOut(Float _t, Float _b, Float _c, Float _d) const = 0;
    virtual Float easeInOut(Float _t, Float _b, Float _c, Float _d) const = 0;

protected:
    ~Easing() = default;
};

// c * t / d + b for all three variants.
class Linear final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// Cosine for in and in-out, sine for out.
class Sine final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

class Quint final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

class Quart final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

class Quad final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// Powers of two with exponent +-10; the ends are returned exactly, since the
// power itself never reaches 0.
class Expo final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// A damped sine wave whose amplitude is the change itself; period 0.3 d
// (0.45 d for in-out), phase a quarter period. The ends are exact.
class Elastic final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

class Cubic final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

class Circ final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// Four parabolas for out, first touching the floor at t / d = 1 / 2.75; in
// and in-out are made of out.
class Bounce final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// An overshooting cubic: about 10 % of the change past the ends.
class Back final : public Easing
{
public:
    Float easeIn(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeOut(Float _t, Float _b, Float _c, Float _d) const override;
    Float easeInOut(Float _t, Float _b, Float _c, Float _d) const override;
};

// The equation of the transition and ease type at (t, b, c, d). A transition
// outside 0..10 or an ease type outside 0..2 gives the linear value.
Float evaluateEasing(Int _transition, Int _ease, Float _t, Float _b, Float _c, Float _d);

}  // namespace Engine::tween
