/*
 * Asks a yes/no question on top of cBaseDialog and passes the answer to its creator. The
 * constructor builds the children, loads the layout and connects the clicks, so the dialog is
 * complete when it returns. Clicks and keys enter the same static functions, which find the dialog
 * through the button's parent and call answerYes or answerNo. Neither answer closes the dialog by
 * itself. The fade-out calls make the buttons inactive and alphaShow makes them active again.
 */
#include "dialogs/yes_no_dialog.h"

#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"

using namespace Engine;

std::span<const sButtonRow<cYesNoDialog>> cYesNoDialog::buttonRows()
{
    static const sButtonRow<cYesNoDialog> rows[] = {
        {"YesButton", &cYesNoDialog::m_yes, &cYesNoDialog::onYesBtn},
        {"NoButton", &cYesNoDialog::m_no, &cYesNoDialog::onNoBtn},
    };
    return rows;
}

cYesNoDialog::cYesNoDialog(cView* _parent, const String& _xml_name)
    : cBaseDialog(_parent), m_layout(_xml_name.empty() ? String("UI/YesNoFrame.xml") : _xml_name)
{
    GUARD_BEGIN
    makeButtons(*this);
    m_text = new cMultilineText(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(m_layout));
    // The buttons and the text must have been created before this. A derived class's loadXML is
    // not reached from here, as its part of the object does not exist yet.
    loadXML(layout.get());
    // Connected here and not in loadXML, so loading another layout later does not connect the
    // clicks again.
    connectButtons(*this);
    GUARD_END("cYesNoDialog::cYesNoDialog( cView *_parent, String xml_name )")
}

cYesNoDialog::~cYesNoDialog() noexcept(false)
{
    // The view base runs no hook when it is deleted: keys bound now would
    // outlive their buttons.
    bindKeys(false);
}

void cYesNoDialog::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cBaseDialog::loadXML(_xml_doc);
    loadButtons(*this, _xml_doc);
    iXML* node = nullptr;
    // A layout without "Text" is accepted; the view stays as built and still gets the message.
    if (_xml_doc->get(String("Text"), node) && node)
        m_text->loadXML(node);
    addChildControl(m_yes);
    addChildControl(m_no);
    addChildControl(m_text);
    GUARD_END("void cYesNoDialog::loadXML( iXML *xml_doc )")
}

void cYesNoDialog::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    // The flag pairs each binding with one unbinding, although disabled() and the destructor may
    // both ask for it.
    if (!input || _bind == m_keys_bound)
        return;
    if (_bind)
    {
        input->bind(kEnterKey, &cYesNoDialog::onYesBtn, m_yes);
        input->bind(kSpaceKey, &cYesNoDialog::onYesBtn, m_yes);
        // Read only while binding: a change made on an enabled dialog takes effect after it has
        // been disabled and enabled again.
        if (m_escape_says_no)
            input->bind(kEscapeKey, &cYesNoDialog::onNoBtn, m_no);
    }
    else
    {
        input->unbind(kEnterKey, ControlHandler{&cYesNoDialog::onYesBtn, m_yes});
        input->unbind(kSpaceKey, ControlHandler{&cYesNoDialog::onYesBtn, m_yes});
        // Done without testing m_escape_says_no: the flag may have changed since the keys were
        // bound, and a test could then leave Escape bound.
        input->unbind(kEscapeKey, ControlHandler{&cYesNoDialog::onNoBtn, m_no});
    }
    m_keys_bound = _bind;
}

void cYesNoDialog::enabled()
{
    GUARD_BEGIN
    cBaseDialog::enabled();
    bindKeys(true);
    GUARD_END("void cYesNoDialog::enabled()")
}

void cYesNoDialog::disabled()
{
    GUARD_BEGIN
    cBaseDialog::disabled();
    bindKeys(false);
    GUARD_END("void cYesNoDialog::disabled()")
}

void cYesNoDialog::setMessage(const WString& _message)
{
    m_message = _message;
    // Cleared so that an earlier question does not show during the next fade-in.
    m_text->setText(WString(), false);
}

void cYesNoDialog::alphaShow()
{
    GUARD_BEGIN
    cBaseDialog::alphaShow();
    setButtonsInactive(false);
    GUARD_END("\"void cYesNoDialog::alphaShow()\"")
}

void cYesNoDialog::onAlphaShow()
{
    GUARD_BEGIN
    cBaseDialog::onAlphaShow();
    // Set even when no message was given, in which case an empty text replaces the layout's own.
    m_text->setText(m_message, true);
    // The layout's file name without its folder and kind names the screen.
    const std::size_t name = m_layout.rfind('/') + 1;
    // For "UI/YesNoFrame.xml" this takes 10 characters from position 3: "YesNoFrame".
    const String screen = m_layout.substr(name, m_layout.rfind('.') - name);
    writeLogLine(u"game", "Buttons shown: " + screen + ": " + describeButtons(*this));
    GUARD_END("void cYesNoDialog::onAlphaShow()")
}

void cYesNoDialog::alphaHide()
{
    GUARD_BEGIN
    cBaseDialog::alphaHide();
    // Only the buttons change here; the key bindings follow enabled() and disabled().
    setButtonsInactive(true);
    GUARD_END("\"void cYesNoDialog::alphaHide()\"")
}

void cYesNoDialog::alphaDiscard()
{
    GUARD_BEGIN
    cBaseDialog::alphaDiscard();
    setButtonsInactive(true);
    GUARD_END("\"void cYesNoDialog::alphaDiscard()\"")
}

void cYesNoDialog::setButtonsInactive(Bool _inactive)
{
    m_yes->setInactive(_inactive);
    m_no->setInactive(_inactive);
}

// The dialog's own reaction must leave it alive, because m_on_yes is read afterwards. The handler
// may dispose of the dialog, so it is the last call.
void cYesNoDialog::answerYes()
{
    GUARD_BEGIN
    onYesClicked();
    if (m_on_yes)
        m_on_yes(this);
    GUARD_END("void cYesNoDialog::onYesBtn( cView *_self )")
}

void cYesNoDialog::answerNo()
{
    GUARD_BEGIN
    onNoClicked();
    if (m_on_no)
        m_on_no(this);
    GUARD_END("void cYesNoDialog::onNoBtn( cView *_self )")
}

void cYesNoDialog::onYesBtn(cView* _self)
{
    // A null sender, or one whose parent is no cYesNoDialog, is ignored.
    if (auto* dialog = dynamic_cast<cYesNoDialog*>(_self ? _self->getParent() : nullptr))
        dialog->answerYes();
}

void cYesNoDialog::onNoBtn(cView* _self)
{
    if (auto* dialog = dynamic_cast<cYesNoDialog*>(_self ? _self->getParent() : nullptr))
        dialog->answerNo();
}
