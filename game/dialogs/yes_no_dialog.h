#pragma once
// A question with a Yes and a No button on a fading panel, laid out from the
// file its creator names ("UI/YesNoFrame.xml" when none): the root holds the
// fading panel's keys, the children "YesButton", "NoButton" and "Text". A
// button runs the dialog's own reaction (onYesClicked, onNoClicked; empty
// here), then the handler stored for it with the dialog. The message shows
// in "Text" once the dialog has faded in; while it fades out its buttons
// take no clicks. The dialog never disposes of itself: that is the handler's
// job. Made without a parent view it is a top-level view.

#include "base/engine_string.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cButtonPrototype;
class cMultilineText;
class cTextButton;
}  // namespace Engine

class cYesNoDialog : public Engine::cAlphaBack
{
public:
    using fHandler = void (*)(cYesNoDialog* _dialog);

    cYesNoDialog(Engine::cView* _parent, const Engine::String& _xml_name);
    ~cYesNoDialog() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void onAlphaShow() override;
    void alphaShow() override;
    void alphaHide() override;

    void setMessage(const Engine::WString& _message) { m_message = _message; }
    const Engine::WString& getMessage() const { return m_message; }
    void setOnYes(fHandler _handler) { m_on_yes = _handler; }
    void setOnNo(fHandler _handler) { m_on_no = _handler; }

    Engine::cTextButton* getYesButton() const { return m_yes; }
    Engine::cTextButton* getNoButton() const { return m_no; }
    Engine::cMultilineText* getTextView() const { return m_text; }

    // What a click on either button runs, also for a caller that answers
    // for the player.
    void answerYes();
    void answerNo();

protected:
    virtual void onYesClicked() {}
    virtual void onNoClicked() {}

private:
    static void s_onYes(Engine::cButtonPrototype* _button);
    static void s_onNo(Engine::cButtonPrototype* _button);
    void setButtonsInactive(Engine::Bool _inactive);

    Engine::cTextButton* m_yes = nullptr;
    Engine::cTextButton* m_no = nullptr;
    Engine::cMultilineText* m_text = nullptr;
    Engine::WString m_message;
    fHandler m_on_yes = nullptr;
    fHandler m_on_no = nullptr;
};
