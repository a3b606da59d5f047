#pragma once
// A question with a Yes and a No button, laid out from the file its creator
// names ("UI/YesNoFrame.xml" when none): the root holds the dialog base's
// keys (fade times, show_position, scale effect), the children "YesButton",
// "NoButton" and "Text"; the buttons and the text fly in with the dialog. A
// button runs the dialog's own reaction (onYesClicked, onNoClicked; empty
// here), then the handler stored for it with the dialog. Enter and Space say
// yes and Escape says no (unless its creator turned that off) while the
// dialog is shown and enabled, whatever its fade; a key pressed before the
// dialog was drawn answers nothing (the input sees to that). The message shows in "Text" once the
// dialog has faded in; while it fades out its buttons take no clicks. The dialog never disposes of
// itself: that is the handler's job. Made without a parent view it is a top-level view.
//
// Order for a creator: construct (the layout loads at once), setMessage,
// the handlers, enable, alphaShow.

#include <span>

#include "base/engine_string.h"
#include "dialogs/base_dialog.h"
#include "input/i_input.h"

namespace Engine
{
class cMultilineText;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cYesNoDialog : public cBaseDialog
{
public:
    using fHandler = void (*)(cYesNoDialog* _dialog);
    static constexpr Engine::eControl kEnterKey = 28, kSpaceKey = 57, kEscapeKey = 1;

    cYesNoDialog(Engine::cView* _parent, const Engine::String& _xml_name);
    ~cYesNoDialog() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void onAlphaShow() override;
    void alphaShow() override;
    void alphaHide() override;
    void alphaDiscard() override;

    // Kept for the end of the next fade-in; the text is empty until then.
    void setMessage(const Engine::WString& _message);
    const Engine::WString& getMessage() const { return m_message; }
    // Whether Escape says no (it does unless told otherwise); set before the
    // dialog is enabled. A question whose no destroys something is answered
    // only by a button or by Enter and Space.
    void setEscapeSaysNo(Engine::Bool _says_no) { m_escape_says_no = _says_no; }
    void setOnYes(fHandler _handler) { m_on_yes = _handler; }
    void setOnNo(fHandler _handler) { m_on_no = _handler; }

    Engine::cTextButton* getYesButton() const { return m_yes; }
    Engine::cTextButton* getNoButton() const { return m_no; }
    Engine::cMultilineText* getTextView() const { return m_text; }

    // What a click on either button runs, also for a caller that answers
    // for the player.
    void answerYes();
    void answerNo();

    // Yes and No (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cYesNoDialog>> buttonRows();

    // The answers, with a button of the dialog as the sender (clicks and keys).
    static void onYesBtn(Engine::cView* _self);
    static void onNoBtn(Engine::cView* _self);

protected:
    virtual void onYesClicked() {}
    virtual void onNoClicked() {}

private:
    void setButtonsInactive(Engine::Bool _inactive);
    void bindKeys(Engine::Bool _bind);

    Engine::String m_layout;
    Engine::cTextButton* m_yes = nullptr;
    Engine::cTextButton* m_no = nullptr;
    Engine::cMultilineText* m_text = nullptr;
    Engine::WString m_message;
    fHandler m_on_yes = nullptr;
    fHandler m_on_no = nullptr;
    Engine::Bool m_keys_bound = false;
    Engine::Bool m_escape_says_no = true;
};
