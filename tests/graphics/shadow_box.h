#pragma once
// A shadow volume for the shadow-pass tests: a closed box over a screen
// rectangle, as a triangle list with every face wound one way. The cap at
// depth _near is counter-clockwise on the screen, the cap at _far clockwise.

#include <vector>

#include "base/math_types.h"

namespace GraphicsTest
{

inline std::vector<Engine::Vector3> shadowBox(Engine::Float _x0, Engine::Float _y0,
                                              Engine::Float _x1, Engine::Float _y1,
                                              Engine::Float _near, Engine::Float _far)
{
    using Engine::Vector3;
    const Vector3 c[8] = {
        {_x0, _y0, _near}, {_x1, _y0, _near}, {_x1, _y1, _near}, {_x0, _y1, _near},
        {_x0, _y0, _far},  {_x1, _y0, _far},  {_x1, _y1, _far},  {_x0, _y1, _far},
    };
    const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    std::vector<Vector3> triangles;
    for (const auto& f : faces)
    {
        for (int i : {f[0], f[1], f[2], f[0], f[2], f[3]})
            triangles.push_back(c[i]);
    }
    return triangles;
}

}  // namespace GraphicsTest
