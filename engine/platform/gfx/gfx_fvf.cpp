/*
 * Turns a vertex format code into byte offsets. One running offset passes over the elements in
 * their fixed order in memory, and each optional block records where its element starts before
 * adding its size, so the blocks must stay in this order. The layout is written along the way:
 * after a false return it may be partly filled and must not be used.
 */
#include "platform/gfx/gfx_fvf.h"

namespace Platform
{

Bool describeFvf(DWORD _fvf, sFvfLayout& _layout)
{
    _layout = sFvfLayout();
    // Bit 0 marks a shader handle; bits 13 to 15 are unused; above bit 15 only
    // the texture coordinate sizes of the sets present may be set.
    if (_fvf & (D3DFVF_RESERVED0 | 0xE000u))
        return false;

    const DWORD position = _fvf & D3DFVF_POSITION_MASK;
    UInt offset = 0;
    if (position == D3DFVF_XYZ)
    {
        offset = 12;
    }
    else if (position == D3DFVF_XYZRHW)
    {
        _layout.pretransformed = true;
        offset = 16;
    }
    else if (position >= D3DFVF_XYZB1 && position <= D3DFVF_XYZB5)
    {
        // The position codes rise by 2, so XYZB1 (6) less XYZRHW (4) gives 1 beta.
        const UInt betas = (position - D3DFVF_XYZRHW) / 2;
        offset = 12;
        _layout.weights_offset = offset;
        _layout.weight_count = betas;
        if (_fvf & D3DFVF_LASTBETA_UBYTE4)
        {
            // The last beta holds the four indices instead of a float: XYZB4 gives 3 weights at
            // 12, indices at 24 and the next element at 28.
            _layout.weight_count = betas - 1;
            _layout.has_indices = true;
            _layout.indices_offset = offset + 4 * (betas - 1);
        }
        offset += 4 * betas;
    }
    else
    {
        return false;
    }
    // The index flag needs a beta to live in, so it is refused with the other positions.
    if ((_fvf & D3DFVF_LASTBETA_UBYTE4) && !_layout.has_indices)
        return false;

    if (_fvf & D3DFVF_NORMAL)
    {
        _layout.has_normal = true;
        _layout.normal_offset = offset;
        offset += 12;
    }
    if (_fvf & D3DFVF_PSIZE)
    {
        _layout.has_point_size = true;
        _layout.point_size_offset = offset;
        offset += 4;
    }
    if (_fvf & D3DFVF_DIFFUSE)
    {
        _layout.has_diffuse = true;
        _layout.diffuse_offset = offset;
        offset += 4;
    }
    if (_fvf & D3DFVF_SPECULAR)
    {
        _layout.has_specular = true;
        _layout.specular_offset = offset;
        offset += 4;
    }

    const UInt tex_count = (_fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (tex_count > 8)
        return false;
    // Two bits a set from bit 16: 0 two floats, 1 three, 2 four, 3 one.
    const DWORD size_bits = _fvf >> 16;
    // Size bits above the last set present must be 0; with 8 sets all 16 bits are in use.
    if (tex_count < 8 && (size_bits >> (2 * tex_count)) != 0)
        return false;
    static const UInt kFloats[4] = {2, 3, 4, 1};
    _layout.tex_count = tex_count;
    for (UInt i = 0; i < tex_count; ++i)
    {
        _layout.tex_offset[i] = offset;
        _layout.tex_floats[i] = kFloats[(size_bits >> (2 * i)) & 3];
        offset += 4 * _layout.tex_floats[i];
    }
    _layout.size = offset;
    return true;
}

}  // namespace Platform
