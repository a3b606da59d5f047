/*
 * Brings the Direct3D device up, resets it in place and takes it down. The constructor settles the
 * options, depth format and presentation parameters before it creates the device, then makes the
 * buffers, device states, system font and optional pick buffer. reset() releases those objects,
 * retries the device reset and rebuilds through the same helpers. The destructor and a failed
 * constructor share releaseDeviceObjects(), so that function must cope with an object that is only
 * partly built.
 */
#include "graphics/graphics.h"

#include "base/error.h"
#include "core/constants.h"
#include "core/error_report.h"
#include "graphics/directx_error.h"
#include "platform/gfx/gfx_matrix.h"

namespace Engine
{

using namespace Platform;

namespace
{

const WString kGraphicsSection = u"graphics";

// Without a constants object the default is returned unchanged.
Bool constantFlag(const char16_t* _key, Bool _default)
{
    Bool value = _default;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(kGraphicsSection, _key, value);
    return value;
}

// Clearing the caller's pointer makes a second call harmless. That matters because reset() and
// releaseDeviceObjects() release some of the same members.
template <class T>
void releaseObject(T*& _object)
{
    if (_object)
    {
        _object->release();
        _object = nullptr;
    }
}

}  // namespace

cGraphics::cGraphics(sContext& _context, iGraphicsHost* _host)
    : m_host(_host ? _host : createDesktopGraphicsHost(_context.hWnd)), m_hwnd(_context.hWnd)
{
    try
    {
        GUARD_BEGIN
        const DXColor white(1.0f, 1.0f, 1.0f, 1.0f);
        m_material.Diffuse = white;
        m_material.Ambient = white;
        m_material.Specular = white;
        m_material.Emissive = white;
        m_material.Power = 7.0f;
        m_window_style = m_host->getWindowStyle();

        if (iConstants* constants = getConstants())
        {
            constants->getPropertyT(kGraphicsSection, u"show_texture_memory",
                                    m_show_texture_memory);
            constants->getPropertyT(kGraphicsSection, u"show_memory_usage", m_show_memory_usage);
            constants->getPropertyT(kGraphicsSection, u"shadow_enable", m_shadow_enable);
            constants->getPropertyT(kGraphicsSection, u"vsync", m_vsync);
        }

        m_d3d = createGfxSystem();
        if (!m_d3d)
            throw "Can't create Direct3D.";

        prepareScreenFit();

        // The choice goes into a local first, so a failed search leaves both format members at
        // their initial values and only turns the stencil flag off.
        eGfxFormat depth_format = D3DFMT_D24S8;
        if (chooseDepthFormat(m_display_mode.Format, depth_format))
        {
            m_depth_format = depth_format;
            m_fullscreen_depth_format = depth_format;
        }
        else
        {
            m_has_stencil = false;
        }

        m_present_params = sGfxPresentParameters();
        prepareD3DParameters();
        m_host->showWindow();
        createDevice();

        resizeBuffers(m_reserve_sprite_count);
        setupDevice();
        crateSysFont();
        if (m_use_pick_buffer)
            createPickBuffer();
        GUARD_END("cGraphics::cGraphics(sContext& _context)")
    }
    catch (...)
    {
        // A half-built object gets no destructor.
        releaseDeviceObjects();
        // Members already built, such as m_host, are still destroyed by the language; the raw
        // interface pointers are what needed the explicit release. The rethrow passes on the
        // original exception.
        throw;
    }
}

cGraphics::~cGraphics()
{
    // An exception leaving a destructor would end the program, so a String is reported here
    // instead. The final release stands outside the try block and therefore still runs after a
    // reported error.
    try
    {
        GUARD_BEGIN
        if (m_use_pick_buffer)
            releasePickBuffer();
        clearPyro();
        saveGraphicsParameters();
        GUARD_END("cGraphics::~cGraphics()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
    releaseDeviceObjects();
}

// Buffers, surface and font go before the device that made them, and the device goes before the
// Direct3D object. The null checks let this run after a failure at an early construction step.
void cGraphics::releaseDeviceObjects()
{
    // The border textures belong to the resource manager, which the engine
    // deletes after the graphics object; each holds one reference of ours.
    if (m_left_border_texture)
    {
        m_left_border_texture->release();
        m_left_border_texture = nullptr;
    }
    if (m_up_border_texture)
    {
        m_up_border_texture->release();
        m_up_border_texture = nullptr;
    }
    releaseObject(m_backbuff_surface);
    releaseObject(m_border_vertices);
    releaseObject(m_indices);
    releaseObject(m_vertices);
    releaseSysFont();
    releaseObject(m_device);
    releaseObject(m_d3d);
}

void cGraphics::createDevice()
{
    GUARD_BEGIN
    const DWORD behavior = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MULTITHREADED;
    GfxResult result = m_d3d->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hwnd, behavior,
                                           &m_present_params, &m_device);
    // Multisampling is the one setting given up: if the device was refused with it, creation is
    // tried once more without it.
    if (gfxFailed(result) && m_present_params.MultiSampleType != D3DMULTISAMPLE_NONE)
    {
        m_present_params.MultiSampleType = D3DMULTISAMPLE_NONE;
        result = m_d3d->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, m_hwnd, behavior,
                                     &m_present_params, &m_device);
    }
    // Without a device nothing can be drawn; going on would only fail later.
    if (gfxFailed(result) || !m_device)
        throwDirectXError(result, "CreateDevice(...)");
    GUARD_END("void cGraphics::createDevice()")
}

// No copy of the state is kept here. The device itself is asked, so the comparison stays right
// after a reset or after other code has changed the state. If the query fails, the value is set
// regardless.
void cGraphics::setRenderStateCached(eGfxRenderState _state, DWORD _value)
{
    DWORD current = 0;
    if (gfxFailed(m_device->getRenderState(_state, &current)) || current != _value)
        m_device->setRenderState(_state, _value);
}

void cGraphics::setTextureStageStateCached(UInt _stage, eGfxTextureStageState _type, DWORD _value)
{
    DWORD current = 0;
    if (gfxFailed(m_device->getTextureStageState(_stage, _type, &current)) || current != _value)
        m_device->setTextureStageState(_stage, _type, _value);
}

// Both factors count: a diffuse alpha of 0.5 on a texel alpha of 0.5 gives 0.25.
void cGraphics::setModulateStage()
{
    setTextureStageStateCached(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    setTextureStageStateCached(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    setTextureStageStateCached(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    setTextureStageStateCached(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    setTextureStageStateCached(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    setTextureStageStateCached(0, D3DTSS_COLORARG2, D3DTA_TEXTURE);
}

// Runs after creation and again after a successful reset, because a Direct3D reset puts device
// states and transforms back to their defaults.
void cGraphics::setupDevice()
{
    GUARD_BEGIN
    m_window_shrunk =
        constantFlag(u"force_windowed", false) && !m_is_full_screen && !fitsDesktop(false);

    setRenderStateCached(D3DRS_ALPHABLENDENABLE, 1);
    setRenderStateCached(D3DRS_ALPHATESTENABLE, 1);
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // With the reference value 0 below, only fully transparent pixels are rejected; an alpha of 1
    // out of 255 still passes and is blended.
    setRenderStateCached(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    setRenderStateCached(D3DRS_BLENDOP, D3DBLENDOP_ADD);
    setRenderStateCached(D3DRS_ALPHAREF, 0);
    setRenderStateCached(D3DRS_LIGHTING, 0);
    setRenderStateCached(D3DRS_CULLMODE, D3DCULL_NONE);
    setRenderStateCached(D3DRS_ZENABLE, 0);
    setRenderStateCached(D3DRS_ZWRITEENABLE, 0);
    setModulateStage();
    setTextureStageStateCached(0, D3DTSS_TEXCOORDINDEX, 0);
    setTextureStageStateCached(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
    setTextureStageStateCached(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);

    if (m_is_full_screen)
    {
        // Bottom is the height and top is 0, so y grows downward in pixels as on the screen. The
        // symmetric depth range puts z = 0 at depth 0.5.
        matrixOrthoOffCenterLH(m_projection, 0.0f, Float(m_display_mode.Width),
                               Float(m_display_mode.Height), 0.0f, -8000.0f, 8000.0f);
        // Row vectors: scaled first, then moved.
        Matrix4 scaling;
        Matrix4 translation;
        // With scale 1.8 and offset (240, 0), the logical point (400, 300) lands at (960, 540),
        // the centre of a 1920 x 1080 display. Moving first would scale the offset as well.
        matrixScaling(scaling, m_fit_scale.x, m_fit_scale.y, 1.0f);
        matrixTranslation(translation, m_fit_offset.x, m_fit_offset.y, 0.0f);
        matrixMultiply(m_screen_transform, scaling, translation);
        prepareFullscreenBorder();
    }
    else
    {
        matrixOrthoOffCenterLH(m_projection, 0.0f, Float(m_screen_size.x), Float(m_screen_size.y),
                               0.0f, -8000.0f, 8000.0f);
        matrixIdentity(m_screen_transform);
    }

    matrixIdentity(m_view);
    m_device->setMaterial(&m_material);
    m_device->setTransform(D3DTS_PROJECTION, &m_projection);
    m_device->setTransform(D3DTS_VIEW, &m_view);
    // The identity view matrix doubles as the world matrix, so vertex positions reach the
    // projection unchanged.
    m_device->setTransform(D3DTS_WORLD, &m_view);

    Matrix4 view_projection;
    matrixMultiply(view_projection, m_view, m_projection);
    // With row vectors, transposing puts the four factors of each output coordinate into one row.
    matrixTranspose(m_view_projection, view_projection);

    // reset() comes through here without calling clearPyro() first, so initPyro() has to accept
    // repeated calls.
    initPyro();
    GUARD_END("void cGraphics::setupDevice()")
}

void cGraphics::reset()
{
    GUARD_BEGIN
    if (m_use_pick_buffer)
        releasePickBuffer();
    // A buffer still bound to the device is still alive, and the device is
    // not reset while any of its own buffers live.
    m_device->setStreamSource(0, nullptr, 0);
    m_device->setIndices(nullptr, 0);
    releaseObject(m_border_vertices);
    releaseObject(m_backbuff_surface);
    releaseObject(m_vertices);
    releaseObject(m_indices);
    releaseSysFont();

    // Up to ten tries, each with freshly prepared parameters and a 100 ms pause after a failure,
    // give the device about a second to become ready. One last try follows with the tenth set of
    // parameters.
    GfxResult result = E_FAIL;
    for (Int attempt = 0; attempt < 10; ++attempt)
    {
        prepareD3DParameters();
        result = m_device->reset(&m_present_params);
        if (gfxSucceeded(result))
            break;
        m_host->sleep(100);
    }
    if (gfxFailed(result))
    {
        result = m_device->reset(&m_present_params);
        // Rebuilding on a device that was not reset would draw nothing and
        // fail at every frame; the error report tells why instead.
        if (gfxFailed(result))
            throwDirectXError(result, "Reset(...)");
    }

    setupDevice();
    crateSysFont();
    if (m_use_pick_buffer)
        createPickBuffer();
    resizeBuffers(m_reserve_sprite_count);
    // Cleared only once everything is rebuilt; an exception thrown earlier leaves the request
    // standing.
    m_reset_requested = false;
    m_host->restoreWindow();
    GUARD_END("void cGraphics::reset()")
}

void cGraphics::setReserveSpriteCount(UInt _count)
{
    GUARD_BEGIN
    resizeBuffers(_count);
    GUARD_END("void cGraphics::setReserveSpriteCount(UInt _count)")
}

void cGraphics::textOut(const WString& _string)
{
    GUARD_BEGIN
    m_frame_text += _string;
    // Calls add up in order: "a" then "b" gives "a\nb\n", and an empty string adds a blank line.
    m_frame_text += u'\n';
    GUARD_END("void cGraphics::textOut(const WString& _string)")
}

}  // namespace Engine
