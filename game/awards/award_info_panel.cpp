/*
 * Runs the panel that presents one award. The constructor makes the child views and loads the
 * layout; showAward fills them from the award and fades the panel in. Both buttons close it
 * through startClosing, and when the fade ends onAlphaHide tells them apart by m_ok_pressed: OK
 * reports to the manager, the other opens the awards room. The pointer lock and the key bindings
 * follow the show, hide, enable and disable hooks.
 */
#include "awards/award_info_panel.h"

#include "awards/award.h"
#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/modal.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{
constexpr eControl kEscapeKey = 1;
constexpr eControl kEnterKey = 28;

cResourceManager* resources()
{
    cResourceManager* manager = getResourceManager();
    if (!manager)
        throw "Resource manager is not created.";
    return manager;
}
}  // namespace

std::span<const sButtonRow<cAwardInfoPanel>> cAwardInfoPanel::buttonRows()
{
    // Each row ties a layout name to a button member and its click handler. The array is static
    // because the returned span only points at it.
    static const sButtonRow<cAwardInfoPanel> rows[] = {
        {"OkBtn", &cAwardInfoPanel::m_ok_btn, &cAwardInfoPanel::s_onOkBtn},
        {"RoomBtn", &cAwardInfoPanel::m_room_btn, &cAwardInfoPanel::s_onShowAwardsRoomBtn},
    };
    return rows;
}

cAwardInfoPanel::cAwardInfoPanel(cAwardManager* _parent) : cAlphaBack(nullptr), m_parent(_parent)
{
    GUARD_BEGIN
    m_info_text = new cMultilineText(this);
    m_award_icon = new cPicture(this);
    makeButtons(*this);
    m_award_name = new cTextLine(this);
    m_award_effect = new cPyroEffect(this);
    // The child views have to exist by now, since loadXML writes into them without a null check.
    cHeldResource<iXML> layout(resources()->getXML("Awards/AwardInfoPanel.xml"));
    loadXML(layout.get());
    GUARD_END("cAwardInfoPanel::cAwardInfoPanel( cAwardManager* parent )")
}

cAwardInfoPanel::~cAwardInfoPanel() noexcept(false)
{
    // The view base runs no hook when it is deleted.
    UI::unlockPointer(this);
    // The panel owns the award handed to showAward, so that award has to go with it.
    if (m_shown_award)
    {
        m_shown_award->hide();
        discard(m_shown_award, KORVANE_WHERE);
        m_shown_award = nullptr;
    }
}

void cAwardInfoPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    iXML* node = nullptr;
    if (_xml_doc->get("InfoText", node))
        m_info_text->loadXML(node);
    loadButtons(*this, _xml_doc);
    connectButtons(*this);
    if (_xml_doc->get("AwardIcon", node))
        m_award_icon->loadXML(node);
    if (_xml_doc->get("AwardName", node))
        m_award_name->loadXML(node);
    {
        // From here node points into the effect file, which is held only to the end of this block,
        // so node must not be used after it.
        cHeldResource<iXML> effect(resources()->getXML("Effects/get-award.xml"));
        if (effect->get("Effect", node))
            m_award_effect->loadXML(node);
    }
    // Done once both are loaded, so the icon's place in the layout wins over a position from the
    // effect file.
    m_award_effect->setPosition(m_award_icon->getPosition());
    hide();
    GUARD_END("void cAwardInfoPanel::loadXML( iXML* xml_doc )")
}

void cAwardInfoPanel::showAward(cAward* _award)
{
    GUARD_BEGIN
    if (m_shown_award)
    {
        // The old award is discarded before the new one is stored, so _award must be neither null
        // nor the award already shown.
        m_shown_award->hide();
        discard(m_shown_award, KORVANE_WHERE);
    }
    m_shown_award = _award;
    m_shown_award->show();
    m_info_text->setText(_award->getDescText(), false);
    m_info_text->show();
    m_award_name->setText(_award->getNameText());
    m_award_name->show();
    m_award_icon->setPicture(_award->getPictureName());
    m_award_icon->setSize(_award->getSize());
    m_award_icon->setChanged(true);
    m_award_icon->show();
    m_award_effect->start(false, 0.0f);
    m_award_effect->show();
    alphaShow();
    // The game's log names each award as its panel shows it, from the
    // panel's own texts.
    writeLogLine(u"game", "Award shown: " + toUTF8(m_award_name->getText()) + " (" +
                              _award->getPictureName() + ")");
    GUARD_END("void cAwardInfoPanel::showAward( cAward* award )")
}

