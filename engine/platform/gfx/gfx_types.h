/*
 * Supplies the constants, enums and plain records that pass between the engine and a graphics
 * backend, with a few constexpr helpers to pack and test values. Results are signed 32-bit numbers
 * judged by their sign. The enums fix DWORD as their underlying type, so a state or flag value can
 * be handed over as a plain DWORD. Members of the records with a default here mostly start at
 * zero, and a caller or backend fills them in before they carry meaning.
 */
#pragma once
// The values and records of the graphics device layer. The numbers are the
// well-known public values of the device interface the engine was written
// against (result codes, states, formats, flexible vertex formats), so that the
// engine's code sets the same numbers its description gives; the names are
// ours, in this namespace.

#include <cstdint>

#include "base/math_types.h"
#include "base/types.h"

// Declared outside the namespace because the library's own type is global; inside it, this would
// name a different type. Only a pointer is kept, so the SDL headers are not needed here.
struct SDL_Window;

namespace Platform
{

using Engine::Bool;
using Engine::Byte;
using Engine::DWORD;
using Engine::Float;
using Engine::Int;
using Engine::Long;
using Engine::UInt;
using Engine::ULong;

// ---------------------------------------------------------------- results

using GfxResult = std::int32_t;

// Failure codes are written as unsigned hex above the signed range, and the cast keeps their bits.
// For example 0x80004005 becomes -2147467259, which is what makes the sign tests below work.
constexpr GfxResult gfxResult(std::uint32_t _code)
{
    return GfxResult(_code);
}

constexpr GfxResult D3D_OK = 0;
constexpr GfxResult S_OK = 0;
// Positive, so it counts as success in gfxSucceeded although it differs from D3D_OK. Comparing a
// result with D3D_OK would treat it as a failure.
constexpr GfxResult S_FALSE = 1;
constexpr GfxResult E_FAIL = gfxResult(0x80004005u);
constexpr GfxResult E_NOTIMPL = gfxResult(0x80004001u);
constexpr GfxResult E_NOINTERFACE = gfxResult(0x80004002u);
constexpr GfxResult E_POINTER = gfxResult(0x80004003u);
constexpr GfxResult E_UNEXPECTED = gfxResult(0x8000FFFFu);
constexpr GfxResult E_OUTOFMEMORY = gfxResult(0x8007000Eu);
constexpr GfxResult E_INVALIDARG = gfxResult(0x80070057u);

constexpr GfxResult D3DERR_OUTOFVIDEOMEMORY = gfxResult(0x8876017Cu);
constexpr GfxResult D3DERR_WRONGTEXTUREFORMAT = gfxResult(0x88760818u);
constexpr GfxResult D3DERR_UNSUPPORTEDCOLOROPERATION = gfxResult(0x88760819u);
constexpr GfxResult D3DERR_UNSUPPORTEDCOLORARG = gfxResult(0x8876081Au);
constexpr GfxResult D3DERR_UNSUPPORTEDALPHAOPERATION = gfxResult(0x8876081Bu);
constexpr GfxResult D3DERR_UNSUPPORTEDALPHAARG = gfxResult(0x8876081Cu);
constexpr GfxResult D3DERR_TOOMANYOPERATIONS = gfxResult(0x8876081Du);
constexpr GfxResult D3DERR_CONFLICTINGTEXTUREFILTER = gfxResult(0x8876081Eu);
constexpr GfxResult D3DERR_UNSUPPORTEDFACTORVALUE = gfxResult(0x8876081Fu);
constexpr GfxResult D3DERR_CONFLICTINGRENDERSTATE = gfxResult(0x88760821u);
constexpr GfxResult D3DERR_UNSUPPORTEDTEXTUREFILTER = gfxResult(0x88760822u);
constexpr GfxResult D3DERR_CONFLICTINGTEXTUREPALETTE = gfxResult(0x88760826u);
constexpr GfxResult D3DERR_DRIVERINTERNALERROR = gfxResult(0x88760827u);
constexpr GfxResult D3DERR_NOTFOUND = gfxResult(0x88760866u);
constexpr GfxResult D3DERR_MOREDATA = gfxResult(0x88760867u);
// A lost device cannot be used or reset yet, while D3DERR_DEVICENOTRESET means that a reset may
// now be tried. Callers need to tell the two apart to recover.
constexpr GfxResult D3DERR_DEVICELOST = gfxResult(0x88760868u);
constexpr GfxResult D3DERR_DEVICENOTRESET = gfxResult(0x88760869u);
constexpr GfxResult D3DERR_NOTAVAILABLE = gfxResult(0x8876086Au);
constexpr GfxResult D3DERR_INVALIDDEVICE = gfxResult(0x8876086Bu);
constexpr GfxResult D3DERR_INVALIDCALL = gfxResult(0x8876086Cu);
constexpr GfxResult D3DERR_DRIVERINVALIDCALL = gfxResult(0x8876086Du);

// The texture loader's own code for data it cannot decode.
constexpr GfxResult D3DXERR_INVALIDDATA = gfxResult(0x88760B59u);

// A set top bit makes the number negative, so a failure code needs no entry in a list to be
// recognised.
constexpr bool gfxFailed(GfxResult _result)
{
    return _result < 0;
}
constexpr bool gfxSucceeded(GfxResult _result)
{
    return _result >= 0;
}

// ---------------------------------------------------------------- formats and pools

enum eGfxFormat : DWORD
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    // Channels are named from the highest bits to the lowest. On a little-endian machine the bytes
    // of this format therefore lie in memory as blue, green, red, alpha.
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_R3G3B2 = 27,
    D3DFMT_A8 = 28,
    D3DFMT_A8R3G3B2 = 29,
    D3DFMT_X4R4G4B4 = 30,
    D3DFMT_A8P8 = 40,
    D3DFMT_P8 = 41,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_A4L4 = 52,
    D3DFMT_D16_LOCKABLE = 70,
    D3DFMT_D32 = 71,
    D3DFMT_D15S1 = 73,
    D3DFMT_D24S8 = 75,
    D3DFMT_D24X8 = 77,
    D3DFMT_D24X4S4 = 79,
    D3DFMT_D16 = 80,
    D3DFMT_VERTEXDATA = 100,
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    D3DFMT_DXT1 = 0x31545844,  // 'D' 'X' 'T' '1' in memory order
    // Only the top byte differs between the DXT codes: 0x31 is '1' and 0x32 is '2'. DXT2 and DXT4
    // store colours premultiplied by alpha, where DXT3 and DXT5 do not.
    D3DFMT_DXT2 = 0x32545844,
    D3DFMT_DXT3 = 0x33545844,
    D3DFMT_DXT4 = 0x34545844,
    D3DFMT_DXT5 = 0x35545844,
};

