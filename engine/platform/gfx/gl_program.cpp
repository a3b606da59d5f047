/*
 * Builds OpenGL programs that do the work of a fixed-function pipeline: blending of world
 * matrices, lighting, one texture stage and the alpha test. The switches in a program key become
 * constants placed in front of two shared shader bodies, so each key gets a program of its own in
 * which the compiler can drop the branches not taken. Values that change without a new program,
 * such as matrices, lights and the material, stay uniforms, and their locations are stored in the
 * program structure for the drawing code. An OpenGL context must be current for building and
 * destroying alike.
 */
#include "platform/gfx/gl_program.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace Platform
{

namespace
{

// Matrices arrive as the engine keeps them (row vectors, rows in memory
// order), which GLSL reads as the transposed matrix: M * v here is v * M
// there. Clip space is turned from the device's conventions into OpenGL's at
// the end: pixel centres half a pixel over, rows numbered downwards (render
// targets are stored with the top row first) and depth from 0..1.
const char* kVertexShader = R"(
layout(location = 0) in vec4 a_position;
layout(location = 1) in vec4 a_weights;
layout(location = 2) in vec4 a_indices;
layout(location = 3) in vec3 a_normal;
layout(location = 4) in vec4 a_diffuse;
layout(location = 5) in vec4 a_specular;
layout(location = 6) in vec2 a_texcoord;

layout(std140) uniform WorldMatrices
{
    mat4 u_world[256];
};

uniform vec2 u_target_size;
uniform mat4 u_world0;
uniform mat4 u_view;
uniform mat4 u_projection;

uniform vec4 u_material_diffuse;
uniform vec4 u_material_ambient;
uniform vec4 u_material_specular;
uniform vec4 u_material_emissive;
uniform float u_material_power;
uniform vec4 u_ambient;
uniform int u_light_count;
uniform int u_light_type[8];
uniform vec4 u_light_diffuse[8];
uniform vec4 u_light_specular[8];
uniform vec4 u_light_ambient[8];
uniform vec3 u_light_position[8];
uniform vec3 u_light_direction[8];
uniform vec4 u_light_params[8];
uniform vec3 u_light_attenuation[8];

out vec4 v_diffuse;
out vec4 v_specular;
flat out vec4 v_diffuse_flat;
flat out vec4 v_specular_flat;
out vec2 v_texcoord;

mat3 normalMatrix(mat4 m)
{
    mat3 a = mat3(m);
    if (abs(determinant(a)) < 1e-20)
        return a;
    return transpose(inverse(a));
}

vec4 colorSource(int source, vec4 material)
{
    if (u_color_vertex)
    {
        if (source == 1 && u_has_diffuse)
            return a_diffuse;
        if (source == 2 && u_has_specular)
            return a_specular;
    }
    return material;
}

float weight(int i)
{
    return i < u_weight_count ? a_weights[i] : 0.0;
}

void main()
{
    vec4 diffuse = u_has_diffuse ? a_diffuse : vec4(1.0);
    vec4 specular = u_has_specular ? a_specular : vec4(0.0);
    v_texcoord = a_texcoord;

    if (u_pretransformed)
    {
        float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;
        vec2 ndc = (2.0 * a_position.xy + 1.0) / u_target_size - 1.0;
        gl_Position = vec4(ndc * w, (2.0 * a_position.z - 1.0) * w, w);
        v_diffuse = diffuse;
        v_specular = specular;
        v_diffuse_flat = diffuse;
        v_specular_flat = specular;
        return;
    }

    vec4 p = vec4(a_position.xyz, 1.0);
    vec4 pv;
    vec3 nv;
    if (u_blend_weights == 0)
    {
        mat4 wv = u_view * u_world0;
        pv = wv * p;
        nv = normalMatrix(wv) * a_normal;
    }
    else
    {
        pv = vec4(0.0);
        nv = vec3(0.0);
        float last = 1.0;
        for (int i = 0; i <= u_blend_weights; ++i)
        {
            float w = last;
            if (i < u_blend_weights)
            {
                w = weight(i);
                last -= w;
            }
            int index = u_indexed_blend ? int(a_indices[i] + 0.5) : i;
            mat4 wv = u_view * u_world[clamp(index, 0, 255)];
            pv += w * (wv * p);
            nv += w * (normalMatrix(wv) * a_normal);
        }
    }

    if (u_lighting)
    {
        vec3 position = pv.xyz / (pv.w != 0.0 ? pv.w : 1.0);
        vec3 normal = u_has_normal ? (u_normalize_normals ? normalize(nv) : nv) : vec3(0.0);
        vec3 to_viewer = u_local_viewer ? normalize(-position) : vec3(0.0, 0.0, -1.0);
        vec4 diffuse_source = colorSource(u_diffuse_source, u_material_diffuse);
        vec4 ambient_source = colorSource(u_ambient_source, u_material_ambient);
        vec4 specular_source = colorSource(u_specular_source, u_material_specular);
        vec4 emissive_source = colorSource(u_emissive_source, u_material_emissive);
        vec3 ambient_sum = vec3(0.0);
        vec3 diffuse_sum = vec3(0.0);
        vec3 specular_sum = vec3(0.0);
        for (int i = 0; i < u_light_count; ++i)
        {
            vec3 to_light;
            float attenuation = 1.0;
            if (u_light_type[i] == 3)
            {
                to_light = -u_light_direction[i];
            }
            else
            {
                vec3 d = u_light_position[i] - position;
                float distance = length(d);
                if (distance > u_light_params[i].x)
                    continue;
                to_light = distance > 0.0 ? d / distance : vec3(0.0);
                vec3 k = u_light_attenuation[i];
                float denominator = k.x + k.y * distance + k.z * distance * distance;
                attenuation = denominator > 0.0 ? 1.0 / denominator : 1.0;
                if (u_light_type[i] == 2)
                {
                    float rho = dot(-to_light, u_light_direction[i]);
                    float inner = u_light_params[i].z;
                    float outer = u_light_params[i].w;
                    float spot = 1.0;
                    if (rho <= outer)
                        spot = 0.0;
                    else if (rho <= inner)
                        spot = pow((rho - outer) / max(inner - outer, 1e-6), u_light_params[i].y);
                    attenuation *= spot;
                }
            }
            float n_dot_l = max(dot(normal, to_light), 0.0);
            ambient_sum += attenuation * u_light_ambient[i].rgb;
            diffuse_sum += attenuation * n_dot_l * u_light_diffuse[i].rgb;
            if (u_specular_enable && n_dot_l > 0.0)
            {
                vec3 h = normalize(to_viewer + to_light);
                specular_sum += attenuation * pow(max(dot(normal, h), 0.0), u_material_power) *
                                u_light_specular[i].rgb;
            }
        }
        diffuse.rgb = emissive_source.rgb + u_ambient.rgb * ambient_source.rgb +
                      ambient_sum * ambient_source.rgb + diffuse_sum * diffuse_source.rgb;
        diffuse.a = diffuse_source.a;
        specular = vec4(specular_sum * specular_source.rgb, specular_source.a);
        diffuse = clamp(diffuse, 0.0, 1.0);
        specular = clamp(specular, 0.0, 1.0);
    }

    v_diffuse = diffuse;
    v_specular = specular;
    v_diffuse_flat = diffuse;
    v_specular_flat = specular;

    vec4 clip = u_projection * pv;
    clip.x += clip.w / u_target_size.x;
    clip.y = -clip.y + clip.w / u_target_size.y;
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
}
)";

// Computes one texture stage, adds the specular colour if asked and then tests alpha. In an
// argument the low four bits pick the source, 0x10 inverts it and 0x20 spreads its alpha over all
// channels, in that order: 0x12 is one minus the texture. Operation 1 switches a stage off: for
// colour it leaves the diffuse colour and skips the alpha operation too, for alpha it keeps the
// diffuse alpha. Operations not listed in combine multiply the arguments, and comparisons not
// listed in compare pass.
const char* kFragmentShader = R"(
in vec4 v_diffuse;
in vec4 v_specular;
flat in vec4 v_diffuse_flat;
flat in vec4 v_specular_flat;
in vec2 v_texcoord;

uniform sampler2D u_texture;
uniform vec4 u_texture_factor;
uniform int u_alpha_ref;

out vec4 o_color;

vec4 argument(int a, vec4 diffuse, vec4 tex, vec4 specular)
{
    int selector = a & 15;
    vec4 v = diffuse;
    if (selector == 2)
        v = tex;
    else if (selector == 3)
        v = u_texture_factor;
    else if (selector == 4)
        v = specular;
    if ((a & 0x10) != 0)
        v = vec4(1.0) - v;
    if ((a & 0x20) != 0)
        v = vec4(v.a);
    return v;
}

vec4 combine(int op, vec4 a1, vec4 a2, vec4 diffuse, vec4 tex)
{
    if (op == 2) return a1;
    if (op == 3) return a2;
    if (op == 5) return 2.0 * a1 * a2;
    if (op == 6) return 4.0 * a1 * a2;
    if (op == 7) return a1 + a2;
    if (op == 8) return a1 + a2 - 0.5;
    if (op == 9) return 2.0 * (a1 + a2 - 0.5);
    if (op == 10) return a1 - a2;
    if (op == 11) return a1 + a2 - a1 * a2;
    if (op == 12) return mix(a2, a1, diffuse.a);
    if (op == 13) return mix(a2, a1, tex.a);
    if (op == 14) return mix(a2, a1, u_texture_factor.a);
    if (op == 15) return a1 + a2 * (1.0 - tex.a);
    if (op == 16) return mix(a2, a1, diffuse.a);
    return a1 * a2;
}

bool compare(int func, int value, int reference)
{
    if (func == 1) return false;
    if (func == 2) return value < reference;
    if (func == 3) return value == reference;
    if (func == 4) return value <= reference;
    if (func == 5) return value > reference;
    if (func == 6) return value != reference;
    if (func == 7) return value >= reference;
    return true;
}

void main()
{
    vec4 diffuse = u_flat ? v_diffuse_flat : v_diffuse;
    vec4 specular = u_flat ? v_specular_flat : v_specular;
    vec4 tex = texture(u_texture, v_texcoord);
    vec4 color = diffuse;
    if (u_color_op != 1)
    {
        vec4 c = combine(u_color_op, argument(u_color_arg1, diffuse, tex, specular),
                         argument(u_color_arg2, diffuse, tex, specular), diffuse, tex);
        color.rgb = clamp(c.rgb, 0.0, 1.0);
        if (u_alpha_op != 1)
        {
            vec4 a = combine(u_alpha_op, argument(u_alpha_arg1, diffuse, tex, specular),
                             argument(u_alpha_arg2, diffuse, tex, specular), diffuse, tex);
            color.a = clamp(a.a, 0.0, 1.0);
        }
    }
    if (u_specular_add)
        color.rgb = clamp(color.rgb + specular.rgb, 0.0, 1.0);
    // The reference is compared with the alpha as the 8-bit value it stands for.
    if (u_alpha_test && !compare(u_alpha_func, int(floor(color.a * 255.0 + 0.5)), u_alpha_ref))
        discard;
    o_color = color;
}
)";

