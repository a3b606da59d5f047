#pragma once
// The screen on which a player picks, creates or deletes a player profile.
// A top-level view, hidden and disabled when made, laid out by
// "UI/SelectUser.xml": the view's own and background settings, the texts
// "StringOK", "StringNew" and "StringConfirm" (the OK button's caption for
// a listed name, its caption for a new name, the question before deleting;
// used as written, the captions translate keys of the text table), then the
// children "Background", "BigLogo", "PodlogkaPodImia" (borders),
// "EnterNameText", "NameEdit", "OkButton", "ExitButton", "DeleteButton",
// "CancelButton", "UserList" (with its prototype item) and "NameCharsText",
// the note of which characters a name takes. A missing child is skipped;
// Delete, Cancel and the note start hidden. A refused character shows the
// note until the screen is enabled again.
//
// While it is enabled Enter means OK and Escape the exit button, and the name
// box shows the current player when it becomes enabled. A listed name offers
// OK (select) and Delete; a new name OK (create) and Cancel. While 15 names
// are listed a new name can be neither confirmed by OK nor by Enter. Clicking
// a list entry makes that player current at once. Delete asks in a yes/no
// widget; Yes removes the player and his files, and the first remaining name
// becomes current. OK, exit and cancel close the screen (disabled, faded out,
// discarded) and run the creator's callbacks.
//
// At most one exists; a second throws "Object already exist." before any
// view is made.

#include "base/engine_string.h"
#include "base/singleton.h"
#include "ui/back.h"

namespace Engine
{

class cBorder;
class cListBox;
class cTextBox;
class cTextButton;
class cTextLine;

class cSelectProfile : public cSingleton<cSelectProfile>, public cBack
{
public:
    using fUserCallback = void (*)();

    // Makes the eleven children; loads the layout when _load_layout is set. The
    // exit button is hidden after loading when _hide_exit_button is set.
    cSelectProfile(Bool _hide_exit_button, Bool _load_layout);
    // Unbinds Enter and Escape. Never throws: errors go to the log "error".
    ~cSelectProfile() noexcept override;

    void setUserOkCallback(fUserCallback _callback) { m_user_ok = _callback; }
    void setUserCancelCallback(fUserCallback _callback) { m_user_cancel = _callback; }

    // Loads "UI/SelectUser.xml".
    virtual void loadXML();
    // Refills the user list from the profile list (empty without a profile).
    virtual void updateList();
    void loadXML(iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void process() override;

    static void onOk(cView* _parent);
    static void onDelete(cView* _parent);
    static void onDeleteConfirm(cView* _yesno);
    static void onDeleteCancel(cView* _yesno);
    static void onCancel(cView* _parent);
    static void onCancelForced(cView* _parent);
    static void onNameSelect(UInt _item, cListBox* _inst);
    static Bool OnConfirmChar(const char16_t& _chr);
    static void onNameChanged(cView* _name_box = nullptr);

    // The name box's text equals an entry's text (exactly, case counts).
    Bool isNameInsideList() const;
    void callUserOk();
    void callUserCancel();

    cListBox* getUserList() const { return m_user_list; }
    cTextBox* getNameBox() const { return m_name_box; }
    cTextButton* getExitButton() const { return m_exit_button; }
    cTextButton* getDeleteButton() const { return m_delete_button; }
    cTextButton* getOkButton() const { return m_ok_button; }
    cTextButton* getCancelButton() const { return m_cancel_button; }
    cTextLine* getEnterNameText() const { return m_enter_name_text; }
    cTextLine* getNameCharsText() const { return m_name_chars_text; }
    const WString& getOkText() const { return m_ok_text; }
    const WString& getNewText() const { return m_new_text; }
    const WString& getConfirmText() const { return m_confirm_text; }
    Bool isLoaded() const { return m_loaded; }

    // Creating a player needs fewer listed names than this.
    static constexpr UInt kMaxNames = 15;

private:
    void unbindKeys();
    // Disabled, faded out and discarded afterwards.
    void close();
    // A new name while the list is full cannot be confirmed.
    Bool mayConfirm() const;

    cListBox* m_user_list = nullptr;
    cTextBox* m_name_box = nullptr;
    cTextButton* m_exit_button = nullptr;
    cTextButton* m_delete_button = nullptr;
    cTextButton* m_ok_button = nullptr;
    cTextButton* m_cancel_button = nullptr;
    cBorder* m_background = nullptr;
    cBorder* m_big_logo = nullptr;
    cBorder* m_name_underlay = nullptr;
    cTextLine* m_enter_name_text = nullptr;
    cTextLine* m_name_chars_text = nullptr;
    Bool m_hide_exit_button = false;
    fUserCallback m_user_ok = nullptr;
    fUserCallback m_user_cancel = nullptr;
    WString m_ok_text;
    WString m_new_text;
    WString m_confirm_text;
    Bool m_loaded = false;
};

// The profile selection screen, or none.
inline cSelectProfile* getSelectProfile()
{
    return cSelectProfile::instance();
}

}  // namespace Engine
