#include "hud/staff_panel.h"

#include "base/error.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/text_button.h"

using namespace Engine;

cStaffPanel::cStaffPanel(cGame* _game, cBalancePanel* _owner)
    : cAlphaBack(nullptr), m_game(_game), m_owner(_owner)
{
    GUARD_BEGIN
    m_close_button = new cTextButton(this);
    m_close_button->setClickCallback(&cStaffPanel::s_onCloseButton);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/StaffPanel.xml")));
    loadXML(layout.get());
    hide();
    disable();
    GUARD_END("cStaffPanel::cStaffPanel( cGame* game, cBalancePanel* owner )")
}

cStaffPanel::~cStaffPanel() noexcept(false) = default;

void cStaffPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get(String("CloseButton"), node) && node)
        m_close_button->loadXML(node);
    GUARD_END("void cStaffPanel::loadXML( iXML* xml_doc )")
}

void cStaffPanel::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    if (m_owner)
        m_owner->onStaffPanelHid();
    GUARD_END("void cStaffPanel::onAlphaHide()")
}

void cStaffPanel::s_onCloseButton(cButtonPrototype* _button)
{
    GUARD_BEGIN
    if (auto* panel = dynamic_cast<cStaffPanel*>(_button->getParent()))
        panel->alphaHide();
    GUARD_END("void cStaffPanel::s_onCloseButton( cButtonPrototype* button )")
}
