/*
 * Each setter compares what a draw asks for with a record of what was last sent to OpenGL and
 * returns without a call when they match. The records stay true only while other code that changes
 * the same OpenGL state reports it through the forget, bound, deleted and gone methods. Render
 * states, texture, sampling, attributes and elements are tracked apart, so one can change without
 * the others being sent again.
 */
#define GL_GLEXT_PROTOTYPES
#include "platform/gfx/gl_draw_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/gfx/gl_program.h"

namespace Platform
{

#ifndef GL_TEXTURE_MAX_ANISOTROPY_EXT
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#endif

void cGLDrawState::setObjects(GLuint _white_texture, GLuint _sampler, bool _has_anisotropy,
                              UInt _max_anisotropy)
{
    m_white_texture = _white_texture;
    m_sampler = _sampler;
    m_has_anisotropy = _has_anisotropy;
    m_max_anisotropy = _max_anisotropy;
}

void cGLDrawState::destroyPrograms()
{
    for (sGLProgram& program : m_programs)
        destroyGLProgram(program);
    m_programs.clear();
    // Index 0 lies past the end of the emptied vector, so program() goes on to search and build.
    // With no program marked as used, the next useProgram calls OpenGL even if a new program gets
    // an old name.
    m_last_program = 0;
    m_used_program = 0;
}

void cGLDrawState::useProgram(const sGLProgram& _program)
{
    if (m_used_program == _program.program)
        return;
    glUseProgram(_program.program);
    m_used_program = _program.program;
}

void cGLDrawState::bindElements(GLuint _buffer)
{
    // The element buffer binding belongs to the vertex array object, so this record holds only
    // while the one bound in cGLGfxDevice::create stays bound.
    if (m_bound_elements == _buffer)
        return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _buffer);
    m_bound_elements = _buffer;
}

void cGLDrawState::textureDeleted(GLuint _name)
{
    // OpenGL may give the freed name to a new texture; a record left in place would make
    // bindTexture skip binding it.
    if (m_bound_texture == _name)
        m_bound_texture = kNoName;
}

void cGLDrawState::bufferDeleted(GLuint _name)
{
    // The attribute pointers keep referring to the buffer they were set with. Its name is not
    // checked here, so deleting any buffer makes the next draw set them again.
    m_attributes_valid = false;
    if (m_bound_elements == _name)
        m_bound_elements = kNoName;
}

void cGLDrawState::depthSurfaceGone(const void* _surface)
{
    // The address is compared and never followed, so the caller may pass any object that is being
    // destroyed.
    if (_surface == m_applied_depth)
        m_states_valid = false;
}

// The result points into m_programs: it holds until a later call adds a program, which may move
// the vector's storage, or until destroyPrograms.
sGLProgram* cGLDrawState::program(const sGLProgramKey& _key)
{
    if (m_last_program < m_programs.size() &&
        std::memcmp(&m_programs[m_last_program].key, &_key, sizeof(_key)) == 0)
        return &m_programs[m_last_program];
    for (std::size_t i = 0; i < m_programs.size(); ++i)
    {
        if (std::memcmp(&m_programs[i].key, &_key, sizeof(_key)) == 0)
        {
            m_last_program = i;
            return &m_programs[i];
        }
    }
    sGLProgram built;
    std::string error;
    // A failed build stores nothing, so the next call with the same key tries again.
    if (!buildGLProgram(built, _key, error))
    {
        std::fprintf(stderr, "OpenGL program: %s\n", error.c_str());
        return nullptr;
    }
    // Building leaves the new program in use.
    m_used_program = built.program;
    m_programs.push_back(built);
    m_last_program = m_programs.size() - 1;
    return &m_programs.back();
}

void cGLDrawState::applyRenderStates(const DWORD* _rs, cGfxSurface* _depth)
{
    cGfxSurface* depth = _depth;
    // The depth surface counts as a state: equal render states with another surface are applied
    // again.
    bool same = m_states_valid && m_applied_depth == depth;
    for (std::size_t i = 0; same && i < kGLRenderStateCount; ++i)
        same = m_applied_states[i] == _rs[kGLRenderStates[i]];
    if (same)
        return;
    for (std::size_t i = 0; i < kGLRenderStateCount; ++i)
        m_applied_states[i] = _rs[kGLRenderStates[i]];
    m_applied_depth = depth;
    m_states_valid = true;
    applyGLRenderStates(_rs, depth);
}

