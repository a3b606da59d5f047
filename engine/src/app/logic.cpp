#include "app/logic.h"

#include <iterator>

#include "app/engine.h"
#include "base/error.h"
#include "core/delayed_tasks.h"
#include "core/error_report.h"
#include "core/timer.h"
#include "graphics/graphics_logic.h"
#include "graphics/i_graphics.h"
#include "graphics/texture.h"
#include "input/i_input.h"
#include "platform/system/game_speed.h"
#include "platform/system/window.h"
#include "platform/system/window_events.h"
#include "ui/control.h"
#include "ui/cursor.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace Engine
{

namespace
{

// The views whose fade ended in the current frame.
VIEW_LIST& fadedViews()
{
    static VIEW_LIST s_views;
    return s_views;
}

// What the graphics object's overlay and lost-device handling read of the
// logic, for as long as the logic exists.
class cLogicForGraphics : public iGraphicsLogic
{
public:
    explicit cLogicForGraphics(cLogic& _logic) : m_logic(_logic) {}
    Bool isProcessWhilePaused() const override { return m_logic.isLoading(); }
    Float getProcessesPerSecond() const override { return m_logic.getFps(); }
    Vector2 getCursorPosition() const override { return m_logic.getSysCursorPos(); }

private:
    cLogic& m_logic;
};

cLogicForGraphics* s_graphics_face = nullptr;

}  // namespace

Bool iLogic::closeQuery()
{
    return m_close_query ? m_close_query() : false;
}

cLogic::cLogic()
{
    GUARD_BEGIN
    s_graphics_face = new cLogicForGraphics(*this);
    setGraphicsLogic(s_graphics_face);
    UI::setCursorSource(&m_sys_cursor_pos);
    m_steps_per_frame = Platform::gameSpeedFromEnvironment();
    GUARD_END("cLogic::cLogic()")
}

cLogic::~cLogic()
{
    // An error cannot leave a destructor: it goes to the error report.
    try
    {
        GUARD_BEGIN
        if (UI::getCursorSource() == &m_sys_cursor_pos)
            UI::setCursorSource(nullptr);
        if (iInput* input = getInput())
            input->setPointerPlacer(nullptr);
        setGraphicsLogic(nullptr);
        delete s_graphics_face;
        s_graphics_face = nullptr;
        GUARD_END("cLogic::~cLogic()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

void cLogic::process()
{
    GUARD_BEGIN
    if (m_inactive)
    {
        cScavenger::freeAll();
        if (!m_loading && !m_inactive_frame_request)
            return;
    }

    updateSysCursor();
    if (cTimer* timer = getTimer())
        timer->update();
    if (iInput* input = getInput())
    {
        // Installed once for the input object the logic steps.
        if (input != m_placed_input)
        {
            input->setPointerPlacer([this](Int _x, Int _y)
                                    { m_sys_cursor_pos = worldPoint(_x, _y); });
            m_placed_input = input;
        }
        input->process();
    }

    cTimer* timer = getTimer();
    // Faster than the real time, a frame runs several steps, each of the
    // frame's own time step: the game's time runs faster with the steps it
    // always has (a step scaled up instead would let a unit walk past its
    // cell or a delay end late). Only the last step sees the picture due. A
    // loading frame runs one step; a step that pauses the game or asks the
    // program to end is the frame's last.
    const UInt steps = m_loading ? 1 : m_steps_per_frame;
    const Bool draw = timer && timer->setDrawFrame(false);
    m_exit_asked = false;
    UInt step = 0;
    while (step < steps && (!m_paused || m_loading) && !m_exit_asked)
    {
        if (++step == steps && timer)
            timer->setDrawFrame(draw);
        processStep();
    }
    if (step < steps && draw && timer)
        timer->setDrawFrame(true);

    measureFps();

    if (timer && timer->isDrawFrame())
    {
        drawProcess();
        m_inactive_frame_request = false;
    }

    cScavenger::freeAll();
    GUARD_END("void cLogic::process()")
}

void cLogic::processStep()
{
    ++m_processed_frames;

    // While any view fades, no view is processed.
    if (UI::getTransparenty().empty())
    {
        UI::runAbsoluteProcessPass();
        UI::runProcessPass();
    }

    transparencyPass();

    if (!getSleepingTasks().empty())
        processSleepingTasks();

    if (m_on_process_finished)
        m_on_process_finished();
}

void cLogic::transparencyPass()
{
    VIEW_LIST& views = fadedViews();
    UI::VIEW_SET& fading = UI::getTransparenty();
    GUARD_BEGIN
    // A step may start or end other fades: the next view is looked up anew
    // after each one.
    for (auto it = fading.begin(); it != fading.end();)
    {
        const ViewId id = it.id();
        const auto changes = fading.changes();
        cView* view = *it;
        view->changeTransparency();
        if (!view->isChangingTransparency())
            views.push_back(view);
        it = fading.next(it, id, changes);
    }
    GUARD_END(
        "for (UI::VIEW_SET::iterator it = UI::getTransparenty().begin(); it != "
        "UI::getTransparenty().end(); ++it)")
    GUARD_BEGIN
    for (cView* view : views)
        fading.erase(view);
    views.clear();
    GUARD_END("for (VIEW_LIST::iterator it = views.begin(); it != views.end(); ++it)")
}

void cLogic::measureFps()
{
    cTimer* timer = getTimer();
    if (!timer)
        return;
    const Float now = timer->getTime();
    if (now - m_last_fps_time > 0.2f)
    {
        m_fps = Float(m_processed_frames) / (now - m_last_fps_time);
        m_last_fps_time = now;
        m_processed_frames = 0;
    }
}

void cLogic::drawProcess()
{
    GUARD_BEGIN
    iGraphics* graphics = getGraphics();
    if (graphics)
        graphics->beginRender();
    UI::drawVisibleControls(&cLogic::draw);
    if (graphics)
        graphics->endRender();
    // What the frame shows may take keys from now on.
    if (iInput* input = getInput())
        input->frameShown();
    GUARD_END("cLogic::drawProcess()")
}

void cLogic::draw(cControl* _control)
{
    GUARD_BEGIN
    iGraphics* graphics = getGraphics();
    if (!graphics)
        return;
    const Int kind = _control->getViewType();
    if (kind == 5 || kind == 8)
    {
        // A particle effect draws its emitter, never sprites of its own.
        if (auto* effect = dynamic_cast<cPyroEffect*>(_control))
        {
            if (effect->isPlaying())
                graphics->render(effect->getPyroData());
        }
        return;
    }
    const UInt flags = _control->getFlags();
    const Byte alpha_ref = _control->getAlphaRef();
    if (_control->hasMesh())
    {
        graphics->render(_control->getUnit(), flags, alpha_ref);
        return;
    }
    iResourcePtr picture = _control->getPicture();
    // A text rendered into a texture (TrueType text lines) is a texture too.
    cTexture* texture =
        picture && (picture->getType() == RT_TEXTURE || picture->getType() == RT_FONT_RENDER_TARGET)
            ? static_cast<cTexture*>(picture)
            : nullptr;
    if (_control->getMultiSprites())
    {
        for (const iGraphics::sSprite& sprite : _control->getSprites())
            graphics->render(sprite, texture, flags, alpha_ref);
        return;
    }
    graphics->render(_control->getSprite(), texture, flags, alpha_ref);
    if (_control->getDoubleAnimRender())
        graphics->render(_control->getSecondSprite(), texture, flags, alpha_ref);
    GUARD_END("void cLogic::draw(cControl* _control)")
}

void cLogic::updateSysCursor()
{
    GUARD_BEGIN
    if (!getGraphics())
        return;
    int x = 0;
    int y = 0;
    Platform::getCursorPosition(&x, &y);
    m_sys_cursor_pos = worldPoint(x, y);
    GUARD_END("void cLogic::updateSysCursor()")
}

Vector2 cLogic::worldPoint(Int _x, Int _y)
{
    GUARD_BEGIN
    iGraphics* graphics = getGraphics();
    if (!graphics)
        return m_sys_cursor_pos;
    Rect area;
    graphics->getScreenPosition(area);
    Vector2 position(Float(_x) - area.left, Float(_y) - area.top);
    graphics->screenToWorld(position, position);
    return position;
    GUARD_END("Vector2 cLogic::worldPoint(Int _x, Int _y)")
}

void cLogic::exit()
{
    GUARD_BEGIN
    m_exit_asked = true;
    cEngine* engine = getEngine();
    cEngine::windowProc(engine ? engine->getHWND() : nullptr, Platform::WM_DESTROY, 0);
    GUARD_END("void cLogic::exit()")
}

}  // namespace Engine
