/*
 * Hands the client generator the plan it draws the day from, chosen by game mode, together with
 * the shop level; the resource manager and the generator must both exist by then, or it throws.
 */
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
    cHeldResource<iXML> plan(resources->getXML(
        getGameConfig().isTimedMode() ? "Generator_Timed.xml" : "Generator_Relaxed.xml"));
    m_generator->planDay(m_shop_level, plan.get());
    GUARD_END("void cGame::planDay()")
}
