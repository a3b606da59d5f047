/*
 * Runs a yes/no question whose picture follows the hovered button and whose Yes button can slip
 * away from the cursor. The constructor builds the children, loads a fixed layout, connects clicks
 * and hover callbacks, and records where Yes rests; process() then moves the button around that
 * place. Static handlers receive a button and find the dialog through its parent. Answers go
 * through stored handlers, which by default just hide the dialog. Escape answers no while it is
 * requested through bindEsc and the dialog is enabled, and the pointer is locked while the dialog
 * is both shown and enabled.
 */
#include "dialogs/yes_no_exit.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/cursor.h"
#include "ui/modal.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/text_button.h"

using namespace Engine;

namespace
{

// Null when there is no sender or its parent is no cYesNoExit; the handlers then do nothing.
cYesNoExit* dialogOf(cView* _sender)
{
    return dynamic_cast<cYesNoExit*>(_sender ? _sender->getParent() : nullptr);
}

}  // namespace

std::span<const sButtonRow<cYesNoExit>> cYesNoExit::buttonRows()
{
    static const sButtonRow<cYesNoExit> rows[] = {
        {"YesButton", &cYesNoExit::m_yes, &cYesNoExit::onYesButton},
        {"NoButton", &cYesNoExit::m_no, &cYesNoExit::onNoButton},
    };
    return rows;
}

cYesNoExit::cYesNoExit(cView* _parent)
    : cBack(_parent), m_on_yes(&cYesNoExit::defaultOnSelect), m_on_no(&cYesNoExit::defaultOnSelect)
{
    GUARD_BEGIN
    m_default_pic = new cPicture(this);
    m_yes_pic = new cPicture(this);
    m_no_pic = new cPicture(this);
    makeButtons(*this);
    m_text = new cMultilineText(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML("UI/YesNoExit.xml"));
    loadXML(layout.get());
    connectButtons(*this);
    // The lambdas adapt the callback's cButtonPrototype pointer to the cView pointer that the
    // handlers take.
    m_yes->setHoverCallback([](cButtonPrototype* _button) { onYesButtonHower(_button); });
    m_yes->setUnhoverCallback([](cButtonPrototype* _button) { onUnButtonHower(_button); });
    m_no->setHoverCallback([](cButtonPrototype* _button) { onNoButtonHower(_button); });
    m_no->setUnhoverCallback([](cButtonPrototype* _button) { onUnButtonHower(_button); });
    // Taken after loadXML, which may place the button. A later loadXML does not renew it, so
    // dodging would still return Yes to this point.
    m_home = m_yes->getPosition();
    GUARD_END("cYesNoExit::cYesNoExit(cView *_parent)")
}

cYesNoExit::~cYesNoExit() noexcept(false)
{
    // The view base runs no hook when it is deleted: a binding left now
    // would outlive the No button.
    setEscBinding(false);
    // For the same reason hid() and disabled() can't be relied on to release the pointer.
    UI::unlockPointer(this);
}

void cYesNoExit::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const auto load = [_xml_doc](const char* _name, cView* _view)
    {
        iXML* node = nullptr;
        // An element missing from the layout leaves its view as it was built.
        if (_xml_doc->get(String(_name), node) && node)
            _view->loadXML(node);
    };
    load("default_pic", m_default_pic);
    load("yes_pic", m_yes_pic);
    load("no_pic", m_no_pic);
    // Comes after the three loads, so that only the default picture shows whatever visibility they
    // set.
    showPicture(m_default_pic);
    loadButtons(*this, _xml_doc);
    load("Text", m_text);
    fromString(m_dodge, (*_xml_doc)[u"dodge_yes_button"]);
    GUARD_END("void cYesNoExit::loadXML(iXML *xml_doc)")
}

cYesNoExit* cYesNoExit::setOnYes(fHandler _handler)
{
    // Never none: an answer calls it without a test.
    m_on_yes = _handler ? _handler : &cYesNoExit::defaultOnSelect;
    // Returned so that the setters can be chained.
    return this;
}

cYesNoExit* cYesNoExit::setOnNo(fHandler _handler)
{
    // Passing null restores the default, which hides the dialog.
    m_on_no = _handler ? _handler : &cYesNoExit::defaultOnSelect;
    return this;
}

void cYesNoExit::defaultOnSelect(cView* _self)
{
    GUARD_BEGIN
    if (_self)
        _self->hide();
    GUARD_END("void cYesNoExit::defaultOnSelect(cView *_self)")
}

// The handler gets the dialog and not the button, so the default hides the whole question.
void cYesNoExit::onYesButton(cView* _sender)
{
    GUARD_BEGIN
    if (cYesNoExit* dialog = dialogOf(_sender))
        dialog->m_on_yes(dialog);
    GUARD_END("void cYesNoExit::onYesButton(cView *_sender)")
}

void cYesNoExit::onNoButton(cView* _sender)
{
    GUARD_BEGIN
    if (cYesNoExit* dialog = dialogOf(_sender))
        dialog->m_on_no(dialog);
    GUARD_END("void cYesNoExit::onNoButton(cView *_sender)")
}