void cGLDrawState::bindTexture(const sGfxState& _state)
{
    const DWORD* ts = _state.stage[0];
    const cGfxTexture* texture = _state.textures[0];
    const GLuint name = texture ? texture->m_backend_name : m_white_texture;
    if (m_bound_texture != name)
    {
        glBindTexture(GL_TEXTURE_2D, name);
        m_bound_texture = name;
    }
    // One sampler serves every texture, so its settings are compared apart from the texture's
    // name: two textures drawn with equal stage states need no sampler calls between them.
    const DWORD sampling[6] = {ts[D3DTSS_MAGFILTER], ts[D3DTSS_MINFILTER], ts[D3DTSS_MAXANISOTROPY],
                               ts[D3DTSS_ADDRESSU],  ts[D3DTSS_ADDRESSV],  ts[D3DTSS_BORDERCOLOR]};
    if (m_sampler_valid && std::memcmp(sampling, m_sampling, sizeof(sampling)) == 0)
        return;
    std::memcpy(m_sampling, sampling, sizeof(sampling));
    m_sampler_valid = true;
    const DWORD mag = ts[D3DTSS_MAGFILTER];
    const DWORD min = ts[D3DTSS_MINFILTER];
    glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER,
                        mag == D3DTEXF_POINT || mag == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER,
                        min == D3DTEXF_POINT || min == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
    if (m_has_anisotropy)
    {
        // One anisotropic filter of the two is enough. With a limit of 16, a request for 0 gives 1
        // and a request for 32 gives 16.
        const bool anisotropic = mag == D3DTEXF_ANISOTROPIC || min == D3DTEXF_ANISOTROPIC;
        const GLfloat amount =
            anisotropic ? GLfloat(std::clamp<DWORD>(ts[D3DTSS_MAXANISOTROPY], 1, m_max_anisotropy))
                        : 1.0f;
        glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, amount);
    }
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, glAddress(ts[D3DTSS_ADDRESSU]));
    glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, glAddress(ts[D3DTSS_ADDRESSV]));
    GLfloat border[4];
    toVec4(ts[D3DTSS_BORDERCOLOR], border);
    glSamplerParameterfv(m_sampler, GL_TEXTURE_BORDER_COLOR, border);
}

void cGLDrawState::setAttributes(const sFvfLayout& _layout, GLuint _buffer, UInt _stride,
                                 DWORD _texcoord_set)
{
    const bool has_texcoord = _texcoord_set < _layout.tex_count;
    // Holds every input of the calls below. An input left out could change without the attributes
    // being set again, and the length must match m_attributes.
    const UInt binding[17] = {
        _buffer,
        _stride,
        _layout.pretransformed,
        _layout.position_offset,
        _layout.weight_count,
        _layout.weights_offset,
        _layout.has_indices,
        _layout.indices_offset,
        _layout.has_normal,
        _layout.normal_offset,
        _layout.has_diffuse,
        _layout.diffuse_offset,
        _layout.has_specular,
        _layout.specular_offset,
        has_texcoord,
        has_texcoord ? _layout.tex_floats[_texcoord_set] : 0,
        has_texcoord ? _layout.tex_offset[_texcoord_set] : 0,
    };
    if (m_attributes_valid && std::memcmp(binding, m_attributes, sizeof(binding)) == 0)
        return;
    std::memcpy(m_attributes, binding, sizeof(binding));
    m_attributes_valid = true;
    // glVertexAttribPointer records the buffer bound to GL_ARRAY_BUFFER at that moment, so this
    // comes before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const GLsizei stride = GLsizei(_stride);
    auto at = [](UInt _offset) { return reinterpret_cast<const void*>(std::uintptr_t(_offset)); };
    auto floats = [&](GLuint _location, bool _present, GLint _count, UInt _offset, GLfloat _x,
                      GLfloat _y, GLfloat _z, GLfloat _w)
    {
        if (_present)
        {
            glEnableVertexAttribArray(_location);
            glVertexAttribPointer(_location, _count, GL_FLOAT, GL_FALSE, stride, at(_offset));
        }
        else
        {
            glDisableVertexAttribArray(_location);
            // With its array disabled, an attribute has this constant value for every vertex.
            glVertexAttrib4f(_location, _x, _y, _z, _w);
        }
    };
    auto color = [&](GLuint _location, bool _present, UInt _offset, GLfloat _v)
    {
        if (_present)
        {
            glEnableVertexAttribArray(_location);
            // GL_BGRA takes the bytes in the order blue, green, red, alpha, and GL_TRUE scales
            // them to 0 to 1, so 255 becomes 1.0.
            glVertexAttribPointer(_location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  at(_offset));
        }
        else
        {
            glDisableVertexAttribArray(_location);
            glVertexAttrib4f(_location, _v, _v, _v, _v);
        }
    };
    // Pretransformed positions have four floats; for the others OpenGL fills in w as 1.
    floats(GLA_POSITION, true, _layout.pretransformed ? 4 : 3, _layout.position_offset, 0, 0, 0, 1);
    floats(GLA_WEIGHTS, _layout.weight_count > 0, GLint(std::min<UInt>(_layout.weight_count, 4)),
           _layout.weights_offset, 0, 0, 0, 0);
    if (_layout.has_indices)
    {
        glEnableVertexAttribArray(GLA_INDICES);
        // GL_FALSE leaves the bytes unscaled: an index of 3 arrives as 3.0.
        glVertexAttribPointer(GLA_INDICES, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                              at(_layout.indices_offset));
    }
    else
    {
        glDisableVertexAttribArray(GLA_INDICES);
        glVertexAttrib4f(GLA_INDICES, 0, 1, 2, 3);
    }
    floats(GLA_NORMAL, _layout.has_normal, 3, _layout.normal_offset, 0, 0, 0, 0);
    color(GLA_DIFFUSE, _layout.has_diffuse, _layout.diffuse_offset, 1.0f);
    color(GLA_SPECULAR, _layout.has_specular, _layout.specular_offset, 0.0f);
    // At most two floats are read, so a set of three gives its first two. With tex_count 1, asking
    // for set 1 gives the constant 0, 0, 0, 1.
    floats(GLA_TEXCOORD, has_texcoord,
           has_texcoord ? GLint(std::min<UInt>(_layout.tex_floats[_texcoord_set], 2)) : 2,
           has_texcoord ? _layout.tex_offset[_texcoord_set] : 0, 0, 0, 0, 1);
}

}  // namespace Platform
