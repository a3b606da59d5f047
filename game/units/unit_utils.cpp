/*
 * Drops whole turns by truncation, so a single added or subtracted turn then suffices.
 */
#include "units/unit_utils.h"

using namespace Engine;

Float cUtils::getAnglesDelta(Float _w0, Float _w1)
{
    const Float two_pi = kUnitPi * 2.0f;
    Float d = _w1 - _w0;
    d = d - two_pi * Float(Int(d / two_pi));
    if (d < -kUnitPi)
        d += two_pi;
    else if (d > kUnitPi)
        d -= two_pi;
    return d;
}
