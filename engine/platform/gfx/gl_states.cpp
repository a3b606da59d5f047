/*
 * Turns the device's render states into OpenGL calls, a program key and uniform values for a draw.
 * The small translators each map one enumeration, and applyGLRenderStates drives the fixed stages
 * through them. glProgramKey reduces state and vertex layout to the switches of a program;
 * setGLUniforms then fills that program and relies on its key to tell which values are needed. The
 * key must therefore come from the same state and layout, and the program must be in use before
 * its uniforms are sent. Sent values are cached per program, but the world matrices are tracked
 * separately with their buffer.
 */
#include "platform/gfx/gl_states.h"

#include <cmath>
#include <cstring>

namespace Platform
{

// Both APIs put the incoming value on the left, so directions carry over: LESS passes a depth of
// 0.3 over a stored 0.5. Zero and unknown values pass everything, a choice glProgramKey and
// stencilFailsEverywhere share and must keep sharing.
GLenum glCompare(DWORD _func)
{
    switch (_func)
    {
        case D3DCMP_NEVER:
            return GL_NEVER;
        case D3DCMP_LESS:
            return GL_LESS;
        case D3DCMP_EQUAL:
            return GL_EQUAL;
        case D3DCMP_LESSEQUAL:
            return GL_LEQUAL;
        case D3DCMP_GREATER:
            return GL_GREATER;
        case D3DCMP_NOTEQUAL:
            return GL_NOTEQUAL;
        case D3DCMP_GREATEREQUAL:
            return GL_GEQUAL;
        default:
            return GL_ALWAYS;
    }
}

// BOTHSRCALPHA and BOTHINVSRCALPHA set source and destination together, which one returned factor
// cannot express. They fall to the default here, and applyGLRenderStates replaces both factors
// afterwards.
GLenum glBlendFactor(DWORD _blend)
{
    switch (_blend)
    {
        case D3DBLEND_ZERO:
            return GL_ZERO;
        case D3DBLEND_ONE:
            return GL_ONE;
        case D3DBLEND_SRCCOLOR:
            return GL_SRC_COLOR;
        case D3DBLEND_INVSRCCOLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case D3DBLEND_SRCALPHA:
            return GL_SRC_ALPHA;
        case D3DBLEND_INVSRCALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case D3DBLEND_DESTALPHA:
            return GL_DST_ALPHA;
        case D3DBLEND_INVDESTALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
        case D3DBLEND_DESTCOLOR:
            return GL_DST_COLOR;
        case D3DBLEND_INVDESTCOLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case D3DBLEND_SRCALPHASAT:
            return GL_SRC_ALPHA_SATURATE;
        default:
            return GL_ONE;
    }
}

// SUBTRACT is source minus destination and REVSUBTRACT the reverse: weighted values of 0.25 and
// 0.75 give 0.5 with REVSUBTRACT. MIN and MAX ignore the blend factors. An unset operation of 0
// adds, which glProgramKey counts on when it tests for additive blending.
GLenum glBlendEquationOf(DWORD _op)
{
    switch (_op)
    {
        case D3DBLENDOP_SUBTRACT:
            return GL_FUNC_SUBTRACT;
        case D3DBLENDOP_REVSUBTRACT:
            return GL_FUNC_REVERSE_SUBTRACT;
        case D3DBLENDOP_MIN:
            return GL_MIN;
        case D3DBLENDOP_MAX:
            return GL_MAX;
        default:
            return GL_FUNC_ADD;
    }
}

// The names cross over between the APIs: the device's INCR and DECR wrap, while GL_INCR and
// GL_DECR saturate. For a stored 255 in an 8-bit stencil, INCRSAT leaves 255 and INCR gives 0.
GLenum glStencilOpOf(DWORD _op)
{
    switch (_op)
    {
        case D3DSTENCILOP_ZERO:
            return GL_ZERO;
        case D3DSTENCILOP_REPLACE:
            return GL_REPLACE;
        case D3DSTENCILOP_INCRSAT:
            return GL_INCR;
        case D3DSTENCILOP_DECRSAT:
            return GL_DECR;
        case D3DSTENCILOP_INVERT:
            return GL_INVERT;
        case D3DSTENCILOP_INCR:
            return GL_INCR_WRAP;
        case D3DSTENCILOP_DECR:
            return GL_DECR_WRAP;
        default:
            return GL_KEEP;
    }
}

// The default carries the triangle list, so an unknown type is also drawn as separate triangles.
GLenum glPrimitive(eGfxPrimitiveType _type)
{
    switch (_type)
    {
        case D3DPT_POINTLIST:
            return GL_POINTS;
        case D3DPT_LINELIST:
            return GL_LINES;
        case D3DPT_LINESTRIP:
            return GL_LINE_STRIP;
        case D3DPT_TRIANGLESTRIP:
            return GL_TRIANGLE_STRIP;
        case D3DPT_TRIANGLEFAN:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

// MIRRORONCE uses the mirrored repeat, which gives the same coordinates from -1 to 1. Wrapping is
// the default.
GLint glAddress(DWORD _address)
{
    switch (_address)
    {
        case D3DTADDRESS_MIRROR:
            return GL_MIRRORED_REPEAT;
        case D3DTADDRESS_CLAMP:
            return GL_CLAMP_TO_EDGE;
        case D3DTADDRESS_BORDER:
            return GL_CLAMP_TO_BORDER;
        case D3DTADDRESS_MIRRORONCE:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_REPEAT;
    }
}

// Reorders the packed alpha, red, green, blue into the red, green, blue, alpha order of a vec4:
// 0x80FF0000 becomes 1, 0, 0 and about 0.502.
void toVec4(DWORD _argb, GLfloat _out[4])
{
    _out[0] = GLfloat((_argb >> 16) & 0xFF) / 255.0f;
    _out[1] = GLfloat((_argb >> 8) & 0xFF) / 255.0f;
    _out[2] = GLfloat(_argb & 0xFF) / 255.0f;
    _out[3] = GLfloat((_argb >> 24) & 0xFF) / 255.0f;
}

// Writes to the program in use at the time of the call, without going through a uniform cache.
void setColor(GLint _location, const Engine::DXColor& _color)
{
    glUniform4f(_location, _color.r, _color.g, _color.b, _color.a);
}

// Every stage is set in both its on and off case, so nothing carries over from the previous draw.
// _rs is indexed by the D3DRS values, and a null _depth turns the depth and stencil tests off. A
// state newly read here belongs in kGLRenderStates too.
void applyGLRenderStates(const DWORD* _rs, cGfxSurface* _depth)
{
    if (_rs[D3DRS_ALPHABLENDENABLE])
    {
        glEnable(GL_BLEND);
        GLenum source = glBlendFactor(_rs[D3DRS_SRCBLEND]);
        GLenum dest = glBlendFactor(_rs[D3DRS_DESTBLEND]);
        // The combined modes are recognised from the source state alone and override whatever
        // D3DRS_DESTBLEND holds.
        if (_rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHSRCALPHA)
        {
            source = GL_SRC_ALPHA;
            dest = GL_ONE_MINUS_SRC_ALPHA;
        }
        else if (_rs[D3DRS_SRCBLEND] == D3DBLEND_BOTHINVSRCALPHA)
        {
            source = GL_ONE_MINUS_SRC_ALPHA;
            dest = GL_SRC_ALPHA;
        }
        glBlendFunc(source, dest);
        glBlendEquation(glBlendEquationOf(_rs[D3DRS_BLENDOP]));
    }
    else
    {
        glDisable(GL_BLEND);
    }

    cGfxSurface* depth = _depth;
    if (depth && _rs[D3DRS_ZENABLE] != D3DZB_FALSE)
    {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(glCompare(_rs[D3DRS_ZFUNC]));
        glDepthMask(_rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    }
    else
    {
        // OpenGL writes no depth while the test is off, but the mask also governs glClear. A depth
        // clear after this draw has to set the mask back to GL_TRUE first.
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    if (depth && depth->hasStencil() && _rs[D3DRS_STENCILENABLE])
    {
        glEnable(GL_STENCIL_TEST);
        // OpenGL clamps a reference that is too large instead of dropping its high bits. Masking
        // first makes 0x100 count as 0, where an 8-bit stencil would otherwise compare with 255.
        glStencilFunc(glCompare(_rs[D3DRS_STENCILFUNC]), GLint(_rs[D3DRS_STENCILREF] & 0xFF),
                      GLuint(_rs[D3DRS_STENCILMASK]));
        glStencilOp(glStencilOpOf(_rs[D3DRS_STENCILFAIL]),
                    glStencilOpOf(_rs[D3DRS_STENCILZFAIL]),
                    glStencilOpOf(_rs[D3DRS_STENCILPASS]));
        glStencilMask(GLuint(_rs[D3DRS_STENCILWRITEMASK]));
    }
    else
    {
        glDisable(GL_STENCIL_TEST);
        // As with depth, a zero mask also stops glClear from changing the stencil until the mask
        // is set again.
        glStencilMask(0);
    }

    // The device's clockwise (on a screen whose rows go down) is OpenGL's
    // counter-clockwise here, rows being stored top first.
    switch (_rs[D3DRS_CULLMODE])
    {
        // The mode names the winding to be dropped. The device's clockwise faces are OpenGL's
        // front faces as long as glFrontFace stays at its default, GL_CCW.
        case D3DCULL_CW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            break;
        case D3DCULL_CCW:
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            break;
        default:
            glDisable(GL_CULL_FACE);
            break;
    }

    switch (_rs[D3DRS_FILLMODE])
    {
        case D3DFILL_POINT:
            glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
            break;
        case D3DFILL_WIREFRAME:
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            break;
        default:
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            break;
    }

    const DWORD mask = _rs[D3DRS_COLORWRITEENABLE];
    // Bits 1, 2, 4 and 8 are red, green, blue and alpha. A mask of 7 draws colour and leaves the
    // target's alpha as it was.
    glColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE,
                (mask & 4) ? GL_TRUE : GL_FALSE, (mask & 8) ? GL_TRUE : GL_FALSE);
    // None of the states read here describes a scissor, so one left on by other work would clip
    // the draw.
    glDisable(GL_SCISSOR_TEST);
}

namespace
{

// Clamps before narrowing, since a plain cast would wrap: 256 would turn into 0, a different
// setting, instead of 255.
std::uint8_t small(DWORD _value, DWORD _limit)
{
    return std::uint8_t(_value > _limit ? _limit : _value);
}

// Whether the uniform's cached value differs from _value; takes it if so.
template <class T>
bool changed(T& _cached, const T& _value)
{
    if (std::memcmp(&_cached, &_value, sizeof(T)) == 0)
        return false;
    std::memcpy(&_cached, &_value, sizeof(T));
    return true;
}

// Compares bits, not numbers, so 0.0 and -0.0 count as a change while a NaN with the same bits
// does not. The worst outcome is a redundant upload. Both blocks must be at least _size bytes
// long.
bool changedBytes(void* _cached, const void* _value, std::size_t _size)
{
    if (std::memcmp(_cached, _value, _size) == 0)
        return false;
    std::memcpy(_cached, _value, _size);
    return true;
}

}  // namespace

// Starts from an all-zero key and fills a field only where the other switches give it a meaning. A
// field set needlessly would split equal draws over several programs.
sGLProgramKey glProgramKey(const sGfxState& _state, const sFvfLayout& _layout, cGfxSurface* _depth)
{
    sGLProgramKey k;
    const DWORD* rs = _state.render;
    k.pretransformed = _layout.pretransformed ? 1 : 0;
    k.has_diffuse = _layout.has_diffuse ? 1 : 0;
    k.has_specular = _layout.has_specular ? 1 : 0;
    if (!_layout.pretransformed)
    {
        const DWORD blend = rs[D3DRS_VERTEXBLEND];
        // Only one to three weights count as blending. Tweening and the zero-weight mode lie
        // outside that range and give 0, so the draw uses the single world matrix.
        k.blend_weights =
            (blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS) ? std::uint8_t(blend) : 0;
        if (k.blend_weights)
        {
            // Indexed blending needs the indices in the vertices as well as the state; without
            // them the draw blends unindexed.
            k.indexed_blend = (rs[D3DRS_INDEXEDVERTEXBLENDENABLE] && _layout.has_indices) ? 1 : 0;
            k.weight_count = small(_layout.weight_count, 255);
        }
        if (rs[D3DRS_LIGHTING])
        {
            k.lighting = 1;
            k.has_normal = _layout.has_normal ? 1 : 0;
            k.normalize_normals = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
            k.color_vertex = rs[D3DRS_COLORVERTEX] ? 1 : 0;
            // Sources beyond the two vertex colours all mean the material.
            k.diffuse_source = small(rs[D3DRS_DIFFUSEMATERIALSOURCE], 3);
            k.ambient_source = small(rs[D3DRS_AMBIENTMATERIALSOURCE], 3);
            k.specular_source = small(rs[D3DRS_SPECULARMATERIALSOURCE], 3);
            k.emissive_source = small(rs[D3DRS_EMISSIVEMATERIALSOURCE], 3);
            k.specular_enable = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
            k.local_viewer = rs[D3DRS_LOCALVIEWER] ? 1 : 0;
        }
    }

    const DWORD* ts = _state.stage[0];
    k.flat_shading = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
    // Operations the shader does not know all mean modulate, as 255 does.
    k.color_op = small(ts[D3DTSS_COLOROP], 255);
    // With the colour operation disabled the stage does nothing, so its arguments and the whole
    // alpha half stay zero. Such draws share a key whatever those states hold.
    if (k.color_op != D3DTOP_DISABLE)
    {
        // The shader reads the selector and the two modifier bits only.
        k.color_arg1 = std::uint8_t(ts[D3DTSS_COLORARG1] & 0x3F);
        k.color_arg2 = std::uint8_t(ts[D3DTSS_COLORARG2] & 0x3F);
        k.alpha_op = small(ts[D3DTSS_ALPHAOP], 255);
        if (k.alpha_op != D3DTOP_DISABLE)
        {
            k.alpha_arg1 = std::uint8_t(ts[D3DTSS_ALPHAARG1] & 0x3F);
            k.alpha_arg2 = std::uint8_t(ts[D3DTSS_ALPHAARG2] & 0x3F);
        }
    }
    k.specular_add = rs[D3DRS_SPECULARENABLE] ? 1 : 0;

    // Functions beyond the comparisons all pass, as D3DCMP_ALWAYS does.
    const DWORD func = rs[D3DRS_ALPHAFUNC];
    // An ALWAYS test, or an unset function of 0, drops nothing and is left out of the program.
    bool alpha_test = rs[D3DRS_ALPHATESTENABLE] && func >= D3DCMP_NEVER && func < D3DCMP_ALWAYS;
    // The omission holds only for this exact combination: reference 0, GREATER, and additive
    // blending weighted by source alpha. Another reference or source factor would let a dropped
    // pixel show.
    if (alpha_test && func == D3DCMP_GREATER && (rs[D3DRS_ALPHAREF] & 0xFF) == 0 &&
        rs[D3DRS_ALPHABLENDENABLE] && rs[D3DRS_SRCBLEND] == D3DBLEND_SRCALPHA &&
        (rs[D3DRS_DESTBLEND] == D3DBLEND_INVSRCALPHA || rs[D3DRS_DESTBLEND] == D3DBLEND_ONE) &&
        (rs[D3DRS_BLENDOP] == D3DBLENDOP_ADD || rs[D3DRS_BLENDOP] == 0))
    {
        // A pixel the test would drop has an alpha below half a step: blended
        // by its alpha onto the picture it changes no channel of an 8-bit
        // target by half a step, so it leaves the picture as the test would.
        // Only depth or stencil writes would still tell the two apart.
        const bool depth_writes =
            _depth && rs[D3DRS_ZENABLE] != D3DZB_FALSE && rs[D3DRS_ZWRITEENABLE];
        // The stencil is judged by its enable state alone, without asking stencilMayWrite, so the
        // test is kept in doubtful cases.
        const bool stencil = _depth && _depth->hasStencil() && rs[D3DRS_STENCILENABLE];
        if (!depth_writes && !stencil)
            alpha_test = false;
    }
    if (alpha_test)
    {
        k.alpha_test = 1;
        k.alpha_func = std::uint8_t(func);
    }
    return k;
}

// Each upload is guarded by a comparison with the program's cache, which takes the new value at
// the same time. Uniforms set elsewhere would leave the cache out of step and later changes
// unsent. A location of -1 is harmless, as OpenGL ignores it.
void setGLUniforms(sGLProgram& _program, std::vector<Byte>& _uploaded_world, GLuint _world_buffer,
                   const sGfxState& _state, const sFvfLayout& _layout, GLfloat _width,
                   GLfloat _height)
{
    sGLProgram& p = _program;
    sGLUniformCache& c = p.cache;
    const DWORD* rs = _state.render;
    const GLfloat size[2] = {_width, _height};
    if (changedBytes(c.target_size, size, sizeof(size)))
        glUniform2f(p.target_size, _width, _height);
    if (_layout.pretransformed)
    {
        // Pre-transformed vertices skip every transform and the lighting.
    }
    else
    {
        // A blending program takes its matrices from the buffer, so world0 is neither sent nor
        // cached for it. The matrices hold their translation in elements 12 to 14, which is what
        // OpenGL expects without transposing.
        if (p.key.blend_weights == 0 && changedBytes(c.world0, _state.world[0].m, 64))
            glUniformMatrix4fv(p.world0, 1, GL_FALSE, _state.world[0].m);
        if (changedBytes(c.view, _state.view.m, 64))
            glUniformMatrix4fv(p.view, 1, GL_FALSE, _state.view.m);
        if (changedBytes(c.projection, _state.projection.m, 64))
            glUniformMatrix4fv(p.projection, 1, GL_FALSE, _state.projection.m);
    }

    if (p.key.blend_weights > 0)
    {
        static_assert(sizeof(Engine::Matrix4) == 64);
        const std::size_t bytes = kGfxWorldMatrixCount * sizeof(Engine::Matrix4);
        // The size test comes first, so an empty copy forces the first upload and memcmp never
        // reads past its end. Whoever recreates the buffer must clear _uploaded_world, or
        // unchanged matrices would never reach the new one.
        if (_uploaded_world.size() != bytes ||
            std::memcmp(_uploaded_world.data(), _state.world.data(), bytes) != 0)
        {
            _uploaded_world.assign(reinterpret_cast<const Byte*>(_state.world.data()),
                                   reinterpret_cast<const Byte*>(_state.world.data()) + bytes);
            glBindBuffer(GL_UNIFORM_BUFFER, _world_buffer);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(bytes), _uploaded_world.data());
        }
    }

    if (p.key.lighting)
    {
        const sGfxMaterial& m = _state.material;
        const GLfloat material[17] = {
            m.Diffuse.r,  m.Diffuse.g,  m.Diffuse.b,  m.Diffuse.a,  m.Ambient.r,  m.Ambient.g,
            m.Ambient.b,  m.Ambient.a,  m.Specular.r, m.Specular.g, m.Specular.b, m.Specular.a,
            m.Emissive.r, m.Emissive.g, m.Emissive.b, m.Emissive.a, m.Power};
        // The 17 floats are four colours at offsets 0, 4, 8 and 12, then the power at 16. One
        // changed float sends all five uniforms.
        if (changedBytes(c.material, material, sizeof(material)))
        {
            glUniform4fv(p.material_diffuse, 1, material);
            glUniform4fv(p.material_ambient, 1, material + 4);
            glUniform4fv(p.material_specular, 1, material + 8);
            glUniform4fv(p.material_emissive, 1, material + 12);
            glUniform1f(p.material_power, material[16]);
        }
        GLfloat ambient[4];
        toVec4(rs[D3DRS_AMBIENT], ambient);
        if (changedBytes(c.ambient, ambient, sizeof(ambient)))
            glUniform4fv(p.ambient, 1, ambient);

        GLint types[kGLMaxLights] = {};
        // diffuse, specular, ambient, params (4 each); position, direction,
        // attenuation (3 each).
        GLfloat lights[kGLMaxLights * 25] = {};
        // Seven arrays share one block so that a single comparison covers them. With 8 lights they
        // start at 0, 32, 64, 96, 128, 152 and 176 and end at 200, which is 8 times 25.
        GLfloat* diffuse = lights;
        GLfloat* specular = diffuse + kGLMaxLights * 4;
        GLfloat* light_ambient = specular + kGLMaxLights * 4;
        GLfloat* params = light_ambient + kGLMaxLights * 4;
        GLfloat* position = params + kGLMaxLights * 4;
        GLfloat* direction = position + kGLMaxLights * 3;
        GLfloat* attenuation = direction + kGLMaxLights * 3;
        const Engine::Matrix4& v = _state.view;
        int count = 0;
        for (const auto& entry : _state.lights)
        {
            // Disabled lights take no slot, so the enabled ones are packed from 0 in container
            // order, and those after the eighth are left out. Unused slots stay zero, which keeps
            // stale values from looking like a change.
            if (!entry.second.enabled)
                continue;
            if (count == kGLMaxLights)
                break;
            const sGfxLight& light = entry.second.light;
            types[count] = GLint(light.Type);
            const Engine::DXColor* colors[3] = {&light.Diffuse, &light.Specular,
                                                &light.Ambient};
            GLfloat* targets[3] = {diffuse, specular, light_ambient};
            for (int t = 0; t < 3; ++t)
            {
                targets[t][count * 4 + 0] = colors[t]->r;
                targets[t][count * 4 + 1] = colors[t]->g;
                targets[t][count * 4 + 2] = colors[t]->b;
                targets[t][count * 4 + 3] = colors[t]->a;
            }
            // Lights are given in world space; lighting is done in view space.
            const Engine::Vector3& lp = light.Position;
            // Multiplies the position as a row vector with w of 1, so the view's translation
            // counts: with an unrotated view and m[12] of 5, a light at x 1 lands at x 6.
            for (int i = 0; i < 3; ++i)
            {
                position[count * 3 + i] =
                    lp.x * v.m[i] + lp.y * v.m[4 + i] + lp.z * v.m[8 + i] + v.m[12 + i];
            }
            const Engine::Vector3& ld = light.Direction;
            // A direction is turned by the view but not moved, so elements 12 to 14 are left out.
            GLfloat d[3];
            for (int i = 0; i < 3; ++i)
                d[i] = ld.x * v.m[i] + ld.y * v.m[4 + i] + ld.z * v.m[8 + i];
            // Normalising removes any scale in the given direction or the view. A zero direction
            // stays zero instead of dividing by zero.
            const GLfloat length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            for (int i = 0; i < 3; ++i)
                direction[count * 3 + i] = length > 0.0f ? d[i] / length : 0.0f;
            params[count * 4 + 0] = light.Range;
            params[count * 4 + 1] = light.Falloff;
            // Theta and Phi are full cone angles, so they are halved before the cosine: a Theta of
            // 60 degrees is stored as about 0.866. Taking the cosine here, once per light, spares
            // the shaders doing it.
            params[count * 4 + 2] = std::cos(light.Theta * 0.5f);
            params[count * 4 + 3] = std::cos(light.Phi * 0.5f);
            attenuation[count * 3 + 0] = light.Attenuation0;
            attenuation[count * 3 + 1] = light.Attenuation1;
            attenuation[count * 3 + 2] = light.Attenuation2;
            ++count;
        }
        if (changed(c.light_count, count))
            glUniform1i(p.light_count, count);
        if (changedBytes(c.light_type, types, sizeof(types)))
            glUniform1iv(p.light_type, kGLMaxLights, types);
        if (changedBytes(c.lights, lights, sizeof(lights)))
        {
            glUniform4fv(p.light_diffuse, kGLMaxLights, diffuse);
            glUniform4fv(p.light_specular, kGLMaxLights, specular);
            glUniform4fv(p.light_ambient, kGLMaxLights, light_ambient);
            glUniform4fv(p.light_params, kGLMaxLights, params);
            glUniform3fv(p.light_position, kGLMaxLights, position);
            glUniform3fv(p.light_direction, kGLMaxLights, direction);
            glUniform3fv(p.light_attenuation, kGLMaxLights, attenuation);
        }
    }

    GLfloat factor[4];
    toVec4(rs[D3DRS_TEXTUREFACTOR], factor);
    if (changedBytes(c.texture_factor, factor, sizeof(factor)))
        glUniform4fv(p.texture_factor, 1, factor);
    // The key is tested first, so a program without the alpha test leaves its cached reference
    // alone. Only the low byte counts: 0x180 is sent as 128.
    if (p.key.alpha_test && changed(c.alpha_ref, GLint(rs[D3DRS_ALPHAREF] & 0xFF)))
        glUniform1i(p.alpha_ref, c.alpha_ref);
}

// A fail operation other than KEEP would alter the stencil, so it rules out a true result at once.
// Otherwise the comparison is evaluated once for the shared value: EQUAL with reference 1 and
// value 0 gives true under a full mask.
bool stencilFailsEverywhere(const DWORD* _rs, DWORD _value)
{
    if (_rs[D3DRS_STENCILFAIL] != D3DSTENCILOP_KEEP)
        return false;
    // Both sides are masked as the stencil test does it. With a mask of 0 both become 0, so EQUAL
    // passes and the result is false.
    const DWORD mask = _rs[D3DRS_STENCILMASK] & 0xFF;
    const DWORD reference = _rs[D3DRS_STENCILREF] & mask;
    const DWORD value = _value & mask;
    switch (_rs[D3DRS_STENCILFUNC])
    {
        case D3DCMP_NEVER:
            return true;
        case D3DCMP_LESS:
            return !(reference < value);
        case D3DCMP_EQUAL:
            return !(reference == value);
        case D3DCMP_LESSEQUAL:
            return !(reference <= value);
        case D3DCMP_GREATER:
            return !(reference > value);
        case D3DCMP_NOTEQUAL:
            return !(reference != value);
        case D3DCMP_GREATEREQUAL:
            return !(reference >= value);
        default:
            return false;
    }
}

// Errs towards true: it ignores the comparison, so an operation that can never be reached still
// counts. An unset operation of 0 counts as well, although glStencilOpOf turns it into GL_KEEP.
bool stencilMayWrite(const DWORD* _rs)
{
    return (_rs[D3DRS_STENCILWRITEMASK] & 0xFF) != 0 &&
           (_rs[D3DRS_STENCILFAIL] != D3DSTENCILOP_KEEP ||
            _rs[D3DRS_STENCILZFAIL] != D3DSTENCILOP_KEEP ||
            _rs[D3DRS_STENCILPASS] != D3DSTENCILOP_KEEP);
}

}  // namespace Platform
