#pragma once
// A message with one OK button on the dialog base: the layout element given
// to loadXML holds the dialog base's keys and the children "OkButton" and
// "Text", which fly in and out with the dialog. OK (the button, Enter or
// Space while the dialog is shown and enabled; not Escape) fades the dialog
// out to hidden and then runs the owner's function once; further presses
// during that fade-out do nothing. The message given by setMessage shows in
// the text once the dialog has faded in. The dialog is hidden, not deleted:
// it can be opened again with alphaShow, and deleting it is the owner's job.
//
// Order for a creator: construct, loadXML, setMessage and setOnOk, enable,
// alphaShow.

#include <span>

#include "base/engine_string.h"
#include "input/i_input.h"
#include "dialogs/base_dialog.h"

namespace Engine
{
class cMultilineText;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cOkDialog : public cBaseDialog
{
public:
    using fHandler = void (*)(cOkDialog* _dialog);
    static constexpr Engine::eControl kEnterKey = 28, kSpaceKey = 57;

    explicit cOkDialog(Engine::cView* _parent);
    ~cOkDialog() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void alphaShow() override;
    void onAlphaShow() override;

    void setMessage(const Engine::WString& _message);
    const Engine::WString& getMessage() const { return m_message; }
    void setOnOk(fHandler _handler) { m_on_ok = _handler; }

    Engine::cTextButton* getOkButton() const { return m_ok; }
    Engine::cMultilineText* getTextView() const { return m_text; }

    // The button's click and the keys' handler; the sender is the OK button.
    static void onOkBtn(Engine::cView* _sender);

    // OkButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cOkDialog>> buttonRows();

protected:
    virtual void onOkClicked() {}

private:
    void bindKeys(Engine::Bool _bind);

    Engine::cTextButton* m_ok = nullptr;
    Engine::cMultilineText* m_text = nullptr;
    Engine::WString m_message;
    fHandler m_on_ok = nullptr;
    Engine::Bool m_has_message = false;
    Engine::Bool m_keys_bound = false;
};
