#pragma once
// What the sprite batch and chunk pass tests share: quads made from their
// corners, and the device states in force at each draw call of a frame, read
// back from the Null device's call log.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "graphics/i_graphics.h"
#include "graphics_world.h"
#include "platform/gfx/gfx_names.h"

namespace GraphicsTest
{

using Sprite = iGraphics::sSprite;

// An axis-aligned quad from (x0, y0) to (x1, y1), one colour, the whole image.
inline Sprite quad(Float _x0, Float _y0, Float _x1, Float _y1, DWORD _color = 0xFFFFFFFFu,
                   UInt _subdivisions = 1)
{
    Sprite sprite;
    sprite.corners[Sprite::TOP_LEFT].position = Vector2(_x0, _y0);
    sprite.corners[Sprite::TOP_RIGHT].position = Vector2(_x1, _y0);
    sprite.corners[Sprite::BOTTOM_LEFT].position = Vector2(_x0, _y1);
    sprite.corners[Sprite::BOTTOM_RIGHT].position = Vector2(_x1, _y1);
    for (auto& corner : sprite.corners)
        corner.color = _color;
    sprite.uv0 = Vector2(0.0f, 0.0f);
    sprite.uv1 = Vector2(1.0f, 1.0f);
    sprite.subdivisions = _subdivisions;
    return sprite;
}

// The device states of one draw call: render and stage-0 states by name
// ("D3DRS_SRCBLEND", "D3DTSS_MAGFILTER"), "texture" ("object" or "null"),
// and the draw call itself as the log wrote it.
struct sDrawState
{
    std::map<std::string, DWORD> states;
    std::string texture;
    std::string draw;

    DWORD operator[](const std::string& _name) const
    {
        auto it = states.find(_name);
        return it == states.end() ? 0xDEADBEEFu : it->second;
    }
};

// Reads the log kept since the last clearCalls, starting from the device's
// state when the log was cleared (_start), and gives the states at every
// drawIndexedPrimitive, in order.
class cDrawLog
{
public:
    // The states the device has now, as the start of the replay.
    static sDrawState snapshot(const Platform::cGfxDeviceCore& _device)
    {
        sDrawState state;
        const Platform::sGfxState& device = _device.state();
        for (DWORD i = 0; i < Platform::kGfxRenderStateCount; ++i)
            state.states[Platform::getRenderStateName(i)] = device.render[i];
        for (DWORD i = 1; i < Platform::kGfxTextureStageStateCount; ++i)
            state.states[Platform::getTextureStageStateName(i)] = device.stage[0][i];
        state.texture = device.textures[0] ? "object" : "null";
        return state;
    }

    static std::vector<sDrawState> replay(const sDrawState& _start,
                                          const std::vector<std::string>& _calls)
    {
        std::vector<sDrawState> draws;
        sDrawState state = _start;
        for (const std::string& call : _calls)
        {
            if (call.rfind("setRenderState(", 0) == 0)
            {
                std::string name;
                DWORD value = 0;
                if (parsePair(call.substr(15), name, value))
                    state.states[name] = value;
            }
            else if (call.rfind("setTextureStageState(0, ", 0) == 0)
            {
                std::string name;
                DWORD value = 0;
                if (parsePair(call.substr(24), name, value))
                    state.states[name] = value;
            }
            else if (call.rfind("setTexture(0, ", 0) == 0)
            {
                state.texture = call.substr(14, call.size() - 15);
            }
            else if (call.rfind("drawIndexedPrimitive(", 0) == 0)
            {
                state.draw = call;
                draws.push_back(state);
            }
        }
        return draws;
    }

private:
    // "NAME, value)"
    static bool parsePair(const std::string& _rest, std::string& _name, DWORD& _value)
    {
        const std::size_t comma = _rest.find(", ");
        if (comma == std::string::npos || _rest.empty() || _rest.back() != ')')
            return false;
        _name = _rest.substr(0, comma);
        std::istringstream in(_rest.substr(comma + 2, _rest.size() - comma - 3));
        unsigned long value = 0;
        in >> value;
        _value = DWORD(value);
        return true;
    }
};

}  // namespace GraphicsTest
