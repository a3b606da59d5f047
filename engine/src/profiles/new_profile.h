#pragma once
// The screen on which the first player of this machine types a name. Its
// creator attaches nothing: the screen is a top-level view, hidden and
// disabled when made, laid out by "UI/NewUser.xml" (the view's own and
// background settings, "NameEdit" for the name box, "OkButton" for the OK
// button, and "Texts", whose children, all of one tag, become text lines in
// document order). The creator sets the user-OK callback, fades the screen
// in and enables it.
//
// A name holds only the characters of profile_name.h; the OK button is
// disabled while the name is empty. A refused character shows the layout's
// "NameCharsText", the note of which characters a name takes (hidden in the
// layout), for the rest of the screen's life. OK, or Enter while the screen is
// enabled, confirms a name: the current profile (if any) is destroyed,
// which saves it, a profile is made for the name as typed (a new name is
// registered and the list is written), the screen disables itself, fades
// out and is discarded, and the user-OK callback runs once.
//
// At most one exists; a second throws "Object already exist." before any
// view is made.

#include "base/engine_string.h"
#include "base/singleton.h"
#include "ui/back.h"

namespace Engine
{

class cTextBox;
class cTextLine;
class cTextButton;

class cNewProfile : public cSingleton<cNewProfile>, public cBack
{
public:
    using fUserCallback = void (*)();

    // Makes the OK button and the name box and loads the layout.
    cNewProfile();
    // Unbinds Enter. Never throws: errors go to the log "error".
    ~cNewProfile() noexcept override;

    // The layout (see above); a missing child is skipped.
    void loadXML(iXML* _xml_doc) override;
    // Binds Enter to onOk while the screen is enabled.
    void enabled() override;
    void disabled() override;

    void setUserOkCallback(fUserCallback _callback) { m_user_ok = _callback; }

    // OK button and Enter: confirms a non-empty name.
    static void onOk(cView* _parent);
    // The name box's confirm callback (profile_name.h).
    static Bool OnConfirmChar(const char16_t& _chr);
    // The name box's changed callback: OK is enabled exactly while the name
    // is not empty.
    static void onNameChanged(cView* _name_box);

    Bool isNameEmpty() const;
    // The name box's text, exactly as typed.
    const WString& getName() const;
    void callUserOk();

    cTextButton* getOkButton() const { return m_ok_button; }
    cTextBox* getNameBox() const { return m_name_box; }
    cTextLine* getNameCharsText() const { return m_name_chars_text; }

private:
    void unbindKeys();

    cTextButton* m_ok_button = nullptr;
    cTextBox* m_name_box = nullptr;
    cTextLine* m_name_chars_text = nullptr;
    fUserCallback m_user_ok = nullptr;
};

// The new-profile screen, or none.
inline cNewProfile* getNewProfile()
{
    return cNewProfile::instance();
}

}  // namespace Engine
