// Where the logical screen lies on the display: the picture fitted into a
// full-screen display at 4:3, the conversions between window and logical
// positions, the bars beside the fitted picture, and the wire-frame switch.

#include <cstring>

#include "base/error.h"
#include "core/constants.h"
#include "graphics/directx_error.h"
#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "resources/resource_manager.h"

namespace Engine
{

using namespace Platform;

namespace
{

const WString kGraphicsSection = u"graphics";

// A vertex of the bars: the sprite batch's layout (format 0x142).
struct sBorderVertex
{
    // The member order is fixed by the vertex format: position, then diffuse colour, then one pair
    // of texture coordinates.
    Float x;
    Float y;
    Float z;
    DWORD color;
    Float u;
    Float v;
};
// Three floats, one DWORD and two floats make 12 + 4 + 8 = 24 bytes, the stride given to
// setStreamSource; padding would shift every later vertex.
static_assert(sizeof(sBorderVertex) == 24);

// The positions are untransformed, so the matrices set at drawing time apply to them. The flags
// add up as 0x002 + 0x040 + 0x100 = 0x142.
constexpr DWORD kBorderFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// Two bars of two triangles with three vertices each.
constexpr UInt kBorderVertexCount = 12;

}  // namespace

// Measures the display and the work area, then fits the largest 4:3 picture into the display and
// centres it. A failed mode query keeps the mode already stored, and a failed work-area query
// falls back to the whole display.
void cGraphics::prepareScreenFit()
{
    GUARD_BEGIN
    sGfxDisplayMode mode;
    if (gfxSucceeded(m_d3d->getAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        m_display_mode = mode;
    sGfxRect area;
    if (m_host->getWorkArea(area))
        m_work_area_size = Point2(area.right - area.left, area.bottom - area.top);
    else
        m_work_area_size = Point2(Int(m_display_mode.Width), Int(m_display_mode.Height));

    const Int width = Int(m_display_mode.Width);
    const Int height = Int(m_display_mode.Height);
    // The smaller candidate wins on each axis. A 1920 x 1080 display gives width43 = 1440 and
    // height34 = 1440, so the fit is 1440 x 1080; a 1280 x 1024 one gives 1365 and 960, so the fit
    // is 1280 x 960.
    const Int width43 = Int(Double(height) * 4.0 / 3.0);
    const Int height34 = Int(Double(width) * 0.75);
    m_fit_size.x = width < width43 ? width : width43;
    m_fit_size.y = height < height34 ? height : height34;
    // Display pixels per logical pixel. With an 800 x 600 logical screen, a 1440 x 1080 fit gives
    // 1.8 on both axes.
    m_fit_scale = Vector2(Float(m_fit_size.x) / Float(m_screen_size.x),
                          Float(m_fit_size.y) / Float(m_screen_size.y));
    // Half of the unused space goes on each side: 1920 - 1440 leaves 480, hence an offset of (240,
    // 0).
    m_fit_offset = Vector2(Float(Double(width - m_fit_size.x) * 0.5),
                           Float(Double(height - m_fit_size.y) * 0.5));
    GUARD_END("void cGraphics::prepareScreenFit()")
}

Bool cGraphics::fitsDesktop(Bool _force)
{
    GUARD_BEGIN
    if (_force)
        return true;
    // The client rectangle is grown by the frame of the window style, and the outer size is what
    // must fit. A frame adding 6 x 28 to 800 x 600 needs a work area of at least 806 x 628.
    sGfxRect rect{0, 0, m_screen_size.x, m_screen_size.y};
    m_host->adjustWindowRect(rect, m_window_style);
    return rect.right - rect.left <= m_work_area_size.x &&
           rect.bottom - rect.top <= m_work_area_size.y;
    GUARD_END("Bool cGraphics::fitsDesktop(Bool _force)")
}

void cGraphics::getScreenPosition(Rect& _result)
{
    GUARD_BEGIN
    sGfxRect rect;
    // If the host cannot give the rectangle, _result keeps the caller's value.
    if (m_host->getWindowRect(rect, !m_is_full_screen))
        _result = Rect(Float(rect.left), Float(rect.top), Float(rect.right), Float(rect.bottom));
    GUARD_END("void cGraphics::getScreenPosition(Rect& _result)")
}

// Gives the back-buffer pixels per client pixel on each axis. It fails, leaving _stretch alone,
// when either size is empty, so a factor it returns is positive and worldToScreen can divide by
// it.
Bool cGraphics::presentStretch(Vector2& _stretch)
{
    sGfxRect client;
    if (!m_host->getWindowRect(client, true))
        return false;
    const Long width = client.right - client.left;
    const Long height = client.bottom - client.top;
    if (width <= 0 || height <= 0 || m_present_params.BackBufferWidth == 0 ||
        m_present_params.BackBufferHeight == 0)
        return false;
    // An 800 x 600 back buffer shown in a 794 x 572 client area gives about (1.008, 1.049).
    _stretch = Vector2(Float(m_present_params.BackBufferWidth) / Float(width),
                       Float(m_present_params.BackBufferHeight) / Float(height));
    return true;
}

void cGraphics::screenToWorld(const Vector2& _screen, Vector2& _world)
{
    GUARD_BEGIN
    // The window shows the back buffer stretched over its client area,
    // whatever size the desktop gave it (a forced window smaller by its
    // frame among them): a point of the window is first a point of the back
    // buffer by the same stretch.
    Vector2 world = _screen;
    Vector2 stretch;
    const Bool stretched = presentStretch(stretch);
    if (stretched)
        world = world.multiplyComponents(stretch);
    if (m_is_full_screen)
    {
        // Offset first, then scale, because the offset is in display pixels. With offset (240, 0)
        // and scale 1.8, the point (960, 540) becomes (720, 540) and then (400, 300).
        world = world - m_fit_offset;
        world /= m_fit_scale;
    }
    else if (m_window_shrunk && !stretched)
    {
        // Used when the client area could not be measured: the scale that prepareD3DParameters
        // derived from the frame takes the place of the stretch. With 794 / 800 = 0.9925, x = 794
        // comes back as 800.
        world.x = world.x / m_client_scale.x;
        world.y = world.y / m_client_scale.y;
    }
    // Written last, from a local copy, so a caller may pass the same vector as input and output.
    _world = world;
    GUARD_END("void cGraphics::screenToWorld(const Vector2& _screen, Vector2& _world)")
}

void cGraphics::worldToScreen(const Vector2& _world, Vector2& _screen)
{
    GUARD_BEGIN
    // The way back of screenToWorld: into the back buffer, over the window's
    // stretch, then onto the desktop.
    Vector2 screen = _world;
    // Reverses the full-screen step of screenToWorld, scaling before shifting: (400, 300) x 1.8 +
    // (240, 0) = (960, 540).
    if (m_is_full_screen)
        screen = screen.multiplyComponents(m_fit_scale) + m_fit_offset;
    Vector2 stretch;
    if (presentStretch(stretch))
        screen = Vector2(screen.x / stretch.x, screen.y / stretch.y);
    Rect position;
    getScreenPosition(position);
    _screen = Vector2(screen.x + position.left, screen.y + position.top);
    GUARD_END("void cGraphics::worldToScreen(const Vector2& _world, Vector2& _screen)")
}

void cGraphics::setBorderTextured(Bool _textured)
{
    GUARD_BEGIN
    if (_textured == m_border_textured)
        return;
    m_border_textured = _textured;
    if (m_is_full_screen)
        prepareFullscreenBorder();
    GUARD_END("void cGraphics::setBorderTextured(Bool _textured)")
}

void cGraphics::showTriangles(Bool _is_show)
{
    GUARD_BEGIN
    setRenderStateCached(D3DRS_FILLMODE, _is_show ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
    m_wireframe = _is_show;
    GUARD_END("void cGraphics::showTriangles(Bool _is_show)")
}

void cGraphics::prepareFullscreenBorder()
{
    GUARD_BEGIN
    iConstants* constants = getConstants();
    cResourceManager* resources = getResourceManager();
    String path;
    if (!m_left_border_texture && constants && resources)
    {
        constants->getPropertyT(kGraphicsSection, u"left_border_texture", path);
        if (!path.empty())
            m_left_border_texture = resources->getTexture(path);
    }
    if (!m_up_border_texture && constants && resources)
    {
        // Emptied so that the left picture's path cannot be taken for the upper one if the second
        // read sets nothing.
        path.clear();
        constants->getPropertyT(kGraphicsSection, u"up_border_texture", path);
        if (!path.empty())
            m_up_border_texture = resources->getTexture(path);
    }
    // One missing picture is enough to turn texturing off, even where the display's shape calls
    // for the other one.
    m_border_textured = m_left_border_texture && m_up_border_texture;

    if (m_border_vertices)
        return;
    const UInt length = kBorderVertexCount * sizeof(sBorderVertex);
    if (gfxFailed(m_device->createVertexBuffer(length, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC,
                                               kBorderFvf, D3DPOOL_DEFAULT, &m_border_vertices)))
    {
        // Without a buffer in either pool the bars are left out.
        if (gfxFailed(m_device->createVertexBuffer(length, D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC,
                                                   kBorderFvf, D3DPOOL_MANAGED,
                                                   &m_border_vertices)))
        {
            m_border_vertices = nullptr;
            return;
        }
    }

    Byte* data = nullptr;
    // Zero offset and zero size lock the whole buffer. Discarding the old contents is a mode for
    // buffers created as dynamic.
    const GfxResult locked = m_border_vertices->lock(0, 0, &data, D3DLOCK_DISCARD);
    if (gfxFailed(locked) || !data)
    {
        // Released and cleared before the throw, so that drawFullscreenBorder skips the bars and a
        // later call can try again.
        m_border_vertices->release();
        m_border_vertices = nullptr;
        throwDirectXError(locked, "m_border_vertices->Lock(...)");
    }
    // The vertices are built in ordinary memory because the texture coordinates below are computed
    // by reading positions back, which a write-only buffer is not meant for. The clearing also
    // leaves z at 0.
    sBorderVertex vertices[kBorderVertexCount];
    std::memset(vertices, 0, sizeof(vertices));
    // White leaves a modulated picture's colours as they are; without pictures the bars are opaque
    // black.
    const DWORD color = m_border_textured ? 0xFFFFFFFFu : 0xFF000000u;
    for (sBorderVertex& vertex : vertices)
        vertex.color = color;

    // The x and y of these sizes are the display pixels one repeat of the picture covers. They are
    // divisors below, so textured bars need nonzero values in the constants.
    Vector3 left_size;
    Vector3 up_size;
    if (m_border_textured && constants)
    {
        constants->getPropertyT(kGraphicsSection, u"left_border_texture_size", left_size);
        constants->getPropertyT(kGraphicsSection, u"up_border_texture_size", up_size);
    }

    const Float width = Float(m_display_mode.Width);
    const Float height = Float(m_display_mode.Height);
    const Float fit_width = Float(m_fit_size.x);
    const Float fit_height = Float(m_fit_size.y);
    const Float ox = m_fit_offset.x;
    const Float oy = m_fit_offset.y;
    // A horizontal offset means a display wider than 4:3, with bars at the left and right.
    // Otherwise the bars lie above and below; on an exact 4:3 display both offsets are 0 and those
    // bars have no area.
    if (ox > 0.0f)
    {
        // In this branch the fit has the display's full height, so oy is 0 and (ox, oy) is the
        // bar's upper right corner. With ox = 240 and fit_width = 1440, the right bar runs from
        // 1680 to 1920.
        const Float corners[6][2] = {{0, 0}, {ox, oy},     {ox, height},
                                     {0, 0}, {ox, height}, {0, height}};
        for (UInt i = 0; i < 6; ++i)
        {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
            vertices[i + 6].x = corners[i][0] + fit_width + ox;
            vertices[i + 6].y = corners[i][1];
        }
        if (m_border_textured)
        {
            for (UInt i = 0; i < 6; ++i)
            {
                // Both bars have u = 1 at the edge touching the picture and fall outwards, so the
                // right one mirrors the left. For a 240-pixel bar and a 256-pixel texture, the
                // outer edge gets 1 - 240 / 256 = 0.0625.
                vertices[i].u = (vertices[i].x - ox) / left_size.x + 1.0f;
                vertices[i].v = vertices[i].y / left_size.y;
                vertices[i + 6].u = 1.0f - (vertices[i + 6].x - (fit_width + ox)) / left_size.x;
                vertices[i + 6].v = vertices[i + 6].y / left_size.y;
            }
        }
    }
    else
    {
        // On a 1280 x 1024 display oy is 32 and fit_height 960, so the upper bar covers rows 0 to
        // 32 and the lower one 992 to 1024.
        const Float corners[6][2] = {{0, 0}, {width, 0}, {width, oy}, {0, 0}, {width, oy}, {0, oy}};
        for (UInt i = 0; i < 6; ++i)
        {
            vertices[i].x = corners[i][0];
            vertices[i].y = corners[i][1];
            vertices[i + 6].x = corners[i][0];
            vertices[i + 6].y = corners[i][1] + fit_height + oy;
        }
        if (m_border_textured)
        {
            for (UInt i = 0; i < 6; ++i)
            {
                // The same mirroring turned upright: v is 1 at the edge beside the picture and
                // falls towards the display's edge, while u runs along the bar from the left.
                vertices[i].u = vertices[i].x / up_size.x;
                vertices[i].v = (vertices[i].y - oy) / up_size.y + 1.0f;
                vertices[i + 6].u = vertices[i + 6].x / up_size.x;
                vertices[i + 6].v = 1.0f - (vertices[i + 6].y - (fit_height + oy)) / up_size.y;
            }
        }
    }
    std::memcpy(data, vertices, sizeof(vertices));
    m_border_vertices->unlock();
    GUARD_END("void cGraphics::prepareFullscreenBorder()")
}

void cGraphics::drawFullscreenBorder()
{
    GUARD_BEGIN
    if (!m_border_vertices)
        return;
    setRenderStateCached(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    setRenderStateCached(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // In this Direct3D interface a vertex format code can be given in place of a shader handle,
    // which selects fixed-function vertex processing.
    m_device->setVertexShader(kBorderFvf);

    iGfxTexture* texture = nullptr;
    if (m_border_textured)
    {
        // The test must match the one that laid out the vertices, or the bars would get the
        // picture meant for the other direction.
        iResourcePtr border = m_fit_offset.x > 0.0f ? m_left_border_texture : m_up_border_texture;
        texture = static_cast<cTexture*>(border)->getTexture();
    }
    m_device->setTexture(0, texture);

    // The addressing modes are read so they can be put back after the draw; clamping is what gets
    // restored if a query fails to fill them in.
    DWORD address_u = D3DTADDRESS_CLAMP;
    DWORD address_v = D3DTADDRESS_CLAMP;
    m_device->getTextureStageState(0, D3DTSS_ADDRESSU, &address_u);
    m_device->getTextureStageState(0, D3DTSS_ADDRESSV, &address_v);
    // Bars larger than one repeat have coordinates outside 0 to 1: 240 pixels with a 128-pixel
    // texture reach 1 - 1.875 = -0.875. Wrapping repeats the picture there, where clamping would
    // smear its edge.
    setTextureStageStateCached(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    setTextureStageStateCached(0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP);

    m_device->setStreamSource(0, m_border_vertices, sizeof(sBorderVertex));
    m_device->drawPrimitive(D3DPT_TRIANGLELIST, 0, 4);

    setTextureStageStateCached(0, D3DTSS_ADDRESSU, address_u);
    setTextureStageStateCached(0, D3DTSS_ADDRESSV, address_v);
    GUARD_END("void cGraphics::drawFullscreenBorder()")
}

}  // namespace Engine
