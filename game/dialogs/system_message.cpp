/*
 * Shows a text with an OK button and disposes of itself once answered. The constructor builds the
 * children, loads the layout and connects the click; text and handler can be set afterwards. The
 * hooks for showing and enabling share one pointer lock, taken when both states hold and dropped
 * when either ends.
 */
#include "dialogs/system_message.h"

#include "base/error.h"
#include "base/log.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/modal.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

std::span<const sButtonRow<cSystemMessage>> cSystemMessage::buttonRows()
{
    static const sButtonRow<cSystemMessage> rows[] = {
        {"OkButton", &cSystemMessage::m_ok_button, &cSystemMessage::onOkButton},
    };
    return rows;
}

cSystemMessage::cSystemMessage(cView* _parent, const char* _layout)
    : cBack(_parent), m_layout(_layout)
{
    GUARD_BEGIN
    m_msg_text = new cMultilineText(this);
    makeButtons(*this);
    const Engine::cHeldResource<iXML> layout(getResourceManager()->getXML(_layout));
    // Both child views must exist by now, since loadXML loads into them and enables the button.
    // Called from a constructor, this runs the class's own loadXML, never a derived override.
    loadXML(layout.get());
    connectButtons(*this);
    GUARD_END("cSystemMessage::cSystemMessage")
}

cSystemMessage::~cSystemMessage() noexcept(false)
{
    GUARD_BEGIN
    disable();
    hide();
    UI::unlockPointer(this);
    GUARD_END("cSystemMessage::~cSystemMessage")
}

void cSystemMessage::enabled()
{
    cBack::enabled();
    // Showing and enabling may come in either order: whichever hook runs second finds the other
    // state set and takes the lock.
    if (isAbsoluteVisible())
        UI::lockPointer(this);
}

void cSystemMessage::disabled()
{
    cBack::disabled();
    UI::unlockPointer(this);
}

void cSystemMessage::showed()
{
    cBack::showed();
    // The layout's file name without its folder and kind names the screen.
    const std::size_t name = m_layout.rfind('/') + 1;
    // For "UI/SystemMessage.xml" the name starts at 3 and the dot is at 16, so 13 characters
    // remain: "SystemMessage". Without a slash, npos + 1 wraps to 0 and the name starts at the
    // front.
    const String screen = m_layout.substr(name, m_layout.rfind('.') - name);
    writeLogLine(u"game", "Buttons shown: " + screen + ": " + describeButtons(*this));
    if (isAbsoluteEnabled())
        UI::lockPointer(this);
}

void cSystemMessage::hid()
{
    cBack::hid();
    UI::unlockPointer(this);
}

void cSystemMessage::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    if (_xml_doc)
    {
        loadChild(_xml_doc, "Msg", m_msg_text);
        loadButtons(*this, _xml_doc);
    }
    m_ok_button->enable();
    GUARD_END("cSystemMessage::loadXML")
}

void cSystemMessage::setText(const WString& _text)
{
    GUARD_BEGIN
    if (m_msg_text)
        m_msg_text->setText(_text, true);
    GUARD_END("void cSystemMessage::setText( const WString& text )")
}

void cSystemMessage::setHandler(fHandler _handler, void* _arg)
{
    m_handler = _handler;
    m_handler_arg = _arg;
}

// The cast is unchecked: the sender must be a direct child of a cSystemMessage and not null.
void cSystemMessage::onOkButton(cView* _button)
{
    GUARD_BEGIN
    auto* message = static_cast<cSystemMessage*>(_button->getParent());
    // Deletion is deferred, so a closed message can still receive a click.
    if (message->m_closed)
        return;
    if (message->m_handler)
        message->m_handler(message->m_handler_arg);
    message->m_closed = true;
    message->hide();
    message->disable();
    discard(message, KORVANE_WHERE);
    GUARD_END("cSystemMessage::onOkButton")
}
