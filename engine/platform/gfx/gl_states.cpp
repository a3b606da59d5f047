#include "platform/gfx/gl_states.h"

#include <cmath>
#include <cstring>

namespace Platform
{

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

void toVec4(DWORD _argb, GLfloat _out[4])
{
    _out[0] = GLfloat((_argb >> 16) & 0xFF) / 255.0f;
    _out[1] = GLfloat((_argb >> 8) & 0xFF) / 255.0f;
    _out[2] = GLfloat(_argb & 0xFF) / 255.0f;
    _out[3] = GLfloat((_argb >> 24) & 0xFF) / 255.0f;
}

void setColor(GLint _location, const Engine::DXColor& _color)
{
    glUniform4f(_location, _color.r, _color.g, _color.b, _color.a);
}

void applyGLRenderStates(const DWORD* _rs, cGfxSurface* _depth)
{
    if (_rs[D3DRS_ALPHABLENDENABLE])
    {
        glEnable(GL_BLEND);
        GLenum source = glBlendFactor(_rs[D3DRS_SRCBLEND]);
        GLenum dest = glBlendFactor(_rs[D3DRS_DESTBLEND]);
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
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
    }

    if (depth && depth->hasStencil() && _rs[D3DRS_STENCILENABLE])
    {
        glEnable(GL_STENCIL_TEST);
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
        glStencilMask(0);
    }

    // The device's clockwise (on a screen whose rows go down) is OpenGL's
    // counter-clockwise here, rows being stored top first.
    switch (_rs[D3DRS_CULLMODE])
    {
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
    glColorMask((mask & 1) ? GL_TRUE : GL_FALSE, (mask & 2) ? GL_TRUE : GL_FALSE,
                (mask & 4) ? GL_TRUE : GL_FALSE, (mask & 8) ? GL_TRUE : GL_FALSE);
    glDisable(GL_SCISSOR_TEST);
}

void setGLUniforms(const sGLProgram& _program, std::vector<Byte>& _uploaded_world,
                   GLuint _world_buffer, const sGfxState& _state, const sFvfLayout& _layout,
                   GLfloat _width, GLfloat _height)
{
    const sGLProgram& p = _program;
    const DWORD* rs = _state.render;
    glUniform1i(p.pretransformed, _layout.pretransformed ? 1 : 0);
    glUniform2f(p.target_size, _width, _height);
    glUniformMatrix4fv(p.world0, 1, GL_FALSE, _state.world[0].m);
    glUniformMatrix4fv(p.view, 1, GL_FALSE, _state.view.m);
    glUniformMatrix4fv(p.projection, 1, GL_FALSE, _state.projection.m);

    const DWORD blend = rs[D3DRS_VERTEXBLEND];
    const GLint weights =
        (blend >= D3DVBF_1WEIGHTS && blend <= D3DVBF_3WEIGHTS) ? GLint(blend) : 0;
    glUniform1i(p.blend_weights, weights);
    glUniform1i(p.indexed_blend,
                (rs[D3DRS_INDEXEDVERTEXBLENDENABLE] && _layout.has_indices) ? 1 : 0);
    glUniform1i(p.weight_count, GLint(_layout.weight_count));
    if (weights > 0)
    {
        static_assert(sizeof(Engine::Matrix4) == 64);
        const std::size_t bytes = kGfxWorldMatrixCount * sizeof(Engine::Matrix4);
        if (_uploaded_world.size() != bytes ||
            std::memcmp(_uploaded_world.data(), _state.world.data(), bytes) != 0)
        {
            _uploaded_world.assign(reinterpret_cast<const Byte*>(_state.world.data()),
                                    reinterpret_cast<const Byte*>(_state.world.data()) + bytes);
            glBindBuffer(GL_UNIFORM_BUFFER, _world_buffer);
            glBufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(bytes), _uploaded_world.data());
        }
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, kGLWorldBlockBinding, _world_buffer);

    const bool lighting = rs[D3DRS_LIGHTING] && !_layout.pretransformed;
    glUniform1i(p.lighting, lighting ? 1 : 0);
    glUniform1i(p.has_normal, _layout.has_normal ? 1 : 0);
    glUniform1i(p.has_diffuse, _layout.has_diffuse ? 1 : 0);
    glUniform1i(p.has_specular, _layout.has_specular ? 1 : 0);
    if (lighting)
    {
        glUniform1i(p.normalize_normals, rs[D3DRS_NORMALIZENORMALS] ? 1 : 0);
        glUniform1i(p.color_vertex, rs[D3DRS_COLORVERTEX] ? 1 : 0);
        glUniform1i(p.diffuse_source, GLint(rs[D3DRS_DIFFUSEMATERIALSOURCE]));
        glUniform1i(p.ambient_source, GLint(rs[D3DRS_AMBIENTMATERIALSOURCE]));
        glUniform1i(p.specular_source, GLint(rs[D3DRS_SPECULARMATERIALSOURCE]));
        glUniform1i(p.emissive_source, GLint(rs[D3DRS_EMISSIVEMATERIALSOURCE]));
        setColor(p.material_diffuse, _state.material.Diffuse);
        setColor(p.material_ambient, _state.material.Ambient);
        setColor(p.material_specular, _state.material.Specular);
        setColor(p.material_emissive, _state.material.Emissive);
        glUniform1f(p.material_power, _state.material.Power);
        GLfloat ambient[4];
        toVec4(rs[D3DRS_AMBIENT], ambient);
        glUniform4fv(p.ambient, 1, ambient);
        glUniform1i(p.specular_enable, rs[D3DRS_SPECULARENABLE] ? 1 : 0);
        glUniform1i(p.local_viewer, rs[D3DRS_LOCALVIEWER] ? 1 : 0);

        GLint types[kGLMaxLights] = {};
        GLfloat diffuse[kGLMaxLights * 4] = {};
        GLfloat specular[kGLMaxLights * 4] = {};
        GLfloat light_ambient[kGLMaxLights * 4] = {};
        GLfloat position[kGLMaxLights * 3] = {};
        GLfloat direction[kGLMaxLights * 3] = {};
        GLfloat params[kGLMaxLights * 4] = {};
        GLfloat attenuation[kGLMaxLights * 3] = {};
        const Engine::Matrix4& v = _state.view;
        int count = 0;
        for (const auto& entry : _state.lights)
        {
            if (!entry.second.enabled)
                continue;
            if (count == kGLMaxLights)
                break;
            const sGfxLight& light = entry.second.light;
            types[count] = GLint(light.Type);
            const Engine::DXColor* colors[3] = {&light.Diffuse, &light.Specular,
                                                &light.Ambient};
            GLfloat* targets[3] = {diffuse, specular, light_ambient};
            for (int c = 0; c < 3; ++c)
            {
                targets[c][count * 4 + 0] = colors[c]->r;
                targets[c][count * 4 + 1] = colors[c]->g;
                targets[c][count * 4 + 2] = colors[c]->b;
                targets[c][count * 4 + 3] = colors[c]->a;
            }
            // Lights are given in world space; lighting is done in view space.
            const Engine::Vector3& lp = light.Position;
            for (int i = 0; i < 3; ++i)
            {
                position[count * 3 + i] =
                    lp.x * v.m[i] + lp.y * v.m[4 + i] + lp.z * v.m[8 + i] + v.m[12 + i];
            }
            const Engine::Vector3& ld = light.Direction;
            GLfloat d[3];
            for (int i = 0; i < 3; ++i)
                d[i] = ld.x * v.m[i] + ld.y * v.m[4 + i] + ld.z * v.m[8 + i];
            const GLfloat length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            for (int i = 0; i < 3; ++i)
                direction[count * 3 + i] = length > 0.0f ? d[i] / length : 0.0f;
            params[count * 4 + 0] = light.Range;
            params[count * 4 + 1] = light.Falloff;
            params[count * 4 + 2] = std::cos(light.Theta * 0.5f);
            params[count * 4 + 3] = std::cos(light.Phi * 0.5f);
            attenuation[count * 3 + 0] = light.Attenuation0;
            attenuation[count * 3 + 1] = light.Attenuation1;
            attenuation[count * 3 + 2] = light.Attenuation2;
            ++count;
        }
        glUniform1i(p.light_count, count);
        glUniform1iv(p.light_type, kGLMaxLights, types);
        glUniform4fv(p.light_diffuse, kGLMaxLights, diffuse);
        glUniform4fv(p.light_specular, kGLMaxLights, specular);
        glUniform4fv(p.light_ambient, kGLMaxLights, light_ambient);
        glUniform3fv(p.light_position, kGLMaxLights, position);
        glUniform3fv(p.light_direction, kGLMaxLights, direction);
        glUniform4fv(p.light_params, kGLMaxLights, params);
        glUniform3fv(p.light_attenuation, kGLMaxLights, attenuation);
    }

    const DWORD* ts = _state.stage[0];
    glUniform1i(p.texture, 0);
    glUniform1i(p.flat_shading, rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0);
    glUniform1i(p.color_op, GLint(ts[D3DTSS_COLOROP]));
    glUniform1i(p.color_arg1, GLint(ts[D3DTSS_COLORARG1]));
    glUniform1i(p.color_arg2, GLint(ts[D3DTSS_COLORARG2]));
    glUniform1i(p.alpha_op, GLint(ts[D3DTSS_ALPHAOP]));
    glUniform1i(p.alpha_arg1, GLint(ts[D3DTSS_ALPHAARG1]));
    glUniform1i(p.alpha_arg2, GLint(ts[D3DTSS_ALPHAARG2]));
    GLfloat factor[4];
    toVec4(rs[D3DRS_TEXTUREFACTOR], factor);
    glUniform4fv(p.texture_factor, 1, factor);
    glUniform1i(p.alpha_test, rs[D3DRS_ALPHATESTENABLE] ? 1 : 0);
    glUniform1i(p.alpha_func, GLint(rs[D3DRS_ALPHAFUNC]));
    glUniform1i(p.alpha_ref, GLint(rs[D3DRS_ALPHAREF] & 0xFF));
    glUniform1i(p.specular_add, rs[D3DRS_SPECULARENABLE] ? 1 : 0);
}

}  // namespace Platform
