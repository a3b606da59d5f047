#pragma once
// The one shader program of the OpenGL backend. It stands in for the
// fixed-function pipeline the engine sets up: transforms with indexed vertex
// blending, per-vertex lighting (directional, point and spot lights, the
// material and its colour sources, the ambient state), pre-transformed
// vertices, the operations of texture stage 0 with the texture factor,
// specular addition, flat shading and the alpha test.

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

struct sGLProgram
{
    unsigned program = 0;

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

// Compiles and links the program in the current context; false with the
// compiler's log in _error.
bool buildGLProgram(sGLProgram& _program, std::string& _error);
void destroyGLProgram(sGLProgram& _program);

}  // namespace Platform
