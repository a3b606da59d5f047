#pragma once
// A short in-game notice: a text and an OK button over a panel, laid out by
// "UI/SystemMessage.xml" or another layout of the same shape (a background
// layout with the children "Msg", the wrapped text, and "OkButton"). The
// creator makes it with new, shows and enables it, sets the text and may
// give it a handler; OK runs the handler once, hides the message and hands
// it to deferred deletion. The creator keeps no ownership. Further presses
// of OK before the message is deleted, also in the same step, do nothing.
// While it is shown and enabled it holds the pointer (ui/modal.h): it can
// come over any screen, whose buttons under its OK must not take the same
// click.

#include <span>

#include "base/engine_string.h"
#include "ui/back.h"

namespace Engine
{
class cMultilineText;
class cTextButton;
class cView;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cSystemMessage : public Engine::cBack
{
public:
    using fHandler = void (*)(void* _arg);

    // A missing or unreadable layout fails here.
    explicit cSystemMessage(Engine::cView* _parent,
                            const char* _layout = "UI/SystemMessage.xml");
    ~cSystemMessage() noexcept(false) override;

    // The background, then "Msg" and "OkButton"; the button is enabled.
    void loadXML(Engine::iXML* _xml_doc) override;
    void showed() override;
    void hid() override;
    void enabled() override;
    void disabled() override;
    // Replaces the text and lays its lines out at once.
    void setText(const Engine::WString& _text);
    void setHandler(fHandler _handler, void* _arg);

    // The button's click; the sender is the OK button.
    static void onOkButton(Engine::cView* _button);

    // OkButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cSystemMessage>> buttonRows();

    Engine::cTextButton* getOkButton() const { return m_ok_button; }
    Engine::cMultilineText* getMsgText() const { return m_msg_text; }
    Engine::Bool isClosed() const { return m_closed; }

private:
    Engine::String m_layout;
    fHandler m_handler = nullptr;
    void* m_handler_arg = nullptr;
    Engine::cTextButton* m_ok_button = nullptr;
    Engine::Bool m_closed = false;
    Engine::cMultilineText* m_msg_text = nullptr;
};
