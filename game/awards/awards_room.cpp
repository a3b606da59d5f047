/*
 * Builds the awards room from two layouts and handles its visits. The room is filled once, while
 * the obtained flags are read from the profile on every alphaShow. Leaving goes through the static
 * onReturn, reached by the button or by Escape, which finds the room through its singleton, starts
 * the fade-out and tells the opener. The tip and the hover effect stand outside the room's view
 * tree, so the room has to remove them itself.
 */
#include "awards/awards_room.h"

#include "awards/award_button.h"
#include "awards/award_tip.h"
#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{
constexpr eControl kEscapeKey = 1;

// Fetches a layout and also hands back the manager it came from; without a manager it throws,
// which ends the making of the room.
iXML* layout(const char* _name, cResourceManager*& _resources)
{
    _resources = getResourceManager();
    if (!_resources)
        throw "Resource manager is not created.";
    return _resources->getXML(_name);
}
}  // namespace

// The row ties the button's node name in the layout to the member that holds it and to its
// handler.
std::span<const sButtonRow<cAwards>> cAwards::buttonRows()
{
    // The award buttons are made one per award the layout lists.
    static const sButtonRow<cAwards> rows[] = {
        {"ReturnButton", &cAwards::m_return_btn, &cAwards::onReturn},
    };
    return rows;
}

cAwards::cAwards(cView* /*_parent*/) : cAlphaBack(nullptr)
{
    GUARD_BEGIN
    try
    {
        cResourceManager* resources = nullptr;
        {
            m_award_tip = new cAwardTip(nullptr);
            cHeldResource<iXML> tip(layout("Awards/AwardTip.xml", resources));
            m_award_tip->loadXML(tip.get());
            m_award_tip->hide();
        }
        // The caption, the button and the effect are made before loadXML, which loads the layout
        // into them.
        m_caption_text = new cTextLine(this);
        makeButtons(*this);
        m_award_pyro = new cPyroEffect(this);
        cHeldResource<iXML> document(layout("Awards/Awards.xml", resources));
        loadXML(document.get());
    }
    catch (...)
    {
        // No destructor runs for a room that was never made: the tip, a
        // view of its own, goes here; the children go with the view base.
        delete m_award_tip;
        m_award_tip = nullptr;
        throw;
    }
    GUARD_END("cAwards::cAwards( cView* parent )")
}

cAwards::~cAwards() noexcept
{
    // The destructor is noexcept, so an exception leaving it would end the program; the error
    // texts thrown on the way are written to the log instead.
    try
    {
        hide();
        disable();
        // Neither is a child of the room: each is a view of its own.
        hideBtnPyro();
        if (m_award_tip)
        {
            m_award_tip->hide();
            discard(m_award_tip, KORVANE_WHERE);
            m_award_tip = nullptr;
        }
    }
    catch (const String& _trail)
    {
        writeLogLine(u"error", _trail + "\ncAwards::~cAwards()");
    }
    catch (const char* _text)
    {
        writeLogLine(u"error", String(_text) + "\ncAwards::~cAwards()");
    }
}

void cAwards::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    loadButtons(*this, _xml_doc);
    connectButtons(*this);
    iXML* node = nullptr;
    if (_xml_doc->get("CaptionText", node))
        m_caption_text->loadXML(node);
    if (_xml_doc->get("AwardPyro", node))
        m_award_pyro->loadXML(node);
    // This effect is only a pattern: it stays hidden, and showPyroForBtn copies it for the hovered
    // button.
    m_award_pyro->hide();
    if (_xml_doc->get("Awards", node))
    {
        // One button per award type: entries past the last type have no slot.
        const UInt count = std::min(node->getNodeCount(), UInt(kAwardsCount));
        for (UInt i = 0; i < count; ++i)
        {
            iXML* entry = nullptr;
            // A slot left empty keeps the later entries at their own index, since the position in
            // the layout is the award type: entry 3 is AWARD04_X_MONEY_RECEIVED. Reordering the
            // entries would therefore tie buttons to other awards.
            if (!node->get(i, entry))
                continue;
            auto* button = new cAwardButton(this, eAward(i));
            button->loadXML(entry);
            m_award_buttons[i] = button;
        }
    }
    GUARD_END("void cAwards::loadXML( iXML* xml_doc )")
}

void cAwards::alphaShow()
{
    GUARD_BEGIN
    cAlphaBack::alphaShow();
    // The room outlives a visit, and awards may be earned between two openings, so the flags are
    // read again each time.
    updateAwardButtons();
    GUARD_END("void cAwards::alphaShow()")
}

void cAwards::updateAwardButtons()
{
    GUARD_BEGIN
    for (Int i = 0; i < kAwardsCount; ++i)
        if (m_award_buttons[i])
            m_award_buttons[i]->setObtained(cAwardManager::isAwardObtained(eAward(i)));
    GUARD_END("void cAwards::updateAwardButtons()")
}

void cAwards::onAlphaShow()
{
    // onReturn disabled the button at the end of the last visit, so it is enabled again once the
    // fade-in is complete.
    GUARD_BEGIN
    m_return_btn->enable();
    writeLogLine(u"game", "Buttons shown: Awards: " + describeButtons(*this));
    GUARD_END("void cAwards::onAlphaShow()")
}

void cAwards::onReturn(cView* /*_view*/)
{
    GUARD_BEGIN
    cAwards* room = getAwards();
    // Once the room is closing, a second Return or Escape does nothing, so the opener is not told
    // twice.
    if (!room || room->isClosing())
        return;
    room->m_return_btn->disable();
    room->hideBtnPyro();
    room->alphaHide();
    // The opener is called when the fade-out starts, not when it ends.
    if (room->m_on_return)
        room->m_on_return();
    GUARD_END("void cAwards::onReturn( cView* view )")
}

void cAwards::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    // This also removes an effect that was put up after onReturn had cleared the previous one.
    hideBtnPyro();
    GUARD_END("void cAwards::onAlphaHide()")
}

// The old effect goes first, so moving from one button to another leaves just the new one. The
// button is not read when the effect is only being taken away.
void cAwards::showPyroForBtn(cAwardButton* _btn, Bool _show)
{
    GUARD_BEGIN
    hideBtnPyro();
    if (!_show)
        return;
    m_btn_pyro = new cPyroEffect(*m_award_pyro);
    m_btn_pyro->setParent(nullptr);
    m_btn_pyro->setPosition(_btn->getPosition());
    m_btn_pyro->start(false, 0.0f);
    m_btn_pyro->show();
    GUARD_END("void cAwards::showPyroForBtn( cAwardButton* btn, Bool show )")
}

void cAwards::hideBtnPyro()
{
    GUARD_BEGIN
    if (!m_btn_pyro)
        return;
    cPyroEffect* pyro = m_btn_pyro;
    // The member is cleared before the effect is hidden and discarded, so a call that comes back
    // here finds nothing and cannot discard it twice.
    m_btn_pyro = nullptr;
    pyro->hide();
    discard(pyro, KORVANE_WHERE);
    GUARD_END("void cAwards::hideBtnPyro()")
}

void cAwards::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    if (iInput* input = getInput())
        input->bind(kEscapeKey, &cAwards::onReturn, m_return_btn);
    GUARD_END("void cAwards::enabled()")
}

void cAwards::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    // The handler and the view must match the pair bound in enabled(); change both places
    // together.
    if (iInput* input = getInput())
        input->unbind(kEscapeKey, ControlHandler{&cAwards::onReturn, m_return_btn});
    GUARD_END("void cAwards::disabled()")
}
