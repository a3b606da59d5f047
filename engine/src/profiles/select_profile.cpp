/*
 * Runs the profile selection screen: the name box and the list decide which buttons are offered,
 * and the handlers switch, create or delete the current profile. The handlers are static and find
 * the screen through instance(), so each first checks that it still exists. Typing leads to
 * onNameChanged, which sets the buttons; onOk and onNameSelect both end in makeCurrent. Deleting
 * hides the screen behind a question, and either answer discards the question and brings the
 * screen back. Key bindings follow the enabled state and hold a pointer to the screen, so they
 * must be gone before it is destroyed.
 */
#include "profiles/select_profile.h"

#include "base/error.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "profiles/profile.h"
#include "profiles/profile_copies.h"
#include "profiles/profile_name.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/border.h"
#include "ui/list_box.h"
#include "ui/scavenger.h"
#include "ui/text_box.h"
#include "ui/text_button.h"
#include "ui/yes_no.h"

namespace Engine
{

namespace
{

constexpr eControl kEscape = 1;
constexpr eControl kEnter = 28;

// Buttons hand their callback a cButtonPrototype*, while the screen's handlers take a cView* so
// that keys and buttons can share them. This function and the three after it bridge the two
// signatures.
void onOkClicked(cButtonPrototype* _button)
{
    cSelectProfile::onOk(_button);
}

void onExitClicked(cButtonPrototype* _button)
{
    cSelectProfile::onCancel(_button);
}

void onDeleteClicked(cButtonPrototype* _button)
{
    cSelectProfile::onDelete(_button);
}

void onCancelClicked(cButtonPrototype* _button)
{
    cSelectProfile::onCancelForced(_button);
}

// Loads the child of that name into the view; false when there is none.
Bool loadChild(iXML* _xml_doc, const char* _name, cView* _view)
{
    iXML* node = nullptr;
    if (!_xml_doc->get(_name, node) || !node)
        return false;
    _view->loadXML(node);
    return true;
}

// The profile of that name becomes the current one: the old object goes
// first, which saves its player.
void makeCurrent(const WString& _name)
{
    // The name is read after this delete, so it must not refer to a string inside the old profile.
    // An empty name leaves no current profile at all.
    delete getProfile();
    if (!_name.empty())
        new cProfile(_name);
}

}  // namespace

cSelectProfile::cSelectProfile(Bool _hide_exit_button, Bool _load_layout) : cBack(nullptr)
{
    GUARD_BEGIN
    m_ok_button = new cTextButton(this);
    m_exit_button = new cTextButton(this);
    m_delete_button = new cTextButton(this);
    m_cancel_button = new cTextButton(this);
    m_name_box = new cTextBox(this);
    m_background = new cBorder(this);
    m_big_logo = new cBorder(this);
    m_name_underlay = new cBorder(this);
    m_enter_name_text = new cTextLine(this);
    m_user_list = new cListBox(this);
    m_name_chars_text = new cTextLine(this);
    // Must be set before the layout loads, because loadXML reads it when it reaches the exit
    // button.
    m_hide_exit_button = _hide_exit_button;

    m_ok_button->setClickCallback(&onOkClicked);
    m_exit_button->setClickCallback(&onExitClicked);
    m_delete_button->setClickCallback(&onDeleteClicked);
    m_cancel_button->setClickCallback(&onCancelClicked);
    m_name_box->setChangedCallback(&cSelectProfile::onNameChanged);
    m_name_box->setConfirmCharCallback(&cSelectProfile::OnConfirmChar);
    m_user_list->setSelectCallback(&cSelectProfile::onNameSelect);

    // Comes last, since the layout is loaded into the children made above. Called from a
    // constructor, it runs this class's loadXML even when a derived class overrides it.
    if (_load_layout)
        loadXML();
    GUARD_END("cSelectProfile::cSelectProfile(Bool hide_exit_button, Bool load_layout)")
}

// The bindings carry this object's pointer, so they are removed here even if the screen was never
// disabled. An exception that left this noexcept destructor would end the program, hence the
// catch.
cSelectProfile::~cSelectProfile() noexcept
{
    try
    {
        unbindKeys();
    }
    catch (...)
    {
        ProfileCopies::logCurrentError("The profile selection screen can't unbind its keys.");
    }
}

void cSelectProfile::loadXML()
{
    GUARD_BEGIN
    const cHeldResource<iXML> layout(getResourceManager()->getXML("UI/SelectUser.xml"));
    loadXML(layout.get());
    GUARD_END("void cSelectProfile::loadXML()")
}

void cSelectProfile::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cBack::loadXML(_xml_doc);
    const iXML& root = *_xml_doc;
    m_ok_text = root[u"StringOK"];
    m_new_text = root[u"StringNew"];
    m_confirm_text = root[u"StringConfirm"];