// Gives the button's panel, or null when there is nothing to close: no button, a parent of another
// type, or a panel already closing. The last test keeps a second press during the fade from
// changing the outcome, for example OK right after the room button.
cAwardInfoPanel* cAwardInfoPanel::startClosing(cView* _btn)
{
    auto* panel = dynamic_cast<cAwardInfoPanel*>(_btn ? _btn->getParent() : nullptr);
    if (!panel || panel->isClosing())
        return nullptr;
    panel->m_award_effect->stop();
    panel->m_award_effect->hide();
    return panel;
}

void cAwardInfoPanel::s_onOkBtn(cView* _btn)
{
    GUARD_BEGIN
    if (cAwardInfoPanel* panel = startClosing(_btn))
    {
        // Set before the fade starts, so that onAlphaHide finds it whenever the fade ends.
        panel->m_ok_pressed = true;
        panel->alphaHide();
    }
    GUARD_END("void cAwardInfoPanel::s_onOkBtn( cView* btn )")
}

// Leaves m_ok_pressed false, which is what makes onAlphaHide open the awards room.
void cAwardInfoPanel::s_onShowAwardsRoomBtn(cView* _btn)
{
    GUARD_BEGIN
    if (cAwardInfoPanel* panel = startClosing(_btn))
        panel->alphaHide();
    GUARD_END("void cAwardInfoPanel::s_onShowAwardsRoomBtn( cView* btn )")
}

// The panel still holds its award and texts, so fading in is enough; the burst that startClosing
// stopped is not started again.
void cAwardInfoPanel::s_onReturnFromAwardsRoom(cView* _panel)
{
    GUARD_BEGIN
    if (auto* panel = dynamic_cast<cAwardInfoPanel*>(_panel))
        panel->alphaShow();
    GUARD_END("void cAwardInfoPanel::s_onReturnFromAwardsRoom( cView* panel )")
}

void cAwardInfoPanel::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    if (m_ok_pressed)
    {
        // Cleared before the callback, because the manager may discard this very panel to make one
        // for the next award. Nothing of the panel should be touched after that call.
        m_ok_pressed = false;
        if (m_parent)
            m_parent->onAwardPanelClosed();
    }
    else if (m_parent)
        m_parent->showAwardsRoom(&cAwardInfoPanel::s_onReturnFromAwardsRoom, this);
    GUARD_END("void cAwardInfoPanel::onAlphaHide()")
}

void cAwardInfoPanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    bindKeys(true);
    // This hook and showed() each test the other's condition, so whichever comes last takes the
    // lock, while disabled() or hid() alone is enough to release it.
    if (isAbsoluteVisible())
        UI::lockPointer(this);
    GUARD_END("void cAwardInfoPanel::enabled()")
}

void cAwardInfoPanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    bindKeys(false);
    UI::unlockPointer(this);
    GUARD_END("void cAwardInfoPanel::disabled()")
}

void cAwardInfoPanel::showed()
{
    GUARD_BEGIN
    cAlphaBack::showed();
    if (isAbsoluteEnabled())
        UI::lockPointer(this);
    writeLogLine(u"game", "Buttons shown: AwardInfoPanel: " + describeButtons(*this));
    GUARD_END("void cAwardInfoPanel::showed()")
}

void cAwardInfoPanel::hid()
{
    GUARD_BEGIN
    cAlphaBack::hid();
    UI::unlockPointer(this);
    GUARD_END("void cAwardInfoPanel::hid()")
}

void cAwardInfoPanel::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    if (!input)
        return;
    // The OK button is passed as the argument, so a key press reaches s_onOkBtn just as a click
    // does and finds the panel as the button's parent. Unbinding has to name the same handler and
    // argument.
    for (eControl key : {kEscapeKey, kEnterKey})
    {
        if (_bind)
            input->bind(key, &cAwardInfoPanel::s_onOkBtn, m_ok_btn);
        else
            input->unbind(key, ControlHandler{&cAwardInfoPanel::s_onOkBtn, m_ok_btn});
    }
}