enum eGfxPool : DWORD
{
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

enum eGfxResourceType : DWORD
{
    D3DRTYPE_SURFACE = 1,
    D3DRTYPE_VOLUME = 2,
    D3DRTYPE_TEXTURE = 3,
    D3DRTYPE_VOLUMETEXTURE = 4,
    D3DRTYPE_CUBETEXTURE = 5,
    D3DRTYPE_VERTEXBUFFER = 6,
    D3DRTYPE_INDEXBUFFER = 7,
};

enum eGfxDeviceType : DWORD
{
    D3DDEVTYPE_HAL = 1,
    D3DDEVTYPE_REF = 2,
    D3DDEVTYPE_SW = 3,
};

constexpr UInt D3DADAPTER_DEFAULT = 0;

// Usage flags.
constexpr DWORD D3DUSAGE_RENDERTARGET = 0x1;
// Usage values are single bits, joined with | and tested with &, as cGfxTexture::isRenderTarget
// does for the render-target bit.
constexpr DWORD D3DUSAGE_DEPTHSTENCIL = 0x2;
constexpr DWORD D3DUSAGE_WRITEONLY = 0x8;
constexpr DWORD D3DUSAGE_SOFTWAREPROCESSING = 0x10;
constexpr DWORD D3DUSAGE_DONOTCLIP = 0x20;
constexpr DWORD D3DUSAGE_POINTS = 0x40;
constexpr DWORD D3DUSAGE_DYNAMIC = 0x200;

// Lock flags.
constexpr DWORD D3DLOCK_READONLY = 0x10;
constexpr DWORD D3DLOCK_NOSYSLOCK = 0x800;
// With this flag the caller promises to leave alone data that earlier draws may still read.
// D3DLOCK_DISCARD instead gives up the whole old contents.
constexpr DWORD D3DLOCK_NOOVERWRITE = 0x1000;
constexpr DWORD D3DLOCK_DISCARD = 0x2000;

// Clear flags.
constexpr DWORD D3DCLEAR_TARGET = 0x1;
// The three clear bits combine: 0x1 | 0x2 | 0x4 = 0x7 asks for colour, depth and stencil in one
// call.
constexpr DWORD D3DCLEAR_ZBUFFER = 0x2;
constexpr DWORD D3DCLEAR_STENCIL = 0x4;

// Device creation flags.
constexpr DWORD D3DCREATE_FPU_PRESERVE = 0x2;
constexpr DWORD D3DCREATE_MULTITHREADED = 0x4;
constexpr DWORD D3DCREATE_PUREDEVICE = 0x10;
constexpr DWORD D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr DWORD D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;
constexpr DWORD D3DCREATE_MIXED_VERTEXPROCESSING = 0x80;

enum eGfxSwapEffect : DWORD
{
    D3DSWAPEFFECT_DISCARD = 1,
    D3DSWAPEFFECT_FLIP = 2,
    D3DSWAPEFFECT_COPY = 3,
    D3DSWAPEFFECT_COPY_VSYNC = 4,
};

constexpr UInt D3DPRESENT_INTERVAL_DEFAULT = 0;
constexpr UInt D3DPRESENT_INTERVAL_ONE = 1;
// Uses the top bit, so it must stay unsigned and cannot be read as a count of frames to wait.
constexpr UInt D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

enum eGfxMultiSampleType : DWORD
{
    // Values other than none equal the number of samples per pixel.
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
};

enum eGfxBackBufferType : DWORD
{
    D3DBACKBUFFER_TYPE_MONO = 0,
};

enum eGfxStateBlockType : DWORD
{
    D3DSBT_ALL = 1,
    D3DSBT_PIXELSTATE = 2,
    D3DSBT_VERTEXSTATE = 3,
};

// ---------------------------------------------------------------- render states

enum eGfxRenderState : DWORD
{
    // The numbers serve as indices into the render state table, so they must stay below
    // kGfxRenderStateCount. The gaps are numbers with no name here.
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_LINEPATTERN = 10,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_LASTPIXEL = 16,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_SPECULARENABLE = 29,
    D3DRS_ZVISIBLE = 30,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // Fog start, end and density, like the point sizes and the tween factor, are floats whose bits
    // travel in the DWORD. 1.0f is passed as 0x3F800000; a numeric conversion to 1 would give a
    // tiny value instead.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_EDGEANTIALIAS = 40,
    D3DRS_ZBIAS = 47,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_STENCILWRITEMASK = 59,
    // The constant colour that texture stages read through D3DTA_TFACTOR.
    D3DRS_TEXTUREFACTOR = 60,
    // Texture coordinate set n uses 128 + n, so sets 0 to 7 take 128 to 135, just below
    // D3DRS_CLIPPING.
    D3DRS_WRAP0 = 128,
    D3DRS_CLIPPING = 136,
    D3DRS_LIGHTING = 137,
    D3DRS_AMBIENT = 139,
    D3DRS_FOGVERTEXMODE = 140,
    D3DRS_COLORVERTEX = 141,
    D3DRS_LOCALVIEWER = 142,
    D3DRS_NORMALIZENORMALS = 143,
    // The four material source states take eGfxMaterialColorSource values, choosing between the
    // material and a vertex colour.
    D3DRS_DIFFUSEMATERIALSOURCE = 145,
    D3DRS_SPECULARMATERIALSOURCE = 146,
    D3DRS_AMBIENTMATERIALSOURCE = 147,
    D3DRS_EMISSIVEMATERIALSOURCE = 148,
    D3DRS_VERTEXBLEND = 151,
    D3DRS_CLIPPLANEENABLE = 152,
    D3DRS_SOFTWAREVERTEXPROCESSING = 153,
    D3DRS_POINTSIZE = 154,
    D3DRS_POINTSIZE_MIN = 155,
    D3DRS_POINTSPRITEENABLE = 156,
    D3DRS_POINTSCALEENABLE = 157,
    D3DRS_MULTISAMPLEANTIALIAS = 161,
    D3DRS_MULTISAMPLEMASK = 162,
    D3DRS_POINTSIZE_MAX = 166,
    D3DRS_INDEXEDVERTEXBLENDENABLE = 167,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_TWEENFACTOR = 170,
    D3DRS_BLENDOP = 171,
};

// Render states are kept in a table of this many entries; higher numbers are refused.
constexpr UInt kGfxRenderStateCount = 256;

// The first two values match 0 and 1, so a plain boolean also works for D3DRS_ZENABLE.
enum eGfxZBufferType : DWORD
{
    D3DZB_FALSE = 0,
    D3DZB_TRUE = 1,
    D3DZB_USEW = 2,
};

enum eGfxFillMode : DWORD
{
    D3DFILL_POINT = 1,
    D3DFILL_WIREFRAME = 2,
    D3DFILL_SOLID = 3,
};

enum eGfxShadeMode : DWORD
{
    D3DSHADE_FLAT = 1,
    D3DSHADE_GOURAUD = 2,
    D3DSHADE_PHONG = 3,
};

enum eGfxBlend : DWORD
{
    D3DBLEND_ZERO = 1,
    D3DBLEND_ONE = 2,
    D3DBLEND_SRCCOLOR = 3,
    D3DBLEND_INVSRCCOLOR = 4,
    D3DBLEND_SRCALPHA = 5,
    D3DBLEND_INVSRCALPHA = 6,
    D3DBLEND_DESTALPHA = 7,
    D3DBLEND_INVDESTALPHA = 8,
    D3DBLEND_DESTCOLOR = 9,
    D3DBLEND_INVDESTCOLOR = 10,
    // The colour factor is the smaller of source alpha and one minus destination alpha; the alpha
    // factor is 1.
    D3DBLEND_SRCALPHASAT = 11,
    // Set as the source factor, this fixes both sides: source alpha for the source and its inverse
    // for the destination, whatever D3DRS_DESTBLEND holds.
    D3DBLEND_BOTHSRCALPHA = 12,
    D3DBLEND_BOTHINVSRCALPHA = 13,
};

enum eGfxBlendOp : DWORD
{
    D3DBLENDOP_ADD = 1,
    // Source minus destination; D3DBLENDOP_REVSUBTRACT takes destination minus source.
    D3DBLENDOP_SUBTRACT = 2,
    D3DBLENDOP_REVSUBTRACT = 3,
    D3DBLENDOP_MIN = 4,
    D3DBLENDOP_MAX = 5,
};

// Each value is one more than a mask of accepted outcomes: less is 1, equal is 2, greater is 4.
// Less-or-equal is 1 + 2 + 1 = 4 and not-equal is 1 + 4 + 1 = 6, so the order must not change.
enum eGfxCmpFunc : DWORD
{
    D3DCMP_NEVER = 1,
    D3DCMP_LESS = 2,
    D3DCMP_EQUAL = 3,
    D3DCMP_LESSEQUAL = 4,
    D3DCMP_GREATER = 5,
    D3DCMP_NOTEQUAL = 6,
    D3DCMP_GREATEREQUAL = 7,
    D3DCMP_ALWAYS = 8,
};

// The name tells which winding is thrown away, not which is kept: D3DCULL_CCW leaves clockwise
// triangles visible.
enum eGfxCull : DWORD
{
    D3DCULL_NONE = 1,
    D3DCULL_CW = 2,
    D3DCULL_CCW = 3,
};

enum eGfxStencilOp : DWORD
{
    D3DSTENCILOP_KEEP = 1,
    D3DSTENCILOP_ZERO = 2,
    D3DSTENCILOP_REPLACE = 3,
    // The SAT forms stop at the ends of the stencil range, while D3DSTENCILOP_INCR and
    // D3DSTENCILOP_DECR wrap around.
    D3DSTENCILOP_INCRSAT = 4,
    D3DSTENCILOP_DECRSAT = 5,
    D3DSTENCILOP_INVERT = 6,
    D3DSTENCILOP_INCR = 7,
    D3DSTENCILOP_DECR = 8,
};

// With n weights, n + 1 matrices are blended, the last weight being one minus the sum of the
// others. Zero already means disabled, so blending by one matrix of full weight needs the separate
// value 256.
enum eGfxVertexBlendFlags : DWORD
{
    D3DVBF_DISABLE = 0,
    D3DVBF_1WEIGHTS = 1,
    D3DVBF_2WEIGHTS = 2,
    D3DVBF_3WEIGHTS = 3,
    D3DVBF_TWEENING = 255,
    D3DVBF_0WEIGHTS = 256,
};

enum eGfxMaterialColorSource : DWORD
{
    D3DMCS_MATERIAL = 0,
    D3DMCS_COLOR1 = 1,
    D3DMCS_COLOR2 = 2,
};

// ---------------------------------------------------------------- texture stage states

enum eGfxTextureStageState : DWORD
{
    D3DTSS_COLOROP = 1,
    D3DTSS_COLORARG1 = 2,
    D3DTSS_COLORARG2 = 3,
    D3DTSS_ALPHAOP = 4,
    D3DTSS_ALPHAARG1 = 5,
    D3DTSS_ALPHAARG2 = 6,
    D3DTSS_BUMPENVMAT00 = 7,
    D3DTSS_BUMPENVMAT01 = 8,
    D3DTSS_BUMPENVMAT10 = 9,
    D3DTSS_BUMPENVMAT11 = 10,
    // The low 16 bits pick the coordinate set and the high bits can ask for generated coordinates,
    // so the whole value is not always a plain index.
    D3DTSS_TEXCOORDINDEX = 11,
    D3DTSS_ADDRESSU = 13,
    D3DTSS_ADDRESSV = 14,
    D3DTSS_BORDERCOLOR = 15,
    D3DTSS_MAGFILTER = 16,
    D3DTSS_MINFILTER = 17,
    D3DTSS_MIPFILTER = 18,
    // A float passed by its bits, as are the bump matrix entries and the luminance scale and
    // offset.
    D3DTSS_MIPMAPLODBIAS = 19,
    D3DTSS_MAXMIPLEVEL = 20,
    D3DTSS_MAXANISOTROPY = 21,
    D3DTSS_BUMPENVLSCALE = 22,
    D3DTSS_BUMPENVLOFFSET = 23,
    D3DTSS_TEXTURETRANSFORMFLAGS = 24,
    D3DTSS_ADDRESSW = 25,
    D3DTSS_COLORARG0 = 26,
    D3DTSS_ALPHAARG0 = 27,
    D3DTSS_RESULTARG = 28,
};

constexpr UInt kGfxTextureStageCount = 8;
// One more than the highest state, D3DTSS_RESULTARG at 28, so the state number can index a table
// directly. Entries 0 and 12 have no name. A new higher state must raise this count.
constexpr UInt kGfxTextureStageStateCount = 29;

enum eGfxTextureOp : DWORD
{
    // Ends the cascade: this stage and the later ones do nothing.
    D3DTOP_DISABLE = 1,
    D3DTOP_SELECTARG1 = 2,
    D3DTOP_SELECTARG2 = 3,
    D3DTOP_MODULATE = 4,
    D3DTOP_MODULATE2X = 5,
    D3DTOP_MODULATE4X = 6,
    D3DTOP_ADD = 7,
    // Adds the arguments and subtracts 0.5, so a value of 0.5 leaves the other unchanged.
    D3DTOP_ADDSIGNED = 8,
    D3DTOP_ADDSIGNED2X = 9,
    D3DTOP_SUBTRACT = 10,
    // Sum minus product: 0.5 and 0.5 give 1.0 - 0.25 = 0.75, which cannot pass 1 for inputs from 0
    // to 1.
    D3DTOP_ADDSMOOTH = 11,
    D3DTOP_BLENDDIFFUSEALPHA = 12,
    D3DTOP_BLENDTEXTUREALPHA = 13,
    D3DTOP_BLENDFACTORALPHA = 14,
    D3DTOP_BLENDTEXTUREALPHAPM = 15,
    D3DTOP_BLENDCURRENTALPHA = 16,
};

// Texture arguments: a selector and modifier bits.
constexpr DWORD D3DTA_SELECTMASK = 0x0F;
constexpr DWORD D3DTA_DIFFUSE = 0x00;
constexpr DWORD D3DTA_CURRENT = 0x01;
constexpr DWORD D3DTA_TEXTURE = 0x02;
constexpr DWORD D3DTA_TFACTOR = 0x03;
constexpr DWORD D3DTA_SPECULAR = 0x04;
// Modifiers lie above the selector mask. D3DTA_TEXTURE | D3DTA_COMPLEMENT is 0x12; masking with
// 0x0F gives back 0x02, and the extra bit asks for one minus the value.
constexpr DWORD D3DTA_COMPLEMENT = 0x10;
constexpr DWORD D3DTA_ALPHAREPLICATE = 0x20;

enum eGfxTextureAddress : DWORD
{
    D3DTADDRESS_WRAP = 1,
    D3DTADDRESS_MIRROR = 2,
    D3DTADDRESS_CLAMP = 3,
    D3DTADDRESS_BORDER = 4,
    D3DTADDRESS_MIRRORONCE = 5,
};

enum eGfxTextureFilter : DWORD
{
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,
};

// ---------------------------------------------------------------- transforms, drawing

enum eGfxTransformState : DWORD
{
    D3DTS_VIEW = 2,
    D3DTS_PROJECTION = 3,
    // Stage n uses 16 + n; 16 to 23 covers the eight texture stages.
    D3DTS_TEXTURE0 = 16,
    D3DTS_TEXTURE7 = 23,
    D3DTS_WORLD = 256,
    D3DTS_WORLD1 = 257,
    D3DTS_WORLD2 = 258,
    D3DTS_WORLD3 = 259,
};

// World matrix n of indexed vertex blending.
constexpr eGfxTransformState D3DTS_WORLDMATRIX(UInt _index)
{
    // Index 0 gives D3DTS_WORLD, 3 gives 259 like D3DTS_WORLD3, and 255 gives 511. The enum's
    // fixed underlying type makes values without an enumerator valid.
    return eGfxTransformState(256 + _index);
}

// Indexed vertex blending addresses world matrices 0..255.
constexpr UInt kGfxWorldMatrixCount = 256;

// For n primitives the vertex counts are n, 2n, n + 1, 3n, n + 2 and n + 2, in the order listed.
enum eGfxPrimitiveType : DWORD
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};

