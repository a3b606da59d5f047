// The system font and the texts drawn over every frame: the frame text at
// the top-left corner and the positioned diagnostic texts, both gone once
// the frame is drawn.

#include <array>
#include <cassert>
#include <vector>

#include "base/error.h"
#include "base/log.h"
#include "graphics/graphics.h"
#include "graphics/sys_font.h"
#include "platform/text/text_face.h"

namespace Engine
{

using namespace Platform;

namespace
{

// The system font's cell height in pixels.
constexpr Int kSysFontHeight = 16;

// Records added while no frame is drawn (a lost device) wait for the next
// frame; past this many the oldest go, so the list cannot grow for ever.
constexpr std::size_t kMaxDiagnostics = 1024;

// Quads per draw call, well inside what any device takes at once.
constexpr std::size_t kQuadsPerDraw = 4096;

// Room for the render and stage states the text pass sets (24).
constexpr std::size_t kTextStateCount = 32;

// Empties a text and a list when it goes, also when drawing them failed.
struct sFrameTextClearer
{
    WString& text;
    std::vector<sDiagnosticText>& diagnostics;
    ~sFrameTextClearer()
    {
        text.clear();
        diagnostics.clear();
    }
};

}  // namespace

void cGraphics::textOut(const sDiagnosticText& _diagnostics)
{
    GUARD_BEGIN
    if (m_diagnostics.size() >= kMaxDiagnostics)
        m_diagnostics.erase(m_diagnostics.begin());
    m_diagnostics.push_back(_diagnostics);
    GUARD_END("void cGraphics::textOut(const sDiagnosticText& _diagnostics)")
}

void cGraphics::crateSysFont()
{
    GUARD_BEGIN
    if (m_sys_font)
        return;
    // The overlay is only an aid: without its face the game goes on, and
    // the frame texts are dropped undrawn.
    try
    {
        m_sys_font = new cSysFont(m_device, getSansBoldFacePath(), kSysFontHeight);
    }
    catch (const String& _reason)
    {
        // A log that cannot be opened does not stop the game either.
        try
        {
            if (cLogManager* logs = getLogManager())
                logs->getLog(u"error", false, true)
                    ->printf("%s", ("The system font is not available: " + _reason).c_str());
        }
        catch (...)
        {
        }
    }
    GUARD_END("void cGraphics::crateSysFont()")
}

void cGraphics::releaseSysFont()
{
    GUARD_BEGIN
    if (m_sys_font)
    {
        // The device may still hold the atlas on a stage.
        if (m_device)
            m_device->setTexture(0, nullptr);
        delete m_sys_font;
        m_sys_font = nullptr;
    }
    GUARD_END("void cGraphics::releaseSysFont()")
}

void cGraphics::drawFrameText()
{
    sFrameTextClearer clearer{m_frame_text, m_diagnostics};
    if (!m_sys_font || (m_frame_text.empty() && m_diagnostics.empty()))
        return;
    std::vector<sSpriteVertex> vertices;
    m_sys_font->layout(m_frame_text, Vector2(Float(m_text_rect.left), Float(m_text_rect.top)),
                       m_sys_font_color, &m_text_rect, vertices);
    for (const sDiagnosticText& diagnostic : m_diagnostics)
        m_sys_font->layout(diagnostic.text, diagnostic.position, diagnostic.color.toARGB(), nullptr,
                           vertices);
    if (!vertices.empty())
        drawTextQuads(vertices);
}

void cGraphics::drawTextQuads(const std::vector<sSpriteVertex>& _vertices)
{
    // Every state the text needs is put back afterwards as it was found, so
    // the passes around this one see the device as they left it. Each state
    // is read once: the value found decides both whether it is set and
    // whether it is put back.
    struct sSaved
    {
        Bool stage;
        DWORD type;
        DWORD value;
    };
    std::array<sSaved, kTextStateCount> saved{};
    std::size_t changed = 0;
    auto keep = [&](Bool _stage, DWORD _type, DWORD _value, Bool _known, DWORD _old)
    {
        // A state that could not be put back is left alone; the room is
        // sized for every state the pass sets, so that never happens.
        assert(changed < saved.size());
        if ((_known && _old == _value) || changed == saved.size())
            return false;
        saved[changed++] = {_stage, _type, _old};
        return true;
    };
    auto renderState = [&](eGfxRenderState _state, DWORD _value)
    {
        DWORD old = 0;
        const Bool known = gfxSucceeded(m_device->getRenderState(_state, &old));
        if (keep(false, DWORD(_state), _value, known, old))
            m_device->setRenderState(_state, _value);
    };
    auto stageState = [&](eGfxTextureStageState _type, DWORD _value)
    {
        DWORD old = 0;
        const Bool known = gfxSucceeded(m_device->getTextureStageState(0, _type, &old));
        if (keep(true, DWORD(_type), _value, known, old))
            m_device->setTextureStageState(0, _type, _value);
    };

    renderState(D3DRS_ALPHABLENDENABLE, 1);
    renderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    renderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    renderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    renderState(D3DRS_ALPHATESTENABLE, 1);
    renderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    renderState(D3DRS_ALPHAREF, 0);
    renderState(D3DRS_STENCILENABLE, 0);
    renderState(D3DRS_ZENABLE, 0);
    renderState(D3DRS_LIGHTING, 0);
    renderState(D3DRS_CULLMODE, D3DCULL_NONE);
    renderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    stageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    stageState(D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    stageState(D3DTSS_COLORARG2, D3DTA_TEXTURE);
    stageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    stageState(D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    stageState(D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    stageState(D3DTSS_TEXCOORDINDEX, 0);
    stageState(D3DTSS_MAGFILTER, D3DTEXF_POINT);
    stageState(D3DTSS_MINFILTER, D3DTEXF_POINT);
    stageState(D3DTSS_MIPFILTER, D3DTEXF_NONE);
    stageState(D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    stageState(D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);

    iGfxTexture* old_texture = nullptr;
    m_device->getTexture(0, &old_texture);
    DWORD old_shader = 0;
    m_device->getVertexShader(&old_shader);
    Matrix4 old_world;
    Matrix4 old_view;
    Matrix4 old_projection;
    m_device->getTransform(D3DTS_WORLD, &old_world);
    m_device->getTransform(D3DTS_VIEW, &old_view);
    m_device->getTransform(D3DTS_PROJECTION, &old_projection);

    // The text is placed in back-buffer pixels, with the frame's own
    // projection of them.
    Matrix4 identity;
    m_device->setTransform(D3DTS_WORLD, &identity);
    m_device->setTransform(D3DTS_VIEW, &identity);
    m_device->setTransform(D3DTS_PROJECTION, &m_projection);
    setTextureCached(m_sys_font->getTexture());
    setVertexShaderCached(kSpriteVertexFormat);
    for (std::size_t first = 0; first < _vertices.size(); first += kQuadsPerDraw * 6)
    {
        const std::size_t count = std::min(_vertices.size() - first, kQuadsPerDraw * 6);
        m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, UInt(count / 3), &_vertices[first],
                                  UInt(sizeof(sSpriteVertex)));
    }

    m_device->setTransform(D3DTS_WORLD, &old_world);
    m_device->setTransform(D3DTS_VIEW, &old_view);
    m_device->setTransform(D3DTS_PROJECTION, &old_projection);
    setVertexShaderCached(old_shader);
    setTextureCached(old_texture);
    if (old_texture)
        old_texture->release();
    for (std::size_t i = changed; i-- > 0;)
    {
        const sSaved& state = saved[i];
        if (state.stage)
            m_device->setTextureStageState(0, eGfxTextureStageState(state.type), state.value);
        else
            m_device->setRenderState(eGfxRenderState(state.type), state.value);
    }
    // Drawing from memory unbinds stream 0; the batch's buffers go back.
    bindSpriteBuffers(0);
}

}  // namespace Engine
