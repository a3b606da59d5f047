#include "dialogs/system_message.h"

#include "base/error.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/modal.h"
#include "ui/multiline_text.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"

using namespace Engine;

cSystemMessage::cSystemMessage(cView* _parent, const char* _layout) : cBack(_parent)
{
    GUARD_BEGIN
    m_msg_text = new cMultilineText(this);
    m_ok_button = new cTextButton(this);
    m_ok_button->setClickCallback(&cSystemMessage::onOkButton);
    const Engine::cHeldResource<iXML> layout(getResourceManager()->getXML(_layout));
    loadXML(layout.get());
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
        iXML* node = nullptr;
        if (m_msg_text && _xml_doc->get("Msg", node) && node)
            m_msg_text->loadXML(node);
        node = nullptr;
        if (m_ok_button && _xml_doc->get("OkButton", node) && node)
            m_ok_button->loadXML(node);
    }
    if (m_ok_button)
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

void cSystemMessage::onOkButton(cButtonPrototype* _button)
{
    GUARD_BEGIN
    auto* message = static_cast<cSystemMessage*>(_button->getParent());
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
