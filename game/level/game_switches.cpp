// The level's switches: Escape, which opens the in-game menu while the day
// runs; the panels that lie under the exit panel; and the developer's depth
// view, whose draw depth follows the mouse wheel.

#include "awards/award_info_panel.h"
#include "awards/award_manager.h"
#include "base/error.h"
#include "files/xml.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/picture.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

template <class T>
void switchIfShown(T* _view, Bool _enable)
{
    if (!_view || !cView::isValid(_view) || !_view->isAbsoluteVisible())
        return;
    if (_enable)
        _view->enable();
    else
        _view->disable();
}

}  // namespace

void cGame::bindEscape(Bool _bind)
{
    GUARD_BEGIN
    // A disabled level has let Escape go already and binds it when enabled.
    if (m_escape_bound != _bind && isAbsoluteEnabled())
        if (iInput* input = getInput())
        {
            if (_bind)
                input->bind(kEscapeKey, &cGame::onEscBtn, this);
            else
                input->unbind(kEscapeKey, ControlHandler{&cGame::onEscBtn, this});
        }
    m_escape_bound = _bind;
    GUARD_END("void cGame::bindEscape( Bool bind )")
}

void cGame::onEscBtn(cView* /*_view*/)
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game || !game->isLevelInProgress() || game->isPaused())
        return;
    if (game->m_game_menu && game->m_game_menu->isVisible())
        return;
    game->showGameMenu();
    GUARD_END("void cGame::onEscBtn()")
}

void cGame::enableTopPanelUnderExitPanel(Bool _enable)
{
    GUARD_BEGIN
    switchIfShown(m_game_menu, _enable);
    // A pending Main menu or Replay question would answer Enter behind the
    // exit question.
    cGameMenu::enableConfirmationUnderExitPanel(_enable);
    switchIfShown(m_calendar_panel, _enable);
    switchIfShown(m_task_diary_panel, _enable);
    switchIfShown(m_recipes_panel, _enable);
    switchIfShown(m_new_day_dlg, _enable);
    switchIfShown(m_new_star_dlg, _enable);
    if (const cAwardManager* awards = getAwardManager())
        switchIfShown(awards->getAwardInfoPanel(), _enable);
    // The results switch themselves and both their buttons.
    if (m_level_achievements && cView::isValid(m_level_achievements) &&
        m_level_achievements->isAbsoluteVisible())
    {
        if (_enable)
            m_level_achievements->enableUnderExitPanel();
        else
            m_level_achievements->disableUnderExitPanel();
    }
    if (isBalancePanelShown())
        m_balance_panel->enableTopPanelUnderExitPanel(_enable);
    GUARD_END("void cGame::enableTopPanelUnderExitPanel( Bool enable )")
}

void cGame::setDeepCheat(Bool _flag)
{
    GUARD_BEGIN
    iInput* input = getInput();
    if (_flag)
    {
        if (m_deep_cheat)
            return;
        cResourceManager* resources = getResourceManager();
        if (!resources)
            throw "Resource manager is not created.";
        auto* view = new cPicture(nullptr);
        m_deep_cheat = view;
        cHeldResource<iXML> layout(resources->getXML("DeepCheat.xml"));
        view->loadXML(layout.get());
        if (input)
            input->bindMouse(&cGame::s_onDeepCheatMouse, this);
        return;
    }
    if (!m_deep_cheat)
        return;
    if (cView::isValid(m_deep_cheat))
    {
        m_deep_cheat->hide();
        discard(m_deep_cheat, KORVANE_WHERE);
    }
    m_deep_cheat = nullptr;
    if (input)
        input->unbindMouse(&cGame::s_onDeepCheatMouse, this);
    GUARD_END("void cGame::setDeepCheat( Bool flag )")
}

void cGame::onDeepCheatMouse(eControl _key, Long _pos)
{
    GUARD_BEGIN
    auto* view = dynamic_cast<cControl*>(m_deep_cheat);
    if (!view || _key != CONTROL_MOUSE_WHEEL)
        return;
    iInput* input = getInput();
    const Bool fine = input && input->isKeyPresed(kLeftShiftKey);
    // One notch is 120; with Shift a notch moves the depth by 1.
    const Long step = fine ? _pos / 120 : _pos;
    view->setDeep(view->getDeep() + Float(step));
    GUARD_END("void cGame::onDeepCheatMouse( eControl key, Long pos )")
}

void cGame::s_onDeepCheatMouse(eControl _key, Long _pos, cView* _instance)
{
    if (auto* game = dynamic_cast<cGame*>(_instance))
        game->onDeepCheatMouse(_key, _pos);
}