    loadChild(_xml_doc, "Background", m_background);
    loadChild(_xml_doc, "BigLogo", m_big_logo);
    loadChild(_xml_doc, "PodlogkaPodImia", m_name_underlay);
    loadChild(_xml_doc, "EnterNameText", m_enter_name_text);
    loadChild(_xml_doc, "NameEdit", m_name_box);
    loadChild(_xml_doc, "OkButton", m_ok_button);
    // Hiding the exit button also turns Escape off, because onCancel does nothing while that
    // button is not visible.
    if (loadChild(_xml_doc, "ExitButton", m_exit_button) && m_hide_exit_button)
        m_exit_button->hide();
    loadChild(_xml_doc, "DeleteButton", m_delete_button);
    m_delete_button->hide();
    loadChild(_xml_doc, "CancelButton", m_cancel_button);
    m_cancel_button->hide();
    loadChild(_xml_doc, "NameCharsText", m_name_chars_text);
    m_name_chars_text->hide();
    // The list is filled only after its own node has loaded, as its entries depend on the
    // prototype item in that node.
    if (loadChild(_xml_doc, "UserList", m_user_list))
        updateList();
    // Lets enabled() fill the name box; before a layout is loaded it leaves the box and the
    // buttons alone.
    m_loaded = true;
    GUARD_END("void cSelectProfile::loadXML(iXML* xml_doc)")
}

void cSelectProfile::updateList()
{
    GUARD_BEGIN
    m_user_list->clear();
    // The names are read through the current profile object, so a caller that replaces the profile
    // must choose whether to refill before or after.
    if (const cProfile* profile = getProfile())
    {
        NAME_LIST names;
        profile->getNames(names);
        for (const WString& name : names)
            m_user_list->addItem(name);
    }
    GUARD_END("void cSelectProfile::updateList()")
}

void cSelectProfile::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    if (iInput* input = getInput())
    {
        input->bind(kEnter, &cSelectProfile::onOk, this);
        input->bind(kEscape, &cSelectProfile::onCancel, this);
    }
    // A note from an earlier visit says nothing about the name shown now.
    m_name_chars_text->hide();
    if (const cProfile* profile = getProfile(); profile && m_loaded)
    {
        m_name_box->setText(profile->getName());
        // Called directly so that the buttons match the name just set.
        onNameChanged();
        // onDeleteConfirm may have left Cancel disabled; the next enabling with a profile lifts
        // that.
        m_cancel_button->enable();
    }
    GUARD_END("void cSelectProfile::enabled()")
}

void cSelectProfile::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    unbindKeys();
    GUARD_END("void cSelectProfile::disabled()")
}

// Each handler and object pair must match the one given to bind in enabled(). This runs from
// disabled() and again from the destructor, so the second call can find the keys already unbound.
void cSelectProfile::unbindKeys()
{
    if (iInput* input = getInput())
    {
        input->unbind(kEnter, ControlHandler{&cSelectProfile::onOk, this});
        input->unbind(kEscape, ControlHandler{&cSelectProfile::onCancel, this});
    }
}

void cSelectProfile::process()
{
    GUARD_BEGIN
    cBack::process();
    GUARD_END("void cSelectProfile::process()")
}

