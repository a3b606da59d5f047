#pragma once
// Where each element of a flexible vertex format lies in a vertex.

#include "platform/gfx/gfx_types.h"

namespace Platform
{

struct sFvfLayout
{
    UInt size = 0;
    // Position: 3 floats, or 4 (x, y, z, 1/w) for pre-transformed vertices.
    Bool pretransformed = false;
    UInt position_offset = 0;
    // Blend weights (floats) and the four byte-sized matrix indices.
    UInt weight_count = 0;
    UInt weights_offset = 0;
    Bool has_indices = false;
    UInt indices_offset = 0;
    Bool has_normal = false;
    UInt normal_offset = 0;
    Bool has_point_size = false;
    UInt point_size_offset = 0;
    Bool has_diffuse = false;
    UInt diffuse_offset = 0;
    Bool has_specular = false;
    UInt specular_offset = 0;
    UInt tex_count = 0;
    UInt tex_offset[8] = {};
    UInt tex_floats[8] = {};
};

// False for a format with no position or with bits that mean nothing.
Bool describeFvf(DWORD _fvf, sFvfLayout& _layout);

}  // namespace Platform
