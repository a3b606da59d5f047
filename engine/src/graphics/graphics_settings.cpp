// The graphics keys of the settings and constants, the light set-ups, and the
// presentation parameters with the window's mode and place.

#include <cstring>

#include "base/error.h"
#include "core/constants.h"
#include "core/settings.h"
#include "graphics/graphics.h"

namespace Engine
{

using namespace Platform;

namespace
{

const WString kGraphicsSection = u"graphics";

// The light directions are normalised with this approximation, so that the
// lights come out as they always have.
Float lightInvSqrt(Float _s)
{
    // The bits are copied with memcpy because reading a float through an integer pointer would
    // break the aliasing rules.
    std::uint32_t bits;
    std::memcpy(&bits, &_s, sizeof bits);
    // Subtracting and halving the bits negates and halves the exponent, a first guess at 1 /
    // sqrt(_s). For 4 (0x40800000) it gives 0x3F000000, which is 0.5. Zero gives a large but
    // finite number, so a zero direction stays zero instead of becoming NaN.
    const std::uint32_t guess_bits = (0xBE800000u - bits) >> 1;
    Float a;
    std::memcpy(&a, &guess_bits, sizeof a);
    const Float k147 = 1.47f;
    const Float k047 = 0.47f;
    // One Newton-like step refines the guess. For 2 the guess 0.75 becomes 0.75 x (1.47 - 0.47 x 2
    // x 0.5625), about 0.706 against the true 0.707; for 1 and 4 the result is exact but for
    // rounding.
    return a * (k147 - k047 * _s * a * a);
}

WString lightKey(UInt _light, const char16_t* _field)
{
    // Light 0 with the field "type" gives the key "light_0_type".
    return u"light_" + toWString(_light) + u"_" + WString(_field);
}

}  // namespace

// Runs at each prepareD3DParameters, so changed settings take effect with the next preparation of
// the device. The four values read from the settings are the ones saveGraphicsParameters writes
// back; the rest come from the constants.
void cGraphics::getGraphicsParameters()
{
    GUARD_BEGIN
    if (iSettings* settings = getSettings())
    {
        settings->getPropertyT(kGraphicsSection, u"width", m_screen_size.x);
        settings->getPropertyT(kGraphicsSection, u"height", m_screen_size.y);
        settings->getPropertyT(kGraphicsSection, u"fullscreen", m_is_full_screen);
        settings->getPropertyT(kGraphicsSection, u"reserve_sprite_count", m_reserve_sprite_count);
    }
    if (iConstants* constants = getConstants())
    {
        // The colour is stored packed but read as a DXColor, so it goes through a local and is
        // packed again just when the key was found.
        DXColor font_color(m_sys_font_color);
        if (constants->getPropertyT(kGraphicsSection, u"sys_font_color", font_color))
            m_sys_font_color = font_color.toARGB();
        constants->getPropertyT(kGraphicsSection, u"show_triangles", m_show_triangles);
        constants->getPropertyT(kGraphicsSection, u"show_fps", m_show_fps);
        constants->getPropertyT(kGraphicsSection, u"show_cursor_pos", m_show_cursor_pos);
        constants->getPropertyT(kGraphicsSection, u"use_pick_buffer", m_use_pick_buffer);
        constants->getPropertyT(kGraphicsSection, u"show_pick_buffer", m_show_pick_buffer);
        constants->getPropertyT(kGraphicsSection, u"pick_buffer_tex_size_mult",
                                m_pick_buffer_tex_size_mult);
        constants->getPropertyT(kGraphicsSection, u"pick_debug_panel_size_mult",
                                m_pick_debug_panel_size_mult);
        constants->getPropertyT(kGraphicsSection, u"pick_color_step", m_pick_color_step);
        DXColor back_color(m_back_color);
        if (constants->getPropertyT(kGraphicsSection, u"back_color", back_color))
            m_back_color = back_color.toARGB();
        readLightConfigs();
    }
    GUARD_END("void cGraphics::getGraphicsParameters()")
}

// Uses the constants without a null check; getGraphicsParameters calls it after making that check.
// Set-ups and lights that survive the resizing keep their earlier values as the starting point for
// this reading.
void cGraphics::readLightConfigs()
{
    GUARD_BEGIN
    iConstants* constants = getConstants();
    Int config_count = 0;
    constants->getPropertyT(u"lightConfig", u"count", config_count);
    // A negative count is taken as none, since converting it to an unsigned size would ask for an
    // enormous list.
    m_light_configs.resize(std::size_t(config_count < 0 ? 0 : config_count));
    for (std::size_t i = 0; i < m_light_configs.size(); ++i)
    {
        sLightConfig& config = m_light_configs[i];
        const WString section = u"lights" + toWString(UInt(i));
        ULong light_count = 0;
        constants->getPropertyT(section, u"count", light_count);
        constants->getPropertyT(section, u"ambient", config.ambient);
        sGfxLight zeroed;
        zeroed.Type = eGfxLightType(0);
        // The zero-type light fills just the entries added by growing; lights already in the list
        // are not overwritten here, and a smaller count drops those at the end.
        config.lights.resize(light_count, zeroed);
        for (UInt j = 0; j < light_count; ++j)
        {
            sGfxLight& light = config.lights[j];
            // Unlike the other fields, the type does not start from the stored light, so a read
            // that sets nothing puts it back to 0.
            ULong type = 0;
            constants->getPropertyT(section, lightKey(j, u"type"), type);
            light.Type = eGfxLightType(type);
            constants->getPropertyT(section, lightKey(j, u"diffuse"), light.Diffuse);
            constants->getPropertyT(section, lightKey(j, u"specular"), light.Specular);
            constants->getPropertyT(section, lightKey(j, u"ambient"), light.Ambient);
            constants->getPropertyT(section, lightKey(j, u"position"), light.Position);
            // Read into a local, so that the stored direction is replaced only after scaling and
            // turning.
            Vector3 direction = light.Direction;
            const Bool has_direction =
                constants->getPropertyT(section, lightKey(j, u"direction"), direction);
            constants->getPropertyT(section, lightKey(j, u"range"), light.Range);
            constants->getPropertyT(section, lightKey(j, u"falloff"), light.Falloff);
            constants->getPropertyT(section, lightKey(j, u"attenuation0"), light.Attenuation0);
            constants->getPropertyT(section, lightKey(j, u"attenuation1"), light.Attenuation1);
            constants->getPropertyT(section, lightKey(j, u"attenuation2"), light.Attenuation2);
            constants->getPropertyT(section, lightKey(j, u"theta"), light.Theta);
            constants->getPropertyT(section, lightKey(j, u"phi"), light.Phi);
            // Only a direction just read is turned into the device's axes: a
            // stored one has been already, and turning it again at every
            // reset would flip it each time.
            if (has_direction)
            {
                const Float k = lightInvSqrt(direction.x * direction.x + direction.y * direction.y +
                                             direction.z * direction.z);
                // Scales to about unit length and flips y. A direction of (0, -2, 0) has a squared
                // length of 4, so k is 0.5 and the stored result is (0, 1, 0).
                light.Direction = Vector3(direction.x * k, -direction.y * k, direction.z * k);
            }
        }
    }
    GUARD_END("void cGraphics::readLightConfigs()")
}

// Writes the current values, including a full-screen mode that prepareD3DParameters chose because
// the window did not fit. Without a settings object nothing is saved.
void cGraphics::saveGraphicsParameters()
{
    GUARD_BEGIN
    iSettings* settings = getSettings();
    if (!settings)
        return;
    settings->setPropertyT(kGraphicsSection, u"width", Long(m_screen_size.x));
    settings->setPropertyT(kGraphicsSection, u"height", Long(m_screen_size.y));
    settings->setPropertyT(kGraphicsSection, u"fullscreen", m_is_full_screen);
    settings->setPropertyT(kGraphicsSection, u"reserve_sprite_count",
                           ULong(m_reserve_sprite_count));
    GUARD_END("void cGraphics::saveGraphicsParameters()")
}

// Finds a depth format the default adapter supports with the given display format, preferring
// 24-bit depth with 8 stencil bits over 15 with 1. Both candidates carry stencil, which the mask
// and shadow flags rely on. On failure _format is left as it was.
Bool cGraphics::chooseDepthFormat(eGfxFormat _adapter_format, eGfxFormat& _format)
{
    for (eGfxFormat candidate : {D3DFMT_D24S8, D3DFMT_D15S1})
    {
        if (gfxSucceeded(m_d3d->checkDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                                  _adapter_format, D3DUSAGE_DEPTHSTENCIL,
                                                  D3DRTYPE_SURFACE, candidate)))
        {
            _format = candidate;
            return true;
        }
    }
    return false;
}