Bool cSelectProfile::isNameInsideList() const
{
    GUARD_BEGIN
    return m_user_list->findItem(m_name_box->getText()) >= 0;
    // An index of 0 is the first entry and counts as found; only a negative result means the name
    // is not listed.
    GUARD_END("Bool cSelectProfile::isNameInsideList()")
}

Bool cSelectProfile::mayConfirm() const
{
    // With 14 names listed, 14 < 15 lets a new name through; with 15, only a name already in the
    // list passes, since selecting it adds nothing.
    return m_user_list->getItemCount() < kMaxNames || isNameInsideList();
}

void cSelectProfile::close()
{
    // Disabling comes before the fade, so onOk's isEnabled() check already refuses a second
    // confirmation while the screen is still fading out.
    disable();
    discardTransparently();
}

// Sets OK, Delete and Cancel for three cases: no text, a listed name and a new name. It ignores
// its argument and reads everything from the screen, so enabled() can call it without one.
void cSelectProfile::onNameChanged(cView* /*_name_box*/)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (!screen)
        return;
    if (screen->m_name_box->getText().empty())
    {
        screen->m_ok_button->disable();
        screen->m_delete_button->hide();
        screen->m_cancel_button->show();
        return;
    }
    screen->m_ok_button->show();
    screen->m_ok_button->enable();
    // Tested before the limit, so a listed name can still be selected when the list is full.
    if (screen->isNameInsideList())
    {
        screen->m_ok_button->setText(screen->m_ok_text);
        if (!screen->m_delete_button->isAbsoluteVisible())
            screen->m_delete_button->show();
        screen->m_cancel_button->hide();
        return;
    }
    if (screen->m_user_list->getItemCount() < kMaxNames)
    {
        screen->m_ok_button->setText(screen->m_new_text);
        screen->m_ok_button->enable();
    }
    else
    {
        // Takes back the enable() above: with 15 names listed, a sixteenth cannot be created.
        screen->m_ok_button->disable();
    }
    screen->m_delete_button->hide();
    screen->m_cancel_button->show();
    GUARD_END("void cSelectProfile::onNameChanged()")
}

Bool cSelectProfile::OnConfirmChar(const char16_t& _chr)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (!screen)
        return confirmProfileNameChar(nullptr, _chr);
    const Bool accepted = confirmProfileNameChar(screen->m_name_box, _chr);
    // The note receives the same verdict that is returned to the text box, so the two cannot
    // disagree about a character.
    noteRefusedNameChar(screen->m_name_chars_text, _chr, accepted);
    return accepted;
    GUARD_END("Bool cSelectProfile::OnConfirmChar(const wchar_t* character)")
}

void cSelectProfile::onNameSelect(UInt _item, cListBox* _inst)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    // The bound is checked before the entry's text is read below.
    if (!screen || _item >= _inst->getItemCount())
        return;
    // Held as a copy, so the name stays valid through the changes to the text box and the current
    // profile.
    const WString name = _inst->getItemText(_item);
    screen->m_name_box->setText(name);
    makeCurrent(name);
    // The buttons are put directly into the state that onNameChanged gives a listed name, with
    // Delete and OK enabled as well.
    screen->m_delete_button->show();
    screen->m_delete_button->enable();
    screen->m_ok_button->show();
    screen->m_ok_button->setText(screen->m_ok_text);
    screen->m_ok_button->enable();
    screen->m_cancel_button->hide();
    GUARD_END("void cSelectProfile::onNameSelect(UInt item, cListBox* _inst)")
}

void cSelectProfile::onOk(cView* /*_parent*/)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    // Not again for a second Enter of the step that closed the screen.
    if (!screen || !screen->isEnabled() || screen->m_name_box->getText().empty())
        return;
    // Enter holds to the limit of names as the disabled OK button does.
    if (!screen->mayConfirm())
        return;
    // The same call selects a listed player and creates a new one; mayConfirm has already ruled
    // out a new name beyond the limit.
    makeCurrent(screen->m_name_box->getText());
    screen->close();
    // Runs after close(), so the creator's callback finds the screen already disabled.
    screen->callUserOk();
    GUARD_END("void cSelectProfile::onOk(cView* _parent)")
}

