#include "dialogs/exit_panel.h"

#include "app/logic.h"
#include "base/error.h"
#include "base/log.h"
#include "dialogs/credits.h"
#include "dialogs/yes_no_exit.h"
#include "awards/awards_room.h"
#include "frontend/comics.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "frontend/options.h"
#include "frontend/preload.h"
#include "level/game.h"
#include "profiles/new_profile.h"
#include "profiles/select_profile.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/view_registry.h"

using namespace Engine;

namespace
{

// A screen the panel knows, in the order it looks for the one in front.
struct sScreenRow
{
    cView* (*get)();
    // Chosen when it exists at all, shown or not (the loading screen).
    Bool whenExists;
    // Faded out while frozen and back in when given back.
    Bool fades;
};

const sScreenRow kScreens[] = {
    {[]() -> cView* { return getPreload(); }, false, false},
    {[]() -> cView* { return getLogLoad(); }, true, false},
    {[]() -> cView* { return getMainMenu(); }, false, true},
    {[]() -> cView* { return getSelectProfile(); }, false, false},
    {[]() -> cView* { return getNewProfile(); }, false, true},
    {[]() -> cView* { return getCredits(); }, false, false},
    {[]() -> cView* { return getOptions(); }, false, false},
    {[]() -> cView* { return getAwards(); }, false, false},
    {[]() -> cView* { return getComics(); }, false, false},
};

void logError(const String& _text)
{
    writeLogLine(u"error", _text);
}

}  // namespace

cExitPanel::cExitPanel() : cView(nullptr) {}

cExitPanel::~cExitPanel() noexcept
{
    // The panel has no hook of its own that could fail; the singleton slot
    // must be cleared whatever happens here.
    try
    {
        hide();
        disable();
        cView::disabled();
        if (m_question && UI::allViews().containsId(m_question_id))
            delete m_question;
    }
    catch (...)
    {
    }
}

void cExitPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cView::loadXML(_xml_doc);
    GUARD_END("void cExitPanel::loadXML(iXML *xml_doc)")
}

Bool cExitPanel::onAppFinish()
{
    GUARD_BEGIN
    cExitPanel* panel = getExitPanel();
    if (!panel)
        panel = new cExitPanel();
    if (panel->m_shown)
        return true;
    try
    {
        panel->open();
    }
    catch (...)
    {
        // A question that cannot be asked (its layout is missing or broken)
        // must not keep the player from closing the window: what was frozen
        // is given back and the window closes; a running day is saved on the
        // way out as at any end of the program.
        panel->m_shown = true;
        panel->decline(nullptr);
        return false;
    }
    GUARD_END("Bool cExitPanel::onAppFinish()")
    return true;
}

void cExitPanel::showExitPanel()
{
    GUARD_BEGIN
    onAppFinish();
    GUARD_END("void cExitPanel::showExitPanel()")
}

void cExitPanel::open()
{
    GUARD_BEGIN
    m_covered = nullptr;
    m_covered_id = 0;
    m_covered_was_enabled = false;
    m_paused_game = false;
    m_froze_top_panels = false;
    for (const sScreenRow& row : kScreens)
    {
        cView* screen = row.get();
        if (!screen || !(row.whenExists || screen->isAbsoluteVisible()))
            continue;
        m_covered = screen;
        m_covered_was_enabled = screen->isAbsoluteEnabled();
        if (m_covered_was_enabled)
        {
            screen->disable();
            if (row.fades)
                screen->hideTransparently();
        }
        break;
    }
    cTutorialManager* tutorial = getTutorialManager();
    if (!m_covered)
    {
        if (cGame* game = getGame())
        {
            m_covered = game;
            // The tip is cancelled below, and a cancelled tip that held the
            // day paused lets it run: the day would go on under the question,
            // and might even end before Yes could save it. The question holds
            // that pause from now on.
            m_paused_game = tutorial && tutorial->handOverPause();
            if (game->isPaused())
            {
                game->enableTopPanelUnderExitPanel(false);
                m_froze_top_panels = true;
            }
            else
            {
                m_paused_game = true;
                game->pause();
            }
        }
    }
    if (m_covered)
        m_covered_id = m_covered->getId();
    m_shown = true;
    m_confirmed = false;
    if (tutorial)
        tutorial->cancelActiveTip();
    // A frozen screen's buttons are never unhovered: a tooltip the pointer
    // brought before the close request would stand over the question.
    if (cTooltipManager* tooltips = findTooltipManager())
        tooltips->resetAll();

    auto* question = new cYesNoExit(nullptr);
    m_question = question;
    m_question_id = question->getId();
    question->setOnYes(&cExitPanel::onExitConfirm);
    question->setOnNo(&cExitPanel::onExitDecline);
    question->hide();
    question->showTransparently();
    question->bindEsc(true);
    question->enable();
    GUARD_END("void cExitPanel::open()")
}

void cExitPanel::onExitConfirm(cView* /*_yesno*/)
{
    GUARD_BEGIN
    if (cExitPanel* panel = getExitPanel())
        panel->confirm();
    GUARD_END("void cExitPanel::onExitConfirm(cView* _yesno)")
}

void cExitPanel::confirm()
{
    GUARD_BEGIN
    // A second Yes in the same step would end a level already ended.
    if (m_confirmed || !m_shown)
        return;
    m_confirmed = true;
    // Ends the day without counting it; a day in progress is saved. A save
    // that fails (a folder the game cannot write) must not keep the player
    // in a game they asked to leave: it is logged, and the program ends.
    if (cGame* game = getGame())
    {
        try
        {
            game->destroyMe(false, false);
        }
        catch (const String& _text)
        {
            logError(_text);
        }
        catch (const char* _text)
        {
            logError(_text);
        }
    }
    // The level's end opens the main menu, which would start another day in
    // the frames left before the program ends.
    if (cMainMenu* menu = getMainMenu())
        menu->disable();
    if (cLogic* logic = getLogic())
        logic->exit();
    GUARD_END("void cExitPanel::confirm()")
}

void cExitPanel::onExitDecline(cView* _yesno)
{
    GUARD_BEGIN
    if (cExitPanel* panel = getExitPanel())
        panel->decline(_yesno);
    GUARD_END("void cExitPanel::onExitDecline(cView *_yesno)")
}

void cExitPanel::decline(cView* _yesno)
{
    GUARD_BEGIN
    if (m_confirmed || !m_shown)
        return;
    if (auto* question = dynamic_cast<cYesNoExit*>(_yesno))
    {
        question->bindEsc(false);
        question->discardTransparently();
    }
    // The screen frozen may have gone meanwhile: it is only compared with
    // the screens that exist now, never reached through the stored pointer.
    const auto isCovered = [this](cView* _screen)
    { return _screen && _screen == m_covered && _screen->getId() == m_covered_id; };
    Bool found = false;
    for (const sScreenRow& row : kScreens)
    {
        cView* screen = row.get();
        if (!isCovered(screen))
            continue;
        found = true;
        if (m_covered_was_enabled)
        {
            if (row.fades)
                screen->showTransparently();
            screen->enable();
        }
        break;
    }
    if (!found)
    {
        cGame* game = getGame();
        if (isCovered(game))
        {
            if (m_froze_top_panels)
                game->enableTopPanelUnderExitPanel(true);
            if (m_paused_game)
                game->unpause();
        }
    }
    m_shown = false;
    m_covered = nullptr;
    m_covered_id = 0;
    m_covered_was_enabled = false;
    m_paused_game = false;
    m_froze_top_panels = false;
    GUARD_END("void cExitPanel::decline(cView *_yesno)")
}
