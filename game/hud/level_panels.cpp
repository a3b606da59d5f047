#include "hud/level_panels.h"

#include "base/error.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

cLevelPanel::cLevelPanel(cView* _owner, const String& _layout)
    : cAlphaBack(nullptr), m_owner(_owner), m_layout(_layout)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(m_layout));
    loadXML(layout.get());
    GUARD_END("cLevelPanel::cLevelPanel()")
}

cLevelPanel::~cLevelPanel() noexcept(false) = default;

cRecipesPanel::cRecipesPanel(cGame* _game) : cLevelPanel(_game, "UI/RecipesPanel.xml") {}

void cRecipesPanel::onAlphaHide()
{
    GUARD_BEGIN
    cLevelPanel::onAlphaHide();
    hide();
    disable();
    if (cGame* game = getGame())
        game->onRecipesPanelClosed();
    GUARD_END("void cRecipesPanel::onAlphaHide()")
}

void cRecipesPanel::s_onCloseBtn(cView* _view)
{
    GUARD_BEGIN
    if (auto* book = dynamic_cast<cRecipesPanel*>(_view))
        book->alphaHide();
    GUARD_END("void cRecipesPanel::s_onCloseBtn( cView* view )")
}