void cSelectProfile::onDelete(cView* /*_parent*/)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (!screen)
        return;
    // The screen steps aside while the question is open, which also frees Enter and Escape. Both
    // answers must enable and show it again.
    screen->disable();
    screen->hide();
    // No pointer to the question is kept: each answer handler receives it as its argument and
    // discards it.
    auto* question = new cYesNo(nullptr);
    question->setOnYes(&cSelectProfile::onDeleteConfirm);
    question->setOnNo(&cSelectProfile::onDeleteCancel);
    question->setText(screen->m_confirm_text);
    question->show();
    question->enable();
    GUARD_END("void cSelectProfile::onDelete(cView* _parent)")
}

void cSelectProfile::onDeleteConfirm(cView* _yesno)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (screen && !screen->m_name_box->getText().empty())
    {
        if (cProfile* profile = getProfile())
            profile->deleteProfile(screen->m_name_box->getText());
        screen->updateList();
        screen->m_delete_button->hide();
        // Cleared only now, because deleteProfile above takes the name from this box.
        screen->m_name_box->setText(WString());
        screen->m_exit_button->hide();
        // The object of a deleted player writes nothing; the next current
        // player (if any) is loaded anew.
        const WString next = getProfile() ? getProfile()->getName() : WString();
        makeCurrent(next);
    }
    // Done before the check for the screen, so the question goes away even when the screen no
    // longer exists.
    discard(_yesno, KORVANE_WHERE);
    if (!screen)
        return;
    screen->enable();
    screen->show();
    // Must follow enable(), because enabled() refills the box with the current player's name and
    // switches Cancel back on.
    if (!screen->m_name_box->getText().empty())
        screen->m_cancel_button->disable();
    // With nobody left to return to, Cancel is shown but disabled; onCancel and onCancelForced
    // refuse an empty list as well.
    if (screen->m_user_list->getItemCount() == 0)
    {
        screen->m_delete_button->hide();
        screen->m_cancel_button->show();
        screen->m_cancel_button->disable();
    }
    GUARD_END("void cSelectProfile::onDeleteConfirm(cView* _yesno)")
}

void cSelectProfile::onDeleteCancel(cView* _yesno)
{
    GUARD_BEGIN
    discard(_yesno, KORVANE_WHERE);
    if (cSelectProfile* screen = instance())
    {
        // Enabling puts the current player's name back into the box, replacing any other name
        // typed before the question.
        screen->enable();
        screen->show();
    }
    GUARD_END("void cSelectProfile::onDeleteCancel(cView* _yesno)")
}

void cSelectProfile::onCancel(cView* /*_parent*/)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (!screen || screen->m_user_list->getItemCount() == 0)
        return;
    // Escape reaches this handler without going through the button, so the button's own state is
    // checked here.
    if (!screen->m_exit_button->isAbsoluteEnabled() || !screen->m_exit_button->isAbsoluteVisible())
        return;
    screen->close();
    screen->callUserCancel();
    GUARD_END("void cSelectProfile::onCancel(cView* _parent)")
}

// Unlike onCancel it does not look at the exit button, so Cancel works on a screen whose exit
// button is hidden.
void cSelectProfile::onCancelForced(cView* /*_parent*/)
{
    GUARD_BEGIN
    cSelectProfile* screen = instance();
    if (!screen || screen->m_user_list->getItemCount() == 0)
        return;
    screen->close();
    screen->callUserCancel();
    GUARD_END("void cSelectProfile::onCancelForced(cView* _parent)")
}

void cSelectProfile::callUserOk()
{
    GUARD_BEGIN
    if (m_user_ok)
        m_user_ok();
    GUARD_END("void cSelectProfile::callUserOk()")
}

void cSelectProfile::callUserCancel()
{
    GUARD_BEGIN
    if (m_user_cancel)
        m_user_cancel();
    GUARD_END("void cSelectProfile::callUserCancel()")
}

}  // namespace Engine
