#include "hud/recipes_dlg_for_unit.h"

#include "base/error.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/text_button.h"

using namespace Engine;

cRecipesDlgForUnit::cRecipesDlgForUnit(cBalancePanel* _owner)
    : cAlphaBack(nullptr), m_owner(_owner)
{
    GUARD_BEGIN
    m_close_button = new cTextButton(this);
    m_close_button->setClickCallback(&cRecipesDlgForUnit::s_onCloseButton);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/RecipesUnitUpgraded.xml")));
    loadXML(layout.get());
    hide();
    GUARD_END("cRecipesDlgForUnit::cRecipesDlgForUnit( cBalancePanel* owner )")
}

cRecipesDlgForUnit::~cRecipesDlgForUnit() noexcept(false) = default;

void cRecipesDlgForUnit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get(String("CloseButton"), node) && node)
        m_close_button->loadXML(node);
    GUARD_END("void cRecipesDlgForUnit::loadXML( iXML* xml_doc )")
}

void cRecipesDlgForUnit::createItems(cUnitTypePtr _ut, const cUnitUpgrade* _upgrade, Int _level,
                                     Int _index)
{
    m_items.push_back(sItem{std::move(_ut), _upgrade, _level, _index});
}

void cRecipesDlgForUnit::updatePageLayout()
{
    GUARD_BEGIN
    alphaShow();
    GUARD_END("void cRecipesDlgForUnit::updatePageLayout()")
}

void cRecipesDlgForUnit::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    if (m_owner)
        m_owner->onNewRecipesAvailablePanelClosed();
    GUARD_END("void cRecipesDlgForUnit::onAlphaHide()")
}

void cRecipesDlgForUnit::s_onCloseButton(cButtonPrototype* _button)
{
    GUARD_BEGIN
    if (auto* dialog = dynamic_cast<cRecipesDlgForUnit*>(_button->getParent()))
        dialog->alphaHide();
    GUARD_END("void cRecipesDlgForUnit::s_onCloseButton( cButtonPrototype* button )")
}