// Flexible vertex format bits.
constexpr DWORD D3DFVF_RESERVED0 = 0x001;
// The position is a three-bit field, not separate flags: D3DFVF_XYZB1 (0x006) contains the bits of
// both D3DFVF_XYZ and D3DFVF_XYZRHW. Mask first and compare for equality; testing one bit would
// mistake one layout for another.
constexpr DWORD D3DFVF_POSITION_MASK = 0x00E;
constexpr DWORD D3DFVF_XYZ = 0x002;
constexpr DWORD D3DFVF_XYZRHW = 0x004;
constexpr DWORD D3DFVF_XYZB1 = 0x006;
constexpr DWORD D3DFVF_XYZB2 = 0x008;
constexpr DWORD D3DFVF_XYZB3 = 0x00A;
constexpr DWORD D3DFVF_XYZB4 = 0x00C;
constexpr DWORD D3DFVF_XYZB5 = 0x00E;
constexpr DWORD D3DFVF_NORMAL = 0x010;
constexpr DWORD D3DFVF_PSIZE = 0x020;
constexpr DWORD D3DFVF_DIFFUSE = 0x040;
constexpr DWORD D3DFVF_SPECULAR = 0x080;
constexpr DWORD D3DFVF_TEXCOUNT_MASK = 0xF00;
// The count of coordinate sets is the masked field shifted down: XYZ, NORMAL and TEX2 make 0x212,
// and (0x212 & 0xF00) >> 8 is 2.
constexpr DWORD D3DFVF_TEXCOUNT_SHIFT = 8;
constexpr DWORD D3DFVF_TEX0 = 0x000;
constexpr DWORD D3DFVF_TEX1 = 0x100;
constexpr DWORD D3DFVF_TEX2 = 0x200;
constexpr DWORD D3DFVF_TEX3 = 0x300;
constexpr DWORD D3DFVF_TEX4 = 0x400;
// The last blend value holds four matrix indices as bytes instead of a float weight.
constexpr DWORD D3DFVF_LASTBETA_UBYTE4 = 0x1000;

