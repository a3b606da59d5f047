#pragma once
// The shader programs of the OpenGL backend. Together they stand in for the
// fixed-function pipeline the engine sets up: transforms with indexed vertex
// blending, per-vertex lighting (directional, point and spot lights, the
// material and its colour sources, the ambient state), pre-transformed
// vertices, the operations of texture stage 0 with the texture factor,
// specular addition, flat shading and the alpha test. One source serves
// them all; each program is built for one set of switches (sGLProgramKey),
// which are constants in its shaders, so that a software rasteriser runs only
// the operations a draw takes instead of branching on every setting at every
// pixel.

#include <cstdint>
#include <string>

namespace Platform
{

// Attribute locations the vertex formats are bound to.
enum eGLAttribute
{
    GLA_POSITION = 0,
    GLA_WEIGHTS = 1,
    GLA_INDICES = 2,
    GLA_NORMAL = 3,
    GLA_DIFFUSE = 4,
    GLA_SPECULAR = 5,
    GLA_TEXCOORD = 6,
};

// The binding point of the block of world matrices.
constexpr unsigned kGLWorldBlockBinding = 0;
constexpr int kGLMaxLights = 8;

// The switches of a program. Fields that a draw's other switches make
// meaningless are zero, so that such draws share a program.
struct sGLProgramKey
{
    // The vertex shader's.
    std::uint8_t pretransformed = 0;
    std::uint8_t blend_weights = 0;
    std::uint8_t indexed_blend = 0;
    std::uint8_t weight_count = 0;
    std::uint8_t lighting = 0;
    std::uint8_t has_normal = 0;
    std::uint8_t has_diffuse = 0;
    std::uint8_t has_specular = 0;
    std::uint8_t normalize_normals = 0;
    std::uint8_t color_vertex = 0;
    std::uint8_t diffuse_source = 0;
    std::uint8_t ambient_source = 0;
    std::uint8_t specular_source = 0;
    std::uint8_t emissive_source = 0;
    std::uint8_t specular_enable = 0;
    std::uint8_t local_viewer = 0;
    // The fragment shader's.
    std::uint8_t flat_shading = 0;
    std::uint8_t color_op = 0;
    std::uint8_t color_arg1 = 0;
    std::uint8_t color_arg2 = 0;
    std::uint8_t alpha_op = 0;
    std::uint8_t alpha_arg1 = 0;
    std::uint8_t alpha_arg2 = 0;
    std::uint8_t alpha_test = 0;
    std::uint8_t alpha_func = 0;
    std::uint8_t specular_add = 0;
};

// The uniform values last given to a program, so that a draw sends only what
// changed. Starts with bytes no value has.
struct sGLUniformCache
{
    float target_size[2];
    float world0[16];
    float view[16];
    float projection[16];
    float material[17];
    float ambient[4];
    float texture_factor[4];
    int alpha_ref;
    int light_count;
    int light_type[kGLMaxLights];
    float lights[kGLMaxLights * 25];
};

struct sGLProgram
{
    unsigned program = 0;
    sGLProgramKey key;
    sGLUniformCache cache;

    int pretransformed = -1;
    int target_size = -1;
    int world0 = -1;
    int view = -1;
    int projection = -1;
    int blend_weights = -1;
    int indexed_blend = -1;
    int weight_count = -1;
    int lighting = -1;
    int has_normal = -1;
    int has_diffuse = -1;
    int has_specular = -1;
    int normalize_normals = -1;
    int color_vertex = -1;
    int diffuse_source = -1;
    int ambient_source = -1;
    int specular_source = -1;
    int emissive_source = -1;
    int material_diffuse = -1;
    int material_ambient = -1;
    int material_specular = -1;
    int material_emissive = -1;
    int material_power = -1;
    int ambient = -1;
    int specular_enable = -1;
    int local_viewer = -1;
    int light_count = -1;
    int light_type = -1;
    int light_diffuse = -1;
    int light_specular = -1;
    int light_ambient = -1;
    int light_position = -1;
    int light_direction = -1;
    int light_params = -1;
    int light_attenuation = -1;

    int texture = -1;
    int flat_shading = -1;
    int color_op = -1;
    int color_arg1 = -1;
    int color_arg2 = -1;
    int alpha_op = -1;
    int alpha_arg1 = -1;
    int alpha_arg2 = -1;
    int texture_factor = -1;
    int alpha_test = -1;
    int alpha_func = -1;
    int alpha_ref = -1;
    int specular_add = -1;
};

// Compiles and links the program of _key in the current context; false with
// the compiler's log in _error.
bool buildGLProgram(sGLProgram& _program, const sGLProgramKey& _key, std::string& _error);
void destroyGLProgram(sGLProgram& _program);

}  // namespace Platform
