// The level's view side: how it is shown and hidden (at once, without a
// fade), what starts once it is shown (the day's start steps, or the balance
// layer between days), its step in every frame (the cursor, the one-hour
// award timer, the client generator, the musician hint and the developer
// texts), and its way out a few drawn frames after a new star was reached.

#include <sstream>

#include "awards/award_manager.h"
#include "base/error.h"
#include "clients/generator.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "frontend/main_menu.h"
#include "graphics/i_graphics.h"
#include "hud/level_ui.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "platform/input/cursor.h"
#include "staff/staff_unit.h"
#include "tutorial/tooltip_manager.h"
#include "ui/cursor.h"
#include "units/process_finished.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// A Float in the default stream format.
WString floatText(Float _value)
{
    std::ostringstream out;
    out << _value;
    return toWString(String(out.str().c_str()));
}

WString intText(Int _value)
{
    return toWString(_value);
}

void textLine(const WString& _text)
{
    if (iGraphics* graphics = getGraphics())
        graphics->textOut(_text);
}

void diagnosticText(const WString& _text, const Vector2& _position, const DXColor& _color)
{
    iGraphics* graphics = getGraphics();
    if (!graphics)
        return;
    sDiagnosticText text;
    text.text = _text;
    text.position = _position;
    text.color = _color;
    graphics->textOut(text);
}

// Drawn frames counted by the way out after a new star.
Int s_drawnFramesBeforeExit = 0;

// The developer's debug unit: turned about its vertical axis, tilted, and
// walked toward the cursor, each while its mode is on. Nothing without a unit.
void stepDebugUnit(const cGameUnitPtr& _unit, Bool _yaw, Bool _pitch, Bool _walk, Float _dt)
{
    if (!_unit)
        return;
    if (_yaw)
        _unit->setYaw(_unit->getYaw() + _dt * 4.0f);
    if (_pitch)
        _unit->setPitch(_unit->getPitch() + _dt * 4.0f);
    if (!_walk)
        return;
    const Vector2 position = _unit->getPosition();
    Vector2 direction = UI::getCursor() - position;
    // Within 5 pixels of the cursor the unit neither moves nor turns.
    if (!(direction.length() > 5.0f))
        return;
    direction.normalize();
    const cUnitUpgrade* upgrade = _unit->getCurrentUpgrade();
    const Float speed = upgrade ? upgrade->getMoveSpeed() : 0.0f;
    _unit->setPosition(position + direction * (speed * _dt));
    _unit->setYaw(cGameUnit::getDirAngleWithPitchCorrection(direction, _unit->getPitch()));
}

}  // namespace

void cGame::onLogicProcessFinished()
{
    GUARD_BEGIN
    if (s_drawnFramesBeforeExit >= 4)
    {
        s_bindOnLogicProcessFinished(&cGame::onLogicProcessFinished, false);
        s_drawnFramesBeforeExit = 0;
        if (cGame* game = getGame())
            game->destroyMe(true, true);
        return;
    }
    // Whether this step draws, without taking the answer from the logic.
    if (cTimer* timer = getTimer())
    {
        const Bool draw = timer->isDrawFrame();
        timer->setDrawFrame(draw);
        if (draw)
            ++s_drawnFramesBeforeExit;
    }
    if (cGame* game = getGame())
        game->pause();
    GUARD_END("void cGame::onLogicProcessFinished()")
}

void cGame::alphaShow()
{
    GUARD_BEGIN
    cView::show();
    setupAlpha(1.0f);
    onAlphaShow();
    alphaNone();
    GUARD_END("void cGame::alphaShow()")
}

void cGame::alphaHide()
{
    GUARD_BEGIN
    setupAlpha(1.0f);
    onAlphaHide();
    alphaNone();
    GUARD_END("void cGame::alphaHide()")
}

