#pragma once
// The OpenGL backend's translation of the device's states: the enumerations
// of blending, depth, stencil, primitives and addressing as OpenGL names them,
// the render states applied to OpenGL's fixed stages, and the uniforms of the
// one program that stands in for stage 0 and the lighting.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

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

// Blending, depth, stencil, culling, fill mode and the colour mask of the
// render states; depth and stencil only where the depth surface (or none)
// has them.
void applyGLRenderStates(const DWORD* _rs, cGfxSurface* _depth);

// The program's uniforms for a draw call of the state: transforms, the
// stage-0 operations, the material, the lights and fog. The world matrices
// go to the uniform buffer only when they changed since the last upload.
void setGLUniforms(const sGLProgram& _program, std::vector<Byte>& _uploaded_world,
                   GLuint _world_buffer, const sGfxState& _state, const sFvfLayout& _layout,
                   GLfloat _width, GLfloat _height);

}  // namespace Platform