// Fills the presentation parameters and puts the window in place for the mode chosen. The steps
// depend on each other: the work area and the logical size must be known before fitsDesktop is
// asked, and the mode must be settled before the window is styled and moved.
void cGraphics::prepareD3DParameters()
{
    GUARD_BEGIN
    prepareScreenFit();
    getGraphicsParameters();

    Bool force_windowed = false;
    UInt multisample = 0;
    if (iConstants* constants = getConstants())
    {
        constants->getPropertyT(kGraphicsSection, u"force_windowed", force_windowed);
        constants->getPropertyT(kGraphicsSection, u"multisample", multisample);
    }

    // A window too large for the work area becomes full screen unless the constants force a
    // window. The choice is also stored in the settings, because the next reading of them would
    // otherwise bring the windowed mode back.
    if (!m_is_full_screen && !fitsDesktop(force_windowed))
    {
        m_is_full_screen = true;
        if (iSettings* settings = getSettings())
            settings->setPropertyT(kGraphicsSection, u"fullscreen", true);
    }

    // Computed again because prepareScreenFit ran before the settings were read and may have
    // divided by an older logical size.
    m_fit_scale = Vector2(Float(m_fit_size.x) / Float(m_screen_size.x),
                          Float(m_fit_size.y) / Float(m_screen_size.y));
    // Starts as the whole logical screen; a forced window that does not fit narrows it further
    // down.
    m_text_rect = sGfxRect{0, 0, m_screen_size.x, m_screen_size.y};
    m_present_params.hDeviceWindow = m_hwnd;

    sGfxDisplayMode mode;
    if (gfxSucceeded(m_d3d->getAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode)))
        m_display_mode = mode;

    if (m_is_full_screen)
    {
        m_host->setWindowStyle(kWindowStyleNone);
        m_host->placeWindow(sGfxRect{0, 0, Long(m_display_mode.Width), Long(m_display_mode.Height)},
                            true, false);
        m_depth_format = m_fullscreen_depth_format;

        m_present_params.Windowed = false;
        // The copying swap effect permits a single back buffer, which is the count set below.
        m_present_params.SwapEffect = m_vsync ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_DISCARD;
        m_present_params.BackBufferFormat = m_display_mode.Format;
        m_present_params.FullScreen_RefreshRateInHz = m_display_mode.RefreshRate;
        // The back buffer has the display's own size and format, so the display mode stays as it
        // is. The logical picture is placed inside it by m_fit_scale and m_fit_offset, the values
        // screenToWorld undoes.
        m_present_params.BackBufferWidth = m_display_mode.Width;
        m_present_params.BackBufferHeight = m_display_mode.Height;
        m_present_params.AutoDepthStencilFormat = m_fullscreen_depth_format;
        // The multisample constant applies to windowed mode alone.
        m_present_params.MultiSampleType = D3DMULTISAMPLE_NONE;
        m_present_params.EnableAutoDepthStencil = true;
        m_present_params.BackBufferCount = 1;
        m_present_params.FullScreen_PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    }
    else
    {
        eGfxFormat depth_format = D3DFMT_D24S8;
        // There is no fallback without stencil: the throw ends the preparation before the window's
        // style or place is changed.
        if (!chooseDepthFormat(m_display_mode.Format, depth_format))
            throw "Default video card dosn't support stensil buffer.";
        m_depth_format = depth_format;
        m_host->setWindowStyle(m_window_style);

        // Centres the client area, not yet the frame, in the work area. For 800 x 600 in 1920 x
        // 1040 this gives left = 560 and top = 220.
        const Long left = Long((Double(m_work_area_size.x) - Double(m_screen_size.x)) * 0.5);
        const Long top = Long((Double(m_work_area_size.y) - Double(m_screen_size.y)) * 0.5);
        sGfxRect rect{left, top, left + m_screen_size.x, top + m_screen_size.y};
        // Asked without the force flag, to learn whether the window really fits or is merely
        // forced.
        if (fitsDesktop(false))
        {
            m_host->adjustWindowRect(rect, m_window_style);
            if (rect.top < 0)
            {
                // The frame can push the top edge above the desktop. The bottom moves down by the
                // same amount before top is cleared, which keeps the height: top = -10 and bottom
                // = 618 become 0 and 628. The left edge is treated alike.
                rect.bottom -= rect.top;
                rect.top = 0;
            }
            if (rect.left < 0)
            {
                rect.right -= rect.left;
                rect.left = 0;
            }
        }
        else
        {
            // Forced into a window that does not fit: the outer size stays the
            // logical size, and the client area is smaller by the frame.
            sGfxRect framed{0, 0, m_screen_size.x, m_screen_size.y};
            m_host->adjustWindowRect(framed, m_window_style);
            // If the frame turns 800 x 600 into 806 x 628, it takes 6 x 28. The text rectangle is
            // then 794 x 572 and the client scale about (0.993, 0.953), which screenToWorld uses
            // when it cannot measure the client area.
            const Long frame_width = (framed.right - framed.left) - m_screen_size.x;
            const Long frame_height = (framed.bottom - framed.top) - m_screen_size.y;
            m_text_rect =
                sGfxRect{0, 0, m_screen_size.x - frame_width, m_screen_size.y - frame_height};
            m_client_scale = Vector2(Float(m_text_rect.right) / Float(m_screen_size.x),
                                     Float(m_text_rect.bottom) / Float(m_screen_size.y));
        }
        m_host->placeWindow(rect, false, true);

        m_present_params.Windowed = true;
        // Direct3D allows multisampling only with the discarding swap effect, so the two settings
        // belong together.
        m_present_params.SwapEffect = D3DSWAPEFFECT_DISCARD;
        m_present_params.BackBufferFormat = m_display_mode.Format;
        // Direct3D requires a refresh rate of 0 for a windowed device.
        m_present_params.FullScreen_RefreshRateInHz = 0;
        // The back buffer keeps the logical size even when the client area is smaller; presenting
        // stretches it, and presentStretch supplies the factors that undo this for positions.
        m_present_params.BackBufferWidth = UInt(m_screen_size.x);
        m_present_params.BackBufferHeight = UInt(m_screen_size.y);
        m_present_params.AutoDepthStencilFormat = m_depth_format;
        const eGfxMultiSampleType wanted = eGfxMultiSampleType(multisample);
        // A sample type the adapter rejects for this format in a window falls back to none, so an
        // unsupported constant does not stop the device from being set up.
        m_present_params.MultiSampleType =
            gfxSucceeded(m_d3d->checkDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL,
                                                           m_display_mode.Format, true, wanted))
                ? wanted
                : D3DMULTISAMPLE_NONE;
        m_present_params.EnableAutoDepthStencil = true;
        m_present_params.BackBufferCount = 1;
        // Zero is the default interval, the one this interface accepts for a windowed device.
        m_present_params.FullScreen_PresentationInterval = 0;
    }
    GUARD_END("void cGraphics::prepareD3DParameters()")
}

}  // namespace Engine
