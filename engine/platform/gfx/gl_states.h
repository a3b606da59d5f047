#pragma once
// The OpenGL backend's translation of the device's states: the enumerations
// of blending, depth, stencil, primitives and addressing as OpenGL names them,
// the render states applied to OpenGL's fixed stages, and the uniforms of the
// one program that stands in for stage 0 and the lighting.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <iterator>
#include <vector>

#include "platform/gfx/device_core.h"
#include "platform/gfx/gl_program.h"

namespace Platform
{

GLenum glCompare(DWORD _func);
GLenum glBlendFactor(DWORD _blend);
GLenum glBlendEquationOf(DWORD _op);
GLenum glStencilOpOf(DWORD _op);
GLenum glPrimitive(eGfxPrimitiveType _type);
GLint glAddress(DWORD _address);
void toVec4(DWORD _argb, GLfloat _out[4]);
void setColor(GLint _location, const Engine::DXColor& _color);

// The render states applyGLRenderStates reads.
inline constexpr eGfxRenderState kGLRenderStates[] = {
    D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND,      D3DRS_DESTBLEND,
    D3DRS_BLENDOP,          D3DRS_ZENABLE,       D3DRS_ZFUNC,
    D3DRS_ZWRITEENABLE,     D3DRS_STENCILENABLE, D3DRS_STENCILFUNC,
    D3DRS_STENCILREF,       D3DRS_STENCILMASK,   D3DRS_STENCILFAIL,
    D3DRS_STENCILZFAIL,     D3DRS_STENCILPASS,   D3DRS_STENCILWRITEMASK,
    D3DRS_CULLMODE,         D3DRS_FILLMODE,      D3DRS_COLORWRITEENABLE,
};
inline constexpr std::size_t kGLRenderStateCount = std::size(kGLRenderStates);

// Blending, depth, stencil, culling, fill mode and the colour mask of the
// render states; depth and stencil only where the depth surface (or none)
// has them.
void applyGLRenderStates(const DWORD* _rs, cGfxSurface* _depth);

// With the stencil test on and every stencil value _value: whether the test
// drops every pixel and leaves the stencil as it is.
bool stencilFailsEverywhere(const DWORD* _rs, DWORD _value);
// Whether a draw with the stencil test on may change the stencil.
bool stencilMayWrite(const DWORD* _rs);

// The switches of the program a draw call of the state and layout takes,
// drawing with the depth surface _depth (or none).
sGLProgramKey glProgramKey(const sGfxState& _state, const sFvfLayout& _layout, cGfxSurface* _depth);

// The program's uniforms for a draw call of the state: transforms, the
// material, the lights, the texture factor and the alpha reference; only
// those the program reads and whose value changed since it last drew. The
// world matrices go to the uniform buffer only when they changed since the
// last upload.
void setGLUniforms(sGLProgram& _program, std::vector<Byte>& _uploaded_world, GLuint _world_buffer,
                   const sGfxState& _state, const sFvfLayout& _layout, GLfloat _width,
                   GLfloat _height);

}  // namespace Platform
