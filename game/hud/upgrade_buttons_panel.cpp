#include "hud/upgrade_buttons_panel.h"

#include "base/error.h"
#include "dialogs/confirm_variant_dlg.h"
#include "files/xml.h"
#include "hud/balance_panel.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

constexpr Int kBuySyrupMachineTip = 21;

// The "Price" of the level the offer's unit reaches when bought: the next
// level, or its own level while it is not bought yet.
Int priceOf(const cUpgradeForRibbon& _item)
{
    if (!_item.unit)
        return 0;
    const cUnitTypeCPtr type = std::as_const(*_item.unit).getUnitType();
    if (!type)
        return 0;
    const Int level = _item.unit->isBought() ? _item.unit->getUpgradeLevel() + 1
                                             : _item.unit->getUpgradeLevel();
    const cUnitUpgrade* upgrade = type->getUpgrade(level);
    return upgrade ? upgrade->getPrice() : 0;
}

}  // namespace

cUpgradeButtonsPanel::cUpgradeButtonsPanel(cBalancePanel* _parent)
    : cBack(_parent), m_panel(_parent)
{
    GUARD_BEGIN
    m_close_button = new cTextButton(this);
    m_close_button->setClickCallback(&cUpgradeButtonsPanel::s_onCloseButton);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(
        resources->getXML(String("UI/UpgradesRibbon/UpgradeButtonsPanel.xml")));
    loadXML(layout.get());
    GUARD_END("cUpgradeButtonsPanel::cUpgradeButtonsPanel( cBalancePanel* parent )")
}

cUpgradeButtonsPanel::~cUpgradeButtonsPanel() noexcept(false)
{
    if (m_confirm_dlg && cView::isValid(m_confirm_dlg))
        discard(m_confirm_dlg, KORVANE_WHERE);
}

void cUpgradeButtonsPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get(String("CloseButton"), node) && node)
        m_close_button->loadXML(node);
    GUARD_END("void cUpgradeButtonsPanel::loadXML( iXML* xml_doc )")
}

void cUpgradeButtonsPanel::showed()
{
    cBack::showed();
    m_open = true;
}

void cUpgradeButtonsPanel::hid()
{
    GUARD_BEGIN
    cBack::hid();
    if (!m_open)
        return;
    m_open = false;
    m_panel->onRibbonHid();
    GUARD_END("void cUpgradeButtonsPanel::hid()")
}

void cUpgradeButtonsPanel::init(eUpgradeClass _up_class)
{
    m_up_class = _up_class;
    m_items.clear();
}

void cUpgradeButtonsPanel::update(Bool _refresh_units)
{
    GUARD_BEGIN
    if (_refresh_units && m_model)
    {
        m_items.clear();
        m_model->getUpgradesForRibbon(m_items, eUpgradeClass(m_up_class));
    }
    GUARD_END("void cUpgradeButtonsPanel::update( Bool refresh_units )")
}

void cUpgradeButtonsPanel::setHalfTransparent(Bool _val)
{
    m_half_transparent = _val;
    m_half_transparent_calls.push_back(_val);
}

Bool cUpgradeButtonsPanel::isUnitUnderRibbon(const WString& _unit_name)
{
    return _unit_name == u"Mebel_table_for_2_1" || _unit_name == u"Mebel_table_for_4_2" ||
           _unit_name == u"Mebel_sofa";
}

void cUpgradeButtonsPanel::cancelConfirmationDlg()
{
    GUARD_BEGIN
    if (m_confirm_dlg && m_confirm_dlg->isAbsoluteVisible())
        m_confirm_dlg->answerNo();
    GUARD_END("void cUpgradeButtonsPanel::cancelConfirmationDlg()")
}

void cUpgradeButtonsPanel::enableConfirmationDlgUnderExitPanel(Bool _enable)
{
    if (!m_confirm_dlg || !m_confirm_dlg->isAbsoluteVisible())
        return;
    if (_enable)
        m_confirm_dlg->enable();
    else
        m_confirm_dlg->disable();
}

cUpgradeForRibbon* cUpgradeButtonsPanel::item(Int _index)
{
    if (_index < 0 || std::size_t(_index) >= m_items.size())
        return nullptr;
    return &m_items[std::size_t(_index)];
}

void cUpgradeButtonsPanel::hoverItem(Int _index)
{
    GUARD_BEGIN
    if (cUpgradeForRibbon* offer = item(_index))
        m_panel->showUnitVariant(offer, true);
    GUARD_END("void cUpgradeButtonsPanel::hoverItem( Int index )")
}

void cUpgradeButtonsPanel::unhoverItem(Int _index)
{
    GUARD_BEGIN
    if (cUpgradeForRibbon* offer = item(_index))
        m_panel->showUnitVariant(offer, false);
    GUARD_END("void cUpgradeButtonsPanel::unhoverItem( Int index )")
}

void cUpgradeButtonsPanel::tryBuyUpgrade(Int _index)
{
    GUARD_BEGIN
    cUpgradeForRibbon* offer = item(_index);
    if (!offer || !offer->unit || m_confirm_dlg)
        return;
    const cGame* game = m_panel->getLevel();
    if (!game || game->getGlobalScore() < priceOf(*offer))
        return;
    if (getTutorialManager()->getActiveTipIndex() == kBuySyrupMachineTip &&
        offer->unit->getName() == u"SyrupMachine")
    {
        m_panel->buyUpgrade(offer);
        if (cLevelUI* ui = game->getLevelUI())
            ui->updateStarsProgress();
        m_panel->onRibbonConfirmationDlgClosed();
        return;
    }
    m_confirm_dlg = new cConfirmVariantDlg(this);
    m_confirm_dlg->setItem(offer);
    m_panel->onRibbonConfirmationDlgOpened();
    m_confirm_dlg->enable();
    m_confirm_dlg->alphaShow();
    GUARD_END("void cUpgradeButtonsPanel::tryBuyUpgrade( Int index )")
}

void cUpgradeButtonsPanel::closeConfirmationDlg()
{
    GUARD_BEGIN
    if (!m_confirm_dlg)
        return;
    cConfirmVariantDlg* dialog = m_confirm_dlg;
    m_confirm_dlg = nullptr;
    dialog->disable();
    dialog->hide();
    discard(dialog, KORVANE_WHERE);
    m_panel->onRibbonConfirmationDlgClosed();
    GUARD_END("void cUpgradeButtonsPanel::closeConfirmationDlg()")
}

void cUpgradeButtonsPanel::s_onCloseButton(cButtonPrototype* _button)
{
    GUARD_BEGIN
    if (auto* ribbon = dynamic_cast<cUpgradeButtonsPanel*>(_button->getParent()))
        ribbon->m_panel->hideChildPanel();
    GUARD_END("void cUpgradeButtonsPanel::s_onCloseButton( cButtonPrototype* button )")
}
