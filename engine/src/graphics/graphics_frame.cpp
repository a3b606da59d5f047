// The frame: presenting the previous picture, losing and resetting the
// device, the pending switch of window mode, and the drawing of a frame with
// its diagnostic overlay.

#include <locale>
#include <sstream>

#include "base/error.h"
#include "core/constants.h"
#include "core/settings.h"
#include "core/timer.h"
#include "graphics/graphics.h"
#include "graphics/graphics_logic.h"

namespace Engine
{

using namespace Platform;

namespace
{

const WString kGraphicsSection = u"graphics";

// Stays false when no constants object exists, so the window-mode limits read in beginRender() are
// then off.
Bool constantFlag(const char16_t* _key)
{
    Bool value = false;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(kGraphicsSection, _key, value);
    return value;
}

// Numbers as standard streams write them in the classic locale: integers in
// decimal, floats in the general format with six significant digits.
class cOverlayStream
{
public:
    cOverlayStream() { m_stream.imbue(std::locale::classic()); }
    template <class T>
    cOverlayStream& operator<<(const T& _value)
    {
        m_stream << _value;
        return *this;
    }
    WString text() const { return toWString(String(m_stream.str())); }

private:
    std::ostringstream m_stream;
};

}  // namespace

// The shifts round down to whole units: 1536 bytes prints as 1 KBytes, and 1048575 bytes, one
// short of the next unit, as 1023 KBytes. The closing newline lets the overlay append its next
// section directly.
WString formatTextureMemory(UInt _bytes)
{
    cOverlayStream out;
    out << "Tex mem: ";
    if (_bytes < 1024u)
        out << _bytes << " Bytes\n";
    else if (_bytes < 1048576u)
        out << (_bytes >> 10) << " KBytes\n";
    else if (_bytes < 1073741824u)
        out << (_bytes >> 20) << " MBytes\n";
    else
        out << (_bytes >> 30) << " GBytes\n";
    return out.text();
}

// Shows the picture the last endRender() drew, carries out a pending reset, then opens the batch.
// Presenting here rather than in endRender() puts device loss and resets between frames, before
// anything is collected for the new one.
void cGraphics::beginRender()
{
    GUARD_BEGIN
    if (!m_presented)
    {
        const GfxResult presented = m_device->present(nullptr, nullptr, nullptr, nullptr);
        if (presented == D3DERR_DEVICELOST)
        {
            // D3DERR_DEVICENOTRESET means the device can be reset now. After that reset the frame
            // goes on, and the old picture is not presented again.
            if (m_device->testCooperativeLevel() == D3DERR_DEVICENOTRESET)
            {
                reset();
            }
            else
            {
                // Still lost: no frame. A loading screen that loads in full
                // screen would wait for the player forever, so the game drops
                // back to a window.
                iGraphicsLogic* logic = getGraphicsLogic();
                iSettings* settings = getSettings();
                Bool fullscreen = false;
                if (settings)
                    settings->getPropertyT(kGraphicsSection, u"fullscreen", fullscreen);
                // fullscreen starts false and only settings can make it true, so this branch needs
                // no null check of its own for settings.
                if (logic && logic->isProcessWhilePaused() && fullscreen)
                {
                    settings->setPropertyT(kGraphicsSection, u"fullscreen", false);
                    requestReset(true);
                    m_host->sleep(200);
                    m_host->restoreWindow();
                }
                else
                {
                    m_host->sleep(10);
                }
                // m_presented is still false here, so the next call tries the present again.
                // m_frame_begun has not been set either, which makes the matching endRender() do
                // nothing.
                return;
            }
        }
        m_presented = true;
    }

    if (m_reset_requested)
    {
        const Bool only_windowed = constantFlag(u"only_windowed");
        const Bool only_fullscreen = constantFlag(u"only_fullscreen");
        const Bool force_windowed = constantFlag(u"force_windowed");
        // Full screen needs fitsDesktop() and no only_fullscreen flag; a window needs only that
        // only_windowed is unset. When the test fails, the request is left standing and is tested
        // again next frame.
        if (m_is_full_screen)
        {
            if (fitsDesktop(force_windowed) && !only_fullscreen)
                reset();
        }
        else if (!only_windowed)
        {
            reset();
        }
    }

    if (m_use_pick_buffer)
        clearPickUnits();
    beginBatch();
    m_frame_begun = true;
    updateFrameRate();
    GUARD_END("void cGraphics::beginRender()")
}

// Averages over intervals longer than 0.2 seconds, which keeps the displayed number steady and the
// divisor above zero: 15 counted frames over 0.25 seconds give 60.
void cGraphics::updateFrameRate()
{
    const Float now = getTimer() ? getTimer()->getTime() : 0.0f;
    const Float elapsed = now - m_fps_time;
    if (elapsed > 0.2f)
    {
        m_fps_time = now;
        m_fps = Float(m_fps_frames) / elapsed;
        m_fps_frames = 0;
    }
    else
    {
        ++m_fps_frames;
    }
}

// Draws the whole frame between beginScene() and endScene() but does not show it. Without a
// successful beginRender() it returns at once.
void cGraphics::endRender()
{
    GUARD_BEGIN
    if (!m_frame_begun)
        return;
    endBatch();

    // The triangle display swaps the background colour for opaque black.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                    m_show_triangles ? 0xFF000000u : m_back_color, 0.0f, 0);
    if (m_use_pick_buffer)
        renderPickBuffer();

    m_device->beginScene();
    renderScene(true);
    if (m_shadow_enable)
    {
        renderShadows();
        renderScene(false);
    }

    // A stencil test left on by the scene or shadow passes would mask the borders, pick panel and
    // text drawn below.
    DWORD stencil = 0;
    if (gfxSucceeded(m_device->getRenderState(D3DRS_STENCILENABLE, &stencil)) && stencil)
        m_device->setRenderState(D3DRS_STENCILENABLE, 0);

    GUARD_BEGIN
    if (m_is_full_screen)
        drawFullscreenBorder();
    GUARD_END("if (m_is_full_screen) borders")

    if (m_show_pick_buffer && m_use_pick_buffer)
        drawPickPanel();

    // The overlay must be built before the counter is cleared, since it prints the triangles
    // counted up to this point.
    textOut(buildOverlayText());
    m_triangle_counter = 0;
    drawFrameText();

    m_device->endScene();
    m_frame_begun = false;
    // Tells the next beginRender() that a finished picture is waiting to be presented.
    m_presented = false;
    closeBatch();
    GUARD_END("void cGraphics::endRender()")
}

// Each enabled switch adds lines that end in a newline, so sections stack in a fixed order; with
// all switches off the text is empty.
WString cGraphics::buildOverlayText() const
{
    WString text;
    if (m_show_texture_memory)
        text += formatTextureMemory(m_texture_memory);
    if (m_show_fps)
    {
        const iGraphicsLogic* logic = getGraphicsLogic();
        cOverlayStream out;
        out << "FPS: " << m_fps << "\n";
        out << "PPS: " << (logic ? logic->getProcessesPerSecond() : 0.0f) << "\n";
        out << "TPS: " << (getTimer() ? getTimer()->getFps() : 0.0f) << "\n";
        out << "Chunks: " << getChunkCount() << "\n";
        text += out.text();
    }
    if (m_show_triangles)
    {
        cOverlayStream out;
        out << "Triangles: " << m_triangle_counter << "\n";
        text += out.text();
    }
    if (m_show_cursor_pos)
    {
        // Without a logic object the cursor lines are left out, whereas the PPS line above prints
        // 0.
        if (const iGraphicsLogic* logic = getGraphicsLogic())
        {
            const Vector2 cursor = logic->getCursorPosition();
            cOverlayStream out;
            out << "X: " << cursor.x << "\nY: " << cursor.y << "\n";
            text += out.text();
        }
    }
    return text;
}

}  // namespace Engine