void cYesNoExit::showPicture(cPicture* _picture)
{
    // One pass shows the wanted picture and hides the others. A pointer to none of the three would
    // hide them all.
    for (cPicture* picture : {m_default_pic, m_yes_pic, m_no_pic})
        picture->setVisible(picture == _picture);
}

void cYesNoExit::onYesButtonHower(cView* _sender)
{
    GUARD_BEGIN
    if (cYesNoExit* dialog = dialogOf(_sender))
        dialog->showPicture(dialog->m_yes_pic);
    GUARD_END("void cYesNoExit::onYesButtonHower(cView *_sender)")
}

void cYesNoExit::onNoButtonHower(cView* _sender)
{
    GUARD_BEGIN
    if (cYesNoExit* dialog = dialogOf(_sender))
        dialog->showPicture(dialog->m_no_pic);
    GUARD_END("void cYesNoExit::onNoButtonHower(cView *_sender)")
}

void cYesNoExit::onUnButtonHower(cView* _sender)
{
    GUARD_BEGIN
    // Pressing a button unhovers it too: its picture stays until the cursor
    // leaves.
    auto* button = dynamic_cast<cButtonPrototype*>(_sender);
    if (button && button->getState() == BS_PRESSED)
        return;
    if (cYesNoExit* dialog = dialogOf(_sender))
        dialog->showPicture(dialog->m_default_pic);
    GUARD_END("void cYesNoExit::onUnButtonHower(cView *_sender)")
}

// Moves Yes one step per frame towards its resting place shifted away from the cursor. While
// hovered it stays put, so a cursor that has reached it can click it.
void cYesNoExit::process()
{
    GUARD_BEGIN
    if (!m_dodge || m_yes->getState() == BS_HOVER)
        return;
    const Vector2 position = m_yes->getPosition();
    Vector2 away = position - UI::getCursor();
    // Measured from where the button is now, so the push weakens as it gets away.
    const Float distance = away.length();
    // The push falls evenly with distance: at half of kDodgeDistance it is half of kDodgeLength,
    // and at the full distance it is 0. At twice the distance the formula gives minus
    // kDodgeLength, which the test below raises to 0, or the button would be drawn towards the
    // cursor.
    Float push = kDodgeLength * (1.0f - distance / kDodgeDistance);
    if (push < 0.0f)
        push = 0.0f;
    away.setLength(push);
    // The target is counted from m_home, so without a push the button drifts back there.
    Vector2 step = (m_home + away) - position;
    // Scaling by the frame time keeps the speed independent of the frame rate. With a limit of 12
    // a step of 30 is cut to 12, while a step of 5 is taken whole and ends on the target without
    // overshooting.
    const Float limit = kDodgeSpeed * getFrameDt();
    if (step.length() > limit)
        step.setLength(limit);
    m_yes->setPosition(position + step);
    GUARD_END("void cYesNoExit::process()")
}

void cYesNoExit::setEscBinding(Bool _bind)
{
    iInput* input = getInput();
    // m_esc_bound records what is really bound, apart from m_esc_requested, which records what was
    // asked for. Repeated calls therefore bind or unbind once.
    if (!input || _bind == m_esc_bound)
        return;
    if (_bind)
        input->bind(kEscapeKey, &cYesNoExit::onNoButton, m_no);
    else
        input->unbind(kEscapeKey, ControlHandler{&cYesNoExit::onNoButton, m_no});
    m_esc_bound = _bind;
}

void cYesNoExit::bindEsc(Bool _bind)
{
    GUARD_BEGIN
    if (isAbsoluteEnabled() && _bind != m_esc_requested)
        setEscBinding(_bind);
    // Stored even when nothing was bound now: on a disabled dialog the request waits for enabled()
    // to carry it out, and it survives disabled(), so enabling again restores the key.
    m_esc_requested = _bind;
    GUARD_END("void cYesNoExit::bindEsc(Bool bind)")
}

void cYesNoExit::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    if (m_esc_requested)
        setEscBinding(true);
    // The lock needs both states. If the dialog is enabled while hidden, showed() takes it later.
    if (isAbsoluteVisible())
        UI::lockPointer(this);
    GUARD_END("void cYesNoExit::enabled()")
}

void cYesNoExit::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    if (m_esc_requested)
        setEscBinding(false);
    // Losing either state is enough to free the pointer, so hid() does the same.
    UI::unlockPointer(this);
    GUARD_END("void cYesNoExit::disabled()")
}

void cYesNoExit::showed()
{
    GUARD_BEGIN
    cBack::showed();
    if (isAbsoluteEnabled())
        UI::lockPointer(this);
    writeLogLine(u"game", "Buttons shown: ExitQuestion: " + describeButtons(*this));
    GUARD_END("void cYesNoExit::showed()")
}

void cYesNoExit::hid()
{
    GUARD_BEGIN
    cBack::hid();
    UI::unlockPointer(this);
    GUARD_END("void cYesNoExit::hid()")
}