enum eGfxLightType : DWORD
{
    D3DLIGHT_POINT = 1,
    D3DLIGHT_SPOT = 2,
    D3DLIGHT_DIRECTIONAL = 3,
};

// Capability bits the engine looks at.
constexpr DWORD D3DPTEXTURECAPS_PERSPECTIVE = 0x1;
constexpr DWORD D3DPTEXTURECAPS_POW2 = 0x2;
constexpr DWORD D3DPTEXTURECAPS_ALPHA = 0x4;
constexpr DWORD D3DPTEXTURECAPS_SQUAREONLY = 0x20;
constexpr DWORD D3DPTEXTURECAPS_NONPOW2CONDITIONAL = 0x100;

// The bit for a stencil operation is 1 << (operation - 1): D3DSTENCILOP_INVERT is 6, giving 0x20.
constexpr DWORD D3DSTENCILCAPS_KEEP = 0x01;
constexpr DWORD D3DSTENCILCAPS_ZERO = 0x02;
constexpr DWORD D3DSTENCILCAPS_REPLACE = 0x04;
constexpr DWORD D3DSTENCILCAPS_INCRSAT = 0x08;
constexpr DWORD D3DSTENCILCAPS_DECRSAT = 0x10;
constexpr DWORD D3DSTENCILCAPS_INVERT = 0x20;
constexpr DWORD D3DSTENCILCAPS_INCR = 0x40;
constexpr DWORD D3DSTENCILCAPS_DECR = 0x80;

