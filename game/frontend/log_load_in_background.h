#pragma once
// Loads the base resources named in "base_resources_log.xml" in the quiet
// moments of the front end and between days: each time a period (Game.xml's
// "period_log_load_in_background", 1 s when absent) has passed, entries are
// loaded one after the other until one counts as loaded (see loadResources).
// Loading is allowed while the main menu shows, while the balance panel
// stands fully shown, or while a level exists that is neither playing, being
// torn down, saved nor continued from a save; never while a loading screen
// exists. A period that passes while loading is not allowed is used up all
// the same. After the last entry the loader goes. At most one exists.

#include "base/singleton.h"
#include "ui/view.h"

namespace Engine
{
class iXML;
}

class cLogLoadInBackground : public Engine::cView, public Engine::cSingleton<cLogLoadInBackground>
{
public:
    // Reads the log through the resource manager, whose error for a missing
    // or broken log comes through; shown and enabled.
    cLogLoadInBackground();
    ~cLogLoadInBackground() noexcept override;
    cLogLoadInBackground(const cLogLoadInBackground&) = delete;
    cLogLoadInBackground& operator=(const cLogLoadInBackground&) = delete;

    void process() override;

    // The clock the loader reads, in seconds: the frame timer's, which never
    // goes back, unless a test sets one that does (none restores the timer's).
    using fClock = Engine::Float (*)();
    static void setClock(fClock _clock);
    // Loads the entries from _from up to _to (not included). True when the
    // last entry whose file exists counts as loaded: an XML document (kept
    // referenced), a type without a getter, or a resource that nobody else
    // holds once its reference is given back. False when no file exists.
    // An entry without "Type" is passed over as a missing file is.
    Engine::Bool loadResources(Engine::UInt _from, Engine::UInt _to);

    Engine::UInt getNextIndex() const { return m_next; }
    Engine::UInt getCount() const { return m_count; }
    Engine::Float getPeriod() const { return m_period; }

private:
    // Whether the front end or the level is quiet enough to load now.
    static Engine::Bool isLoadingAllowed();

    Engine::iXML* m_log = nullptr;
    Engine::UInt m_next = 0;
    Engine::UInt m_count = 0;
    Engine::Float m_last_time = 0.0f;
    Engine::Float m_period = 1.0f;
};

// The background loader, or none.
inline cLogLoadInBackground* getLogLoadInBackground()
{
    return cLogLoadInBackground::instance();
}
