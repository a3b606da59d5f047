#pragma once
// What the OpenGL backend's last draw left set, so that the next draw changes
// only what differs: the render states, the program in use, the texture and
// its sampling, the vertex attributes and the index buffer. It also keeps the
// programs, one for each set of switches of the fixed stages, built on first
// use. On a software rasteriser every call costs; most draws of a frame
// differ from the one before only in their texture and vertices.

#include <cstddef>
#include <vector>

#include "platform/gfx/gl_states.h"

namespace Platform
{

class cGLDrawState
{
public:
    // No OpenGL object has this name: nothing is known to be bound.
    static constexpr GLuint kNoName = ~GLuint(0);

    // The objects bound for every draw: the texture that stands in for none
    // and the one sampler of unit 0.
    void setObjects(GLuint _white_texture, GLuint _sampler, bool _has_anisotropy,
                    UInt _max_anisotropy);
    // Deletes the programs; the context is current.
    void destroyPrograms();

    // The program of _key, built on first use; null when it does not build.
    sGLProgram* program(const sGLProgramKey& _key);
    void useProgram(const sGLProgram& _program);
    // Blending, depth, stencil, culling, fill mode and colour mask, when any
    // of the states they come from changed since the last draw.
    void applyRenderStates(const DWORD* _rs, cGfxSurface* _depth);
    void bindTexture(const sGfxState& _state);
    void setAttributes(const sFvfLayout& _layout, GLuint _buffer, UInt _stride,
                       DWORD _texcoord_set);
    void bindElements(GLuint _buffer);

    // Something else set the render states' OpenGL state (a clear, a present).
    void forgetRenderStates() { m_states_valid = false; }
    // Something else bound a texture to unit 0.
    void textureBound(GLuint _name) { m_bound_texture = _name; }
    void textureDeleted(GLuint _name);
    // A buffer's name may come back for a new buffer.
    void bufferDeleted(GLuint _name);
    // A depth surface's address may come back for a new surface.
    void depthSurfaceGone(const void* _surface);

private:
    GLuint m_white_texture = 0;
    GLuint m_sampler = 0;
    bool m_has_anisotropy = false;
    UInt m_max_anisotropy = 1;
    std::vector<sGLProgram> m_programs;
    std::size_t m_last_program = 0;
    GLuint m_used_program = 0;
    bool m_states_valid = false;
    DWORD m_applied_states[kGLRenderStateCount] = {};
    const cGfxSurface* m_applied_depth = nullptr;
    GLuint m_bound_texture = kNoName;
    bool m_sampler_valid = false;
    DWORD m_sampling[6] = {};
    bool m_attributes_valid = false;
    UInt m_attributes[17] = {};
    GLuint m_bound_elements = kNoName;
};

}  // namespace Platform
