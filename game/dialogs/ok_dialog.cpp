/*
 * Runs a message with a single button on top of cBaseDialog. The constructor creates the button
 * and the text view, and loadXML fills them from the layout and connects the click, so loadXML
 * must run before a click can answer. Enabling the dialog binds Enter and Space to the same
 * handler; disabling or deleting it unbinds them. The message waits in m_message until the fade-in
 * ends.
 */
#include "dialogs/ok_dialog.h"

#include "base/error.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace Engine;

std::span<const sButtonRow<cOkDialog>> cOkDialog::buttonRows()
{
    static const sButtonRow<cOkDialog> rows[] = {
        {"OkButton", &cOkDialog::m_ok, &cOkDialog::onOkBtn},
    };
    return rows;
}

cOkDialog::cOkDialog(cView* _parent) : cBaseDialog(_parent)
{
    GUARD_BEGIN
    makeButtons(*this);
    m_text = new cMultilineText(this);
    GUARD_END("cOkDialog::cOkDialog( cView *_parent )")
}

cOkDialog::~cOkDialog() noexcept(false)
{
    // The view base runs no hook when it is deleted.
    bindKeys(false);
}

void cOkDialog::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBaseDialog::loadXML(_xml_doc);
    loadButtons(*this, _xml_doc);
    loadChild(_xml_doc, "Text", m_text);
    addChildControl(m_ok);
    addChildControl(m_text);
    connectButtons(*this);
    GUARD_END("void cOkDialog::loadXML( iXML *xml_doc )")
}

void cOkDialog::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    // Does nothing when the wanted state is already set, so the destructor can ask again after
    // disabled() without unbinding twice.
    if (!input || _bind == m_keys_bound)
        return;
    if (_bind)
    {
        // The button goes along as the view, because onOkBtn finds the dialog through its parent.
        input->bind(kEnterKey, &cOkDialog::onOkBtn, m_ok);
        input->bind(kSpaceKey, &cOkDialog::onOkBtn, m_ok);
    }
    else
    {
        input->unbind(kEnterKey, ControlHandler{&cOkDialog::onOkBtn, m_ok});
        input->unbind(kSpaceKey, ControlHandler{&cOkDialog::onOkBtn, m_ok});
    }
    m_keys_bound = _bind;
}

void cOkDialog::enabled()
{
    GUARD_BEGIN
    cBaseDialog::enabled();
    bindKeys(true);
    GUARD_END("void cOkDialog::enabled()")
}

void cOkDialog::disabled()
{
    GUARD_BEGIN
    cBaseDialog::disabled();
    bindKeys(false);
    GUARD_END("void cOkDialog::disabled()")
}

void cOkDialog::setMessage(const WString& _message)
{
    m_message = _message;
    // An empty message counts too: it then replaces the layout's text with nothing.
    m_has_message = true;
    m_text->setText(WString(), false);
}

void cOkDialog::alphaShow()
{
    GUARD_BEGIN
    cBaseDialog::alphaShow();
    // onOkBtn left the button inactive, so a reopened dialog has to undo that.
    m_ok->setInactive(false);
    GUARD_END("void cOkDialog::alphaShow()")
}

void cOkDialog::onAlphaShow()
{
    GUARD_BEGIN
    cBaseDialog::onAlphaShow();
    // Without a message the layout's own text stays.
    if (m_has_message)
        m_text->setText(m_message, true);
    GUARD_END("void cOkDialog::onAlphaShow()")
}

void cOkDialog::onOkBtn(cView* _sender)
{
    auto* dialog = dynamic_cast<cOkDialog*>(_sender ? _sender->getParent() : nullptr);
    // A dialog already closing has answered: the owner's function runs once
    // for each opening.
    if (!dialog || dialog->isClosing() || !dialog->isVisible())
        return;
    dialog->alphaHide();
    dialog->m_ok->setInactive(true);
    // The handler comes last: nothing of the dialog is touched after it returns.
    if (dialog->m_on_ok)
        dialog->m_on_ok(dialog);
}
