/*
 * Works through a resource log in small turns and takes itself away after the last entry. The
 * constructor fetches the log and its entry count; process() then measures the time since the last
 * turn, asks isLoadingAllowed() and moves m_next forward through loadResources() until one call
 * reports a load. The clock is shared by the whole class, while the index and time stamp belong to
 * the object.
 */
#include "frontend/log_load_in_background.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "frontend/log_load.h"
#include "frontend/main_menu.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

const char* const kLogFile = "base_resources_log.xml";

// Without a timer the time stands at 0, so a positive period never passes and nothing is loaded.
Float timerNow()
{
    const cTimer* timer = getTimer();
    return timer ? timer->getTime() : 0.0f;
}

// Never null: setClock() puts timerNow back when it is given null, so clockNow() calls it
// unchecked.
cLogLoadInBackground::fClock s_clock = &timerNow;

Float clockNow()
{
    return s_clock();
}

}  // namespace

cLogLoadInBackground::cLogLoadInBackground() : cView(nullptr)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    m_log = resources->getXML(kLogFile);
    // An empty log gives 0, and the loader then goes at its first allowed turn.
    m_count = m_log ? m_log->getNodeCount() : 0;
    m_next = 0;
    // The first period counts from here, so a positive period keeps the constructor's own frame
    // free of loading.
    m_last_time = clockNow();
    m_period = getGameConfig().period_log_load_in_background;
    enable();
    show();
    GUARD_END("\"cLogLoadInBackground::cLogLoadInBackground()\"")
}

void cLogLoadInBackground::setClock(fClock _clock)
{
    // The time stamp of a living loader is not touched; process() copes when the new clock reads
    // lower than the old one.
    s_clock = _clock ? _clock : &timerNow;
}

cLogLoadInBackground::~cLogLoadInBackground() noexcept
{
    // The log stays cached with the resource manager until it frees what
    // nobody holds.
    if (m_log)
        m_log->release();
}

Bool cLogLoadInBackground::isLoadingAllowed()
{
    // Tested first because a loading screen rules out loading even while the menu or the balance
    // panel is visible.
    if (getLogLoad())
        return false;
    if (const cMainMenu* menu = getMainMenu(); menu && menu->isAbsoluteVisible())
        return true;
    const cGame* game = getGame();
    if (!game)
        return false;
    // Between days the level is neither playing nor saved, yet a load would
    // stall the balance panel's fade-in: it waits until the panel is fully
    // shown.
    if (game->isBalancePanelShown())
    {
        const cBalancePanel* panel = game->getBalancePanel();
        return panel && panel->getAlphaState() == cAlphaBack::AS_NONE &&
               panel->getAlpha() == 1.0f && panel->isAbsoluteVisible();
    }
    return !(game->isPlaying() || game->isDestroying() || game->isSaved() || game->isLoadedGame());
}

void cLogLoadInBackground::process()
{
    GUARD_BEGIN
    cView::process();
    const Float now = clockNow();
    // A clock set back waits a whole period from where it now stands.
    if (now < m_last_time)
    {
        m_last_time = now;
        return;
    }
    // Missed periods are not made up: with a period of 1, a last turn at 10 and a frame at 13.5,
    // one turn runs and the next is due at 14.5.
    if (now - m_last_time < m_period)
        return;
    m_last_time = now;
    if (!isLoadingAllowed())
        return;
    // Entries that load nothing do not use up the turn: with m_next at 4, files 4 and 5 missing
    // and 6 loaded, the loop stops with m_next at 7.
    while (m_next < m_count)
    {
        const UInt at = m_next;
        // Moved on before the load, so an entry that raises an error is not tried again at the
        // next turn.
        ++m_next;
        if (loadResources(at, at + 1))
            break;
    }
    if (m_next >= m_count)
    {
        disable();
        hide();
        discard(this, KORVANE_WHERE);
    }
    GUARD_END("\"void cLogLoadInBackground::loadBaseResourcesLog()\"")
}

Bool cLogLoadInBackground::loadResources(UInt _from, UInt _to)
{
    Bool loaded = false;
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    cFileManager* files = getFileManager();
    if (!m_log || !resources || !files)
        return false;
    for (UInt i = _from; i < _to; ++i)
    {
        iXML* entry = nullptr;
        if (!m_log->get(i, entry) || !entry)
            continue;
        const String path = (*entry)[u"Path"].toString();
        const WString type_text = (*entry)[u"Type"];
        // Without a type there is no getter to choose: the entry is passed
        // over as one whose file is missing.
        if (type_text.empty() || path.empty() || !files->isExist(path))
            continue;
        Int type = -1;
        fromString(type, type_text);
        iResourcePtr resource = nullptr;
        switch (type)
        {
            case RT_TEXTURE:
                resource = resources->getTexture(path);
                break;
            case RT_XML:
                // Stays referenced: a document once read is kept at hand.
                resources->getXML(path);
                loaded = true;
                continue;
            case RT_FONT:
                resource = resources->getFont(path);
                break;
            case RT_SHADER:
                resource = resources->getShader(path);
                break;
            case RT_SOUND:
                resource = resources->getSound(path);
                break;
            case RT_MESH:
                resource = resources->getMesh(path);
                break;
            case RT_ANIMATION:
                resource = resources->getAnimation(path);
                break;
            default:
                // An unknown type ends the turn in process() although nothing was fetched.
                loaded = true;
                continue;
        }
        if (resource)
            loaded = resource->release();
    }
    GUARD_END("\"Bool cLogLoadInBackground::loadResources(UInt from, UInt to)\"")
    return loaded;
}
