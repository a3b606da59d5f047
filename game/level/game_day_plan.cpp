// The day's clients: planned from the game mode's generator file before the
// day starts, and the courier's client made on the courier's call.

#include "base/error.h"
#include "clients/generator.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

void cGame::planDay()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    if (!m_generator)
        throw "cGame::planDay(). There is no client generator";
    const Bool timed = getGameConfig().isTimedMode();
    cHeldResource<iXML> plan(
        resources->getXML(timed ? "Generator_Timed.xml" : "Generator_Relaxed.xml"));
    m_generator->planDay(m_shop_level, plan.get(), timed);
    GUARD_END("void cGame::planDay()")
}

void cGame::generateAllClients() {}

cClientUnitPtr cGame::generateCourierClient(Int _up_lvl)
{
    GUARD_BEGIN
    if (!m_generator)
        throw "cGame::generateCourierClient(). There is no client generator";
    return m_generator->generateCourierClient(_up_lvl);
    GUARD_END("cClientUnitPtr cGame::generateCourierClient( Int up_lvl )")
}

void cGame::checkMusicianTutor() {}