// Version tokens of vertex shader programs.
constexpr DWORD D3DVS_VERSION(DWORD _major, DWORD _minor)
{
    // Version 1.1 becomes 0xFFFE0101. The parts are not masked, so a minor number above 255 would
    // run into the major one.
    return 0xFFFE0000u | (_major << 8) | _minor;
}

// A colour packed as 0xAARRGGBB.
constexpr DWORD gfxColorArgb(DWORD _a, DWORD _r, DWORD _g, DWORD _b)
{
    // Each channel is cut to eight bits so that excess cannot spill into its neighbour; 256
    // therefore becomes 0, not 255. Inputs 255, 128, 64, 0 give 0xFF804000.
    return ((_a & 0xFF) << 24) | ((_r & 0xFF) << 16) | ((_g & 0xFF) << 8) | (_b & 0xFF);
}

// ---------------------------------------------------------------- records

struct sGfxRect
{
    Long left = 0;
    Long top = 0;
    // Right and bottom lie just outside the area, so the width is right - left and the height
    // bottom - top.
    Long right = 0;
    Long bottom = 0;
};

struct sGfxPoint
{
    Long x = 0;
    Long y = 0;
};

struct sGfxDisplayMode
{
    UInt Width = 0;
    UInt Height = 0;
    UInt RefreshRate = 0;
    eGfxFormat Format = D3DFMT_UNKNOWN;
};

