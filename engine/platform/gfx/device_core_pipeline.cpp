// The checking core's states, state blocks, vertex input, shaders and drawing.

#include <algorithm>
#include <cstring>

#include "platform/gfx/device_core.h"
#include "platform/gfx/device_core_detail.h"
#include "platform/gfx/gfx_names.h"

namespace Platform
{

namespace
{

using namespace DeviceCoreDetail;

// Parses a vertex declaration of stream 0; fills the layout the fixed-function
// drawing understands: register 0 position, 1 blend weights, 2 normal,
// 5 diffuse, 6 specular, 7.. texture coordinates.
Bool parseDeclaration(const DWORD* _tokens, std::vector<DWORD>& _copy, sFvfLayout& _layout)
{
    // Clearing the layout first means an element absent from the declaration keeps its default.
    // The offsets are running byte sums: a three-float position (register 0), a three-float normal
    // (register 3), a colour (register 5) and two-float texture coordinates (register 7) land at
    // 0, 12, 24 and 28, and the size becomes 36.
    _layout = sFvfLayout();
    // Bytes taken by each element type, indexed by the token's type field: types 0 to 3 are one to
    // four floats, the others packed values of 4 or 8 bytes.
    static const UInt kSizes[8] = {4, 8, 12, 16, 4, 4, 4, 8};
    UInt offset = 0;
    Bool has_position = false;
    // A declaration is short; a stream without its end token is refused
    // before it can be read past.
    for (UInt i = 0; i < 64; ++i)
    {
        const DWORD token = _tokens[i];
        // The token is copied before it is tested, so the stored declaration includes its end
        // token.
        _copy.push_back(token);
        if (token == 0xFFFFFFFFu)
        {
            // The end token fixes the vertex size as the sum of the elements and skips so far.
            // Without a three-float position the declaration is refused even if it is well formed.
            _layout.size = offset;
            return has_position;
        }
        // The top three bits give the token's kind. Only stream selectors (1) and stream data (2)
        // are accepted here, besides the end token caught above.
        const DWORD kind = token >> 29;
        if (kind == 1)
        {
            // Stream selector: only stream 0 is fed.
            if ((token & 0xF) != 0)
                return false;
            continue;
        }
        if (kind != 2)
            return false;
        // Within stream data, bit 28 marks a gap instead of an element. It moves the offset
        // without filling any field: a count of 3 skips 12 bytes.
        if (token & 0x10000000u)
        {
            // Skip a number of DWORDs.
            offset += 4 * ((token >> 16) & 0xF);
            continue;
        }
        const DWORD type = (token >> 16) & 0xF;
        const DWORD reg = token & 0x1F;
        // The type field has four bits and could reach 15, so this check also keeps the index into
        // kSizes within its eight entries.
        if (type > 7)
            return false;
        switch (reg)
        {
            case 0:
                has_position = type == 2;
                _layout.position_offset = offset;
                break;
            case 1:
                // The byte size divided by four gives the number of weights: type 0 has one, type
                // 2 has three.
                _layout.weight_count = kSizes[type] / 4;
                _layout.weights_offset = offset;
                break;
            case 2:
                // Register 2 carries the blend indices and counts only as type 5, four packed
                // bytes; the normal is read from register 3. With another type the flag stays
                // false, yet the element still takes its bytes in the vertex.
                _layout.has_indices = type == 5;
                _layout.indices_offset = offset;
                break;
            case 3:
                _layout.has_normal = type == 2;
                _layout.normal_offset = offset;
                break;
            case 5:
                _layout.has_diffuse = type == 4;
                _layout.diffuse_offset = offset;
                break;
            case 6:
                _layout.has_specular = type == 4;
                _layout.specular_offset = offset;
                break;
            default:
                // Registers 7 to 14 map to texture sets 0 to 7. Other registers that reach this
                // case fill no field, but their bytes are still added to the offset below.
                if (reg >= 7 && reg < 15)
                {
                    const UInt set = reg - 7;
                    // The count follows the highest set named, not the number of elements: a
                    // declaration with only register 9 gives set 2 and a count of 3.
                    if (set >= _layout.tex_count)
                        _layout.tex_count = set + 1;
                    _layout.tex_offset[set] = offset;
                    // The float types 0 to 3 hold one to four coordinates; every other type is
                    // entered as two.
                    _layout.tex_floats[set] = type <= 3 ? type + 1 : 2;
                }
                break;
        }
        offset += kSizes[type];
    }
    // Reached only when 64 tokens went by without an end token.
    return false;
}

}  // namespace

// Lists take separate vertices for each primitive, while strips and fans share them: 4 triangles
// need 12 vertices as a list but 6 as a strip. An unknown type gives 0. A strip of zero primitives
// would still give 1 or 2, so draw refuses an empty call before asking.
UInt primitiveVertexCount(eGfxPrimitiveType _type, UInt _count)
{
    switch (_type)
    {
        case D3DPT_POINTLIST:
            return _count;
        case D3DPT_LINELIST:
            return _count * 2;
        case D3DPT_LINESTRIP:
            return _count + 1;
        case D3DPT_TRIANGLELIST:
            return _count * 3;
        case D3DPT_TRIANGLESTRIP:
        case D3DPT_TRIANGLEFAN:
            return _count + 2;
    }
    return 0;
}

// ---------------------------------------------------------------- states

GfxResult cGfxDeviceCore::setTransform(eGfxTransformState _state, const Engine::Matrix4* _matrix)
{
    // One text serves every exit, so refused calls are logged as well. The lambda runs inside
    // logged, and only when the log is on, so it must have no side effects.
    const auto call = [&]
    { return std::string("setTransform(" + getTransformStateName(_state) + ")"); };
    if (!_matrix)
        return logged(D3DERR_INVALIDCALL, call);
    // The matrix is copied into the slot its state names, with the texture and world ranges
    // indexed from their first state. A state outside these ranges is refused and changes nothing.
    if (_state == D3DTS_VIEW)
        m_state.view = *_matrix;
    else if (_state == D3DTS_PROJECTION)
        m_state.projection = *_matrix;
    else if (_state >= D3DTS_TEXTURE0 && _state <= D3DTS_TEXTURE7)
        m_state.texture_transforms[_state - D3DTS_TEXTURE0] = *_matrix;
    else if (_state >= D3DTS_WORLD && _state < D3DTS_WORLD + kGfxWorldMatrixCount)
        m_state.world[_state - D3DTS_WORLD] = *_matrix;
    else
        return logged(D3DERR_INVALIDCALL, call);
    return logged(D3D_OK, call);
}

// Mirrors the ranges of setTransform; the two must change together, or a matrix could be set that
// cannot be read back. On refusal the caller's matrix is left untouched.
GfxResult cGfxDeviceCore::getTransform(eGfxTransformState _state, Engine::Matrix4* _matrix)
{
    const auto call = [&]
    { return std::string("getTransform(" + getTransformStateName(_state) + ")"); };
    if (!_matrix)
        return logged(D3DERR_INVALIDCALL, call);
    if (_state == D3DTS_VIEW)
        *_matrix = m_state.view;
    else if (_state == D3DTS_PROJECTION)
        *_matrix = m_state.projection;
    else if (_state >= D3DTS_TEXTURE0 && _state <= D3DTS_TEXTURE7)
        *_matrix = m_state.texture_transforms[_state - D3DTS_TEXTURE0];
    else if (_state >= D3DTS_WORLD && _state < D3DTS_WORLD + kGfxWorldMatrixCount)
        *_matrix = m_state.world[_state - D3DTS_WORLD];
    else
        return logged(D3DERR_INVALIDCALL, call);
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setMaterial(const sGfxMaterial* _material)
{
    if (!_material)
        return logged(D3DERR_INVALIDCALL, "setMaterial(null)");
    m_state.material = *_material;
    return logged(D3D_OK, "setMaterial()");
}

GfxResult cGfxDeviceCore::getMaterial(sGfxMaterial* _material)
{
    if (!_material)
        return logged(D3DERR_INVALIDCALL, "getMaterial(null)");
    *_material = m_state.material;
    return logged(D3D_OK, "getMaterial()");
}

GfxResult cGfxDeviceCore::setLight(UInt _index, const sGfxLight* _light)
{
    const auto call = [&] { return std::string("setLight(" + num(_index) + ")"); };
    if (!_light || _light->Type < D3DLIGHT_POINT || _light->Type > D3DLIGHT_DIRECTIONAL)
        return logged(D3DERR_INVALIDCALL, call);
    // Indexing the map creates the slot on first use, with the light disabled. Setting a light
    // again replaces its values but keeps its enabled flag.
    m_state.lights[_index].light = *_light;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getLight(UInt _index, sGfxLight* _light)
{
    const auto call = [&] { return std::string("getLight(" + num(_index) + ")"); };
    // Looked up with find, because indexing the map would create the light that is being asked
    // for. A light neither set nor enabled or disabled before is refused.
    auto it = m_state.lights.find(_index);
    if (!_light || it == m_state.lights.end())
        return logged(D3DERR_INVALIDCALL, call);
    *_light = it->second.light;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::lightEnable(UInt _index, Bool _enable)
{
    const auto call = [&]
    { return std::string("lightEnable(" + num(_index) + ", " + num(_enable) + ")"); };
    auto it = m_state.lights.find(_index);
    if (it == m_state.lights.end())
    {
        // Enabling a light never set gives it the default light (white,
        // pointing along +z), as the device does.
        sGfxState::sLightSlot slot;
        slot.light.Type = D3DLIGHT_DIRECTIONAL;
        slot.light.Diffuse = Engine::DXColor(1.0f, 1.0f, 1.0f, 0.0f);
        slot.light.Direction = Engine::Vector3(0.0f, 0.0f, 1.0f);
        // The slot is made for a disabling call too, so after lightEnable(5, false) light 5 exists
        // and getLight returns the default light.
        it = m_state.lights.emplace(_index, slot).first;
    }
    it->second.enabled = _enable;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getLightEnable(UInt _index, Bool* _enable)
{
    const auto call = [&] { return std::string("getLightEnable(" + num(_index) + ")"); };
    auto it = m_state.lights.find(_index);
    if (!_enable || it == m_state.lights.end())
        return logged(D3DERR_INVALIDCALL, call);
    *_enable = it->second.enabled;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setRenderState(eGfxRenderState _state, DWORD _value)
{
    const auto call = [&]
    {
        return std::string(m_logging ? "setRenderState(" + getRenderStateName(_state) + ", " +
                                           num(_value) + ")"
                                     : std::string());
    };
    // The cast to unsigned lets one comparison refuse negative as well as too large states. The
    // value itself is stored unchecked.
    if (DWORD(_state) >= kGfxRenderStateCount)
        return logged(D3DERR_INVALIDCALL, call);
    m_state.render[_state] = _value;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getRenderState(eGfxRenderState _state, DWORD* _value)
{
    const auto call = [&]
    {
        return std::string(m_logging ? "getRenderState(" + getRenderStateName(_state) + ")"
                                     : std::string());
    };
    if (!_value || DWORD(_state) >= kGfxRenderStateCount)
        return logged(D3DERR_INVALIDCALL, call);
    *_value = m_state.render[_state];
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setTexture(UInt _stage, iGfxTexture* _texture)
{
    const auto call = [&]
    { return std::string("setTexture(" + num(_stage) + ", " + ptr(_texture) + ")"); };
    if (_stage >= kGfxTextureStageCount)
        return logged(D3DERR_INVALIDCALL, call);
    // The cast is unchecked, so the texture must be a cGfxTexture. Binding goes through
    // bindTexture instead of writing the state's pointer directly.
    bindTexture(_stage, static_cast<cGfxTexture*>(_texture));
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getTexture(UInt _stage, iGfxTexture** _texture)
{
    const auto call = [&] { return std::string("getTexture(" + num(_stage) + ")"); };
    if (!_texture || _stage >= kGfxTextureStageCount)
        return logged(D3DERR_INVALIDCALL, call);
    *_texture = m_state.textures[_stage];
    // The caller receives its own reference and must release it. An empty stage is no error: it
    // returns null with D3D_OK.
    if (*_texture)
        (*_texture)->addRef();
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setTextureStageState(UInt _stage, eGfxTextureStageState _type,
                                               DWORD _value)
{
    const auto call = [&]
    {
        return std::string(m_logging
                               ? "setTextureStageState(" + num(_stage) + ", " +
                                     getTextureStageStateName(_type) + ", " + num(_value) + ")"
                               : std::string());
    };
    // State 0 is refused although the array has room for it; valid types run from 1 to
    // kGfxTextureStageStateCount - 1.
    if (_stage >= kGfxTextureStageCount || DWORD(_type) >= kGfxTextureStageStateCount || _type == 0)
        return logged(D3DERR_INVALIDCALL, call);
    m_state.stage[_stage][_type] = _value;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getTextureStageState(UInt _stage, eGfxTextureStageState _type,
                                               DWORD* _value)
{
    const auto call = [&]
    {
        return std::string(m_logging ? "getTextureStageState(" + num(_stage) + ", " +
                                           getTextureStageStateName(_type) + ")"
                                     : std::string());
    };
    if (!_value || _stage >= kGfxTextureStageCount || DWORD(_type) >= kGfxTextureStageStateCount ||
        _type == 0)
        return logged(D3DERR_INVALIDCALL, call);
    *_value = m_state.stage[_stage][_type];
    return logged(D3D_OK, call);
}

// ---------------------------------------------------------------- state blocks

GfxResult cGfxDeviceCore::createStateBlock(eGfxStateBlockType _type, DWORD* _token)
{
    const auto call = [&] { return std::string("createStateBlock(" + num(_type) + ")"); };
    // Only the block of every state is made; nothing asks for the others.
    if (!_token || _type != D3DSBT_ALL)
        return logged(D3DERR_INVALIDCALL, call);
    *_token = 0;
    // The token was cleared above, so a failed creation hands back 0. Tokens are counted from 1,
    // which keeps 0 free to mean no block.
    if (GfxResult failure = creationFailure(GOK_STATE_BLOCK, D3DPOOL_SYSTEMMEM); gfxFailed(failure))
        return logged(failure, call);
    const DWORD token = m_next_state_block++;
    // Indexing the map makes an empty state, and copyState then fills it from the current one.
    // Later changes to the device reach the block only through captureStateBlock.
    copyState(m_state_blocks[token], m_state);
    *_token = token;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::captureStateBlock(DWORD _token)
{
    const auto call = [&] { return std::string("captureStateBlock(" + num(_token) + ")"); };
    auto it = m_state_blocks.find(_token);
    if (it == m_state_blocks.end())
        return logged(D3DERR_INVALIDCALL, call);
    copyState(it->second, m_state);
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::applyStateBlock(DWORD _token)
{
    const auto call = [&] { return std::string("applyStateBlock(" + num(_token) + ")"); };
    auto it = m_state_blocks.find(_token);
    if (it == m_state_blocks.end())
        return logged(D3DERR_INVALIDCALL, call);
    // The block itself is not changed, so it can be applied again. It may keep the handle of a
    // deleted shader, which is why the check below runs on every apply.
    copyState(m_state, it->second);
    // A shader deleted since the capture is not brought back.
    if ((m_state.vertex_shader & 1) && !m_shaders.count(m_state.vertex_shader))
        m_state.vertex_shader = 0;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::deleteStateBlock(DWORD _token)
{
    const auto call = [&] { return std::string("deleteStateBlock(" + num(_token) + ")"); };
    auto it = m_state_blocks.find(_token);
    if (it == m_state_blocks.end())
        return logged(D3DERR_INVALIDCALL, call);
    // sGfxState holds plain pointers and has no destructor of its own, so erasing the entry would
    // not release what it refers to. This has to come first.
    releaseState(it->second);
    m_state_blocks.erase(it);
    return logged(D3D_OK, call);
}

// ---------------------------------------------------------------- vertex input and shaders

GfxResult cGfxDeviceCore::setStreamSource(UInt _stream, iGfxVertexBuffer* _buffer, UInt _stride)
{
    const auto call = [&]
    {
        return std::string("setStreamSource(" + num(_stream) + ", " + ptr(_buffer) + ", " +
                           num(_stride) + ")");
    };
    if (_stream != 0)
        return logged(D3DERR_INVALIDCALL, call);
    bindStream(static_cast<cGfxVertexBuffer*>(_buffer));
    // The stride is not checked here, since the vertex format may still change before drawing;
    // draw compares the two.
    m_state.stream_stride = _stride;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setIndices(iGfxIndexBuffer* _buffer, UInt _base_vertex_index)
{
    const auto call = [&]
    { return std::string("setIndices(" + ptr(_buffer) + ", " + num(_base_vertex_index) + ")"); };
    bindIndices(static_cast<cGfxIndexBuffer*>(_buffer));
    // The base is added to every index when draw checks that the vertices lie inside the stream.
    m_state.base_vertex_index = _base_vertex_index;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setVertexShader(DWORD _handle)
{
    const auto call = [&] { return std::string("setVertexShader(" + hex(_handle) + ")"); };
    // Bit 0 tells the two kinds of handle apart: odd values name a created shader, even ones are a
    // vertex format code. createVertexShader sets that bit in the handles it gives out.
    if (_handle & 1)
    {
        if (!m_shaders.count(_handle))
            return logged(D3DERR_INVALIDCALL, call);
    }
    else
    {
        // This layout is only used to see whether the format can be described, and is then
        // dropped. currentLayout works it out again for each draw.
        sFvfLayout layout;
        if (!describeFvf(_handle, layout))
            return logged(D3DERR_INVALIDCALL, call);
    }
    m_state.vertex_shader = _handle;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::getVertexShader(DWORD* _handle)
{
    if (!_handle)
        return logged(D3DERR_INVALIDCALL, "getVertexShader()");
    *_handle = m_state.vertex_shader;
    return logged(D3D_OK, "getVertexShader()");
}

GfxResult cGfxDeviceCore::createVertexShader(const DWORD* _declaration, const DWORD* _function,
                                             UInt _function_size, DWORD* _handle, DWORD _usage)
{
    const auto call = [&]
    { return std::string("createVertexShader(" + num(_function_size) + ")"); };
    // Software processing is the only usage flag accepted. These refusals leave the caller's
    // handle as it was; every later failure leaves it 0.
    if (!_handle || !_declaration || (_usage & ~D3DUSAGE_SOFTWAREPROCESSING))
        return logged(D3DERR_INVALIDCALL, call);
    *_handle = 0;
    sGfxVertexShader shader;
    if (!parseDeclaration(_declaration, shader.declaration, shader.layout))
        return logged(D3DERR_INVALIDCALL, call);
    // The function may be null: the shader then consists of its declaration alone.
    if (_function)
    {
        // Version token first (vs.1.0 or vs.1.1), end token last.
        const UInt count = _function_size / 4;
        // The size is in bytes and must be whole tokens. The count is tested before the tokens are
        // read, so a size of 0 or 4 never touches them. With 12 bytes there are 3 tokens, and
        // index 2 must hold the end token.
        if (_function_size % 4 != 0 || count < 2 ||
            (_function[0] != D3DVS_VERSION(1, 0) && _function[0] != D3DVS_VERSION(1, 1)) ||
            _function[count - 1] != 0x0000FFFFu)
            return logged(D3DERR_INVALIDCALL, call);
        shader.function.assign(_function, _function + count);
    }
    if (GfxResult failure = creationFailure(GOK_VERTEX_SHADER, D3DPOOL_DEFAULT); gfxFailed(failure))
        return logged(failure, call);
    // Shifting the counter and setting bit 0 gives the handles 3, 5, 7 and so on.
    const DWORD handle = (m_next_shader++ << 1) | 1;
    // The reference is to the map's own entry, so whatever the backend changes in the shader is
    // kept.
    auto& stored = m_shaders[handle] = std::move(shader);
    if (!backendCreateVertexShader(stored))
    {
        // The entry is taken out again so that the handle cannot be bound. Its number is not given
        // out a second time.
        m_shaders.erase(handle);
        return logged(D3DERR_NOTAVAILABLE, call);
    }
    *_handle = handle;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::deleteVertexShader(DWORD _handle)
{
    const auto call = [&] { return std::string("deleteVertexShader(" + hex(_handle) + ")"); };
    auto it = m_shaders.find(_handle);
    if (it == m_shaders.end())
        return logged(D3DERR_INVALIDCALL, call);
    // The backend is told while the entry still exists, so findVertexShader can still answer for
    // this handle during the call.
    backendDeleteVertexShader(_handle);
    m_shaders.erase(it);
    // A deleted shader must not stay bound, or currentLayout would look up a missing handle.
    // Handles kept in state blocks are dealt with in applyStateBlock.
    if (m_state.vertex_shader == _handle)
        m_state.vertex_shader = 0;
    return logged(D3D_OK, call);
}

GfxResult cGfxDeviceCore::setVertexShaderConstant(UInt _register, const void* _data, UInt _count)
{
    const auto call = [&]
    { return std::string("setVertexShaderConstant(" + num(_register) + ", " + num(_count) + ")"); };
    // Subtracting instead of adding avoids an overflow, and the register is tested first so the
    // subtraction cannot wrap. From register 90, 6 constants fit and 7 are refused.
    if (!_data || _register >= kShaderConstantCount || _count > kShaderConstantCount - _register)
        return logged(D3DERR_INVALIDCALL, call);
    // Each register is four floats, 16 bytes, so register 2 starts at float 8. The copy does not
    // grow the vector, which must already hold all 96 registers (384 floats).
    std::memcpy(m_state.shader_constants.data() + std::size_t(_register) * 4, _data,
                std::size_t(_count) * 16);
    return logged(D3D_OK, call);
}

const sGfxVertexShader* cGfxDeviceCore::findVertexShader(DWORD _handle) const
{
    // The pointer leads into the map and stays valid while other shaders are added, until this one
    // is deleted.
    auto it = m_shaders.find(_handle);
    return it == m_shaders.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- drawing

GfxResult cGfxDeviceCore::currentLayout(sFvfLayout& _layout) const
{
    const DWORD handle = m_state.vertex_shader;
    if (handle & 1)
    {
        const sGfxVertexShader* shader = findVertexShader(handle);
        if (!shader)
            return D3DERR_INVALIDCALL;
        _layout = shader->layout;
        return D3D_OK;
    }
    return describeFvf(handle, _layout) ? D3D_OK : D3DERR_INVALIDCALL;
}

GfxResult cGfxDeviceCore::draw(sGfxDrawCall& _call)
{
    // The checks shared by all three kinds of draw. Refusing zero primitives here also keeps the
    // last-vertex calculation below from starting with an empty range.
    if (!m_in_scene || _call.primitive_count == 0 || _call.type < D3DPT_POINTLIST ||
        _call.type > D3DPT_TRIANGLEFAN || !m_render_target)
        return D3DERR_INVALIDCALL;
    if (GfxResult layout = currentLayout(_call.layout); gfxFailed(layout))
        return layout;
    // The vertex size the format needs; a declaration's size is its last element.
    UInt vertex_size = _call.layout.size;
    // A layout without a size is counted as 12 bytes, a three-float position; otherwise a stride
    // of 0 would pass the checks.
    if (vertex_size == 0)
        vertex_size = 12;
    _call.element_count = primitiveVertexCount(_call.type, _call.primitive_count);

    if (_call.kind == sGfxDrawCall::DRAW_USER)
    {
        if (!_call.user_data || _call.stride < vertex_size)
            return D3DERR_INVALIDCALL;
    }
    else
    {
        const cGfxVertexBuffer* stream = m_state.stream;
        const UInt stride = m_state.stream_stride;
        if (!stream || stride < vertex_size || stream->isLocked())
            return D3DERR_INVALIDCALL;
        // The bound stream's stride goes into the call, so the backend finds it in the same place
        // as for a draw from user memory.
        _call.stride = stride;
        const std::uint64_t length = stream->length();
        // The last vertex needs only its own bytes, not a full stride: with stride 32 and size 24,
        // vertex 2 fits a buffer of 88 bytes (64 + 24). The sums are 64-bit so that large starts
        // do not wrap.
        auto vertexFits = [&](std::uint64_t _vertex)
        { return _vertex * stride + vertex_size <= length; };
        if (_call.kind == sGfxDrawCall::DRAW_ARRAYS)
        {
            // Only the last vertex needs testing. Starting at 10 with 12 vertices, that is vertex
            // 21.
            if (!vertexFits(std::uint64_t(_call.start_vertex) + _call.element_count - 1))
                return D3DERR_INVALIDCALL;
        }
        else
        {
            cGfxIndexBuffer* indices = m_state.indices;
            if (!indices || indices->isLocked())
                return D3DERR_INVALIDCALL;
            const UInt index_size = indices->indexSize();
            // The range of indices must lie inside the index buffer before any of them is looked
            // at. Starting at 6 with 6 indices of 2 bytes needs 24 bytes.
            if ((std::uint64_t(_call.start_index) + _call.element_count) * index_size >
                indices->length())
                return D3DERR_INVALIDCALL;
            // Every index must name a vertex inside the stream: the drawing
            // would otherwise read past the buffer. The whole buffer's highest
            // index usually answers; only when it does not are the draw's own
            // indices read.
            const std::uint64_t base = m_state.base_vertex_index;
            if (!vertexFits(std::uint64_t(indices->highestIndexCovering(
                                _call.start_index, _call.element_count)) +
                            base) &&
                !vertexFits(
                    std::uint64_t(indices->highestIndex(_call.start_index, _call.element_count)) +
                    base))
                return D3DERR_INVALIDCALL;
            _call.base_vertex = m_state.base_vertex_index;
        }
    }
    // This comes after the checks, so a wrong call fails on a lost device too, while a correct one
    // reports success and draws nothing.
    if (m_lost != GLS_OPERATIONAL)
        return D3D_OK;
    backendDraw(_call);
    // The container is marked only after the backend was given the draw; refused calls and those
    // on a lost device leave the flag alone.
    if (m_render_target->container())
        m_render_target->container()->m_target_dirty = true;
    return D3D_OK;
}

GfxResult cGfxDeviceCore::drawPrimitive(eGfxPrimitiveType _type, UInt _start_vertex,
                                        UInt _primitive_count)
{
    sGfxDrawCall call;
    call.kind = sGfxDrawCall::DRAW_ARRAYS;
    call.type = _type;
    call.start_vertex = _start_vertex;
    call.primitive_count = _primitive_count;
    // The draw runs before its text is made, so the log entry carries the result, refusals
    // included.
    return logged(draw(call),
                  [&]
                  {
                      return "drawPrimitive(" + getPrimitiveTypeName(_type) + ", " +
                             num(_start_vertex) + ", " + num(_primitive_count) + ")";
                  });
}

GfxResult cGfxDeviceCore::drawIndexedPrimitive(eGfxPrimitiveType _type, UInt _min_index,
                                               UInt _vertex_count, UInt _start_index,
                                               UInt _primitive_count)
{
    sGfxDrawCall call;
    call.kind = sGfxDrawCall::DRAW_INDEXED;
    call.type = _type;
    call.start_index = _start_index;
    call.primitive_count = _primitive_count;
    // _min_index and _vertex_count only reach the log. The range check in draw relies on the index
    // buffer's contents, not on what the caller states.
    return logged(draw(call),
                  [&]
                  {
                      return "drawIndexedPrimitive(" + getPrimitiveTypeName(_type) + ", " +
                             num(_min_index) + ", " + num(_vertex_count) + ", " +
                             num(_start_index) + ", " + num(_primitive_count) + ")";
                  });
}

GfxResult cGfxDeviceCore::drawPrimitiveUP(eGfxPrimitiveType _type, UInt _primitive_count,
                                          const void* _vertices, UInt _stride)
{
    sGfxDrawCall call;
    call.kind = sGfxDrawCall::DRAW_USER;
    call.type = _type;
    call.primitive_count = _primitive_count;
    call.user_data = _vertices;
    call.stride = _stride;
    const GfxResult result = draw(call);
    // Drawing from memory leaves stream 0 unset, as the device it stands in for does.
    if (gfxSucceeded(result))
    {
        bindStream(nullptr);
        m_state.stream_stride = 0;
    }
    return logged(result,
                  [&]
                  {
                      return "drawPrimitiveUP(" + getPrimitiveTypeName(_type) + ", " +
                             num(_primitive_count) + ", " + num(_stride) + ")";
                  });
}

}  // namespace Platform