// The switches as constants in front of a shader's source.
std::string constants(std::initializer_list<std::pair<const char*, int>> _ints,
                      std::initializer_list<std::pair<const char*, int>> _bools)
{
    // GLSL wants the version line ahead of everything else, which is why it is written here and
    // not in the shader bodies. A pair such as u_color_op and 4 becomes "const int u_color_op =
    // 4;". The bodies use these names without declaring them, so a switch left out of the lists
    // makes the shader fail to compile.
    std::string text = "#version 330 core\n";
    for (const auto& [name, value] : _ints)
        text += "const int " + std::string(name) + " = " + std::to_string(value) + ";\n";
    for (const auto& [name, value] : _bools)
        text += "const bool " + std::string(name) + (value ? " = true;\n" : " = false;\n");
    return text;
}

// Returns the shader, which the caller must delete, or 0 with the compiler's log in _error. _error
// is left alone on success.
unsigned compile(GLenum _type, const std::string& _head, const char* _body, std::string& _error)
{
    GLuint shader = glCreateShader(_type);
    // OpenGL joins the two strings into one source. Passing no lengths means that both must end in
    // a zero, and OpenGL copies them, so _head may go away afterwards.
    const char* parts[2] = {_head.c_str(), _body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The log is filled with zeros and OpenGL is told of one byte less than there is, so the
        // text ends in a zero even if nothing is written. A reported length of 0 gives two bytes,
        // of which OpenGL may use one.
        std::vector<char> log(std::size_t(length > 0 ? length : 1) + 1, 0);
        glGetShaderInfoLog(shader, GLsizei(log.size() - 1), nullptr, log.data());
        _error = log.data();
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Compiles, links and looks up the uniforms. On failure it returns false with the log in _error,
// deletes what it created and leaves _program as it was. On success it overwrites _program without
// deleting a program already in it, so destroyGLProgram has to come first when one is being
// replaced.
bool buildGLProgram(sGLProgram& _program, const sGLProgramKey& _key, std::string& _error)
{
    const sGLProgramKey& k = _key;
    // With blend_weights above 0 the shader uses one matrix more than that, and the last one gets
    // what is left of 1: weights 0.5 and 0.3 leave 0.2 for the third. Weights beyond weight_count
    // read as 0, so their share goes to the last matrix as well. With 0 it reads u_world0 and not
    // the block of world matrices.
    const std::string vertex_head = constants({{"u_blend_weights", k.blend_weights},
                                               {"u_weight_count", k.weight_count},
                                               {"u_diffuse_source", k.diffuse_source},
                                               {"u_ambient_source", k.ambient_source},
                                               {"u_specular_source", k.specular_source},
                                               {"u_emissive_source", k.emissive_source}},
                                              {{"u_pretransformed", k.pretransformed},
                                               {"u_indexed_blend", k.indexed_blend},
                                               {"u_lighting", k.lighting},
                                               {"u_has_normal", k.has_normal},
                                               {"u_has_diffuse", k.has_diffuse},
                                               {"u_has_specular", k.has_specular},
                                               {"u_normalize_normals", k.normalize_normals},
                                               {"u_color_vertex", k.color_vertex},
                                               {"u_specular_enable", k.specular_enable},
                                               {"u_local_viewer", k.local_viewer}});
    // The alpha function is a constant here while its reference value stays a uniform, so changing
    // the reference needs no other program.
    const std::string fragment_head = constants({{"u_color_op", k.color_op},
                                                 {"u_color_arg1", k.color_arg1},
                                                 {"u_color_arg2", k.color_arg2},
                                                 {"u_alpha_op", k.alpha_op},
                                                 {"u_alpha_arg1", k.alpha_arg1},
                                                 {"u_alpha_arg2", k.alpha_arg2},
                                                 {"u_alpha_func", k.alpha_func}},
                                                {{"u_flat", k.flat_shading},
                                                 {"u_alpha_test", k.alpha_test},
                                                 {"u_specular_add", k.specular_add}});
    GLuint vertex = compile(GL_VERTEX_SHADER, vertex_head, kVertexShader, _error);
    if (!vertex)
        return false;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_head, kFragmentShader, _error);
    if (!fragment)
    {
        // The vertex shader is not attached to a program yet, so nothing else would free it.
        glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked by this and goes when the program is deleted, so the
    // failure path below has just the program to delete.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(std::size_t(length > 0 ? length : 1) + 1, 0);
        glGetProgramInfoLog(program, GLsizei(log.size() - 1), nullptr, log.data());
        _error = log.data();
        glDeleteProgram(program);
        return false;
    }
    _program.program = program;
    _program.key = _key;
    // With every byte 0xFF an integer in the cache reads as -1 and a float as NaN, not as the zero
    // a uniform holds after linking. This needs the cache to be plain data.
    std::memset(&_program.cache, 0xFF, sizeof(_program.cache));
    // OpenGL returns -1 for a name that is no active uniform. That holds for the switches turned
    // into constants, such as u_lighting, and for uniforms this variant never reads. Setting
    // location -1 is silently ignored, so callers can set them without a check.
    auto at = [&](const char* _name) { return glGetUniformLocation(program, _name); };
    _program.pretransformed = at("u_pretransformed");
    // Turns pixels into clip space, so it must be the size of the target being drawn to. At a
    // width of 640 a pretransformed x of 0 becomes 1/640 - 1, the centre of the first pixel;
    // projected vertices are moved by the same 1/640, half a pixel.
    _program.target_size = at("u_target_size");
    _program.world0 = at("u_world0");
    _program.view = at("u_view");
    // After this matrix the shader maps depth with 2z - w: for w = 1, depths 0, 0.5 and 1 become
    // -1, 0 and 1.
    _program.projection = at("u_projection");
    _program.blend_weights = at("u_blend_weights");
    _program.indexed_blend = at("u_indexed_blend");
    _program.weight_count = at("u_weight_count");
    _program.lighting = at("u_lighting");
    _program.has_normal = at("u_has_normal");
    _program.has_diffuse = at("u_has_diffuse");
    _program.has_specular = at("u_has_specular");
    _program.normalize_normals = at("u_normalize_normals");
    _program.color_vertex = at("u_color_vertex");
    _program.diffuse_source = at("u_diffuse_source");
    _program.ambient_source = at("u_ambient_source");
    _program.specular_source = at("u_specular_source");
    _program.emissive_source = at("u_emissive_source");
    // The material colours are the fallback in colorSource: they are used if vertex colours are
    // off, if the source is neither 1 nor 2, or if the vertex lacks the colour asked for.
    _program.material_diffuse = at("u_material_diffuse");
    _program.material_ambient = at("u_material_ambient");
    _program.material_specular = at("u_material_specular");
    _program.material_emissive = at("u_material_emissive");
    _program.material_power = at("u_material_power");
    _program.ambient = at("u_ambient");
    _program.specular_enable = at("u_specular_enable");
    _program.local_viewer = at("u_local_viewer");
    // Must not exceed 8, the length of the light arrays the shader's loop indexes.
    _program.light_count = at("u_light_count");
    _program.light_type = at("u_light_type");
    _program.light_diffuse = at("u_light_diffuse");
    _program.light_specular = at("u_light_specular");
    _program.light_ambient = at("u_light_ambient");
    _program.light_position = at("u_light_position");
    _program.light_direction = at("u_light_direction");
    // Holds the range in x, the cone's exponent in y and the cosines of its inner and outer angle
    // in z and w. With inner 0.9, outer 0.8 and exponent 1, a light at cosine 0.85 is at half
    // strength; at 0.8 or below it adds nothing.
    _program.light_params = at("u_light_params");
    // Factors for the constant, linear and squared distance: 1, 0.1 and 0 at distance 10 give 1 /
    // 2, half the light. A sum that is not positive counts as no attenuation.
    _program.light_attenuation = at("u_light_attenuation");
    _program.texture = at("u_texture");
    _program.flat_shading = at("u_flat");
    _program.color_op = at("u_color_op");
    _program.color_arg1 = at("u_color_arg1");
    _program.color_arg2 = at("u_color_arg2");
    _program.alpha_op = at("u_alpha_op");
    _program.alpha_arg1 = at("u_alpha_arg1");
    _program.alpha_arg2 = at("u_alpha_arg2");
    _program.texture_factor = at("u_texture_factor");
    _program.alpha_test = at("u_alpha_test");
    _program.alpha_func = at("u_alpha_func");
    // Compared as an integer with alpha scaled to 0..255 and rounded: an alpha of 0.5 is tested as
    // 128.
    _program.alpha_ref = at("u_alpha_ref");
    _program.specular_add = at("u_specular_add");
    // GLSL 3.30 cannot name the binding point in the shader, so it is set here, once per program.
    // The block's 256 matrices take 64 bytes each, 16384 in all, which is the smallest block size
    // limit OpenGL allows an implementation to have.
    GLuint block = glGetUniformBlockIndex(program, "WorldMatrices");
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(program, block, kGLWorldBlockBinding);
    // The texture is always on unit 0.
    glUseProgram(program);
    // glUniform1i acts on the program in use, which is why the new one is bound first. It stays
    // bound on return, so a caller that tracks the current program has to take this into account.
    glUniform1i(_program.texture, 0);
    return true;
}

// Skips a program that was never built. Resetting the whole structure drops the old name and
// locations, which OpenGL may give to another program later.
void destroyGLProgram(sGLProgram& _program)
{
    if (_program.program)
        glDeleteProgram(_program.program);
    _program = sGLProgram();
}

}  // namespace Platform