struct sGfxPresentParameters
{
    UInt BackBufferWidth = 0;
    UInt BackBufferHeight = 0;
    eGfxFormat BackBufferFormat = D3DFMT_UNKNOWN;
    UInt BackBufferCount = 0;
    eGfxMultiSampleType MultiSampleType = D3DMULTISAMPLE_NONE;
    // Zero is not a named swap effect, which is why the cast is needed; it marks a field nobody
    // has set.
    eGfxSwapEffect SwapEffect = eGfxSwapEffect(0);
    SDL_Window* hDeviceWindow = nullptr;
    Bool Windowed = false;
    Bool EnableAutoDepthStencil = false;
    eGfxFormat AutoDepthStencilFormat = D3DFMT_UNKNOWN;
    DWORD Flags = 0;
    UInt FullScreen_RefreshRateInHz = 0;
    UInt FullScreen_PresentationInterval = 0;
};

struct sGfxCaps
{
    eGfxDeviceType DeviceType = D3DDEVTYPE_HAL;
    UInt AdapterOrdinal = 0;
    DWORD TextureCaps = 0;
    DWORD StencilCaps = 0;
    UInt MaxTextureWidth = 0;
    UInt MaxTextureHeight = 0;
    UInt MaxAnisotropy = 0;
    UInt MaxTextureBlendStages = 0;
    UInt MaxSimultaneousTextures = 0;
    UInt MaxActiveLights = 0;
    UInt MaxVertexBlendMatrices = 0;
    // The highest usable index, not a count: 256 matrices would be reported as 255.
    UInt MaxVertexBlendMatrixIndex = 0;
    UInt MaxPrimitiveCount = 0;
    UInt MaxVertexIndex = 0;
    UInt MaxStreams = 0;
    UInt MaxStreamStride = 0;
    // Tokens from D3DVS_VERSION order by major and then minor number, so a minimum version can be
    // checked with >=.
    DWORD VertexShaderVersion = 0;
    UInt MaxVertexShaderConst = 0;
};