void cGame::onAlphaShow()
{
    GUARD_BEGIN
    // Until now the menu's background stayed behind the loading screen.
    cMainMenu::hideFixedBack();

    // "MenuDesk", "MusicBox" and "Scene" take clicks again, those the level has.
    enableLevelServiceUnits();

    const cGameUnitPtr musician = getUnitById(u"Musician");
    const cGameUnitPtr music_box = getUnitById(u"MusicBox");
    const Bool music_bought =
        (musician && musician->isBought()) || (music_box && music_box->isBought());
    if (cGameSounds* sounds = getGameSounds())
    {
        // Shown through the fade, the level leaves the music as it is.
        if (!music_bought)
            sounds->switchToLevelMusic();
        else if (!m_fade_in_on_start)
            sounds->switchToMusicboxMusic();
    }

    if (m_level_ui)
        m_level_ui->show();
    getTooltipManager()->enable();

    const Bool first_day = getTotalDayIndex() == 0 && m_shop_level == 0;
    if (first_day && getGameConfig().isSavedStateExist())
        m_resume_saved_day = true;
    if (first_day && !m_resume_saved_day)
    {
        // The very first day runs its start steps at once; the day itself
        // runs once the new-day dialog has gone.
        if (m_level_ui)
            m_level_ui->enable(cLevelUI::SCENE_LEVEL);
        startGame_step1();
        postBalanceLoad_step1();
        for (auto& [name, unit] : m_units)
            postBalanceLoad_step2(unit);
        postBalanceLoad_step3();
        startGame_step21();
        startGame_step22();
        return;
    }
    // Every other day the balance panel comes first; the loading screen
    // starts the day when it is closed.
    if (m_level_ui)
        m_level_ui->enable(cLevelUI::SCENE_UPGRADE);
    showBalanceLayer();
    GUARD_END("void cGame::onAlphaShow()")
}

void cGame::process()
{
    GUARD_BEGIN
    cAlphaBack::process();

    if (!isAnyUnitHovered())
    {
        if (iInput* input = getInput())
            input->setCursor(Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW));
    }

    if (m_deep_cheat)
    {
        if (auto* panel = dynamic_cast<cControl*>(m_deep_cheat))
            textLine(WString(u"Deep: ") + floatText(panel->getDeep()));
    }
    if (m_graph_cheat)
    {
        const Point2 cell = posOnMapToCell(UI::getCursor());
        textLine(WString(u"Cell: ") + intText(cell.x) + u"," + intText(cell.y));
    }

    const Float dt = getFrameDt();

    if (s_oneHourTimer > 0.0f && (isPlaying() || !isPaused()))
    {
        s_oneHourTimer -= dt;
        if (s_oneHourTimer <= 0.0f)
        {
            // Given once: the timer stays at 0 until it is reloaded.
            s_oneHourTimer = 0.0f;
            cAwardManager::setAward(AWARD09_ONE_HOUR_GAME);
        }
    }

    if (!m_running)
        return;

    if (m_generator)
        m_generator->process(dt);

    if (m_day_info_cheat && m_generator)
    {
        textLine(WString(u"S=") + intText(m_shop_level) + u" W/D/PoD=" + intText(m_week_number) +
                 u"/" + intText(m_day_number) + u"/" + intText(m_generator->getPartOfDay()) +
                 u" Cs=" + intText(m_generator->getGeneratedClientsIndex()) + u"/" +
                 intText(m_generator->getClientsNumber()));
    }

    checkMusicianTutor();
    stepDebugUnit(m_debug_unit, m_yaw_cheat, m_pitch_cheat, m_walk_cheat, dt);

    if (m_cursor_diagnostics)
    {
        const Vector2 at = UI::getCursor() + Vector2(-15.0f, 15.0f);
        diagnosticText(m_cursor_diagnostics_text, Vector2(Float(Int(at.x)), Float(Int(at.y))),
                       DXColor(1.0f, 1.0f, 1.0f, 1.0f));
    }

    if (m_jobs_queues_cheat)
    {
        iGraphics* graphics = getGraphics();
        const Float width = graphics ? Float(graphics->getScreenWidth()) : 0.0f;
        // Alpha 255, red 28, green 128, blue 255.
        const DXColor color(DWORD(0xFF1C80FFu));
        Int i = 1;
        for (const auto& [staff, text] : m_jobs_queues)
        {
            const WString name = staff ? staff->getName() : WString();
            diagnosticText(name + u"\n\n" + text,
                           Vector2(width - 150.0f * Float(i), 100.0f + 3.0f * Float(i)), color);
            ++i;
        }
    }
    GUARD_END("void cGame::process()")
}