struct sGfxMaterial
{
    Engine::DXColor Diffuse;
    Engine::DXColor Ambient;
    Engine::DXColor Specular;
    Engine::DXColor Emissive;
    Float Power = 0.0f;
};

struct sGfxLight
{
    eGfxLightType Type = D3DLIGHT_DIRECTIONAL;
    Engine::DXColor Diffuse;
    Engine::DXColor Specular;
    Engine::DXColor Ambient;
    Engine::Vector3 Position;
    Engine::Vector3 Direction;
    Float Range = 0.0f;
    Float Falloff = 0.0f;
    // Brightness is divided by A0 + A1 * d + A2 * d * d at distance d. With 0, 0.5 and 0, a point
    // 4 units away gets half the light. Directional lights have no distance and ignore these.
    Float Attenuation0 = 0.0f;
    Float Attenuation1 = 0.0f;
    Float Attenuation2 = 0.0f;
    // Full cone angles in radians: full brightness inside Theta, none outside Phi, with Falloff
    // shaping the change between them.
    Float Theta = 0.0f;
    Float Phi = 0.0f;
};

struct sGfxSurfaceDesc
{
    eGfxFormat Format = D3DFMT_UNKNOWN;
    eGfxResourceType Type = D3DRTYPE_SURFACE;
    DWORD Usage = 0;
    eGfxPool Pool = D3DPOOL_DEFAULT;
    UInt Size = 0;
    eGfxMultiSampleType MultiSampleType = D3DMULTISAMPLE_NONE;
    UInt Width = 0;
    UInt Height = 0;
};

struct sGfxLockedRect
{
    // Bytes from one row to the next, not pixels. A cGfxSurface 256 pixels wide has a pitch of
    // 1024. Advance a byte pointer by this to change rows.
    Int Pitch = 0;
    void* pBits = nullptr;
};

struct sGfxVertexBufferDesc
{
    eGfxFormat Format = D3DFMT_VERTEXDATA;
    eGfxResourceType Type = D3DRTYPE_VERTEXBUFFER;
    DWORD Usage = 0;
    eGfxPool Pool = D3DPOOL_DEFAULT;
    UInt Size = 0;
    DWORD FVF = 0;
};

struct sGfxIndexBufferDesc
{
    // Goes with two-byte indices; cGfxIndexBuffer::indexSize gives four only for D3DFMT_INDEX32.
    eGfxFormat Format = D3DFMT_INDEX16;
    eGfxResourceType Type = D3DRTYPE_INDEXBUFFER;
    DWORD Usage = 0;
    eGfxPool Pool = D3DPOOL_DEFAULT;
    UInt Size = 0;
};

}  // namespace Platform
